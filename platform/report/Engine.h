#pragma once
// Lays a layout out over its data sets: all at once into a prepared report, or a page at a time as
// a reader asks for the next one (the preview, the printer and the exports read long reports so).
#include "platform/report/DataSet.h"
#include "platform/report/Prepared.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <climits>
#include <memory>
#include <optional>

namespace qrv::report {

struct EngineInput {
    const LayoutDef* layout = nullptr;
    QHash<QString, std::shared_ptr<DataSet>> dataSets;  // by lower-case name
    QHash<QString, QString> variables;                  // by lower-case name
    std::vector<bool> pageVisible;                      // one per layout page
    QSet<QString> hiddenBands;                          // band names (lower case) hidden at run time
    QDateTime now;                                      // "Date" and "Time"
};

// Throws ReportError (unknown data set, field or variable, a faulty expression value).
PreparedReport runLayout(const EngineInput& input);

// The pages of a layout one after the other, each handed over once its footer is placed; the
// layout pauses in between until the next one is asked for. Pages before `fullFrom` (an index from
// 0) are laid out in outline: every band and object takes its place and the pages break exactly
// where they do in full, but the texts that do not stretch are left unwritten (a text item without
// lines), which costs a fraction of the full layout. A band laid out in outline that runs over into
// a later page carries its unwritten texts there: `hasUnwrittenText` tells such a page.
// `input` (and what it points to) must outlive the generator.
class PageGenerator {
public:
    PageGenerator(const EngineInput& input, int totalPages, int fullFrom = 0);
    ~PageGenerator();
    PageGenerator(const PageGenerator&) = delete;
    PageGenerator& operator=(const PageGenerator&) = delete;

    // The next page; none after the last. Throws ReportError, and again on every later call.
    std::optional<PreparedPage> next();
    // Pages handed over so far.
    int pagesDone() const { return m_done; }
    // The pages before `fullFrom` that are still to come are laid out in outline (a reader that
    // skips ahead); pages already begun stay as they are.
    void outlineUntil(int fullFrom);
    // What the full pages so far asked for and nobody gave (a variable not set), named once.
    const QStringList& warnings() const;

    static bool hasUnwrittenText(const PreparedPage& page);

private:
    class Run;
    std::unique_ptr<Run> m_run;
    int m_done = 0;
};

// The number of pages of the layout, counted in outline (its TotalPages read as 0). Throws ReportError.
int countPages(const EngineInput& input);

// The outline of a generator that only counts.
inline constexpr int kOutlineOnly = INT_MAX;

}  // namespace qrv::report
