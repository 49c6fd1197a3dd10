/*
 * Two queries over the award rules and their branch and item lists: one finds the amount that
 * applies to a sale, the other tells whether two rules would compete for the same sale. The first
 * relies on the second's condition being kept, since it takes a single rule. Both compare dates
 * with rule limits stored at midnight, which decides how their parameters are built.
 */
#include "records/qrvPremiacaoIndicacao.h"

#include "platform/db/Query.h"

namespace qrv::registros::premiacao {

Money PremiacaoDaIndicacao(qrv::db::Connection& con, int idFilial, int idItem, const QDateTime& momento) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT P.vlPremiacao FROM qrvPremiacaoIndicacao P "
        "WHERE P.dtInicio <= :momento AND P.dtFinal >= :dia "
        "AND EXISTS (SELECT 1 FROM qrvPremiacaoIndicacaoFilial PF WHERE PF.idIndicadorPremiacao = P.idIndicadorPremiacao "
        "AND PF.idFilial = :filial) "
        "AND EXISTS (SELECT 1 FROM qrvPremiacaoIndicacaoItem PI WHERE PI.idIndicadorPremiacao = P.idIndicadorPremiacao "
        "AND PI.idItem = :item) "
        "ORDER BY P.idIndicadorPremiacao LIMIT 1"));
    // The end day is compared with the sale day's midnight, not with the moment itself. For a rule
    // ending on 31 March and a sale that day at 15:30, dtFinal is 31 March 00:00: it is earlier
    // than the moment but equal to `dia`, so the rule still applies.
    q.bind({{QStringLiteral("momento"), momento},
            {QStringLiteral("dia"), QDateTime(momento.date(), QTime(0, 0))},
            {QStringLiteral("filial"), idFilial},
            {QStringLiteral("item"), idItem}});
    q.open();
    // No matching rule and a rule with a Null amount both give zero, so a caller cannot tell them
    // apart.
    if (q.isEmpty() || q.isNull(QStringLiteral("vlPremiacao"))) return Money();
    return q.asMoney(QStringLiteral("vlPremiacao"));
}

// Two periods meet when each starts no later than the other ends, so rules for 1 to 10 and 10 to
// 20 of a month do conflict on day 10. A shared branch alone or a shared item alone is no
// conflict; the other rule must have both.
bool ConflitaComOutraRegra(qrv::db::Connection& con, qint64 idIndicadorPremiacao, const QDate& inicio, const QDate& fim,
                           int idFilialNova, int idItemNovo) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT COUNT(*) AS n FROM qrvPremiacaoIndicacao O "
        "WHERE O.idIndicadorPremiacao <> :regra AND O.dtInicio <= :fim AND O.dtFinal >= :inicio "
        "AND EXISTS (SELECT 1 FROM qrvPremiacaoIndicacaoFilial OF2 WHERE OF2.idIndicadorPremiacao = O.idIndicadorPremiacao "
        "AND (OF2.idFilial = :filialNova OR OF2.idFilial IN "
        "(SELECT F.idFilial FROM qrvPremiacaoIndicacaoFilial F WHERE F.idIndicadorPremiacao = :regra))) "
        "AND EXISTS (SELECT 1 FROM qrvPremiacaoIndicacaoItem OI WHERE OI.idIndicadorPremiacao = O.idIndicadorPremiacao "
        "AND (OI.idItem = :itemNovo OR OI.idItem IN "
        "(SELECT I.idItem FROM qrvPremiacaoIndicacaoItem I WHERE I.idIndicadorPremiacao = :regra)))"));
    q.bind({{QStringLiteral("regra"), idIndicadorPremiacao},
            {QStringLiteral("inicio"), QDateTime(inicio, QTime(0, 0))},
            {QStringLiteral("fim"), QDateTime(fim, QTime(0, 0))},
            {QStringLiteral("filialNova"), idFilialNova},
            {QStringLiteral("itemNovo"), idItemNovo}});
    q.open();
    return q.asInteger(QStringLiteral("n")) > 0;
}

}  // namespace qrv::registros::premiacao
