// Benchmark: the delinquency list on screen (maintenance contracts) for one branch of 2,000 of 20,000
// contracts, each with a booklet of 24 installments of which half are overdue and 3 collection notes,
// against one plain indexed SELECT of that branch's installment rows. The list may cost at most 5x the
// SELECT. Runs on SQLite and, when a PostgreSQL server is given as the tests take it
// (QRV_TEST_PGSERVIDOR, account from QRV_DB_USUARIO), on PostgreSQL in the same run, side by side.
//
//   bench_inadimplencia_em_tela [contracts]        (default 20000, in 10 branches)
#include "BancosDeMedida.h"
#include "CargaDeInadimplencia.h"
#include "Metas.h"
#include "collection/InadimplenciaEmTela.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qrv::db;

namespace {

constexpr int kNotasEmTela = 3;
const QDateTime kAgoraEmTela(QDate(2024, 6, 15), QTime(10, 0));

// The collecting user: the one listing, who may see every branch.
int UsuarioEmTela(int contratos) { return contratos + 1; }

// The collecting user, with every branch visible to him, and three collection notes per contract,
// a day apart.
void carregaNotasEmTela(Connection& c, int contratos) {
    Transaction transacao(c);
    const int usuario = UsuarioEmTela(contratos);
    for (const char* sql : {"INSERT INTO tbgPessoa (idPessoa, nmPessoa) VALUES (:u, 'Cobrador')",
                            "INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:u, 'cobrador')",
                            "INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) SELECT :u, idFilial FROM tbgFilial"}) {
        Query q(c);
        q.setSql(QLatin1String(sql));
        q.bind(QStringLiteral("u"), usuario);
        q.exec();
    }
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) VALUES "), 1,
                    contratos * kNotasEmTela, [&](int i) {
                        return QVariantList{1 + (i - 1) / kNotasEmTela, QStringLiteral("Ligação %1").arg(i), usuario, 2,
                                            kAgoraEmTela.addDays(-((i - 1) % kNotasEmTela) - 1)};
                    });
    transacao.commit();
    c.execRaw(QStringLiteral("ANALYZE"));
}

struct ResultadoEmTela {
    QString backend;
    bancos::Par par;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    std::vector<ResultadoEmTela> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_em_tela"), [&](Connection& c, Backend b) {
            SchemaInstaller::install(c);
            bancos::CarregaInadimplencia(c, contratos, kAgoraEmTela);
            carregaNotasEmTela(c, contratos);
            c.setServerClock(kAgoraEmTela);
            qrv::cobranca::FiltroEmTela filtro;
            filtro.idFilial = 1;
            filtro.idUsuario = UsuarioEmTela(contratos);
            filtro.agora = kAgoraEmTela;
            const auto lista = [&](Query& q) { qrv::cobranca::MontaListaEmTela(q, filtro); };
            const auto simples = [](Query& q) {
                q.setSql(QStringLiteral("SELECT F.idFatura, F.dtVencimento, F.vlFatura, F.dtPago FROM qrvContrato C "
                                        "JOIN qrvCarne CA ON CA.idContrato = C.idContrato "
                                        "JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                                        "JOIN cntFatura F ON F.idFatura = FC.idFatura WHERE C.idFilial = :filial"));
                q.bind(QStringLiteral("filial"), 1);
            };
            resultados.push_back({b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                  bancos::medeEmPar(c, lista, simples)});
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int daFilial = contratos / bancos::kFiliaisInad;
    std::printf("Inadimplência em tela de uma filial (%d de %d contratos, %d parcelas e %d notas cada) contra um SELECT indexado "
                "das parcelas da filial; mediana de %d execuções\n",
                daFilial, contratos, bancos::kParcelasInad, kNotasEmTela, bancos::kExecucoes);
    std::printf("%-11s %14s %14s %8s %6s %17s\n", "banco", "lista(ms)", "select(ms)", "razão", "meta", "linhas");
    bool ok = true;
    for (const ResultadoEmTela& r : resultados) {
        const double razao = r.par.primeira.ms / std::max(r.par.segunda.ms, 1e-3);
        const bool atinge = razao <= 5.0 && r.par.primeira.linhas == daFilial && r.par.segunda.linhas == daFilial * bancos::kParcelasInad;
        ok = ok && atinge;
        std::printf("%-11s %14.2f %14.2f %7.2fx %5s %7d/%-8d %s\n", qUtf8Printable(r.backend), r.par.primeira.ms, r.par.segunda.ms, razao,
                    "<=5x", r.par.primeira.linhas, r.par.segunda.linhas, veredito(atinge));
    }
    return ok ? 0 : 2;
}
