#pragma once
// The reads of one report that the clerk can stop. A window creates a LeituraDoRelatorio when its
// report starts reading and opens each of the report's statements through it (abre). Each statement
// runs on a connection of its own in another thread (qrv::db::CancellableRead) while the window's
// thread serves the main window's timers; once the report's reads together have taken a second, an
// application-modal progress window ("Cancelar"; Esc and the title bar's close do the same) shows
// over the window. A cancel stops the running statement, and abre throws qrv::db::ReadCancelled.
// Closing the window while a statement runs cancels it as well.
//
// Only the report's read-only statements go through it: what a window writes, and a read inside an
// open transaction of the window's connection, which must see what that transaction wrote, stay on
// the window's connection (the latter opened as AbreAgora does).
#include "platform/db/CancellableRead.h"

#include <QElapsedTimer>
#include <functional>

class QWidget;
namespace qrv::db {
class Query;
}

namespace qrv::janelas {

class LeituraDoRelatorio {
public:
    // The reads of a report of `janela`, which the progress window belongs to; its clock starts now.
    explicit LeituraDoRelatorio(QWidget* janela);
    LeituraDoRelatorio(const LeituraDoRelatorio&) = delete;
    LeituraDoRelatorio& operator=(const LeituraDoRelatorio&) = delete;

    // Opens `qry` as above, its rows kept packed; returns once its rows are in `qry`. Its failure is
    // thrown as the statement's, a cancel as qrv::db::ReadCancelled.
    void abre(qrv::db::Query& qry);
    // abre, for the readers that take the way to open their statement.
    qrv::db::OpenQuery abertura();

    // Opens a report's query now on its own connection, its rows kept packed, prepared afresh at its
    // next run.
    static void AbreAgora(qrv::db::Query& qry);

private:
    QWidget* m_janela;
    QElapsedTimer m_desde;
};

// Tells the clerk that the report was cancelled: only reads ran, nothing is undone.
void AvisaRelatorioCancelado();

// Runs `leituras` (a report's reads, each opened through the LeituraDoRelatorio it is given) for
// `janela`: true once they ended; false when the clerk cancelled them, which is told, and the window
// stays as it was for another report. Whatever `leituras` holds (a wait window) is gone before.
bool LeRelatorio(QWidget* janela, const std::function<void(LeituraDoRelatorio&)>& leituras);

}  // namespace qrv::janelas
