/*
 * Runs SQL text with named parameters on a connection and keeps the whole result in memory, so
 * reading a field no longer touches the driver. run() is the centre: it drops the old result, gets
 * the prepared statement for the text, binds m_params in the order of the statement's names,
 * executes, and copies the normalised rows into m_rows or, when m_packed is set, m_packedRows.
 * open(), exec() and insertReturningKey() are ways into it. The as...() readers then convert the
 * values of the current row m_row.
 */
#include "platform/db/Query.h"

#include "platform/db/DbError.h"
#include "platform/db/SqlFunctions.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace qrv::db {

// Appends to `names` the parameter behind each placeholder, in lower case. For "a = :x OR b = :y
// OR c = :X", numbered gives $1, $2, $1 with names x, y; otherwise the text gets three "?" and the
// names are x, y, x, a repeated name being bound again at each place.
QString toPositional(const QString& sql, QStringList* names, bool numbered) {
    QHash<QString, qsizetype> places;  // numbered: each name's place in `names`
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"') {  // copy a quoted literal or identifier whole
            const QChar q = c;
            out += c;
            for (++i; i < n; ++i) {
                out += sql[i];
                if (sql[i] == q) {
                    // A doubled quote is a quote inside the literal, not its end: in 'd''água :x'
                    // the :x stays text.
                    if (i + 1 < n && sql[i + 1] == q) { out += sql[++i]; continue; }
                    break;
                }
            }
            continue;
        }
        if (c == '-' && i + 1 < n && sql[i + 1] == '-') {  // line comment
            while (i < n && sql[i] != '\n') out += sql[i++];
            if (i < n) out += sql[i];
            continue;
        }
        // A PostgreSQL cast is taken as a pair; otherwise the second colon of "::text" would start
        // a parameter named text.
        if (c == ':' && i + 1 < n && sql[i + 1] == ':') { out += "::"; ++i; continue; }
        if (c == ':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == '_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == '_')) ++j;
            const QString name = sql.mid(i + 1, j - i - 1).toLower();
            if (numbered) {
                // "$<n>", not "?<n>": Qt counts the "?" of a statement and wants one value for each.
                auto place = places.constFind(name);
                if (place == places.constEnd()) {
                    place = places.insert(name, names->size());
                    names->append(name);
                }
                out += '$' + QString::number(*place + 1);
            } else {
                names->append(name);
                out += '?';
            }
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

Query::Query(Connection& connection) : m_connection(connection) {}

// Takes over the text, the bound values and the packing mode, but not the other query's result.
Query::Query(Connection& connection, const Query& other)
    : m_connection(connection), m_lines(other.m_lines), m_params(other.m_params), m_packed(other.m_packed) {}

void Query::clear() {
    close();
    m_lines.clear();
    m_params.clear();
}

Query& Query::add(const QString& line) { m_lines << line; return *this; }

void Query::setSql(const QString& sql) { m_lines = QStringList{sql}; }

namespace {
// A parameter's name as the values are kept: lower case, without the colon.
QString paramKey(const QString& name) {
    // toPositional() lowers names too, so ":Nome", "nome" and a :NOME in the text all meet under
    // one key.
    QString key = name.toLower();
    if (key.startsWith(':')) key.remove(0, 1);
    return key;
}
}  // namespace

Query& Query::bind(const QString& name, const QVariant& value) {
    m_params.insert(paramKey(name), value);
    return *this;
}

Query& Query::bind(const QVariantMap& values) {
    for (auto it = values.cbegin(); it != values.cend(); ++it) bind(it.key(), it.value());
    return *this;
}

QVariant Query::boundValue(const QString& name) const { return m_params.value(paramKey(name)); }

QVariant Query::toBindable(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant(QMetaType::fromType<QString>());
    // Tested before the switch because Money's type id is assigned at run time and cannot be a
    // case label.
    if (v.userType() == qMetaTypeId<Money>()) return v.value<Money>().toDbString();
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::QDateTime: return isoDateTimeText(v.toDateTime());
    case QMetaType::QString: {
        // No text column holds a NUL (PostgreSQL refuses one): a NUL pasted into an edit is dropped.
        const QString s = v.toString();
        return s.contains(QChar(u'\0')) ? QVariant(QString(s).remove(QChar(u'\0'))) : v;
    }
    default: return v;
    }
}

