#pragma once
// File outputs of a prepared report: PDF, one picture per page, RTF with positioned frames and a
// spreadsheet of its texts (the printer is in preview/Printing.h). A file that cannot be written
// throws ReportError naming it.
#include "platform/report/Prepared.h"

namespace qrv::report {

void exportPdf(const PreparedReport& report, const QString& path, const QString& title = {});
// One file per page: "<base>_1.png", "<base>_2.png" ... (format "PNG" or "JPG"); returns their names.
QStringList exportImages(const PreparedReport& report, const QString& basePath, const QString& format, int dpi = 150);
void exportRtf(const PreparedReport& report, const QString& path);
// The report's texts as cells: a row per line of text, a column per distinct left edge.
void exportXlsx(const PreparedReport& report, const QString& path);

}  // namespace qrv::report
