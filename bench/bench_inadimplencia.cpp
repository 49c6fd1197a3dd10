// Benchmark: the delinquency report's list query ("Relatorio", maintenance contracts) for one branch
// of 2,000 of 20,000 contracts, each with a booklet of 24 installments of which half are overdue,
// against one plain indexed SELECT of the same branch's overdue installments. The report may cost at
// most 5x the SELECT. Runs on SQLite and, when a PostgreSQL server is given as the tests take it
// (QRV_TEST_PGSERVIDOR, account from QRV_DB_USUARIO), on PostgreSQL in the same run, and prints both
// side by side.
//
//   bench_inadimplencia [contracts]        (default 20000, in 10 branches)
#include "BancosDeMedida.h"
#include "CargaDeInadimplencia.h"
#include "Metas.h"
#include "collection/Inadimplencia.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "records/cntFatura.h"

#include <QCoreApplication>
#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qrv::db;

namespace {

constexpr int kFiliais = bancos::kFiliaisInad;
constexpr int kParcelas = bancos::kParcelasInad;
const QDateTime kAgora(QDate(2024, 6, 15), QTime(10, 0));

struct ResultadoInad {
    QString backend;
    bancos::Par par;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int contratos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    std::vector<ResultadoInad> resultados;
    try {
        bancos::NosDoisBancos(QStringLiteral("qrv_bench_inadimplencia"), [&](Connection& c, Backend b) {
            SchemaInstaller::install(c);
            bancos::CarregaInadimplencia(c, contratos, kAgora);
            c.setServerClock(kAgora);
            qrv::cobranca::FiltroDeInadimplencia filtro;
            filtro.tipo = qrv::cobranca::TipoDeInadimplencia::Manutencao;
            filtro.de = QDate(2000, 1, 1);
            filtro.ate = kAgora.date();
            filtro.idFilial = 1;
            filtro.comFoneSMS = true;
            filtro.agora = kAgora;
            const auto relatorio = [&](Query& q) { qrv::cobranca::MontaRelatorioDeInadimplencia(q, filtro); };
            const auto simples = [](Query& q) {
                q.setSql(QStringLiteral("SELECT F.idFatura, F.dtVencimento, F.vlFatura FROM qrvContrato C "
                                        "JOIN qrvCarne CA ON CA.idContrato = C.idContrato "
                                        "JOIN qrvFaturaCarne FC ON FC.idCarne = CA.idCarne "
                                        "JOIN cntFatura F ON F.idFatura = FC.idFatura "
                                        "WHERE C.idFilial = :filial AND ") +
                         qrv::registros::faturas::FaturaEmAtraso(QStringLiteral("F"), QStringLiteral("inicio")));
                q.bind(QStringLiteral("filial"), 1).bind(QStringLiteral("inicio"), qrv::registros::faturas::InicioDoAtraso(kAgora));
            };
            resultados.push_back({b == Backend::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                                  bancos::medeEmPar(c, relatorio, simples)});
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int daFilial = contratos / kFiliais;
    std::printf("Relatório de inadimplência de uma filial (%d de %d contratos, %d parcelas cada, metade vencida) contra um SELECT "
                "indexado das mesmas parcelas vencidas; mediana de %d execuções\n",
                daFilial, contratos, kParcelas, bancos::kExecucoes);
    std::printf("%-11s %14s %14s %8s %6s %17s\n", "banco", "relatório(ms)", "select(ms)", "razão", "meta", "linhas");
    bool ok = true;
    for (const ResultadoInad& r : resultados) {
        const double razao = r.par.primeira.ms / std::max(r.par.segunda.ms, 1e-3);
        const bool atinge = razao <= 5.0 && r.par.primeira.linhas == daFilial && r.par.segunda.linhas == daFilial * kParcelas / 2;
        ok = ok && atinge;
        std::printf("%-11s %14.2f %14.2f %7.2fx %5s %7d/%-8d %s\n", qUtf8Printable(r.backend), r.par.primeira.ms, r.par.segunda.ms, razao,
                    "<=5x", r.par.primeira.linhas, r.par.segunda.linhas, veredito(atinge));
    }
    return ok ? 0 : 2;
}
