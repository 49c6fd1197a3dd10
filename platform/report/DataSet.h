#pragma once
// The rows a report reads: a small interface of named fields, so that a report can print the result
// of a query or rows made in code (tests, summaries computed in C++). Field names ignore case.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace qrv::db { class Query; }

namespace qrv::report {

class DataSet {
public:
    virtual ~DataSet() = default;
    virtual int rowCount() const = 0;
    virtual QStringList fieldNames() const = 0;
    // Column of a field, -1 when the data set has none of that name (any case).
    virtual int fieldIndex(const QString& name) const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

// Rows kept in memory.
class MemoryDataSet : public DataSet {
public:
    explicit MemoryDataSet(const QStringList& fields);
    MemoryDataSet& addRow(const QVariantList& values);  // in the order of the fields

    int rowCount() const override { return static_cast<int>(m_rows.size()); }
    QStringList fieldNames() const override { return m_fields; }
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;

private:
    QStringList m_fields;
    QHash<QString, int> m_index;
    std::vector<QVariantList> m_rows;
};

// One field a copy is ordered by.
struct SortKey {
    QString field;
    bool descending = false;
    // Empty values after the others, whichever the direction (as PostgreSQL orders a null in an
    // ascending ORDER BY), instead of first.
    bool nullsLast = false;
};

// A copy in memory of `rows`, ordered by the keys in turn: texts as a Brazilian reader expects them
// (accents and letter case ignored, the text as stored breaking ties), numbers and dates by value,
// empty values first (unless the key says last); rows that tie on every key keep their order. An unknown field throws
// ReportError naming it.
std::shared_ptr<MemoryDataSet> sortedCopy(const DataSet& rows, const std::vector<SortKey>& keys);
// The row numbers of `rows` in the order sortedCopy gives them (the same rule; the same ReportError).
std::vector<int> sortedOrder(const DataSet& rows, const std::vector<SortKey>& keys);

// Some columns of another data set, each under a name of its own, read in place in another order
// (sortedCopy's rule): nothing is copied, so a long result is not held twice. The order is made once,
// when the view is made; `source` must not change afterwards.
class OrderedView : public DataSet {
public:
    struct Column {
        QString name;    // as the view names it
        QString source;  // the source's field
    };
    // The keys name the view's columns. An unknown field (source or key) throws ReportError naming it.
    OrderedView(std::shared_ptr<const DataSet> source, const std::vector<Column>& columns, const std::vector<SortKey>& keys);

    int rowCount() const override { return static_cast<int>(m_order.size()); }
    QStringList fieldNames() const override { return m_fields; }
    int fieldIndex(const QString& name) const override { return m_index.value(name.toLower(), -1); }
    QVariant value(int row, int column) const override;

private:
    std::shared_ptr<const DataSet> m_source;
    QStringList m_fields;
    QHash<QString, int> m_index;
    std::vector<int> m_sourceColumns;  // by the view's column
    std::vector<int> m_order;          // the source's row of each of the view's rows
};

// The rows of an open query (the query must outlive the report that reads it).
class QueryDataSet : public DataSet {
public:
    explicit QueryDataSet(const db::Query& query) : m_query(query) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    static QVariant asReportValue(const QVariant& v);

private:
    const db::Query& m_query;
};

// The rows of a query opened when the layout first reads them, as the data set of a later page is:
// `open` runs at that first read (a failure of the database is told as a ReportError, and the next
// read tries again). The query must outlive the report that reads it.
class QueryOpenedOnRead : public DataSet {
public:
    QueryOpenedOnRead(const db::Query& query, std::function<void()> open) : m_rows(query), m_open(std::move(open)) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    // Whether the query was opened.
    bool isOpen() const { return !m_open; }

private:
    void ensureOpen() const;

    QueryDataSet m_rows;
    mutable std::function<void()> m_open;  // empty once it ran
};

// Rows made in code when the layout first reads them, as the data set of a later page is: `make`
// runs at that first read (a failure of the database is told as a ReportError, and the next read
// tries again) and whatever it reads must outlive the report.
class DataSetMadeOnRead : public DataSet {
public:
    explicit DataSetMadeOnRead(std::function<std::shared_ptr<DataSet>()> make) : m_make(std::move(make)) {}
    int rowCount() const override;
    QStringList fieldNames() const override;
    int fieldIndex(const QString& name) const override;
    QVariant value(int row, int column) const override;
    // Whether the rows were made.
    bool isMade() const { return m_rows != nullptr; }

private:
    const DataSet& rows() const;

    std::function<std::shared_ptr<DataSet>()> m_make;
    mutable std::shared_ptr<DataSet> m_rows;
};

}  // namespace qrv::report
