#include "platform/report/DataSet.h"

#include "platform/core/Money.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qrv::report {

MemoryDataSet::MemoryDataSet(const QStringList& fields) : m_fields(fields) {
    for (int i = 0; i < fields.size(); ++i) m_index.insert(fields.at(i).toLower(), i);
}

MemoryDataSet& MemoryDataSet::addRow(const QVariantList& values) {
    QVariantList row = values;
    while (row.size() < m_fields.size()) row << QVariant();
    m_rows.push_back(std::move(row));
    return *this;
}

int MemoryDataSet::fieldIndex(const QString& name) const { return m_index.value(name.toLower(), -1); }

QVariant MemoryDataSet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size()) return {};
    return m_rows[static_cast<size_t>(row)].at(column);
}

int QueryDataSet::rowCount() const { return m_query.isOpen() ? m_query.recordCount() : 0; }

QStringList QueryDataSet::fieldNames() const {
    QStringList names;
    for (int i = 0; i < m_query.fieldCount(); ++i) names << m_query.fieldName(i);
    return names;
}

int QueryDataSet::fieldIndex(const QString& name) const { return m_query.fieldIndex(name); }

QVariant QueryDataSet::value(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_query.fieldCount()) return {};
    return asReportValue(m_query.rows()[static_cast<size_t>(row)].at(column));
}

QVariant QueryDataSet::asReportValue(const QVariant& v) {
    // The data layer hands decimals over as text (PostgreSQL) or reals (SQLite) and date-times as ISO
    // text: the report works with exact decimals and dates.
    static const QRegularExpression decimal(QStringLiteral("^-?\\d+\\.\\d+$"));
    static const QRegularExpression isoDateTime(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return QVariant::fromValue(Money::fromVariant(v));
    if (v.typeId() != QMetaType::QString) return v;
    const QString s = v.toString();
    if (decimal.match(s).hasMatch()) return QVariant::fromValue(Money::fromVariant(v));
    if (isoDateTime.match(s).hasMatch()) return QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return v;
}

}  // namespace qrv::report
