/*
 * Reads the summaries and the name lists of one month and kind from qrvDwResultadoCompetencia. The
 * two summaries differ in their key columns and in the rows they admit; both add the shared sums,
 * the common conditions and the ticked names, then hand text and values to one reader that turns
 * records into lines. The helpers that write a condition also fill the map of values, so a
 * placeholder and its value come from the same place. The totals are added in memory from lines
 * already read, without another query.
 */
#include "reports/ResultadoCompetencia.h"

#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"

namespace qrv::relatorios {

namespace {

// The common conditions: the month and kind, and in the two-line summary its two kinds of rows.
QString condicoesDaCompetencia(const FiltroDaCompetencia& filtro, bool soEmDiasOuInadimplente, QVariantMap& valores) {
    valores.insert(QStringLiteral("competencia"), filtro.competencia);
    // The kind is compared in capitals, so a filter saying 'Jazigo' finds the rows that hold
    // 'JAZIGO'.
    valores.insert(QStringLiteral("tipo"), filtro.tipo.toUpper());
    QString sql = QStringLiteral(" WHERE R.cdCompetencia = :competencia AND R.nmTipo = :tipo");
    // The parentheses matter: AND binds tighter than OR, and without them the delinquent rows of
    // other months and kinds would come in.
    if (soEmDiasOuInadimplente) sql += QStringLiteral(" AND (R.flEmDias = 1 OR R.flInadimplente = 1)");
    return sql;
}

// " AND coluna IN (:p1, :p2...)" with the names bound; nothing for no names.
QString nomesMarcadosDaCompetencia(const QString& coluna, const QStringList& nomes, const QString& prefixo, QVariantMap& valores) {
    // An empty list means no restriction; writing IN () instead would be a syntax error in
    // PostgreSQL.
    if (nomes.isEmpty()) return {};
    QStringList marcadores;
    for (int i = 0; i < nomes.size(); ++i) {
        // Two names under the prefix "filial" give " AND R.nmFilial IN (:filial1, :filial2)".
        const QString nome = prefixo + QString::number(i + 1);
        marcadores << QLatin1Char(':') + nome;
        valores.insert(nome, nomes.at(i));
    }
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" IN (") + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Each list has its own prefix because all the values share one map: with a common prefix the
// second list would overwrite the values of the first.
QString filtrosDasListasDaCompetencia(const FiltroDaCompetencia& filtro, QVariantMap& valores) {
    return nomesMarcadosDaCompetencia(QStringLiteral("R.nmFilial"), filtro.filiais, QStringLiteral("filial"), valores) +
           nomesMarcadosDaCompetencia(QStringLiteral("R.nmServico"), filtro.servicos, QStringLiteral("servico"), valores) +
           nomesMarcadosDaCompetencia(QStringLiteral("R.nmStatusAdimplencia"), filtro.status, QStringLiteral("status"), valores);
}

// The aliases are the names linhaDaCompetencia reads, so both have to change together. Each
// summary puts its key columns, ending in a comma, before this text.
const QString kSomasDaCompetencia = QStringLiteral(
    "COUNT(R.cdCodigo) AS Qtd, SUM(R.QtdVencida) AS QtdVencida, SUM(R.vlDivida) AS vlDivida, "
    "SUM(R.QtdPaga) AS QtdPaga, SUM(R.vlPago) AS vlPago");

LinhaDaCompetencia linhaDaCompetencia(const db::Query& q) {
    LinhaDaCompetencia l;
    l.nnOrdem = q.asInteger(QStringLiteral("nnOrdem"));
    l.nmStatusAdimplencia = q.asString(QStringLiteral("nmStatusAdimplencia")).trimmed();
    l.cdCor = q.asString(QStringLiteral("cdCor")).trimmed();
    l.Qtd = q.asInteger(QStringLiteral("Qtd"));
    l.QtdVencida = q.asInteger(QStringLiteral("QtdVencida"));
    l.vlDivida = q.asMoney(QStringLiteral("vlDivida"));
    l.QtdPaga = q.asInteger(QStringLiteral("QtdPaga"));
    l.vlPago = q.asMoney(QStringLiteral("vlPago"));
    return l;
}

std::vector<LinhaDaCompetencia> linhasDaCompetencia(db::Connection& con, const QString& sql, const QVariantMap& valores) {
    db::Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    std::vector<LinhaDaCompetencia> linhas;
    for (q.first(); !q.eof(); q.next()) linhas.push_back(linhaDaCompetencia(q));
    return linhas;
}

}  // namespace

// Name, colour and order are grouped together, so a status stored with two colours gives two
// lines.
std::vector<LinhaDaCompetencia> ResumoPorStatus(db::Connection& con, const FiltroDaCompetencia& filtro) {
    QVariantMap valores;
    const QString sql = QStringLiteral("SELECT R.nmStatusAdimplencia, R.cdCor, R.nnOrdem, ") + kSomasDaCompetencia +
                        QStringLiteral(" FROM qrvDwResultadoCompetencia R") + condicoesDaCompetencia(filtro, false, valores) +
                        filtrosDasListasDaCompetencia(filtro, valores) +
                        QStringLiteral(" GROUP BY R.nmStatusAdimplencia, R.cdCor, R.nnOrdem ORDER BY R.nnOrdem, R.nmStatusAdimplencia");
    return linhasDaCompetencia(con, sql, valores);
}

// The flag passed is true whatever filtro.resumo says, since the CASE takes all that is not up to
// date for delinquent. A row with both flags counts once, as 'Em Dias', which is tested first.
// GROUP BY repeats the three expressions of the select, and ORDER BY 1 sorts by the first of them,
// nnOrdem.
std::vector<LinhaDaCompetencia> ResumoEmDiasInadimplente(db::Connection& con, const FiltroDaCompetencia& filtro) {
    QVariantMap valores;
    // A row up to date is "Em Dias" (order 0); the others left are delinquent (order 1).
    const QString sql =
        QStringLiteral("SELECT CASE WHEN R.flEmDias = 1 THEN 0 ELSE 1 END AS nnOrdem, "
                       "CASE WHEN R.flEmDias = 1 THEN 'Em Dias' ELSE 'Inadimplente' END AS nmStatusAdimplencia, "
                       "CASE WHEN R.flEmDias = 1 THEN '$00D56A00' ELSE 'clYellow' END AS cdCor, ") +
        kSomasDaCompetencia + QStringLiteral(" FROM qrvDwResultadoCompetencia R") + condicoesDaCompetencia(filtro, true, valores) +
        filtrosDasListasDaCompetencia(filtro, valores) +
        QStringLiteral(" GROUP BY CASE WHEN R.flEmDias = 1 THEN 0 ELSE 1 END,"
                       " CASE WHEN R.flEmDias = 1 THEN 'Em Dias' ELSE 'Inadimplente' END,"
                       " CASE WHEN R.flEmDias = 1 THEN '$00D56A00' ELSE 'clYellow' END ORDER BY 1");
    return linhasDaCompetencia(con, sql, valores);
}

// Without lines it still gives a "TOTAIS" row, with its counts at zero.
LinhaDaCompetencia TotaisDaCompetencia(const std::vector<LinhaDaCompetencia>& linhas) {
    LinhaDaCompetencia t;
    t.nnOrdem = 99;
    t.nmStatusAdimplencia = QStringLiteral("TOTAIS");
    t.cdCor = QStringLiteral("clWindow");
    for (const auto& l : linhas) {
        t.Qtd += l.Qtd;
        t.QtdVencida += l.QtdVencida;
        t.vlDivida += l.vlDivida;
        t.QtdPaga += l.QtdPaga;
        t.vlPago += l.vlPago;
    }
    return t;
}

QStringList NomesDaCompetencia(db::Connection& con, const FiltroDaCompetencia& filtro, ListaDaCompetencia lista) {
    QVariantMap valores;
    const QString condicoes = condicoesDaCompetencia(filtro, filtro.resumo, valores);
    QString sql;
    switch (lista) {
    case ListaDaCompetencia::Filiais:
        sql = QStringLiteral("SELECT R.nmFilial AS nome FROM qrvDwResultadoCompetencia R") + condicoes +
              QStringLiteral(" GROUP BY R.nmFilial ORDER BY ") + db::nameOrder(QStringLiteral("R.nmFilial"));
        break;
    case ListaDaCompetencia::Status:
        // nnOrdem is grouped too so that ORDER BY may use it; a name stored under two orders then
        // comes twice, and the check in the loop below keeps the first.
        sql = QStringLiteral("SELECT R.nmStatusAdimplencia AS nome FROM qrvDwResultadoCompetencia R") + condicoes +
              QStringLiteral(" GROUP BY R.nmStatusAdimplencia, R.nnOrdem ORDER BY R.nnOrdem, R.nmStatusAdimplencia");
        break;
    case ListaDaCompetencia::Servicos:
        sql = QStringLiteral("SELECT R.nmServico AS nome FROM qrvDwResultadoCompetencia R") + condicoes +
              QStringLiteral(" GROUP BY R.nmServico ORDER BY ") + db::nameOrder(QStringLiteral("R.nmServico"));
        break;
    }
    db::Query q(con);
    q.setSql(sql);
    q.bind(valores);
    q.open();
    QStringList nomes;
    for (q.first(); !q.eof(); q.next()) {
        const QString nome = q.asString(QStringLiteral("nome")).trimmed();
        // Trimming can also make two stored names equal; the place of the first one in the order
        // is kept.
        if (!nomes.contains(nome)) nomes << nome;
    }
    return nomes;
}

}  // namespace qrv::relatorios
