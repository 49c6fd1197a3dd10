#pragma once
// A report: a layout file, the data sets and variables it reads, and the prepared pages with
// their outputs. The usual sequence of a report window:
//   Report r;  r.load("Recibo.xml");  r.setDataSet("Recibo", ...);  r.setVariable("Funcionario", nome);
//   showPreview(r);         // or print(r, ...) (preview/Printing.h), or r.exportPdf(...)
// The preview, the printer and exportPdf read the pages as they need them (pages()): a long report
// shows its first page at once and is never held whole.
#include "platform/report/DataSet.h"
#include "platform/report/Export.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <optional>

namespace qrv::db { class Query; }

namespace qrv::report {

struct EngineInput;

class Report {
public:
    Report();

    // Loads a layout of the layouts folder by its file name (no folder, no ".."); a missing or
    // broken file throws ReportError naming it. Loading clears the previous layout and its pages.
    void load(const QString& name);
    // Loads a layout from any path (the command-line tool, the layout's author).
    void loadFile(const QString& path);
    bool isLoaded() const { return m_layout != nullptr; }
    const LayoutDef& layout() const;

    void setDataSet(const QString& name, std::shared_ptr<DataSet> rows);
    // The rows of an open query; the query must outlive the report's preparation.
    void setQuery(const QString& name, const db::Query& query);

    // The rows handed under a name (any case); nullptr when none were.
    std::shared_ptr<const DataSet> dataSet(const QString& name) const;

    // Variables are plain texts (an apostrophe is just an apostrophe).
    void setVariable(const QString& name, const QString& value);
    QString variable(const QString& name) const;
    // The names of the variables set (in lower case).
    QStringList variableNames() const { return m_variables.keys(); }

    // Layout pages shown or hidden at run time, by position (from 0) or by name.
    void setPageVisible(int index, bool visible);
    void setPageVisible(const QString& name, bool visible);
    // A named band (any case) shown or hidden at run time, wherever it is; a hidden band prints
    // nothing, its children included. Throws ReportError when the layout has no band of that name.
    void setBandVisible(const QString& name, bool visible);

    // "Now" for the Date and Time of the pages (the server's clock); the workstation's by default.
    void setNow(const QDateTime& now) { m_now = now; }

    // Lays the whole report out and holds its pages; throws ReportError.
    const PreparedReport& prepare();
    // The prepared pages, laid out whole first when not yet (nothing before a layout is loaded);
    // another report's pages may be appended to them.
    PreparedReport& prepared();
    const PreparedReport& prepared() const;

    // The pages as the preview, the printer and the exports read them: the prepared ones when the
    // report was prepared (and not changed since), otherwise laid out as they are asked for and not
    // held all at once (ReportPages). The same source until the report changes. Throws ReportError
    // when no layout is loaded.
    std::shared_ptr<PageSource> pages();

    // The PDF of the pages, page by page, with the export settings when set.
    void exportPdf(const QString& path);

    // The export settings of the preview and of exportPdf; none (the plain exports) until set.
    // Loading another layout keeps them.
    void setExportSettings(const ExportSettings& settings) { m_exportSettings = settings; }
    const std::optional<ExportSettings>& exportSettings() const { return m_exportSettings; }
    // The exports the preview offers, by their menu names ("PDF", "PNG", "JPEG", "RTF", "Planilha");
    // every one while empty.
    void setExportFormats(const QStringList& formats) { m_exportFormats = formats; }
    const QStringList& exportFormats() const { return m_exportFormats; }

private:
    // Anything that changes the pages: the prepared ones and the source go.
    void changed();
    EngineInput engineInput() const;

    std::shared_ptr<const LayoutDef> m_layout;
    QHash<QString, std::shared_ptr<DataSet>> m_dataSets;
    QHash<QString, QString> m_variables;
    std::vector<bool> m_pageVisible;
    QSet<QString> m_hiddenBands;
    QDateTime m_now;
    PreparedReport m_prepared;
    bool m_isPrepared = false;
    std::shared_ptr<PageSource> m_pages;
    std::optional<ExportSettings> m_exportSettings;
    QStringList m_exportFormats;
};

}  // namespace qrv::report