QVariant Query::normalise(const QVariant& v) {
    // Dates come back as QDateTime from PostgreSQL and as ISO text from SQLite: read both the same
    // (the stored clock time, also one the local clock skipped).
    if (v.typeId() == QMetaType::QDateTime) return v.isNull() ? QVariant() : QVariant(isoDateTimeText(v.toDateTime()));
    if (v.typeId() == QMetaType::QDate)
        return v.isNull() ? QVariant() : QVariant(v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
    // A null that carries a type loses it here, so every null in a result is a plain QVariant().
    if (v.isNull()) return QVariant();
    return v;
}

void Query::run(bool withRows) {
    close();
    if (!m_connection.isOpen()) throw DbError(QStringLiteral("A conexão com o banco de dados não está aberta."));
    // A statement the connection prepared before is run again as it is.
    // (A text set at once is used as it is, without joining it anew at every run.)
    const QString text = m_lines.size() == 1 ? m_lines.front() : sql();
    Connection::PreparedStatement& p = m_connection.prepared(text);
    QSqlQuery& q = p.query;
    for (qsizetype i = 0; i < p.names.size(); ++i) {
        const auto it = m_params.constFind(p.names.at(i));
        // A name in the text without a value stops the run before anything executes; a bound value
        // the text does not name is simply not used.
        if (it == m_params.constEnd()) throw DbError(QStringLiteral("Parâmetro sem valor: :") + p.names.at(i));
        q.bindValue(static_cast<int>(i), toBindable(*it));
    }
    if (!q.exec()) {
        // `q` refers into the connection's prepared statement, so the error is copied out before
        // that statement is given up.
        const DbError error = DbError::fromDriver(q.lastError(), m_connection.backend());
        m_connection.forgetPrepared(text);
        throw error;
    }
    // However the reading ends, the statement is released for its next run.
    struct Finisher {
        QSqlQuery& q;
        ~Finisher() { q.finish(); }
    } finisher{q};
    m_affected = q.numRowsAffected();
    // The key is asked for only if a row was written: SQLite would otherwise still report the
    // rowid of an earlier insert.
    if (m_wantsRowId) m_rowId = m_affected > 0 ? q.lastInsertId().toLongLong() : 0;
    if (withRows && q.isSelect()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i) {
            m_fields << rec.fieldName(i);
            m_fieldTypes << rec.field(i).metaType().id();
            const QString key = rec.fieldName(i).toLower();
            // With repeated names the first column wins: in "SELECT P.id, L.id" the name id reads
            // column 0, and the second is reached only by its index.
            if (!m_index.contains(key)) m_index.insert(key, i);
        }
        QVector<QVariant> row(rec.count());
        while (q.next()) {
            for (int i = 0; i < rec.count(); ++i) row[i] = normalise(q.value(i));
            if (m_packed) {
                m_packedRows.append(row.constData(), static_cast<int>(row.size()));
            } else {
                m_rows.push_back(row);
                // The pushed row shares its data with `row`; starting a new one avoids copying the
                // old values on the next write. The packed branch can reuse `row`, its values
                // being already encoded.
                row = QVector<QVariant>(rec.count());
            }
        }
        // A failure in the middle of the rows (a statement stopped, a lost server) fails the read,
        // rather than leaving the rows read so far as if they were all.
        if (q.lastError().isValid()) {
            const DbError error = DbError::fromDriver(q.lastError(), m_connection.backend());
            close();
            throw error;
        }
        m_packedRows.squeeze();
    }
    m_open = withRows;
    m_row = 0;
}

void Query::open() { run(true); }

int Query::exec() {
    run(false);
    return m_affected;
}

// PostgreSQL returns the key as a row through a RETURNING line added for this run; otherwise run()
// takes the driver's last insert id and `keyColumn` is not used. Both ways give 0 when no row was
// inserted.
qint64 Query::insertReturningKey(const QString& keyColumn) {
    if (m_connection.backend() == Backend::PostgreSQL) {
        const QStringList written = m_lines;
        m_lines << QStringLiteral("RETURNING ") + keyColumn;
        struct Restore {
            QStringList& lines;
            const QStringList& written;
            // Runs on an exception as well, so a failed insert does not leave RETURNING in the
            // text for the next run.
            ~Restore() { lines = written; }
        } restore{m_lines, written};
        run(true);
        const qint64 key = eof() ? 0 : value(0).toLongLong();
        close();
        return key;
    }
    m_wantsRowId = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_wantsRowId};
    run(false);
    return m_rowId;
}

