/*
 * Turns a layout and its data sets into prepared pages, one page per call. PageGenerator::next
 * resumes a chain of nested coroutines held by a Builder: a page runs its data bands, a data band
 * its groups, rows and details, and each printed band is laid out at its own origin and then
 * placed, split or moved to a new page. When a page closes, the innermost coroutine stores its
 * handle and control drops straight back to next, which takes the page out of the Builder. The
 * Builder is also the context that expressions evaluate against, so what a field or a total reads
 * depends on where the cursors and the scope stack stand at that moment. Code that prints
 * therefore sets the row and the scope first and puts them back afterwards.
 */
#include "platform/report/Engine.h"

#include "platform/core/Money.h"
#include "platform/report/Barcode.h"
#include "platform/report/Chart.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"

#include <QFile>
#include <coroutine>
#include <exception>
#include <utility>

namespace qrv::report {

namespace {

// Slack for comparing heights that are sums of doubles, so a band that fills the remaining space
// exactly is not pushed to another page by a rounding error.
constexpr double kEps = 0.001;

// A piece of the layout that may pause when a page is complete: a coroutine that starts when its
// caller awaits it (co_await) and hands any error back to that caller. The pause itself returns to
// whoever resumed the layout (PageGenerator::next), which resumes the piece that paused later on.
class [[nodiscard]] Step {
public:
    struct promise_type {
        // Set when the piece is awaited; stays empty in the outermost one, which is resumed
        // directly.
        std::coroutine_handle<> caller;
        std::exception_ptr error;

