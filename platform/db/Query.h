#pragma once
// A query on the connection: SQL text with named parameters (":nome"), always bound, never pasted.
// open() reads the whole result; rows are then read forward (or again from first()) with fields by
// name, ignoring case, as the grids and lookups of the system expect. A long result a report prints
// is kept packed (setPackedRows), at a fraction of the memory, and read the same way.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/PackedRows.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qrv::db {

class Query {
public:
    explicit Query(Connection& connection);
    // A query on `connection` with `other`'s text, bound values and row packing, and no rows: the
    // same statement, to be run on another connection.
    Query(Connection& connection, const Query& other);

    // SQL text, built line by line or at once.
    void clear();
    Query& add(const QString& line);
    void setSql(const QString& sql);
    QString sql() const { return m_lines.join('\n'); }

    // Binds a value to ":name" (name given with or without the colon, any case). QVariant() is Null.
    // Money, QDate, QDateTime and bool are bound in the form both backends store alike.
    Query& bind(const QString& name, const QVariant& value);
    Query& bindNull(const QString& name) { return bind(name, QVariant()); }
    // Binds each value of `values` to its name, as bind(name, value) does.
    Query& bind(const QVariantMap& values);
    // The value bound to ":name" (invalid when none is).
    QVariant boundValue(const QString& name) const;

    // Whether open() keeps the rows packed (PackedRows.h) rather than as rows of QVariants: every read
    // below works alike, a value being unpacked when it is read, but rows() is refused. Off by default;
    // kept for the next open().
    void setPackedRows(bool packed) { m_packed = packed; }
    bool packedRows() const { return m_packed; }

    // Runs a statement that returns rows; throws DbError.
    void open();
    // Runs a statement without rows; returns the number of rows affected. Throws DbError.
    int exec();
    // Runs an INSERT of at most one row, written without RETURNING, into a table whose key column
    // `keyColumn` is its row id on SQLite (the schema's {{ID}}); returns the key the row got, 0 when
    // none was written. PostgreSQL returns it with RETURNING; SQLite reads the connection's last row
    // id, because its RETURNING gathers the row in a temporary table at every run. Throws DbError.
    qint64 insertReturningKey(const QString& keyColumn);
    void close();
    // Takes `other`'s result (columns, rows, open state) as this query's own, leaving `other` closed.
    void takeResult(Query& other);

    bool isOpen() const { return m_open; }
    bool eof() const { return m_row >= recordCount(); }
    bool isEmpty() const { return recordCount() == 0; }
    void first() { m_row = 0; }
    void next() { if (!eof()) ++m_row; }
    int recordCount() const { return m_packed ? m_packedRows.size() : static_cast<int>(m_rows.size()); }
    int recNo() const { return m_row; }
    void moveTo(int row) { m_row = row; }

    // Columns of the result, with their names as the database returned them.
    int fieldCount() const { return m_fields.size(); }
    QString fieldName(int i) const { return m_fields.at(i); }
    // The kind the driver declares for a column (QMetaType id; dates read back as text all the same).
    int fieldType(int i) const { return m_fieldTypes.at(i); }
    int fieldIndex(const QString& name) const;  // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    // Reads of the current row. An unknown field name throws DbError naming it.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    bool isNull(const QString& name) const;
    QString asString(const QString& name) const;     // Null reads as ""
    int asInteger(const QString& name) const;        // Null reads as 0
    qint64 asLargeInt(const QString& name) const;
    double asFloat(const QString& name) const;
    Money asMoney(const QString& name) const;
    QDate asDate(const QString& name) const;         // Null reads as an invalid date
    QDateTime asDateTime(const QString& name) const;
    bool asFlag(const QString& name) const;          // non-zero is true

    // The value of `column` in row `row` (from 0), wherever the current row is; invalid outside the
    // result.
    QVariant valueAt(int row, int column) const;
    // The bytes the rows read take.
    std::size_t bytesHeld() const;

    // Raw access for models; refused (DbError) when the rows are packed.
    const std::vector<QVector<QVariant>>& rows() const;
    Connection& connection() const { return m_connection; }

    // Value normalisation shared with procedures and models.
    static QVariant toBindable(const QVariant& v);
    static QVariant normalise(const QVariant& v);

private:
    void run(bool withRows);
    int column(const QString& name) const;

    Connection& m_connection;
    QStringList m_lines;
    QHash<QString, QVariant> m_params;  // by lower-case name
    QStringList m_fields;
    QList<int> m_fieldTypes;
    QHash<QString, int> m_index;         // lower-case name -> column
    std::vector<QVector<QVariant>> m_rows;
    bool m_packed = false;
    PackedRows m_packedRows;
    int m_row = 0;
    int m_affected = 0;
    bool m_open = false;
    bool m_wantsRowId = false;  // run() keeps the last row id of the insert it runs
    qint64 m_rowId = 0;
};

// Replaces ":name" placeholders by "?" outside quotes and comments; returns the names in order.
// A "::" is left alone, so is ":" inside literals.
// `numbered` (SQLite): a name is written "$<n>", n its place among the distinct names, and `names`
// holds each name once, so a value the statement uses in several places is bound once.
QString toPositional(const QString& sql, QStringList* names, bool numbered = false);

// The placeholders of an IN list of keys: ":<prefix>0, :<prefix>1, ..." with each key added to
// `values` under its name (empty for no keys).
QString keyPlaceholders(const QString& prefix, const QList<qint64>& keys, QVariantMap& values);

}  // namespace qrv::db
