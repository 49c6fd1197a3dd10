/*
 * Computes a branch's delinquency for a month and the commission due on it. LeMesDaFilial counts
 * the month's rows and yields the percentage and the weight sum; FaixasAplicaveis uses the
 * percentage to find the bands that apply, and ValorDaComissao joins weight sum, factor and base
 * value into an amount. SqlDoResumoDoMes shares its row filter with LeMesDaFilial, so that both
 * look at the same warehouse rows before statuses are matched. TabelasSobrepostas serves the
 * upkeep of the tables and takes no part in the calculation.
 */
#include "reports/ComissaoInadimplencia.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <cmath>

namespace qrv::relatorios {

namespace {

// Products of three fixed-point values need more than 64 bits before they are divided back.
__extension__ typedef __int128 InteiroDaComissao;

// n / d rounded half away from zero (d > 0).
InteiroDaComissao divideArredondandoComissao(InteiroDaComissao n, InteiroDaComissao d) {
    // Works on the absolute value and puts the sign back at the end, because integer division cuts
    // towards zero. Adding d to 2n before dividing by 2d adds one half: 5 / 2 gives (10 + 2) / 4 =
    // 3, and -5 / 2 gives -3.
    const InteiroDaComissao q = (n < 0 ? -n : n) * 2 + d;
    const InteiroDaComissao r = q / (2 * d);
    return n < 0 ? -r : r;
}

QDateTime meiaNoiteComissao(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// FROM and WHERE of the warehouse rows of a branch's month (R), with the branch (F) and the further
// join `juncao`; for a collector, only the rows of a contract's code in a branch of line 2 (whoever
// collects that contract).
QString linhasDoMesComissao(const FiltroDoMes& filtro, QVariantMap& valores, const QString& juncao = QString()) {
    // Warehouse rows carry the branch's name, not its key, so tbgFilial is joined by name to
    // filter by idFilial. `juncao` lands before WHERE and may refer to R and F.
    QString sql = QStringLiteral(" FROM qrvDwResultadoCompetencia R INNER JOIN tbgFilial F ON F.nmFilial = R.nmFilial") + juncao +
                  QStringLiteral(" WHERE R.cdCompetencia = :competencia AND R.nmTipo = :manutencao AND R.flAtivo = 1"
                                 " AND F.idFilial = :filial");
    // EXISTS only tests for the contract. A join would repeat a warehouse row for each contract
    // with the same code and inflate the counts.
    if (filtro.doCobrador)
        sql += QStringLiteral(" AND F.idRamoDeAtividade = 2"
                              " AND EXISTS (SELECT 1 FROM qrvContrato C WHERE C.cdContrato = R.cdCodigo)");
    // The text returned is usable only with these three values, so callers must bind `valores`
    // after this call has filled it.
    valores.insert(QStringLiteral("competencia"), filtro.competencia);
    valores.insert(QStringLiteral("manutencao"), QStringLiteral("MANUTENÇÃO"));
    valores.insert(QStringLiteral("filial"), filtro.idFilial);
    return sql;
}

QString descricaoDaTabelaComissao(const QString& tipo, const QDate& inicio, const QDate& fim) {
    return QStringLiteral("%1 de %2 a %3")
        .arg(tipo.trimmed(), inicio.toString(QStringLiteral("dd/MM/yyyy")), fim.toString(QStringLiteral("dd/MM/yyyy")));
}

}  // namespace

// 14,50 is 145000 units and becomes 1450 units, or 0,1450. Two typed decimals fit exactly in the
// four places.
Money FatorArmazenado(Money digitado) { return digitado.mulDiv(1, 100); }

Money PercentualDoTotal(int parte, int total) {
    // Keeps a month without rows from dividing by zero.
    if (total <= 0) return {};
    // In hundredths of a per cent, then to the money's four places.
    const InteiroDaComissao centesimos = divideArredondandoComissao(static_cast<InteiroDaComissao>(parte) * 10000, total);
    return Money::fromCents(static_cast<int64_t>(centesimos));
}

bool FaixaCobre(double faixa, Money percentual) {
    // The band arrives as a double, so it is rounded to hundredths before becoming an integer, and
    // the comparison itself is exact.
    const int64_t inicio = std::llround(faixa * 100) * 100;  // in the money's units
    // Band 33 runs from 330000 to 339900 units, so 33,33 (333300) is inside and 34,00 belongs to
    // the next band. The bands leave no gap only because PercentualDoTotal gives two places; a
    // value such as 33,995 would fall between two of them.
    return percentual.units() >= inicio && percentual.units() <= inicio + 9900;
}

Money ValorDaComissao(Money nnValido, Money prFator, Money vlBase) {
    // Each factor carries four places, so the product has twelve; the factor is a per cent, so the
    // product's units over 10^12 are the amount in cents.
    const InteiroDaComissao produto = static_cast<InteiroDaComissao>(nnValido.units()) * prFator.units() * vlBase.units();
    const InteiroDaComissao escala = static_cast<InteiroDaComissao>(Money::kScale) * Money::kScale * Money::kScale;
    return Money::fromCents(static_cast<int64_t>(divideArredondandoComissao(produto, escala)));
}

QString InformacaoDaCompetencia(const QDate& competencia) {
    return formataDataHora(meiaNoiteComissao(competencia), QStringLiteral("MMMM")).toUpper() + QStringLiteral(" de ") +
           QString::number(competencia.year());
}

MesDaFilial LeMesDaFilial(db::Connection& con, const FiltroDoMes& filtro) {
    QVariantMap valores;
    db::Query q(con);
    // Grouping by weight returns one row per distinct weight. ELSE 0 keeps the sum at 0, not null,
    // in a group without delinquent rows. The inner join on the status is what drops rows with an
    // unregistered one.
    q.setSql(QStringLiteral("SELECT S.prValidoQuorvanel AS prValido, COUNT(*) AS qtTotal,"
                            " SUM(CASE WHEN R.flInadimplente = 1 THEN 1 ELSE 0 END) AS qtInadimplencia") +
             linhasDoMesComissao(filtro, valores,
                                 QStringLiteral(" INNER JOIN cntStatusAdimplencia S ON S.nmStatusAdimplencia = R.nmStatusAdimplencia")) +
             QStringLiteral(" GROUP BY S.prValidoQuorvanel"));
    q.bind(valores);
    q.open();
    MesDaFilial mes;
    for (q.first(); !q.eof(); q.next()) {
        const int qt = q.asInteger(QStringLiteral("qtTotal"));
        mes.qtTotal += qt;
        mes.qtInadimplencia += q.asInteger(QStringLiteral("qtInadimplencia"));
        // Each group adds its weight times its rows: 10 rows of weight 0,5 and 30 of weight 1 give
        // 5 + 30 = 35.
        mes.nnValido += q.asMoney(QStringLiteral("prValido")) * qt;
    }
    // Taken from the totals after the loop, since percentages of single groups could not be added
    // up. A month with no rows leaves all fields at zero.
    mes.prInadimplencia = PercentualDoTotal(mes.qtInadimplencia, mes.qtTotal);
    return mes;
}

// Only builds the text and fills `valores`; the caller runs the query with both. Without the
// status join, its counts can add up to more than qtTotal.
QString SqlDoResumoDoMes(const FiltroDoMes& filtro, QVariantMap& valores) {
    return QStringLiteral("SELECT R.nmStatusAdimplencia, R.nnOrdem, COUNT(*) AS Qtd") + linhasDoMesComissao(filtro, valores) +
           QStringLiteral(" GROUP BY R.nmStatusAdimplencia, R.nnOrdem ORDER BY R.nnOrdem, R.nmStatusAdimplencia");
}

QString FaixaAplicavel::descricao() const {
    // The band is shown as a whole number, so 33.0 reads "faixa 33%".
    return descricaoDaTabelaComissao(nmTipoTabela, inicio, fim) +
           QStringLiteral(", faixa %1%").arg(QString::number(std::llround(prInadimplencia)));
}

// The query brings every band of the valid tables, and FaixaCobre picks among them here, in fixed
// point. The result is empty when no band covers the percentage and has several entries when more
// than one table applies, so callers must be ready for both. The left join keeps a table whose
// type has no registered name.
std::vector<FaixaAplicavel> FaixasAplicaveis(db::Connection& con, int tipo, const QDate& competencia, int idFilial,
                                             Money percentual) {
    db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT TC.idComissaoInadimplencia, TT.nmTipoTabela, TC.dtInicio, TC.dtFinal, TC.vlBase, VC.prInadimplencia, VC.prFator"
        " FROM qrvTabelaComissaoInadimplencia TC"
        " INNER JOIN qrvFilialComissaoInadimplencia FC ON FC.idComissaoInadimplencia = TC.idComissaoInadimplencia"
        " INNER JOIN qrvValorComissaoInadimplencia VC ON VC.idComissaoInadimplencia = TC.idComissaoInadimplencia"
        " LEFT JOIN qrvTipoTabelaComissao TT ON TT.idTipoTabela = TC.idTipoTabela"
        " WHERE TC.idTipoTabela = :tipo AND TC.dtInicio <= :dia AND TC.dtFinal >= :dia AND FC.idFilial = :filial"
        " ORDER BY TC.dtInicio, TC.idComissaoInadimplencia, VC.prInadimplencia"));
    // Any day of the month may be passed, as it is reduced to the first. A table that starts on
    // the 2nd therefore does not apply to that month.
    q.bind({{QStringLiteral("tipo"), tipo},
            {QStringLiteral("dia"), meiaNoiteComissao(QDate(competencia.year(), competencia.month(), 1))},
            {QStringLiteral("filial"), idFilial}});
    q.open();
    std::vector<FaixaAplicavel> faixas;
    for (q.first(); !q.eof(); q.next()) {
        const double pr = q.asFloat(QStringLiteral("prInadimplencia"));
        if (!FaixaCobre(pr, percentual)) continue;
        faixas.push_back({q.asLargeInt(QStringLiteral("idComissaoInadimplencia")), q.asString(QStringLiteral("nmTipoTabela")),
                          q.asDate(QStringLiteral("dtInicio")), q.asDate(QStringLiteral("dtFinal")),
                          q.asMoney(QStringLiteral("vlBase")), pr, q.asMoney(QStringLiteral("prFator"))});
    }
    return faixas;
}

