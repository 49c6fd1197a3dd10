#pragma once
// What the two backends spell differently, written in one place: a query asks the dialect of its
// connection for the piece and stays one text otherwise.
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::db {

class Dialect {
public:
    explicit Dialect(Backend backend) : m_backend(backend) {}
    explicit Dialect(const Connection& con) : m_backend(con.backend()) {}

    Backend backend() const { return m_backend; }

    // An OUTER APPLY of aggregates: each row of the outer query is joined to `aggregates` (each with
    // its alias: "COUNT(*) AS Qtd, MIN(F.dtVencimento) AS Primeira") over the rows of `from` that
    // satisfy `where` and whose `innerKey` equals the outer row's `outerKey`, as columns of `alias`.
    // An outer row without such rows keeps its place with every aggregate Null (COUNT too), the same on
    // both backends. Parameters written in `where` are bound on the outer query.
    //   PostgreSQL: LEFT JOIN LATERAL (SELECT ... WHERE ... AND inner = outer GROUP BY inner) alias ON TRUE
    //   SQLite, which has no LATERAL: the aggregates grouped by the inner key, joined on it. Given
    //   `outerKeys` (a query of the outer rows' keys), only the inner rows of those keys are grouped,
    //   instead of every row of `from`.
    QString outerApplyAggregate(const QString& aggregates, const QString& from, const QString& where,
                                const QString& innerKey, const QString& outerKey, const QString& alias,
                                const QString& outerKeys = QString()) const;

    // The join that reads its left side first, for a statement whose first table is the few rows to
    // begin with (an index's range) where the embedded engine, without statistics of the data, would
    // begin with another; written "<left> <joinInOrder()> <right> ON ...".
    //   SQLite: CROSS JOIN (its planner keeps that order); PostgreSQL: JOIN (its planner weighs both)
    QString joinInOrder() const;

    // The end of a subquery the planner must keep whole rather than merge into the query reading it,
    // so that an expression the subquery computes is computed once per row, not at every use of its
    // column.
    //   PostgreSQL: " OFFSET 0"; SQLite: " LIMIT -1"
    QString keptSubqueryEnd() const;

    // The rows of `select` in the order of `key` (an expression of its FROM), for a select that looks
    // each of its rows up by that key in a large table (an invoice's booklet link by the invoice's
    // key): in that order the look-ups walk the table's index from its start to its end instead of
    // jumping across it, which the embedded engine, whose page cache holds a small part of a large
    // table, pays at every jump by reading the page again. The rows are the same.
    //   SQLite: SELECT * FROM (select ORDER BY key LIMIT -1): kept whole, its planner reads the rows
    //   by an index in the key's order where one serves the select's conditions, rather than sorting
    //   them; PostgreSQL: the select as it is (its planner hashes such look-ups, for which an order
    //   would only add a sort)
    QString inKeyOrder(const QString& select, const QString& key) const;

    // Where an ascending ORDER BY puts a Null: after the other values, or before them. Rows ordered in
    // C++ as a statement of this backend would give them follow it.
    //   PostgreSQL: after (true); SQLite: before (false)
    bool nullsLastAscending() const;

    // The statement that moves the numbering of `table`'s key past its highest key, after rows were
    // written with keys of their own: PostgreSQL's serial sequence does not follow them (SQLite's
    // AUTOINCREMENT does, so there it is empty). `table` and `key` are identifiers of the code, never
    // typed text.
    QString keySequenceCatchUp(const QString& table, const QString& key) const;

    // A date-time expression as the text "dd/mm/yyyy" (SQL Server's CONVERT style 103); Null stays Null.
    //   PostgreSQL: to_char(expr, 'DD/MM/YYYY'); SQLite: strftime('%d/%m/%Y', expr)
    QString dateText(const QString& expression) const;
    // A date-time expression as the text the data layer reads a date-time as ("yyyy-mm-dd hh:mm:ss",
    // Query::normalise), sent as text: a long list of dates read so takes no conversion of each value
    // in the driver (PostgreSQL's driver makes each a local date-time, which it then formats back);
    // Null stays Null.
    //   PostgreSQL: to_char(expr, 'YYYY-MM-DD HH24:MI:SS'); SQLite: expr (a date-time is stored as that text)
    QString dateTimeText(const QString& expression) const;
    // The year of a date-time expression as an integer; Null stays Null.
    //   PostgreSQL: CAST(EXTRACT(YEAR FROM expr) AS INTEGER); SQLite: CAST(strftime('%Y', expr) AS INTEGER)
    QString yearOf(const QString& expression) const;

    // A scalar subquery joining the texts `expression` of the rows of `from` that satisfy `where`,
    // separated by `separator` (a literal of the code, never typed text), in the order of `orderBy`;
    // Null when no row. Correlated names of the outer query may appear in `where`.
    //   PostgreSQL: string_agg(expr, sep ORDER BY ...); SQLite: group_concat over the ordered rows
    QString joinedTexts(const QString& expression, const QString& from, const QString& where, const QString& orderBy,
                        const QString& separator) const;
    // The time of day of a date-time expression as the text "hh:mm" (CONVERT style 108 cut to five
    // characters); Null stays Null.
    QString timeText(const QString& expression) const;
    // The date of a date-time expression without its time of day, for comparing dates as dates (two
    // such pieces compare chronologically); Null stays Null.
    //   PostgreSQL: CAST(expr AS DATE); SQLite: date(expr) ('yyyy-mm-dd' text)
    QString dateOnly(const QString& expression) const;

    // A calendar of every day from the date bound as `:<firstParam>` to the one bound as
    // `:<lastParam>`, both included, however long the period (none when the last is before the first):
    // the common table expression `name(dia)` of a WITH RECURSIVE clause. A day equals dateOnly() of
    // the date-times that fall on it.
    //   PostgreSQL: dates counted up by one; SQLite: date(dia, '+1 day')
    QString dayCalendar(const QString& name, const QString& firstParam, const QString& lastParam) const;
    // A day (of dayCalendar or dateOnly) as the date-time of its midnight.
    //   PostgreSQL: CAST(expr AS TIMESTAMP); SQLite: datetime(expr)
    QString dayStart(const QString& expression) const;

private:
    Backend m_backend;
};

}  // namespace qrv::db
