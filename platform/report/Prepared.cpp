/*
 * Joins prepared reports, reads their texts back and serves their pages through the PageSource
 * interface. The adapter behind pagesOf keeps only a reference to the report, so its page count
 * follows later appends. Pages count from 0: for a number out of range texts and findText throw
 * std::out_of_range, while the adapter returns nullptr.
 */
#include "platform/report/Prepared.h"

#include "platform/report/PageSource.h"

#include <algorithm>

namespace qrv::report {

void PreparedReport::append(const PreparedReport& other) {
    pages.insert(pages.end(), other.pages.begin(), other.pages.end());
    for (const QString& w : other.warnings)
        if (!warnings.contains(w)) warnings << w;
}

QStringList PreparedReport::texts(int page) const {
    std::vector<const PreparedItem*> items;
    for (const PreparedItem& it : pages.at(static_cast<size_t>(page)).items)
        if (it.kind == PreparedItem::Text) items.push_back(&it);
    // Tops within 0.01 mm count as one row: two items at 20.000 and 20.005 go by their left edges.
    std::stable_sort(items.begin(), items.end(), [](const PreparedItem* a, const PreparedItem* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PreparedItem* it : items) out << it->text();
    return out;
}

// Searches in item order, not in the reading order of texts(). Lines are joined with '\n', so a
// phrase broken over two lines does not match when written with a blank.
const PreparedItem* PreparedReport::findText(int page, const QString& fragment) const {
    for (const PreparedItem& it : pages.at(static_cast<size_t>(page)).items)
        if (it.kind == PreparedItem::Text && it.text().contains(fragment)) return &it;
    return nullptr;
}

namespace {

class PreparedPages : public PageSource {
public:
    explicit PreparedPages(const PreparedReport& report) : m_report(report) {}

    std::shared_ptr<const PreparedPage> page(int index, const Progress&) override {
        // Appending to the report can move its pages in memory, which ends the pointers returned
        // earlier.
        if (index < 0 || index >= m_report.pageCount()) return nullptr;
        // The report owns its pages: the pointer shares nothing.
        return std::shared_ptr<const PreparedPage>(std::shared_ptr<const PreparedPage>(), &m_report.pages[static_cast<size_t>(index)]);
    }
    std::optional<int> pageCount() const override { return m_report.pageCount(); }
    int countPages(const Progress&) override { return m_report.pageCount(); }

private:
    const PreparedReport& m_report;
};

}  // namespace

std::shared_ptr<PageSource> pagesOf(const PreparedReport& report) { return std::make_shared<PreparedPages>(report); }

}  // namespace qrv::report
