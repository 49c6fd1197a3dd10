#pragma once
// The pages of a report laid out as they are asked for. The first page is at hand as soon as it is
// laid out, whatever the length of the report; the page count becomes known when the pages have been
// counted (countPages, or a page at a time with countNextPage). Only the pages asked for last are
// held (kPagesHeld): a page asked for again after it was let go is laid out again, the pages before
// it in outline (PageGenerator), which costs a fraction of their full layout. A layout that prints
// "Página X de N" counts its pages before it lays out the first.
#include "platform/report/Engine.h"
#include "platform/report/PageSource.h"

#include <deque>

namespace qrv::report {

class ReportPages : public PageSource {
public:
    // The data sets of `input` must outlive the pages (its layout is the one given here).
    ReportPages(std::shared_ptr<const LayoutDef> layout, EngineInput input);
    ~ReportPages() override;

    std::shared_ptr<const PreparedPage> page(int index, const Progress& progress = {}) override;
    std::optional<int> pageCount() const override { return m_count; }
    int countPages(const Progress& progress = {}) override;
    bool countNextPage() override;

    // The laid-out pages held now: never more than kPagesHeld.
    int pagesHeld() const { return static_cast<int>(m_held.size()); }
    static constexpr int kPagesHeld = 16;

private:
    struct Held {
        int index;
        std::shared_ptr<const PreparedPage> page;
    };

    std::shared_ptr<const PreparedPage> held(int index);
    void hold(int index, std::shared_ptr<const PreparedPage> page);
    // The layout under way starts over, written in full from page `fullFrom` on.
    void startOver(int fullFrom, int totalPages);

    std::shared_ptr<const LayoutDef> m_layout;
    EngineInput m_input;
    std::optional<int> m_count;
    std::unique_ptr<PageGenerator> m_counter;  // counting, in outline
    std::unique_ptr<PageGenerator> m_layouter;  // the pages asked for
    int m_fullFrom = 0;                         // the layouter's first page in full
    std::deque<Held> m_held;                    // the last asked for at the back
};

}  // namespace qrv::report
