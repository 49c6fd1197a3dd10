#include "platform/report/preview/Printing.h"

#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/Dialogos.h"

#include <QPrintDialog>
#include <QPrinter>

namespace qrv::report {

void showPreview(Report& report, QWidget* parent, const OutputDone& onOutput) {
    TfrmPreview preview(report.ensurePrepared(), parent, report.exportSettings(), report.exportFormats());
    preview.aoConcluirSaida(onOutput);
    preview.executa();
}

bool print(Report& report, bool withDialog, QWidget* parent) {
    const PreparedReport& r = report.ensurePrepared();
    if (withDialog) return printWithDialog(r, parent);
    printDirect(r);
    return true;
}

void printOn(const PreparedReport& report, QPrinter& printer) { paintAll(report, printer); }

bool printWithDialog(const PreparedReport& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, qMax(1, report.pageCount()));
    if (qrv::ui::dialogos().executaModal(dialog) != QDialog::Accepted) return false;
    PreparedReport chosen;
    const int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int to = printer.toPage() > 0 ? printer.toPage() : report.pageCount();
    for (int i = from; i <= to && i <= report.pageCount(); ++i) chosen.pages.push_back(report.pages[static_cast<size_t>(i - 1)]);
    printOn(chosen, printer);
    return true;
}

void printDirect(const PreparedReport& report) {
    QPrinter printer(QPrinter::HighResolution);
    printOn(report, printer);
}

}  // namespace qrv::report
