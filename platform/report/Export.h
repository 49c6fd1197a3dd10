#pragma once
// Outputs of a prepared report: PDF, one picture per page, RTF with positioned frames, a
// spreadsheet of its texts, and the printer. A file that cannot be written throws ReportError
// naming it.
#include "platform/report/Prepared.h"

class QPrinter;
class QWidget;

namespace qrv::report {

void exportPdf(const PreparedReport& report, const QString& path, const QString& title = {});
// One file per page: "<base>_1.png", "<base>_2.png" ... (format "PNG" or "JPG"); returns their names.
QStringList exportImages(const PreparedReport& report, const QString& basePath, const QString& format, int dpi = 150);
void exportRtf(const PreparedReport& report, const QString& path);
// The report's texts as cells: a row per line of text, a column per distinct left edge.
void exportXlsx(const PreparedReport& report, const QString& path);

// Prints on a printer already set up.
void printOn(const PreparedReport& report, QPrinter& printer);
// The printer dialog (through the system's dialogs); false when the user cancels.
bool printWithDialog(const PreparedReport& report, QWidget* parent = nullptr);
// Straight to the default printer.
void printDirect(const PreparedReport& report);

}  // namespace qrv::report
