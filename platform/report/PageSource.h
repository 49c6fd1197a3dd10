#pragma once
// What the preview, the printer and the exports read: the pages of a report one at a time, by
// number. A long report is laid out as its pages are asked for and does not hold them all
// (ReportPages.h); a prepared report hands over the pages it holds (pagesOf below).
#include "platform/report/Prepared.h"

#include <functional>
#include <memory>
#include <optional>

namespace qrv::report {

// Told while long work goes on: the pages done and the pages in all (0 while that is not known).
// Returning false stops the work, which then throws ReportCancelled.
using Progress = std::function<bool(int done, int total)>;

class PageSource {
public:
    virtual ~PageSource() = default;
    // The page `index` (from 0), laid out when it is not at hand; nullptr past the last page. Long
    // work (many pages to lay out first) tells `progress`. Throws ReportError, ReportCancelled.
    virtual std::shared_ptr<const PreparedPage> page(int index, const Progress& progress = {}) = 0;
    // The number of pages once known.
    virtual std::optional<int> pageCount() const = 0;
    // Counts the pages, when not known yet, telling `progress`. Throws ReportError, ReportCancelled.
    virtual int countPages(const Progress& progress = {}) = 0;
    // Counts one more page, when the count is not known yet (the preview counts so while the clerk
    // reads); false once it is known. Throws ReportError.
    virtual bool countNextPage() { return false; }
};

// The pages of a prepared report, which must outlive what is returned.
std::shared_ptr<PageSource> pagesOf(const PreparedReport& report);

}  // namespace qrv::report
