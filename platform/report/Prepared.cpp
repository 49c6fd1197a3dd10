#include "platform/report/Prepared.h"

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
    std::stable_sort(items.begin(), items.end(), [](const PreparedItem* a, const PreparedItem* b) {
        if (qAbs(a->rect.top() - b->rect.top()) > 0.01) return a->rect.top() < b->rect.top();
        return a->rect.left() < b->rect.left();
    });
    QStringList out;
    for (const PreparedItem* it : items) out << it->text();
    return out;
}

const PreparedItem* PreparedReport::findText(int page, const QString& fragment) const {
    for (const PreparedItem& it : pages.at(static_cast<size_t>(page)).items)
        if (it.kind == PreparedItem::Text && it.text().contains(fragment)) return &it;
    return nullptr;
}

}  // namespace qrv::report
