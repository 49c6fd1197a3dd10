// Benchmark: the occupied and free plots report's query (each plot with the latest non-exhumation
// event of each of its first three drawers, its contract and its contract's events) for one place of
// 5,000 plots, each with three drawers of two events, against one plain join of the same plots,
// drawers and events. The report may cost at most 4x the join. Runs on SQLite and, when a
// PostgreSQL server is given as the tests take it (QRV_TEST_PGSERVIDOR, account from
// QRV_DB_USUARIO), on PostgreSQL in the same run, and prints both side by side.
//
//   bench_jazigos [plots]        (default 5000)
#include "BancosDeMedida.h"
#include "Metas.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "reports/RelatorioDeJazigos.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qrv::db;

namespace {

constexpr int kGavetas = 3;
constexpr int kEventosPorGaveta = 2;

// One place of `jazigos` plots in 10 sectors of 10 blocks; every other plot held by a contract;
// drawers "01".."03", each with a burial and then an exhumation or a second burial.
void carrega(Connection& c, int jazigos) {
    Transaction transacao(c);
    c.execRaw(QStringLiteral("INSERT INTO qrvLocal (idLocal, nmLocal) VALUES (1, 'CEMITÉRIO CENTRAL')"));
    c.execRaw(QStringLiteral("INSERT INTO qrvTipoJazigo (idTipoJazigo, nmTipoJazigo) VALUES (1, 'Triplo')"));
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigoSetor (idSetor, idLocal, cdSetor) VALUES "), 1, 10,
                     [](int i) { return QVariantList{i, 1, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'))}; });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigoQuadra (idQuadra, idSetor, cdQuadra) VALUES "), 1, 100,
                     [](int i) { return QVariantList{i, 1 + (i - 1) / 10, QStringLiteral("Q%1").arg(i, 3, 10, QLatin1Char('0'))}; });
    const QDateTime base(QDate(2020, 1, 1), QTime(9, 0));
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvContrato (idContrato, cdContrato, dtDefinicaoJazigo) VALUES "), 1, jazigos / 2,
                     [&](int i) { return QVariantList{i, i, base.addDays(i % 1000)}; });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvJazigo (idJazigo, cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, idContrato) VALUES "),
                     1, jazigos, [&](int i) {
                         const int quadra = 1 + i % 100;
                         return QVariantList{i, QStringLiteral("J-%1").arg(i), 1, 1, 1 + (quadra - 1) / 10, quadra,
                                             i % 2 == 0 ? QVariant(i / 2) : QVariant()};
                     });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvGaveta (idGaveta, cdGaveta, idJazigo, idFalecido) VALUES "), 1, jazigos * kGavetas,
                     [](int g) {
                         const int jazigo = 1 + (g - 1) / kGavetas, n = 1 + (g - 1) % kGavetas;
                         return QVariantList{g, QStringLiteral("0%1").arg(n), jazigo, g % 2 == 0 ? QVariant(g) : QVariant()};
                     });
    bancos::EmLotes(c, QStringLiteral("INSERT INTO qrvEvento (idEvento, idTipoEvento, dtEvento, idGaveta, idContrato) VALUES "), 1,
                     jazigos * kGavetas * kEventosPorGaveta, [&](int e) {
                         const int gaveta = 1 + (e - 1) / kEventosPorGaveta, jazigo = 1 + (gaveta - 1) / kGavetas;
                         const bool segundo = (e - 1) % kEventosPorGaveta == 1;
                         return QVariantList{e, segundo && gaveta % 2 ? 2 : 1, base.addDays(e % 1500), gaveta,
                                             jazigo % 2 == 0 ? QVariant(jazigo / 2) : QVariant()};
                     });
    transacao.commit();
    c.execRaw(QStringLiteral("ANALYZE"));
}

struct Resultado {
    QString backend;
    bancos::Par par;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int jazigos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    std::vector<Resultado> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_jazigos"), [&](Connection& c, Backend b) {
            SchemaInstaller::install(c);
            carrega(c, jazigos);
            qrv::relatorios::FiltroDeJazigos filtro;
            filtro.idLocal = 1;
            const auto relatorio = [&](Query& q) { qrv::relatorios::MontaRelatorioDeJazigos(q, filtro, false); };
            const auto juncao = [](Query& q) {
                q.setSql(QStringLiteral("SELECT J.idJazigo, J.cdJazigo, G.cdGaveta, G.idFalecido, E.idEvento, E.idTipoEvento "
                                        "FROM vwJazigo J JOIN qrvGaveta G ON G.idJazigo = J.idJazigo "
                                        "LEFT JOIN qrvEvento E ON E.idGaveta = G.idGaveta WHERE J.idLocal = :local"));
                q.bind(QStringLiteral("local"), 1);
            };
            resultados.push_back({b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                  bancos::medeEmPar(c, relatorio, juncao)});
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("Relatório de jazigos ocupados e vazios de um local com %d jazigos (%d gavetas e %d eventos cada gaveta) "
                "contra uma junção simples dos mesmos jazigos, gavetas e eventos; mediana de %d execuções\n",
                jazigos, kGavetas, kEventosPorGaveta, bancos::kExecucoes);
    std::printf("%-11s %14s %14s %8s %6s %15s\n", "banco", "relatório(ms)", "junção(ms)", "razão", "meta", "linhas");
    bool ok = true;
    for (const Resultado& r : resultados) {
        const double razao = r.par.primeira.ms / std::max(r.par.segunda.ms, 1e-3);
        const bool atinge = razao <= 4.0 && r.par.primeira.linhas == jazigos;
        ok = ok && atinge;
        std::printf("%-11s %14.2f %14.2f %7.2fx %5s %7d/%-7d %s\n", qUtf8Printable(r.backend), r.par.primeira.ms, r.par.segunda.ms, razao,
                    "<=4x", r.par.primeira.linhas, r.par.segunda.linhas, veredito(atinge));
    }
    return ok ? 0 : 2;
}