        Step get_return_object() { return Step(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing of the body runs until the piece is awaited. Arguments passed by reference or
        // pointer must therefore live until the await ends, as the locals and layout members
        // handed over here do.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspending at the end, rather than finishing, keeps the frame alive so that done() and
        // the stored error can still be read; the frame goes when its Step is destroyed.
        auto final_suspend() noexcept {
            // Back to the caller that awaits this piece; the outermost piece has none.
            struct BackToCaller {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    const std::coroutine_handle<> caller = h.promise().caller;
                    // Handing back a coroutine to continue with, instead of calling resume(),
                    // keeps the stack from growing with each finished band. The no-op coroutine
                    // makes the outermost piece return to next().
                    return caller ? caller : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return BackToCaller{};
        }
        void return_void() noexcept {}
        // Kept here because the exception cannot cross the suspension itself; await_resume throws
        // it again in the caller, and so it climbs piece by piece to the root.
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    explicit Step(std::coroutine_handle<promise_type> h) : m_h(h) {}
    // The source is left with an empty handle, so each frame is destroyed by one owner.
    Step(Step&& other) noexcept : m_h(std::exchange(other.m_h, {})) {}
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;
    Step& operator=(Step&&) = delete;
    ~Step() {
        if (m_h) m_h.destroy();
    }

    bool await_ready() const noexcept { return false; }
    // Links the piece to its caller and switches into it at once; the link must be set before the
    // body runs, since the body may finish without pausing.
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        m_h.promise().caller = caller;
        return m_h;
    }
    void await_resume() const {
        if (m_h.promise().error) std::rethrow_exception(m_h.promise().error);
    }

    std::coroutine_handle<promise_type> handle() const { return m_h; }

private:
    std::coroutine_handle<promise_type> m_h;
};

// A band laid out at the top left of its own area, before it is placed on a page.
struct LaidBand {
    // Runs parallel to `splittable`: the same index means the same item, so whatever adds to one
    // list must add to the other at the same position.
    std::vector<PreparedItem> items;
    std::vector<bool> splittable;  // stretching texts, whose lines may continue on the next page
    double height = 0;
};

// Expressions get at the data through this class: a field reads the row its data set's cursor
// stands on. Coroutine frames keep the address of the Builder, so it must stay where it was built
// while a layout is under way.
class Builder : public EvalContext {
public:
    Builder(const EngineInput& in, int totalPages, int fullFrom) : m_fullFrom(fullFrom), m_in(in), m_totalPages(totalPages) {
        for (auto it = in.dataSets.begin(); it != in.dataSets.end(); ++it) m_cursors.insert(it.key(), Cursor{it.value(), 0});
    }

    // The whole layout; it pauses after each page (see endPage).
    Step run() {
        const auto& pages = m_in.layout->pages;
        for (size_t i = 0; i < pages.size(); ++i) {
            // Layout pages beyond the end of the visibility list count as visible. A skipped one
            // starts no page and so uses up no page number.
            if (i < m_in.pageVisible.size() && !m_in.pageVisible[i]) continue;
            co_await runPage(pages[i]);
        }
    }

    // Pages before this one (an index from 0) are laid out in outline.
    int m_fullFrom;
    // Where the layout paused, and the page it completed then.
    std::coroutine_handle<> m_resumeAt;
    std::optional<PreparedPage> m_completed;
    QStringList m_warnings;

    // ---- EvalContext ---------------------------------------------------------------------------
    QVariant field(const QString& dataset, const QString& name) override {
        const Cursor& c = cursor(dataset);
        const int col = c.ds->fieldIndex(name);
        if (col < 0) throw ReportError(QStringLiteral("Campo desconhecido no relatório: %1.%2").arg(dataset, name));
        return c.ds->value(c.row, col);
    }

    // Looks in order at the built-in names, the values given with the input, and the defaults of
    // the layout. A given variable called "page" or "date" is therefore hidden by the built-in
    // one.
    QVariant variable(const QString& name) override {
        const QString key = name.toLower();
        if (key == QLatin1String("page")) return QVariant(static_cast<qint64>(m_pageNumber));
        if (key == QLatin1String("totalpages")) return QVariant(static_cast<qint64>(m_totalPages));
        if (key == QLatin1String("line")) return QVariant(static_cast<qint64>(m_line));
        if (key == QLatin1String("date")) return m_in.now.date();
        if (key == QLatin1String("time")) return m_in.now.time().toString(QStringLiteral("hh:mm"));
        const auto it = m_in.variables.constFind(key);
        if (it != m_in.variables.constEnd()) return *it;
        const auto def = m_in.layout->variables.constFind(name);
        if (def != m_in.layout->variables.constEnd()) return *def;
        // A variable nobody set prints empty rather than losing the whole report.
        const QString aviso = QStringLiteral("Variável não informada no relatório: %1").arg(name);
        // Checked first so that a variable used in a row band is reported once and not once per
        // row.
        if (!m_warnings.contains(aviso)) m_warnings << aviso;
        return QString();
    }

    // With no name given, runs over the rows of the innermost scope, which are already filtered
    // and limited to the group; with a name, over every row of that data set, whatever its band
    // filters.
    void forEachRow(const QString& dataset, const std::function<void()>& fn) override {
        if (dataset.isEmpty()) {
            if (m_scopes.empty()) throw ReportError(QStringLiteral("Agregado fora de uma banda de dados; indique o conjunto de dados."));
            // A copy, because a reference into the stack would dangle if `fn` caused a scope to be
            // pushed.
            const Scope scope = m_scopes.back();
            Cursor& c = cursor(scope.dataset);
            const int keep = c.row;
            for (int r : scope.rows) { c.row = r; fn(); }
            // The band being laid out goes on reading its own row after the total.
            c.row = keep;
            return;
        }
        Cursor& c = cursor(dataset);
        const int keep = c.row;
        for (int r = 0; r < c.ds->rowCount(); ++r) { c.row = r; fn(); }
        c.row = keep;
    }

private:
    struct Cursor { std::shared_ptr<DataSet> ds; int row = 0; };
    struct Scope { QString dataset; std::vector<int> rows; };

    // Hands the completed page over and pauses until the next one is asked for.
    struct PageComplete {
        Builder* builder;
        bool await_ready() const noexcept { return false; }
        // Returning void gives control to whoever called resume(), not to the awaiting pieces. The
        // handle kept is that of the innermost piece; resuming it later lets the outer ones
        // continue through their caller links.
        void await_suspend(std::coroutine_handle<> h) const noexcept { builder->m_resumeAt = h; }
        void await_resume() const noexcept {}
    };

    const EngineInput& m_in;
    const int m_totalPages;
    QHash<QString, Cursor> m_cursors;
    // A stack of the rows that unnamed aggregates run over: the whole band, then a group while its
    // header or footer prints, then any detail band nested inside.
    std::vector<Scope> m_scopes;
    PreparedPage m_current;
    int m_pageNumber = 0;  // pages started, this one included
    const PageDef* m_page = nullptr;
    // Where the next band goes, and the line where the page footer begins; bands that flow must
    // end above the second.
    double m_y = 0, m_bottom = 0;
    // True until a flowing band is placed; the title and page header do not count. It stops a
    // forced break from leaving an empty page, and makes a band too tall for any page print
    // instead of asking for new pages forever.
    bool m_atTop = true;
    // A "new page after" waits here until another band really prints, so it leaves no blank page
    // at the end.
    bool m_pendingNewPage = false;
    int m_line = 0;
    QHash<QString, QImage> m_imageFiles;

    // Entries are added only in the constructor, so the references returned stay valid while
    // nested bands look up other cursors.
    Cursor& cursor(const QString& dataset) {
        auto it = m_cursors.find(dataset.toLower());
        if (it == m_cursors.end()) throw ReportError(QStringLiteral("Conjunto de dados desconhecido no relatório: %1").arg(dataset));
        return *it;
    }

    // ---- Pages ---------------------------------------------------------------------------------
    Step runPage(const PageDef& page) {
        m_page = &page;
        // A break still pending from the previous layout page is dropped, since this one begins on
        // a new page anyway.
        m_pendingNewPage = false;
        startPage(page.title ? &*page.title : nullptr);
        std::vector<int> firstRows;
        for (size_t i = 0; i < page.data.size(); ++i) {
            std::vector<int> rows;
            co_await runData(page.data[i], nullptr, &rows);
            if (i == 0) firstRows = std::move(rows);
        }
        if (page.summary) {
            // Unnamed totals in the summary run over the rows the first data band printed. Without
            // data bands there is no scope, and such a total throws.
            if (!page.data.empty()) m_scopes.push_back({page.data.front().dataset, firstRows});
            co_await printBand(*page.summary);
            if (!page.data.empty()) m_scopes.pop_back();
        }
        // Closes the last page even when no band was printed, so each visible layout page yields
        // at least one.
        co_await endPage();
    }

    // A new page: the report title first (on the first page only), then the page header.
    void startPage(const BandDef* title = nullptr) {
        m_current = PreparedPage{m_page->paper, {}};
        // Counted before the title and header are laid out, so both already read the new page
        // number.
        ++m_pageNumber;
        m_y = m_page->margins.top();
        // The footer's space is reserved whether or not it turns out to be shown, as that is
        // decided when the page closes. Paper 297 high with a bottom margin of 10 and a footer of
        // 15 gives 272.
        m_bottom = m_page->paper.height() - m_page->margins.bottom() - (m_page->pageFooter ? m_page->pageFooter->height : 0);
        if (title) putFixed(*title);
        if (m_page->pageHeader) putFixed(*m_page->pageHeader);
        m_atTop = true;
    }

    // A band placed where the page is, without breaking it (title, page header).
    void putFixed(const BandDef& band) {
        if (!shown(band)) return;
        LaidBand laid = layBand(band);
        const double height = laid.height;
        putBand(std::move(laid), m_y);
        m_y += height;
    }

    // The footer is evaluated here, at the break: "page" still gives the page being closed, and
    // fields read the row the cursor is on, which is the row whose band did not fit when a row
    // band caused the break.
    Step endPage() {
        const auto& footer = m_page->pageFooter;
        if (footer && shown(*footer)) putBand(layBand(*footer), m_bottom);
        m_completed = std::move(m_current);
        m_current = {};
        co_await PageComplete{this};
    }

    // The new page starts only when it is asked for, as endPage pauses first. An outlineUntil call
    // made in between thus already applies to its header.
    Step newPage() {
        co_await endPage();
        startPage();
    }

    // Page numbers count from 1 and the limit from 0: with a limit of 3, pages 1 to 3 are in
    // outline and page 4 is the first in full.
    bool inOutline() const { return m_pageNumber - 1 < m_fullFrom; }

    // ---- Data bands ----------------------------------------------------------------------------
    // Prints a data band over its rows; the rows printed go into `printed` when given.
    Step runData(const DataDef& d, const QVariant* masterKey, std::vector<int>* printed = nullptr) {
        Cursor& c = cursor(d.dataset);
        int detailCol = -1;
        if (masterKey) {
            detailCol = c.ds->fieldIndex(d.detailField);
            if (detailCol < 0) throw ReportError(QStringLiteral("Campo desconhecido no relatório: %1.%2").arg(d.dataset, d.detailField));
        }
        std::vector<int> rows;
        for (int r = 0; r < c.ds->rowCount(); ++r) {
            // A detail band keeps only the rows whose detail field equals the key of its master
            // row.
            if (masterKey && c.ds->value(r, detailCol) != *masterKey) continue;
            // The filter reads fields through the cursor, so the row must be set before it is
            // asked.
            c.row = r;
            if (d.filter.isTrue(*this)) rows.push_back(r);
        }
        // Filled before the early return, so the caller gets an empty list when nothing matches.
        if (printed) *printed = rows;
        if (rows.empty() && !d.printIfEmpty) co_return;
        // A nested detail band numbers its own lines from 1; the master's number comes back when
        // it ends.
        const int savedLine = m_line;
        m_scopes.push_back({d.dataset, rows});
        if (!rows.empty()) c.row = rows.front();
        if (d.header) co_await printBand(*d.header);

        const size_t levels = d.groups.size();
        // For each group level, the value of the group now open and the position in `rows` (not
        // the data set's row number) where it began.
        std::vector<QVariant> keys(levels);
        std::vector<size_t> starts(levels, 0);
        for (size_t i = 0; i < rows.size(); ++i) {
            c.row = rows[i];
            std::vector<QVariant> now(levels);
            for (size_t l = 0; l < levels; ++l) now[l] = d.groups[l].condition.evaluate(*this);
            // The outermost level whose value differs; every level inside it restarts too, even
            // with an equal value. With keys {A, 1}, a row {B, 1} gives 0 and reopens both groups,
            // while {A, 2} gives 1 and reopens only the inner one. The first row opens all levels.
            size_t changed = levels;
            for (size_t l = 0; l < levels; ++l)
                if (i == 0 || now[l] != keys[l]) { changed = l; break; }
            // Must come before the loop below, which overwrites the start positions the footers
            // still need.
            if (i > 0 && changed < levels) co_await closeGroups(d, rows, starts, changed, i);
            for (size_t l = changed; l < levels; ++l) {
                keys[l] = now[l];
                starts[l] = i;
                if (d.groups[l].header) {
                    // The header prints before its rows, so the group is looked up ahead to let
                    // the header show totals.
                    m_scopes.push_back({d.dataset, groupRows(d, rows, i, l)});
                    co_await printBand(*d.groups[l].header);
                    m_scopes.pop_back();
                    c.row = rows[i];
                }
            }
            m_line = static_cast<int>(i) + 1;
            // Shades the second, fourth and following even rows, counted over the whole band and
            // not per group.
            const QColor shade = (i % 2 == 1) ? d.shade : QColor();
            co_await printBand(d.row, shade, i + 1 == rows.size());
            for (const DataDef& detail : d.details) {
                // The key lives in this frame, which stays alive while the detail band pauses
                // between pages, so passing its address is sound.
                const QVariant key = field(d.dataset, detail.masterField);
                co_await runData(detail, &key);
                // A detail band over the same data set would have moved this cursor.
                c.row = rows[i];
            }
        }
        // No later row marks a change after the last one, so all levels still open are closed
        // here.
        if (!rows.empty()) co_await closeGroups(d, rows, starts, 0, rows.size());
        if (d.footer) co_await printBand(*d.footer);
        m_scopes.pop_back();
        m_line = savedLine;
    }

    // The rows of the group of `level` that starts at position `from`.
    std::vector<int> groupRows(const DataDef& d, const std::vector<int>& rows, size_t from, size_t level) {
        // Expects the cursor on rows[from], whose values define the group, and leaves it there.
        // Only neighbouring rows are taken: with conditions A, A, B, A, a start at 0 gives the
        // first two, matching the way runData breaks groups.
        Cursor& c = cursor(d.dataset);
        std::vector<QVariant> first;
        for (size_t l = 0; l <= level; ++l) first.push_back(d.groups[l].condition.evaluate(*this));
        std::vector<int> out{rows[from]};
        for (size_t j = from + 1; j < rows.size(); ++j) {
            c.row = rows[j];
            bool same = true;
            for (size_t l = 0; l <= level && same; ++l) same = d.groups[l].condition.evaluate(*this) == first[l];
            if (!same) break;
            out.push_back(rows[j]);
        }
        c.row = rows[from];
        return out;
    }

    // Prints the footers of the groups from the innermost down to `level`, which end before `end`.
    Step closeGroups(const DataDef& d, const std::vector<int>& rows, const std::vector<size_t>& starts, size_t level,
                     size_t end) {
        Cursor& c = cursor(d.dataset);
        // The test comes before the decrement, so the unsigned counter cannot pass below zero:
        // with three levels and `level` 1 it visits 2, then 1.
        for (size_t l = d.groups.size(); l-- > level;) {
            // The caller's cursor is already on the row that starts the next group, while the
            // footer belongs to the last row of the one that ends. With `end` 5, that is rows[4].
            c.row = rows[end - 1];
            if (d.groups[l].footer) {
                // The group's rows are the positions from its start up to, but not including,
                // `end`.
                m_scopes.push_back({d.dataset, std::vector<int>(rows.begin() + static_cast<long>(starts[l]),
                                                                rows.begin() + static_cast<long>(end))});
                co_await printBand(*d.groups[l].footer);
                m_scopes.pop_back();
            }
            // The group's sub-reports, keyed on its last row.
            for (const DataDef& detail : d.groups[l].details) {
                c.row = rows[end - 1];
                const QVariant key = field(d.dataset, detail.masterField);
                co_await runData(detail, &key);
            }
        }
        // Back to the row that opens the next groups; after the last row there is none and the
        // cursor stays.
        if (end < rows.size()) c.row = rows[end];
    }

    // ---- Bands ---------------------------------------------------------------------------------
    // Not hidden by name at run time, and its visibleIf holds.
    bool shown(const BandDef& b) {
        if (!b.name.isEmpty() && m_in.hiddenBands.contains(b.name.toLower())) return false;
        return b.visibleIf.isTrue(*this);
    }

    // `lastRecord`: the last row of its data band, after which "new page after" does not apply.
    Step printBand(const BandDef& b, QColor shade = {}, bool lastRecord = false) {
        // A hidden band takes its children with it, and leaves a pending page break for the next
        // band that is shown.
        if (!shown(b)) co_return;
        if ((m_pendingNewPage || b.newPageBefore) && !m_atTop) co_await newPage();
        m_pendingNewPage = false;
        // Laid out after a forced break, so its texts read the new page number. A break that
        // place() makes for lack of room comes later, and the texts keep the values evaluated
        // here.
        LaidBand laid = layBand(b);
        if (shade.isValid()) {
            PreparedItem box;
            box.kind = PreparedItem::Box;
            // Starts at 0 because putBand adds the left margin; the width is that of the paper
            // between its margins.
            box.rect = QRectF(0, 0, m_page->paper.width() - m_page->margins.left() - m_page->margins.right(), laid.height);
            box.fill = shade;
            // Put ahead of the other items so the shade comes before the texts in page order, with
            // the matching flag inserted at the same position.
            laid.items.insert(laid.items.begin(), box);
            laid.splittable.insert(laid.splittable.begin(), false);
        }
        co_await place(std::move(laid), b.stretch);
        // Children are placed as bands of their own, so a page may break between them and their
        // parent.
        for (const BandDef& child : b.children) co_await printBand(child);
        if (b.newPageAfter && !lastRecord) m_pendingNewPage = true;
    }

    // Each turn either places the whole band, moves it to a new page, or splits it and goes on
    // with the rest. A band that may not split is moved at most once: on the new page it is at the
    // top and prints even if too tall.
    Step place(LaidBand laid, bool canSplit) {
        for (;;) {
            const double avail = m_bottom - m_y;
            if (laid.height <= avail + kEps) {
                const double height = laid.height;
                putBand(std::move(laid), m_y);
                m_y += height;
                m_atTop = false;
                co_return;
            }
            if (!m_atTop) {
                if (!canSplit || !splitFits(laid, avail)) {
                    co_await newPage();
                    continue;
                }
            } else if (!canSplit) {
                const double height = laid.height;
                putBand(std::move(laid), m_y);  // taller than a page: printed as far as the paper goes
                m_y += height;
                m_atTop = false;
                co_return;
            }
            // No advance of m_y is needed for the part kept, as the new page sets it again.
            LaidBand rest = split(laid, avail);
            putBand(std::move(laid), m_y);
            co_await newPage();
            laid = std::move(rest);
        }
    }

    static int linesThatFit(const PreparedItem& it, double avail) {
        const double room = avail - it.rect.top() - 2 * it.style->padding;
        return qMax(0, static_cast<int>((room + kEps) / it.style->lineHeight));
    }

    // Whether splitting here leaves at least one line of every stretching text that starts above.
    static bool splitFits(const LaidBand& laid, double avail) {
        for (size_t i = 0; i < laid.items.size(); ++i)
            if (laid.splittable[i] && laid.items[i].rect.top() < avail && linesThatFit(laid.items[i], avail) == 0)
                return false;
        return true;
    }

    // Keeps in `laid` what fits in `avail` and returns the rest, moved to the top.
    static LaidBand split(LaidBand& laid, double avail) {
        LaidBand first, rest;
        for (size_t i = 0; i < laid.items.size(); ++i) {
            PreparedItem it = laid.items[i];
            const bool stretchy = laid.splittable[i];
            if (it.rect.top() >= avail - kEps) {
                it.rect.translate(0, -avail);
                rest.items.push_back(it);
                rest.splittable.push_back(stretchy);
                continue;
            }
            if (stretchy && it.rect.bottom() > avail + kEps) {
                // At the top of a page there may be no room for even one line; taking one
                // regardless makes each pass shorten the text, so the splitting ends. Ten lines of
                // 4 with padding 1 in a space of 30 leave 7 here and 3 for the next page, in a box
                // 14 high.
                const int n = qMax(1, linesThatFit(it, avail));
                // When only the padding or blank space crosses the cut, all the lines stay and
                // nothing of the text is carried over.
                if (n < it.lines.size()) {
                    PreparedItem tail = it;
                    tail.lines = it.lines.mid(n);
                    tail.rect = QRectF(it.rect.left(), 0, it.rect.width(),
                                       tail.lines.size() * it.style->lineHeight + 2 * it.style->padding);
                    rest.items.push_back(tail);
                    rest.splittable.push_back(true);
                    it.lines = it.lines.mid(0, n);
                }
                it.rect.setHeight(qMin(it.rect.height(), avail - it.rect.top()));
            }
            first.items.push_back(it);
            first.splittable.push_back(stretchy);
        }
        // The rest is only as tall as its items reach; empty space at the foot of the band is not
        // carried to the next page.
        for (const auto& it : rest.items) rest.height = qMax(rest.height, it.rect.bottom());
        first.height = avail;
        laid = std::move(first);
        return rest;
    }

    // Moves the band's items onto the page, at (left margin, y).
    void putBand(LaidBand&& laid, double y) {
        const double x = m_page->margins.left();
        auto& items = m_current.items;
        for (PreparedItem& it : laid.items) {
            it.rect.translate(x, y);
            // Lines and paths carry their own coordinates besides the rectangle, so both have to
            // move.
            if (it.kind == PreparedItem::Line) it.line.translate(x, y);
            if (it.kind == PreparedItem::Path) it.path.translate(x, y);
            items.push_back(std::move(it));
        }
    }

    // ---- Objects -------------------------------------------------------------------------------
    LaidBand layBand(const BandDef& b) {
        LaidBand laid;
        laid.height = b.height;
        for (const ObjectDef& o : b.objects) {
            if (!o.visibleIf.isTrue(*this)) continue;
            const size_t before = laid.items.size();
            layObject(o, laid.items);
            // One object can give several items (a chart) or none (a barcode without bars), and
            // each needs its flag.
            for (size_t i = before; i < laid.items.size(); ++i) {
                laid.splittable.push_back(o.kind == ObjectDef::Text && o.stretch);
                // Any stretching object can make the band taller, not only a text; the designed
                // height is the minimum.
                if (o.stretch) laid.height = qMax(laid.height, laid.items[i].rect.bottom());
            }
        }
        return laid;
    }

    void layObject(const ObjectDef& o, std::vector<PreparedItem>& out) {
        PreparedItem it;
        it.rect = o.rect;
        switch (o.kind) {
        case ObjectDef::Text: {
            it.kind = PreparedItem::Text;
            if (!o.stretch && inOutline()) {
                // Its place is all the outline needs: it neither grows nor splits.
                it.style = o.style;
                break;
            }
            it.style = (!o.highlightIf.isEmpty() && o.highlightIf.isTrue(*this)) ? o.highlightStyle : o.style;
            const QString text = o.text.evaluate(*this, o.format);
            it.lines = breakLines(text, it.style->font, o.rect.width() - 2 * it.style->padding, it.style->wrap);
            // Grows to hold its lines but never falls below the designed height: 6 lines of 4 with
            // padding 1 make 26 in a box designed at 10.
            if (o.stretch)
                it.rect.setHeight(qMax(o.rect.height(), it.lines.size() * it.style->lineHeight + 2 * it.style->padding));
            break;
        }
        case ObjectDef::Line:
            it.kind = PreparedItem::Line;
            it.line = QLineF(o.rect.topLeft(), o.rect.bottomRight());
            // Normalized so that top and bottom are in order for the height and split tests even
            // when the line is drawn upwards; the line itself keeps its direction.
            it.rect = o.rect.normalized();
            it.penWidth = o.penWidth;
            it.penColor = o.penColor;
            break;
        case ObjectDef::Box:
            it.kind = PreparedItem::Box;
            it.penWidth = o.penWidth;
            it.penColor = o.penColor;
            it.fill = o.fill;
            break;
        case ObjectDef::Image:
            it.kind = PreparedItem::Image;
            it.image = o.file.isEmpty() ? QImage::fromData(o.imageValue.evaluate(*this).toByteArray()) : imageFile(o.file);
            // Image data that is empty or unreadable leaves the object out without an error,
            // whereas a missing file has already thrown in imageFile.
            if (it.image.isNull()) return;
            if (o.keepAspect) {
                // Fits the picture inside the rectangle and centres it: 200 by 100 pixels in a 40
                // by 40 frame becomes 40 by 20, set 10 down.
                QSizeF s = QSizeF(it.image.size()).scaled(o.rect.size(), Qt::KeepAspectRatio);
                it.rect = QRectF(o.rect.left() + (o.rect.width() - s.width()) / 2, o.rect.top() + (o.rect.height() - s.height()) / 2,
                                 s.width(), s.height());
            }
            break;
        case ObjectDef::Barcode: {
            const BarcodeBars bars = makeBarcode(o.symbology, o.barcodeValue.evaluate(*this, {}), o.rect, o.module);
            if (bars.bars.empty()) return;
            it.kind = PreparedItem::Path;
            it.rect = bars.bounds;
            for (const QRectF& r : bars.bars) it.path.addRect(r);
            it.fill = o.penColor;
            break;
        }
        case ObjectDef::Chart:
            layChart(o, out);
            // The chart has added its items to `out` itself, so the common push below must be
            // skipped.
            return;
        }
        out.push_back(std::move(it));
    }

    // One point per label, in the order the labels first appear, with the values of its rows summed.
    void layChart(const ObjectDef& o, std::vector<PreparedItem>& out) {
        // Keeps the order of first appearance, which the hash of sums does not.
        QStringList labels;
        QHash<QString, Money> sums;
        forEachRow(o.chartDataset, [&] {
            const QString label = formatValue(o.chartLabel.evaluate(*this), {});
            if (!sums.contains(label)) labels << label;
            sums[label] += Money::fromVariant(o.chartValue.evaluate(*this));
        });
        std::vector<ChartPoint> points;
        for (const QString& label : labels) {
            const Money v = sums.value(label);
            // The caption shows two decimals only when the sum has a fractional part.
            points.push_back({label, v.toDbString().toDouble(), v.units() % Money::kScale ? v.toPtBr(2) : v.toPtBr(0), QColor()});
        }
        buildChart(o.chartType, o.rect, points, o.style, out);
    }

    // Each file is read once and kept for the rest of the layout, so a logo in a page header is
    // not loaded again on every page.
    QImage imageFile(const QString& name) {
        const QString path = layoutPath(name);
        auto it = m_imageFiles.find(path);
        if (it == m_imageFiles.end()) {
            QImage img(path);
            if (img.isNull()) throw ReportError(QStringLiteral("Imagem do relatório não encontrada: %1").arg(path));
            it = m_imageFiles.insert(path, img);
        }
        return *it;
    }
};

}  // namespace

class PageGenerator::Run {
public:
    Run(const EngineInput& input, int totalPages, int fullFrom) : builder(input, totalPages, fullFrom), root(builder.run()) {}