QStringList TabelasSobrepostas(db::Connection& con, int tipo, const QDate& inicio, const QDate& fim, int idFilial,
                               qint64 ignorar) {
    db::Query q(con);
    // Two periods that include their end days meet when each starts no later than the other ends.
    // A table ending on 30/06 meets one starting on 30/06 but not one starting on 01/07. Leaving
    // out `ignorar` keeps a table from being reported as overlapping itself.
    q.setSql(QStringLiteral(
        "SELECT TT.nmTipoTabela, TC.dtInicio, TC.dtFinal"
        " FROM qrvTabelaComissaoInadimplencia TC"
        " INNER JOIN qrvFilialComissaoInadimplencia FC ON FC.idComissaoInadimplencia = TC.idComissaoInadimplencia"
        " LEFT JOIN qrvTipoTabelaComissao TT ON TT.idTipoTabela = TC.idTipoTabela"
        " WHERE TC.idTipoTabela = :tipo AND FC.idFilial = :filial AND TC.idComissaoInadimplencia <> :ignorar"
        " AND TC.dtInicio <= :fim AND TC.dtFinal >= :inicio"
        " ORDER BY TC.dtInicio"));
    q.bind({{QStringLiteral("tipo"), tipo},
            {QStringLiteral("filial"), idFilial},
            {QStringLiteral("ignorar"), ignorar},
            {QStringLiteral("inicio"), meiaNoiteComissao(inicio)},
            {QStringLiteral("fim"), meiaNoiteComissao(fim)}});
    q.open();
    QStringList tabelas;
    for (q.first(); !q.eof(); q.next())
        tabelas << descricaoDaTabelaComissao(q.asString(QStringLiteral("nmTipoTabela")), q.asDate(QStringLiteral("dtInicio")),
                                             q.asDate(QStringLiteral("dtFinal")));
    return tabelas;
}

}  // namespace qrv::relatorios
