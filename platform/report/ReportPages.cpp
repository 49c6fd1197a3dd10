#include "platform/report/ReportPages.h"

#include "platform/report/ReportError.h"

namespace qrv::report {

namespace {
// A band that runs over from a page laid out in outline carries its unwritten texts along, so a page
// asked for is written in full from the page before it on; when even that band began further back,
// the layout starts over from this many pages before.
constexpr int kFurtherBack = 8;
}  // namespace

ReportPages::ReportPages(std::shared_ptr<const LayoutDef> layout, EngineInput input)
    : m_layout(std::move(layout)), m_input(std::move(input)) {
    m_input.layout = m_layout.get();
}

ReportPages::~ReportPages() = default;

std::shared_ptr<const PreparedPage> ReportPages::held(int index) {
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->index != index) continue;
        Held h = std::move(*it);
        m_held.erase(it);
        m_held.push_back(std::move(h));
        return m_held.back().page;
    }
    return nullptr;
}

void ReportPages::hold(int index, std::shared_ptr<const PreparedPage> page) {
    m_held.push_back({index, std::move(page)});
    while (m_held.size() > static_cast<size_t>(kPagesHeld)) m_held.pop_front();
}

void ReportPages::startOver(int fullFrom, int totalPages) {
    m_layouter.reset();
    m_layouter = std::make_unique<PageGenerator>(m_input, totalPages, fullFrom);
    m_fullFrom = fullFrom;
}

std::shared_ptr<const PreparedPage> ReportPages::page(int index, const Progress& progress) {
    if (index < 0) return nullptr;
    if (auto p = held(index)) return p;
    if (m_count && index >= *m_count) return nullptr;
    const int total = m_layout->usesTotalPages ? countPages(progress) : 0;
    if (m_count && index >= *m_count) return nullptr;
    int fullFrom = std::max(0, index - 1);
    for (;;) {
        if (!m_layouter || m_layouter->pagesDone() > index) {
            startOver(fullFrom, total);
        } else if (m_layouter->pagesDone() < fullFrom) {
            // Far ahead of the layout under way: the pages up to there go in outline.
            m_layouter->outlineUntil(fullFrom);
            m_fullFrom = fullFrom;
        }
        const int from = m_layouter->pagesDone();
        while (m_layouter->pagesDone() <= index) {
            std::optional<PreparedPage> p;
            try {
                p = m_layouter->next();
            } catch (...) {
                m_layouter.reset();
                throw;
            }
            if (!p) {
                // The report ends before the page asked for.
                m_count = m_layouter->pagesDone();
                m_counter.reset();
                m_layouter.reset();
                return nullptr;
            }
            const int at = m_layouter->pagesDone() - 1;
            // (Laid out in full from the first page on, nothing is left unwritten.)
            if (at >= m_fullFrom && (m_fullFrom == 0 || !PageGenerator::hasUnwrittenText(*p)))
                hold(at, std::make_shared<const PreparedPage>(std::move(*p)));
            if (progress && at < index && !progress(at + 1 - from, index + 1 - from)) throw ReportCancelled();
        }
        if (auto p = held(index)) return p;
        // The page shows texts of a band laid out in outline on an earlier page.
        fullFrom = std::max(0, fullFrom - kFurtherBack);
        m_layouter.reset();
    }
}

bool ReportPages::countNextPage() {
    if (m_count) return false;
    if (!m_counter) m_counter = std::make_unique<PageGenerator>(m_input, 0, kOutlineOnly);
    if (m_counter->next()) return true;
    m_count = m_counter->pagesDone();
    m_counter.reset();
    return false;
}

int ReportPages::countPages(const Progress& progress) {
    while (countNextPage())
        if (progress && !progress(m_counter->pagesDone(), 0)) throw ReportCancelled();
    return *m_count;
}

}  // namespace qrv::report