    // Must be declared before `root`: the root coroutine uses the builder, and members are
    // destroyed in reverse order, so the paused frames go first.
    Builder builder;
    Step root;
    bool started = false;
};

PageGenerator::PageGenerator(const EngineInput& input, int totalPages, int fullFrom)
    : m_run(std::make_unique<Run>(input, totalPages, fullFrom)) {}

// Destroying the layout where it paused destroys its pieces from the outermost in.
PageGenerator::~PageGenerator() = default;

// Runs the layout up to its next completed page. After the last page, one more call runs the
// remaining code to its end and finds no page, which is how the end is reported; later calls stop
// at the done() test.
std::optional<PreparedPage> PageGenerator::next() {
    Run& r = *m_run;
    const auto root = r.root.handle();
    if (root.done()) {
        if (root.promise().error) std::rethrow_exception(root.promise().error);
        return std::nullopt;
    }
    // The first call starts the root; later ones go straight to the innermost piece that paused,
    // since resuming an outer piece that is still waiting for an inner one would break the chain.
    std::coroutine_handle<> at = r.started ? r.builder.m_resumeAt : std::coroutine_handle<>(root);
    r.started = true;
    r.builder.m_resumeAt = {};
    r.builder.m_completed.reset();
    at.resume();
    // An error in any piece has climbed to the root by now, as each await throws it on.
    if (root.done() && root.promise().error) std::rethrow_exception(root.promise().error);
    std::optional<PreparedPage> page = std::move(r.builder.m_completed);
    r.builder.m_completed.reset();
    if (page) ++m_done;
    return page;
}

const QStringList& PageGenerator::warnings() const { return m_run->builder.m_warnings; }

// The limit can only rise, so a smaller value has no effect.
void PageGenerator::outlineUntil(int fullFrom) { m_run->builder.m_fullFrom = std::max(m_run->builder.m_fullFrom, fullFrom); }

bool PageGenerator::hasUnwrittenText(const PreparedPage& page) {
    // A written text has a line at least, even an empty one.
    for (const PreparedItem& it : page.items)
        if (it.kind == PreparedItem::Text && it.lines.isEmpty()) return true;
    return false;
}

// Pages are dropped as they come, so counting holds one at a time. The limit is beyond any page
// number, which keeps the whole run in outline.
int countPages(const EngineInput& input) {
    PageGenerator pages(input, 0, kOutlineOnly);
    while (pages.next()) {
    }
    return pages.pagesDone();
}

PreparedReport runLayout(const EngineInput& input) {
    // "Page N of M": the pages are counted first.
    const int total = input.layout->usesTotalPages ? countPages(input) : 0;
    // A fresh generator starts again from the first row; with no outline limit given, every page
    // is written in full.
    PageGenerator pages(input, total);
    PreparedReport out;
    while (auto page = pages.next()) out.pages.push_back(std::move(*page));
    out.warnings = pages.warnings();
    return out;
}

}  // namespace qrv::report
