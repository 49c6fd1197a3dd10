/*
 * Gives report code one way to read rows, whether they are held in memory, come from a query or
 * are a reordered view of another data set. Sorting works on row numbers: one comparison rule
 * orders them, and the copy and the view both build on that order. Query values are converted as
 * they are read, so that decimals and date-times sort and compute by value. The two deferred data
 * sets run a caller's function at the first access of any kind and then forward to the rows behind
 * it.
 */
#include "platform/report/DataSet.h"

#include "platform/core/Money.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <numeric>

namespace qrv::report {

// Names are indexed in lower case, which is what makes lookups ignore case; if two names differ
// only in case, the later column is the one found.
MemoryDataSet::MemoryDataSet(const QStringList& fields) : m_fields(fields) {
    for (int i = 0; i < fields.size(); ++i) m_index.insert(fields.at(i).toLower(), i);
}

// A short row is filled up with empty values, so that value() can read every declared column of
// it.
MemoryDataSet& MemoryDataSet::addRow(const QVariantList& values) {
    QVariantList row = values;
    while (row.size() < m_fields.size()) row << QVariant();
    m_rows.push_back(std::move(row));
    return *this;
}

int MemoryDataSet::fieldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

// A row or column out of range, including the -1 of an unknown field, reads as an empty value
// instead of failing.
QVariant MemoryDataSet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size()) return {};
    return m_rows[static_cast<size_t>(row)].at(column);
}

namespace {

bool isNumber(const QVariant& v) {
    if (v.userType() == qMetaTypeId<Money>()) return true;
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isEmptyValue(const QVariant& v) { return v.isNull() || !v.isValid(); }

bool isTemporal(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// <0, 0, >0 between two values of one field.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool nullA = isEmptyValue(a), nullB = isEmptyValue(b);
    // Two empties tie, and an empty one is less than any other value.
    if (nullA || nullB) return nullA == nullB ? 0 : (nullA ? -1 : 1);
    if (isTemporal(a) && isTemporal(b)) {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    // Mixed numeric types meet as Money, so an integer and a decimal in one field compare by
    // amount and not as text.
    if (isNumber(a) && isNumber(b)) {
        const Money x = Money::fromVariant(a), y = Money::fromVariant(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QString x = a.toString(), y = b.toString();
    // Folded texts decide first; only when they are equal does the stored text decide, so variants
    // of one word stay together in a fixed order.
    const int folded = QString::compare(db::foldAccentsAndCase(x), db::foldAccentsAndCase(y));
    return folded != 0 ? folded : QString::compare(x, y);
}

}  // namespace

// Resolves each key to its column once, before sorting, so an unknown field throws even when there
// are no rows. The pointers kept beside the columns refer to `keys` and are used only during this
// call.
std::vector<int> sortedOrder(const DataSet& rows, const std::vector<SortKey>& keys) {
    std::vector<std::pair<int, const SortKey*>> columns;
    for (const SortKey& k : keys) {
        const int c = rows.fieldIndex(k.field);
        if (c < 0) throw ReportError(QStringLiteral("Campo desconhecido para ordenar: %1").arg(k.field));
        columns.emplace_back(c, &k);
    }
    std::vector<int> order(static_cast<size_t>(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        for (const auto& [column, key] : columns) {
            const QVariant a = rows.value(x, column), b = rows.value(y, column);
            // Settled before the direction is applied, so that descending cannot turn it round:
            // the row whose value is not empty goes first.
            if (key->nullsLast && isEmptyValue(a) != isEmptyValue(b)) return isEmptyValue(b);
            const int c = compareValues(a, b);
            if (c != 0) return key->descending ? c > 0 : c < 0;
        }
        // A full tie must answer false both ways, as the sort requires of its comparison; being
        // stable, it then keeps the rows in their source order.
        return false;
    });
    return order;
}

std::shared_ptr<MemoryDataSet> sortedCopy(const DataSet& rows, const std::vector<SortKey>& keys) {
    const std::vector<int> order = sortedOrder(rows, keys);
    const QStringList fields = rows.fieldNames();
    auto copy = std::make_shared<MemoryDataSet>(fields);
    for (int r : order) {
        QVariantList values;
        for (int c = 0; c < fields.size(); ++c) values << rows.value(r, c);
        copy->addRow(values);
    }
    return copy;
}

OrderedView::OrderedView(std::shared_ptr<const DataSet> source, const std::vector<Column>& columns, const std::vector<SortKey>& keys)
    : m_source(std::move(source)) {
    for (const Column& c : columns) {
        const int daFonte = m_source->fieldIndex(c.source);
        if (daFonte < 0) throw ReportError(QStringLiteral("Campo desconhecido: %1").arg(c.source));
        // The index is taken before the name is appended, so it equals the column's position in
        // m_fields and m_sourceColumns alike.
        m_index.insert(c.name.toLower(), static_cast<int>(m_fields.size()));
        m_fields << c.name;
        m_sourceColumns.push_back(daFonte);
    }
    // The source's own order first, so that the keys are read through the view's names.
    m_order.resize(static_cast<size_t>(m_source->rowCount()));
    // sortedOrder reads this view through rowCount() and value(), which depend on m_order.
    // Starting from 0, 1, 2 makes the view's row numbers equal the source's, so the result can be
    // stored directly as source rows.
    std::iota(m_order.begin(), m_order.end(), 0);
    m_order = sortedOrder(*this, keys);
}

// Two lookups lead to the source: if m_order is 2, 0, 1, row 0 of the view reads row 2 of the
// source.
QVariant OrderedView::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= static_cast<int>(m_sourceColumns.size())) return {};
    return m_source->value(m_order[static_cast<size_t>(row)], m_sourceColumns[static_cast<size_t>(column)]);
}

// A query that is not open counts as having no rows, which also makes value() answer empty.
int QueryDataSet::rowCount() const { return m_query.isOpen() ? m_query.recordCount() : 0; }

QStringList QueryDataSet::fieldNames() const {
    QStringList names;
    for (int i = 0; i < m_query.fieldCount(); ++i) names << m_query.fieldName(i);
    return names;
}

int QueryDataSet::fieldIndex(const QString& name) const { return m_query.fieldIndex(name); }

QVariant QueryDataSet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_query.fieldCount()) return {};
    return asReportValue(m_query.valueAt(row, column));
}

