/*
 * Builds the SQL of the negotiation list and of its per-branch summary, for negotiations made or
 * for those received. Both builders clear the caller's query, let one shared helper bind the
 * filters and return the FROM and WHERE text, then set their own columns around it. The list and
 * the summary therefore select the same negotiations for the same arguments. Neither builder opens
 * the query.
 */
#include "agreements/RelatoriosDeNegociacao.h"

#include "app/windows/RegrasDeRelatorio.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "records/cntFatura.h"

using namespace qrv::janelas;

namespace qrv::acordos {

namespace {

// FROM and WHERE of both reports, with the conditions bound on `qry`.
QString OrigemDasNegociacoes(qrv::db::Query& qry, RelatorioDeNegociacao tipo, const QDate& de, const QDate& ate,
                             const QString& idFiliais) {
    const bool recebidas = tipo == RelatorioDeNegociacao::Recebidas;
    CondicoesDoFiltro condicoes;
    // The period follows the report: a negotiation of 30 January whose new invoice is paid on 5
    // February falls in January for Realizadas and in February for Recebidas.
    condicoes.periodo(recebidas ? QStringLiteral("FA.dtPago") : QStringLiteral("N.dtNegociacao"), de, ate)
        .chaves(QStringLiteral("C.idFilial"), idFiliais, QStringLiteral("filial"));
    qry.bind(condicoes.parametros());
    // The LEFT JOIN keeps a negotiation without a new invoice, with null invoice columns. WHERE 1
    // = 1 lets the conditions that follow be appended, or be absent.
    return QStringLiteral(" FROM qrvNegociacao N ") +
           (recebidas ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN")) +
           QStringLiteral(" cntFatura FA ON FA.idFatura = N.idFaturaNova "
                          "JOIN vwUsuario U ON U.idUsuario = N.idUsuario "
                          "JOIN qrvContrato C ON C.idContrato = N.idContrato "
                          "JOIN tbgPessoa P ON P.idPessoa = C.idPessoa "
                          "JOIN tbgFilial F ON F.idFilial = C.idFilial "
                          "WHERE 1 = 1") +
           // Received: the new invoice paid (a waiver's date is no payment), whatever its deletion flag.
           (recebidas ? QStringLiteral(" AND ") + qrv::registros::faturas::FaturaRecebida(QStringLiteral("FA")) : QString()) + condicoes.texto();
}

}  // namespace

void MontaListaDeNegociacoes(qrv::db::Query& qry, RelatorioDeNegociacao tipo, const QDate& de, const QDate& ate,
                             const QString& idFiliais) {
    const qrv::db::Dialect d(qry.connection());
    const bool recebidas = tipo == RelatorioDeNegociacao::Recebidas;
    // flPago uses the same test that filters the received report, so the two agree on what counts
    // as paid.
    const QString colunasDaFatura =
        recebidas ? QStringLiteral("FA.vlPago, ") + d.dateText(QStringLiteral("FA.dtPago")) + QStringLiteral(" AS dtPago")
                  : QStringLiteral("FA.vlFatura, ") + d.dateText(QStringLiteral("FA.dtVencimento")) +
                        QStringLiteral(" AS dtVencimento, CASE WHEN ") + qrv::registros::faturas::FaturaRecebida(QStringLiteral("FA")) +
                        QStringLiteral(" THEN 'SIM' ELSE 'NÃO' END AS flPago");
    // Clearing comes first because the next call already binds values on this query.
    qry.clear();
    const QString origem = OrigemDasNegociacoes(qry, tipo, de, ate, idFiliais);
    // The subquery counts without joining, so a negotiation with three rows in qrvFaturaNegociacao
    // stays one row with QtdNegociada 3.
    qry.setSql(QStringLiteral("SELECT C.cdContrato, P.nmPessoa, U.nmUsuario, ") + d.dateText(QStringLiteral("N.dtNegociacao")) +
               QStringLiteral(" AS dtNegociacao, N.vlNegociacao, N.vlDesconto, ") + colunasDaFatura +
               QStringLiteral(", (SELECT COUNT(*) FROM qrvFaturaNegociacao X WHERE X.idNegociacao = N.idNegociacao) AS QtdNegociada, "
                              "F.nmFilial") +
               origem + QStringLiteral(" ORDER BY F.nmFilial, N.dtNegociacao, N.idNegociacao"));
}

void MontaResumoDeNegociacoes(qrv::db::Query& qry, RelatorioDeNegociacao tipo, const QDate& de, const QDate& ate,
                              const QString& idFiliais) {
    const bool recebidas = tipo == RelatorioDeNegociacao::Recebidas;
    qry.clear();
    const QString origem = OrigemDasNegociacoes(qry, tipo, de, ate, idFiliais);
    // SUM skips missing invoices while COUNT does not: negotiations of 100 and 50, only the first
    // with an invoice, of 80, give Qtd 2, TotalNegociado 150 and TotalFatura 80.
    qry.setSql(QStringLiteral("SELECT F.nmFilial, COUNT(N.idNegociacao) AS Qtd, SUM(N.vlNegociacao) AS TotalNegociado, "
                              "SUM(N.vlDesconto) AS TotalDesconto, ") +
               (recebidas ? QStringLiteral("SUM(FA.vlPago) AS TotalPago") : QStringLiteral("SUM(FA.vlFatura) AS TotalFatura")) +
               origem + QStringLiteral(" GROUP BY F.nmFilial ORDER BY F.nmFilial"));
}

}  // namespace qrv::acordos
