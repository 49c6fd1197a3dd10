/*
 * Keeps a layout with the data sets, variables and visibility choices given to it, and turns them
 * into pages in two ways. prepare() lays everything out and holds the result; pages() serves those
 * held pages when they are current, and otherwise a source that lays pages out on request. Both
 * start from engineInput(), and changed() marks the held pages as out of date and drops the
 * source. Names are stored and looked up in lower case.
 */
#include "platform/report/Report.h"

#include "platform/report/Engine.h"
#include "platform/report/Export.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPages.h"

namespace qrv::report {

Report::Report() = default;

void Report::load(const QString& name) { loadFile(layoutPath(name)); }

void Report::loadFile(const QString& path) {
    // Cleared before reading: when readLayout throws, no layout is loaded rather than the old one.
    // Data sets and variables stay for the next layout.
    m_layout.reset();
    m_prepared = {};
    m_isPrepared = false;
    m_pages.reset();
    auto layout = std::make_shared<LayoutDef>(readLayout(path));
    m_pageVisible.clear();
    m_hiddenBands.clear();
    // Visibility starts again from what the layout file says; choices made for the previous layout
    // do not carry over.
    for (const PageDef& p : layout->pages) m_pageVisible.push_back(p.visible);
    m_layout = std::move(layout);
}

const LayoutDef& Report::layout() const {
    if (!m_layout) throw ReportError(QStringLiteral("Nenhum arquivo de relatório foi carregado."));
    return *m_layout;
}

void Report::setDataSet(const QString& name, std::shared_ptr<DataSet> rows) {
    m_dataSets.insert(name.toLower(), std::move(rows));
    changed();
}

std::shared_ptr<const DataSet> Report::dataSet(const QString& name) const { return m_dataSets.value(name.toLower()); }

void Report::setQuery(const QString& name, const db::Query& query) { setDataSet(name, std::make_shared<QueryDataSet>(query)); }

void Report::setVariable(const QString& name, const QString& value) {
    m_variables.insert(name.toLower(), value);
    changed();
}

QString Report::variable(const QString& name) const { return m_variables.value(name.toLower()); }

void Report::setPageVisible(int index, bool visible) {
    // Called for its throw: m_layout is read below and must not be null.
    layout();
    if (index < 0 || index >= static_cast<int>(m_pageVisible.size()))
        throw ReportError(QStringLiteral("O relatório %1 não tem a página %2.").arg(m_layout->file).arg(index));
    m_pageVisible[static_cast<size_t>(index)] = visible;
    changed();
}

void Report::setPageVisible(const QString& name, bool visible) {
    const auto& pages = layout().pages;
    // The first page of that name wins; a later one with the same name is reached only by its
    // index.
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i].name.compare(name, Qt::CaseInsensitive) == 0) return setPageVisible(static_cast<int>(i), visible);
    throw ReportError(QStringLiteral("O relatório %1 não tem a página \"%2\".").arg(m_layout->file, name));
}

namespace {

bool hasBand(const BandDef& b, const QString& name) {
    if (b.name.compare(name, Qt::CaseInsensitive) == 0) return true;
    for (const BandDef& c : b.children)
        if (hasBand(c, name)) return true;
    return false;
}
bool hasBand(const std::optional<BandDef>& b, const QString& name) { return b && hasBand(*b, name); }
// Looks through the data's own bands, its group headers and footers, and its nested details to any
// depth.
bool hasBand(const DataDef& d, const QString& name) {
    if (hasBand(d.header, name) || hasBand(d.footer, name) || hasBand(d.row, name)) return true;
    for (const GroupDef& g : d.groups)
        if (hasBand(g.header, name) || hasBand(g.footer, name)) return true;
    for (const DataDef& detail : d.details)
        if (hasBand(detail, name)) return true;
    return false;
}
bool hasBand(const LayoutDef& l, const QString& name) {
    for (const PageDef& p : l.pages) {
        if (hasBand(p.title, name) || hasBand(p.pageHeader, name) || hasBand(p.pageFooter, name) || hasBand(p.summary, name))
            return true;
        for (const DataDef& d : p.data)
            if (hasBand(d, name)) return true;
    }
    return false;
}

}  // namespace

void Report::setBandVisible(const QString& name, bool visible) {
    // Checked even when showing a band, so a misspelt name raises an error instead of doing
    // nothing.
    if (!hasBand(layout(), name))
        throw ReportError(QStringLiteral("O relatório %1 não tem a banda \"%2\".").arg(m_layout->file, name));
    if (visible) m_hiddenBands.remove(name.toLower());
    else m_hiddenBands.insert(name.toLower());
    changed();
}

void Report::changed() {
    // The old pages stay in m_prepared until the next prepare() or load; only this flag tells that
    // they are out of date.
    m_isPrepared = false;
    m_pages.reset();
}

EngineInput Report::engineInput() const {
    EngineInput in;
    // A plain pointer into m_layout. ReportPages also takes the shared pointer, so its layout
    // survives another load here.
    in.layout = &layout();
    in.dataSets = m_dataSets;
    in.variables = m_variables;
    in.pageVisible = m_pageVisible;
    in.hiddenBands = m_hiddenBands;
    // The clock is read once per input, so the pages laid out from it share one time.
    in.now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    return in;
}

const PreparedReport& Report::prepare() {
    // Lays out again on every call. If runLayout throws, the earlier pages and the flag stay as
    // they were.
    m_prepared = runLayout(engineInput());
    m_isPrepared = true;
    // Makes the next pages() serve the pages now held instead of the source made before.
    m_pages.reset();
    return m_prepared;
}

PreparedReport& Report::prepared() {
    // Without a layout this returns the empty report, where prepare() would throw.
    if (!m_isPrepared && m_layout) prepare();
    return m_prepared;
}

// Laying the pages out changes nothing the report was given: reading them stays a const read.
const PreparedReport& Report::prepared() const { return const_cast<Report*>(this)->prepared(); }

std::shared_ptr<PageSource> Report::pages() {
    // engineInput() runs before ReportPages is built and throws when no layout is loaded, so
    // ReportPages never gets a null one.
    if (!m_pages) m_pages = m_isPrepared ? pagesOf(m_prepared) : std::make_shared<ReportPages>(m_layout, engineInput());
    return m_pages;
}

void Report::exportPdf(const QString& path) {
    const std::shared_ptr<PageSource> source = pages();
    // The full name is needed: inside the class, exportPdf alone finds only this method.
    if (m_exportSettings) qrv::report::exportPdf(*source, path, m_exportSettings->pdf);
    else qrv::report::exportPdf(*source, path);
}

}  // namespace qrv::report
