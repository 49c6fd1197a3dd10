// Benchmark: yearly maintenance booklets of 12 monthly installments for 10,000 contracts launched
// through the booklet procedure (SPGeraFaturaCarneQuorvanel2: contract lock, checks, booklet row,
// invoices with their change copies and links), against inserting the same booklet, invoice, change
// copy and link rows with bare prepared statements as a careful engineer writes them (per contract
// the booklet, then its 12 invoices in one statement, their 12 change copies in one and their 12
// links in one), each into empty tables and in one transaction over all the contracts. Runs
// on SQLite and, when a PostgreSQL server is given as the tests take it (QRV_TEST_PGSERVIDOR,
// account from QRV_DB_USUARIO), on PostgreSQL in the same run, and prints both side by side (the
// procedure should cost at most three times the bare inserts).
//
//   bench_carne [contracts]        (default 10000)
#include "BancosDeMedida.h"
#include "Metas.h"
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <vector>

using namespace qrv::db;

namespace {

constexpr int kParcelas = 12;
constexpr int kAno = 2025;

// Contracts numbered from `primeiro`, due on the 10th; their keys.
std::vector<int> criaContratos(Connection& c, int primeiro, int quantos) {
    std::vector<int> chaves;
    Transaction transacao(c);
    Query q(c);
    q.setSql(QStringLiteral("INSERT INTO qrvContrato (cdContrato, nnDiaVencimento) VALUES (:cd, 10) RETURNING idContrato"));
    for (int i = 0; i < quantos; ++i) {
        q.bind(QStringLiteral("cd"), primeiro + i).open();
        chaves.push_back(q.asInteger(QStringLiteral("idContrato")));
    }
    transacao.commit();
    return chaves;
}

double pelaProcedure(Connection& c, const std::vector<int>& contratos) {
    QElapsedTimer t;
    t.start();
    Transaction transacao(c);
    StoredProc sp(c, QStringLiteral("SPGeraFaturaCarneQuorvanel2"));
    sp.setAtomic(false);
    for (int contrato : contratos) {
        sp.setValue(QStringLiteral("@idContrato"), contrato)
            .setValue(QStringLiteral("@cdReferenciaInicial"), QStringLiteral("01/%1").arg(kAno))
            .setValue(QStringLiteral("@cdReferenciaFinal"), QStringLiteral("12/%1").arg(kAno))
            .setValue(QStringLiteral("@cdRefParcelaUnica"), QStringLiteral("00/%1").arg(kAno))
            .setValue(QStringLiteral("@vlParcela"), QVariant::fromValue(qrv::Money::fromInt(100)))
            .setValue(QStringLiteral("@vlParcelaUnica"), QVariant())
            .setValue(QStringLiteral("@nmLoginConectado"), QStringLiteral("medicao"))
            .setValue(QStringLiteral("@flLancaParcelaUnica"), false)
            .setValue(QStringLiteral("@nnIntervaloMeses"), 1)
            .setValue(QStringLiteral("@Retorno"), 0);
        sp.execProc();
        if (sp.retorno() == -1) throw DbError(QStringLiteral("o carnê foi recusado"));
    }
    transacao.commit();
    return static_cast<double>(t.elapsed());
}

void prepara(QSqlQuery& q, const QString& sql) {
    if (!q.prepare(sql)) throw DbError(q.lastError().text());
}
void executa(QSqlQuery& q) {
    if (!q.exec()) throw DbError(q.lastError().text());
}

// The bare statements: one row of the booklet, then every installment, every change copy and every
// link in one multi-row statement each.
double pelosInsertsNus(Connection& c, const std::vector<int>& contratos) {
    QStringList faturas, copias, links;
    for (int m = 0; m < kParcelas; ++m) {
        faturas << QStringLiteral("(?, ?, ?, 100, 0, 0, 10, 0)");
        copias << QStringLiteral("('I', ?, 'medicao', ?, ?, ?, ?, 100, 0, 0, 10, 0)");
        links << QStringLiteral("(?, ?)");
    }
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QElapsedTimer t;
    t.start();
    Transaction transacao(c);
    QSqlQuery carne(c.database()), fatura(c.database()), copia(c.database()), link(c.database());
    prepara(carne, QStringLiteral("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (?, ?) RETURNING idCarne"));
    prepara(fatura, QStringLiteral("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, vlDesconto, "
                                   "flPlano, idTipoFatura, flExcluida) VALUES ") +
                        faturas.join(QStringLiteral(", ")) + QStringLiteral(" RETURNING idFatura, cdReferencia, dtVencimento"));
    prepara(copia, QStringLiteral("INSERT INTO cntFaturaBAK (cdOperacao, dtSeguranca, nmUsuarioSeguranca, idFatura, idContrato, "
                                  "cdReferencia, dtVencimento, vlFatura, vlDesconto, flPlano, idTipoFatura, flExcluida) VALUES ") +
                       copias.join(QStringLiteral(", ")));
    prepara(link, QStringLiteral("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES ") + links.join(QStringLiteral(", ")));
    for (int contrato : contratos) {
        carne.bindValue(0, contrato);
        carne.bindValue(1, kAno);
        executa(carne);
        carne.next();
        const int idCarne = carne.value(0).toInt();
        carne.finish();
        for (int m = 1; m <= kParcelas; ++m) {
            const int i = 3 * (m - 1);
            fatura.bindValue(i, contrato);
            fatura.bindValue(i + 1, QStringLiteral("%1/%2").arg(m, 2, 10, QLatin1Char('0')).arg(kAno));
            fatura.bindValue(i + 2, QDate(kAno, m, 10).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        }
        executa(fatura);
        for (int m = 0; fatura.next(); ++m) {
            const int idFatura = fatura.value(0).toInt();
            link.bindValue(2 * m, idCarne);
            link.bindValue(2 * m + 1, idFatura);
            const int i = 5 * m;
            copia.bindValue(i, agora);
            copia.bindValue(i + 1, idFatura);
            copia.bindValue(i + 2, contrato);
            copia.bindValue(i + 3, fatura.value(1));
            copia.bindValue(i + 4, fatura.value(2));
        }
        fatura.finish();
        executa(copia);
        executa(link);
    }
    transacao.commit();
    return static_cast<double>(t.elapsed());
}

int contaFaturas(Connection& c) {
    Query q(c);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM cntFatura"));
    q.open();
    return q.asInteger(QStringLiteral("n"));
}

struct Resultado {
    QString backend;
    double procedureMs = 0, nusMs = 0;
    int faturas = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    std::vector<Resultado> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_carne"), [&](Connection& c, Backend b) {
            Resultado r{b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL")};
            SchemaInstaller::install(c);
            // Both paths write the same booklets into empty booklet and invoice tables.
            const std::vector<int> chaves = criaContratos(c, 1, contratos);
            r.nusMs = pelosInsertsNus(c, chaves);
            r.faturas = contaFaturas(c);
            for (const char* tabela : {"qrvFaturaCarne", "cntFaturaBAK", "cntFatura", "qrvCarne"})
                c.execRaw(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
            r.procedureMs = pelaProcedure(c, chaves);
            r.faturas += contaFaturas(c);
            resultados.push_back(r);
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Carnês de %d parcelas para %d contratos (uma transação)\n", kParcelas, contratos);
    std::printf("%-11s %16s %16s %8s %6s %9s\n", "banco", "procedure(ms)", "inserts nus(ms)", "razão", "meta", "faturas");
    bool ok = true;
    for (const Resultado& r : resultados) {
        const double razao = r.procedureMs / std::max(r.nusMs, 1.0);
        const bool atinge = razao <= 3.0 && r.faturas == 2 * kParcelas * contratos;
        ok = ok && atinge;
        std::printf("%-11s %16.0f %16.0f %7.2fx %6s %9d %s\n", qUtf8Printable(r.backend), r.procedureMs, r.nusMs, razao,
                    "<=3x", r.faturas, veredito(atinge));
    }
    return ok ? 0 : 2;
}
