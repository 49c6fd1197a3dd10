/*
 * Sends a report's pages to the preview window or to a printer. Each form that takes a prepared
 * report wraps it with pagesOf and calls its twin on the page source; printing then runs through
 * printOn, where paintAll draws the pages. Page indexes count from 0 here and from 1 in the
 * printer dialog.
 */
#include "platform/report/preview/Printing.h"

#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/Dialogos.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qrv::report {

void showPreview(Report& report, QWidget* parent, const OutputDone& onOutput) {
    const std::shared_ptr<PageSource> pages = report.pages();
    pages->page(0);  // a faulty layout says so before the window opens
    TfrmPreview preview(pages, parent, report.exportSettings(), report.exportFormats());
    preview.aoConcluirSaida(onOutput);
    preview.executa();
}

bool print(Report& report, bool withDialog, QWidget* parent) {
    const std::shared_ptr<PageSource> pages = report.pages();
    if (withDialog) return printWithDialog(*pages, parent);
    printDirect(*pages);
    return true;
}

void printOn(const PreparedReport& report, QPrinter& printer) { printOn(*pagesOf(report), printer); }

void printOn(PageSource& pages, QPrinter& printer, const Progress& progress, int from, int to) {
    try {
        paintAll(pages, printer, progress, from, to);
    } catch (const ReportCancelled&) {
        // The job is aborted before the exception goes on, while the printer still exists.
        printer.abort();
        throw;
    }
}

bool printWithDialog(const PreparedReport& report, QWidget* parent) { return printWithDialog(*pagesOf(report), parent); }

bool printWithDialog(PageSource& pages, QWidget* parent, const Progress& progress) {
    const int count = pages.countPages(progress);
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    // A report without pages still gives the dialog a valid range, 1 to 1.
    dialog.setMinMax(1, qMax(1, count));
    if (qrv::ui::dialogos().executaModal(dialog) != QDialog::Accepted) return false;
    // QPrinter answers 0 when no range was chosen. Of 8 pages, the choice 3 to 5 goes on as
    // indexes 2 to 4, and no choice as 0 to 7.
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? qMin(printer.toPage(), count) : count;
    printOn(pages, printer, progress, from - 1, to - 1);
    return true;
}

void printDirect(const PreparedReport& report) { printDirect(*pagesOf(report)); }

void printDirect(PageSource& pages, const Progress& progress) {
    QPrinter printer(QPrinter::HighResolution);
    printOn(pages, printer, progress);
}

}  // namespace qrv::report