// Converts by the form of the value, not by the column's declared type: the text "12.50" becomes
// Money, while "12" and "1.2.3" stay text.
QVariant QueryDataSet::asReportValue(const QVariant& v) {
    // The data layer hands decimals over as text (PostgreSQL) or reals (SQLite) and date-times as ISO
    // text: the report works with exact decimals and dates.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression isoDateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QVariant::fromValue(Money::fromVariant(v));
    if (v.typeId() != QMetaType::QString) return v;
    const QString s = v.toString();
    // (The patterns are tried only on a text that may match them: the layout reads every field so.)
    const bool mayBeDecimal = !s.isEmpty() && (s.front() == u'-' || s.front().isDigit()) && s.contains(u'.');
    if (mayBeDecimal && decimal.match(s).hasMatch()) return QVariant::fromValue(Money::fromVariant(v));
    // Length and two separators are checked first because they cost far less than the pattern,
    // which still has the final word.
    const bool mayBeDateTime = s.size() == 19 && s.at(4) == u'-' && s.at(10) == u' ';
    if (mayBeDateTime && isoDateTime.match(s).hasMatch()) return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

// Runs the opening function once. The member is cleared only after the call returns, so an
// exception leaves it in place for another attempt.
void QueryOpenedOnRead::ensureOpen() const {
    if (!m_open) return;
    try {
        m_open();
    } catch (const db::DbError& e) {
        throw ReportError(e.message());
    }
    m_open = nullptr;
}

// Opening comes first here as in the other accessors: asked before that, a closed query would
// report zero rows.
int QueryOpenedOnRead::rowCount() const {
    ensureOpen();
    return m_rows.rowCount();
}

QStringList QueryOpenedOnRead::fieldNames() const {
    ensureOpen();
    return m_rows.fieldNames();
}

int QueryOpenedOnRead::fieldIndex(const QString& name) const {
    ensureOpen();
    return m_rows.fieldIndex(name);
}

QVariant QueryOpenedOnRead::value(int row, int column) const {
    ensureOpen();
    return m_rows.value(row, column);
}

// Makes the rows at the first call and keeps them, so later calls return the same object. If
// m_make throws, m_rows stays null and the next call runs it again; it has to return a non-null
// pointer, as the result is dereferenced at once.
const DataSet& DataSetMadeOnRead::rows() const {
    if (!m_rows) {
        try {
            m_rows = m_make();
        } catch (const db::DbError& e) {
            throw ReportError(e.message());
        }
    }
    return *m_rows;
}

// Every accessor goes through rows(), so whichever is called first triggers the making.
int DataSetMadeOnRead::rowCount() const { return rows().rowCount(); }
QStringList DataSetMadeOnRead::fieldNames() const { return rows().fieldNames(); }
int DataSetMadeOnRead::fieldIndex(const QString& name) const { return rows().fieldIndex(name); }
QVariant DataSetMadeOnRead::value(int row, int column) const { return rows().value(row, column); }

}  // namespace qrv::report
