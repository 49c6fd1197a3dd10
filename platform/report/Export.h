#pragma once
// File outputs of a prepared report: PDF, one picture per page, RTF with positioned frames and a
// spreadsheet of its texts (the printer is in preview/Printing.h). A file that cannot be written
// throws ReportError naming it.
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

namespace qrv::report {

// What the report windows' exports write into the files and how they behave. The defaults are those
// of the report windows' frame; a window that departs from them changes its copy
// (Report::setExportSettings). Reports without settings export as exportPdf/exportRtf below do plainly.
struct PdfExportSettings {
    QString author = QStringLiteral("DASKOR");
    QString creator = QStringLiteral("Halvern");
    QString subject = QStringLiteral("FastReport PDF export");
    bool openAfterExport = false;
    bool confirmOverwrite = false;
};
struct RtfExportSettings {
    QString creator = QStringLiteral("Halvern");
    bool openAfterExport = false;
};
struct ExportSettings {
    PdfExportSettings pdf;
    RtfExportSettings rtf;
};

// Each output comes in two forms: of a prepared report, and of a page source, whose pages are laid
// out, written and let go one after the other (a long report is never held whole), with `progress`
// told after each page; a cancelled output throws ReportCancelled and leaves the file as it was.

// Creator "Quorvanel", no author or subject.
void exportPdf(const PreparedReport& report, const QString& path, const QString& title = {});
void exportPdf(PageSource& pages, const QString& path, const QString& title = {}, const Progress& progress = {});
// PDF 1.6 (the newest our writer offers) with the settings' author, creator and subject in the
// document information.
void exportPdf(const PreparedReport& report, const QString& path, const PdfExportSettings& settings,
               const QString& title = {});
void exportPdf(PageSource& pages, const QString& path, const PdfExportSettings& settings, const QString& title = {},
               const Progress& progress = {});
// One file per page: "<base>_1.png", "<base>_2.png" ... (format "PNG" or "JPG"); returns their names.
QStringList exportImages(const PreparedReport& report, const QString& basePath, const QString& format, int dpi = 150);
QStringList exportImages(PageSource& pages, const QString& basePath, const QString& format, int dpi = 150,
                         const Progress& progress = {});
// The document's author is "Quorvanel" unless a creator is given.
void exportRtf(const PreparedReport& report, const QString& path, const QString& creator = QStringLiteral("Quorvanel"));
void exportRtf(PageSource& pages, const QString& path, const QString& creator = QStringLiteral("Quorvanel"),
               const Progress& progress = {});
// The report's texts as cells: a row per line of text, a column per distinct left edge. The pages are
// read twice: the columns first, then the cells.
void exportXlsx(const PreparedReport& report, const QString& path);
void exportXlsx(PageSource& pages, const QString& path, const Progress& progress = {});

}  // namespace qrv::report
