#pragma once
// The outputs of a report that need the user interface: the preview window and the printer.
// (The file outputs are in platform/report/Export.h.)
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

#include <functional>

class QPrinter;
class QWidget;

namespace qrv::report {

class Report;

// What the user did with the report in the preview: printed it, or exported it to a file of a kind.
enum class Output { Printed, Pdf, Image, Rtf, Spreadsheet };
// Told after each print or export of the preview that succeeded (not when the user cancels, nor
// when the output fails).
using OutputDone = std::function<void(Output)>;

// The modal preview of the report's pages (Report::pages), maximised and read-only; the first page
// is laid out before it opens (ReportError passes through).
void showPreview(Report& report, QWidget* parent = nullptr, const OutputDone& onOutput = {});
// Prints the report's pages page by page, through the printer dialog or straight to the default
// printer; false when the user cancels the dialog.
bool print(Report& report, bool withDialog, QWidget* parent = nullptr);

// Prints on a printer already set up.
void printOn(const PreparedReport& report, QPrinter& printer);
// The same page by page, the pages `from` to `to` (from 0; -1: to the last); a cancelled print is
// aborted (ReportCancelled passes through).
void printOn(PageSource& pages, QPrinter& printer, const Progress& progress = {}, int from = 0, int to = -1);
// The printer dialog (through the system's dialogs); false when the user cancels. The pages are
// counted first, for the dialog's page range.
bool printWithDialog(const PreparedReport& report, QWidget* parent = nullptr);
bool printWithDialog(PageSource& pages, QWidget* parent = nullptr, const Progress& progress = {});
// Straight to the default printer.
void printDirect(const PreparedReport& report);
void printDirect(PageSource& pages, const Progress& progress = {});

}  // namespace qrv::report