// Only the result goes: text, bound values and the affected count stay, so the query can be run
// again.
void Query::close() {
    m_open = false;
    m_fields.clear();
    m_fieldTypes.clear();
    m_index.clear();
    m_rows.clear();
    m_packedRows.clear();
    m_row = 0;
}

// Moves the result without copying rows. m_packed comes along because it tells the readers which
// store holds them; the text and bound values of both queries stay where they are. `other` must be
// a different query, since this one is closed first.
void Query::takeResult(Query& other) {
    close();
    m_fields.swap(other.m_fields);
    m_fieldTypes.swap(other.m_fieldTypes);
    m_index.swap(other.m_index);
    m_rows.swap(other.m_rows);
    m_packed = other.m_packed;
    m_packedRows = std::move(other.m_packedRows);
    m_open = other.m_open;
    m_affected = other.m_affected;
    m_row = 0;
    other.close();
}

int Query::fieldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

int Query::column(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw DbError(QStringLiteral("Campo não encontrado: ") + name);
    return i;
}

const std::vector<QVector<QVariant>>& Query::rows() const {
    if (m_packed) throw DbError(QStringLiteral("As linhas desta consulta estão compactadas: leia-as registro a registro."));
    return m_rows;
}

std::size_t Query::bytesHeld() const {
    if (m_packed) return m_packedRows.bytesHeld();
    // Each row's block and each text's, with their headers (the allocator's own overhead left out).
    constexpr std::size_t kHeader = 16;
    std::size_t bytes = m_rows.capacity() * sizeof(QVector<QVariant>);
    for (const auto& row : m_rows) {
        bytes += kHeader + static_cast<std::size_t>(row.capacity()) * sizeof(QVariant);
        for (const QVariant& v : row)
            if (v.typeId() == QMetaType::QString) bytes += kHeader + static_cast<std::size_t>(v.toString().capacity() + 1) * sizeof(QChar);
    }
    return bytes;
}

// Reads any row without moving the current one, and answers a place outside the result with an
// invalid QVariant where value() throws for want of a current row.
QVariant Query::valueAt(int row, int col) const {
    if (row < 0 || row >= recordCount() || col < 0 || col >= fieldCount()) return {};
    return m_packed ? m_packedRows.value(row, col) : m_rows[static_cast<std::size_t>(row)].at(col);
}

QVariant Query::value(int col) const {
    if (eof()) throw DbError(QStringLiteral("Não há registro corrente."));
    return m_packed ? m_packedRows.value(m_row, col) : m_rows[static_cast<std::size_t>(m_row)].at(col);
}

QVariant Query::value(const QString& name) const { return value(column(name)); }
bool Query::isNull(const QString& name) const { return value(name).isNull(); }
QString Query::asString(const QString& name) const {
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}
int Query::asInteger(const QString& name) const { return static_cast<int>(asLargeInt(name)); }
qint64 Query::asLargeInt(const QString& name) const {
    const QVariant v = value(name);
    if (v.isNull()) return 0;
    // Number text goes through Money because QString's own integer conversion gives 0 for text
    // with decimals: "12.00" is read here as 12.
    if (v.typeId() == QMetaType::QString) return Money::fromVariant(v).rounded(0).units() / Money::kScale;
    return v.toLongLong();
}
double Query::asFloat(const QString& name) const { return value(name).toDouble(); }
Money Query::asMoney(const QString& name) const { return Money::fromVariant(value(name)); }
QDate Query::asDate(const QString& name) const { return asDateTime(name).date(); }
QDateTime Query::asDateTime(const QString& name) const { return sqlDateTime(value(name)); }
bool Query::asFlag(const QString& name) const { return asLargeInt(name) != 0; }

// For prefix "k" and keys 7, 9 the text is ":k0, :k1" and `values` gains k0 = 7, k1 = 9, ready for
// bind(). An empty list gives an empty text, which the caller must allow for inside IN (). Lists
// sharing one `values` need different prefixes, or the later overwrites the earlier.
QString keyPlaceholders(const QString& prefix, const QList<qint64>& keys, QVariantMap& values) {
    QStringList names;
    for (qint64 key : keys) {
        const QString name = prefix + QString::number(names.size());
        values.insert(name, key);
        names << QLatin1Char(':') + name;
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace qrv::db
