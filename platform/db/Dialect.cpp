/*
 * Builds pieces of SQL as text, choosing the spelling by the backend fixed when the object was
 * made; nothing is run or bound here. Expressions and names go into the text as given, so they
 * must be valid SQL of the calling code. Parameters named in a piece are bound later, on the
 * statement that holds it.
 */
#include "platform/db/Dialect.h"

namespace qrv::db {

QString Dialect::outerApplyAggregate(const QString& aggregates, const QString& from, const QString& where,
                                     const QString& innerKey, const QString& outerKey, const QString& alias,
                                     const QString& outerKeys) const {
    // A blank condition becomes a true one, as both forms put it in parentheses and would
    // otherwise leave "()".
    QString condicao = where.trimmed().isEmpty() ? QStringLiteral("1 = 1") : where;
    // GROUP BY matters although one key is read: without it, aggregates over no rows still give
    // one row, with COUNT 0 instead of Null.
    if (m_backend == Backend::PostgreSQL)
        return QStringLiteral(" LEFT JOIN LATERAL (SELECT %1 FROM %2 WHERE (%3) AND %4 = %5 GROUP BY %4) %6 ON TRUE ")
            .arg(aggregates, from, condicao, innerKey, outerKey, alias);
    // Must cover the key of each outer row: one left out would get Null aggregates even where it
    // has rows.
    if (!outerKeys.isEmpty()) condicao = QStringLiteral("(%1) AND %2 IN (%3)").arg(condicao, innerKey, outerKeys);
    // Grouping leaves one row per key, so the join cannot multiply the outer rows.
    return QStringLiteral(" LEFT JOIN (SELECT %4 AS ChaveAplicada, %1 FROM %2 WHERE (%3) GROUP BY %4) %6 "
                          "ON %6.ChaveAplicada = %5 ")
        .arg(aggregates, from, condicao, innerKey, outerKey, alias);
}

QString Dialect::joinInOrder() const { return m_backend == Backend::PostgreSQL ? QStringLiteral("JOIN") : QStringLiteral("CROSS JOIN"); }

// Neither ending drops a row: OFFSET 0 skips none and a negative LIMIT means no limit.
QString Dialect::keptSubqueryEnd() const {
    return m_backend == Backend::PostgreSQL ? QStringLiteral(" OFFSET 0") : QStringLiteral(" LIMIT -1");
}

QString Dialect::inKeyOrder(const QString& select, const QString& key) const {
    if (m_backend == Backend::PostgreSQL) return select;
    // The ORDER BY is appended to the select's own text, so that text must not end in an ORDER BY
    // or LIMIT of its own.
    return QStringLiteral("SELECT * FROM (%1 ORDER BY %2%3)").arg(select, key, keptSubqueryEnd());
}

bool Dialect::nullsLastAscending() const { return m_backend == Backend::PostgreSQL; }

// The false makes the next number the very value set: a highest key of 41 gives 42 next, and an
// empty table starts at 1.
QString Dialect::keySequenceCatchUp(const QString& table, const QString& key) const {
    if (m_backend == Backend::SQLite) return {};
    // pg_get_serial_sequence folds the table name as SQL does, but takes the column name literally.
    return QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), COALESCE(MAX(%3), 0) + 1, false) FROM %1")
        .arg(table, key.toLower(), key);
}

QString Dialect::dateText(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(expression);
    return QStringLiteral("strftime('%d/%m/%Y', %1)").arg(expression);
}

QString Dialect::dateTimeText(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("to_char(%1, 'YYYY-MM-DD HH24:MI:SS')").arg(expression);
    return expression;
}

QString Dialect::dateOnly(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("CAST(%1 AS DATE)").arg(expression);
    return QStringLiteral("date(%1)").arg(expression);
}

QString Dialect::dayCalendar(const QString& name, const QString& firstParam, const QString& lastParam) const {
    if (m_backend == Backend::PostgreSQL)
        return QStringLiteral("%1(dia) AS (SELECT CAST(:%2 AS DATE) WHERE CAST(:%2 AS DATE) <= CAST(:%3 AS DATE) "
                              "UNION ALL SELECT CAST(dia + 1 AS DATE) FROM %1 WHERE dia < CAST(:%3 AS DATE))")
            .arg(name, firstParam, lastParam);
    // The WHERE of the first select leaves the calendar empty when the period is reversed. From
    // 2024-01-30 to 2024-02-01 it gives 30, 31 and 1, then stops as dia is no longer below the
    // last day. The yyyy-mm-dd texts compare in date order.
    return QStringLiteral("%1(dia) AS (SELECT date(:%2) WHERE date(:%2) <= date(:%3) "
                          "UNION ALL SELECT date(dia, '+1 day') FROM %1 WHERE dia < date(:%3))")
        .arg(name, firstParam, lastParam);
}

QString Dialect::dayStart(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("CAST(%1 AS TIMESTAMP)").arg(expression);
    return QStringLiteral("datetime(%1)").arg(expression);
}

QString Dialect::yearOf(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(expression);
    // strftime gives text; the cast lets the year compare as a number, as on PostgreSQL.
    return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(expression);
}

QString Dialect::joinedTexts(const QString& expression, const QString& from, const QString& where, const QString& orderBy,
                             const QString& separator) const {
    // Both aggregates skip Null texts: "Ana", Null and "Rui" joined by ", " give "Ana, Rui".
    if (m_backend == Backend::PostgreSQL)
        return QStringLiteral("(SELECT string_agg(%1, '%2' ORDER BY %3) FROM %4 WHERE %5)")
            .arg(expression, separator, orderBy, from, where);
    // SQLite joins the rows in the order the inner select hands them over.
    return QStringLiteral("(SELECT group_concat(jt_texto, '%2') FROM (SELECT %1 AS jt_texto FROM %4 WHERE %5 ORDER BY %3))")
        .arg(expression, separator, orderBy, from, where);
}

// Seconds are cut, not rounded: 08:59:59 reads "08:59".
QString Dialect::timeText(const QString& expression) const {
    if (m_backend == Backend::PostgreSQL) return QStringLiteral("to_char(%1, 'HH24:MI')").arg(expression);
    return QStringLiteral("strftime('%H:%M', %1)").arg(expression);
}

}  // namespace qrv::db
