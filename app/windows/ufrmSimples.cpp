#include "app/windows/ufrmSimples.h"

#include "platform/ui/TextoSemNulo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>

TfrmSimples::TfrmSimples(QWidget* parent) : QDialog(parent) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
}

void TfrmSimples::DefineFilhaMdi(bool filha) {
    m_filhaMdi = filha;
    setAttribute(Qt::WA_DeleteOnClose, filha);
}

QMdiSubWindow* TfrmSimples::MostraNaAreaMdi(QMdiArea& area) {
    DefineFilhaMdi(true);
    QMdiSubWindow* sub = area.addSubWindow(this);
    sub->setWindowTitle(windowTitle());
    sub->show();
    sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
    return sub;
}

void TfrmSimples::hideEvent(QHideEvent* event) {
    // An MDI child is hidden by its sub-window while minimised and shown again when restored.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (sub && sub->isMinimized()) m_minimizada = true;
    QDialog::hideEvent(event);
}

void TfrmSimples::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Coming back from minimised is not a new show: the window keeps its state and the edit under way.
    if (event->spontaneous()) return;
    if (m_minimizada) {
        m_minimizada = false;
        return;
    }
    // Our queries and procedures have no command time-out and report previews are always
    // read-only, so showing a window has nothing to adjust on them.
    qrv::ui::retiraNulosAoEditar(this);
    FormShow();
}

void TfrmSimples::closeEvent(QCloseEvent* event) {
    if (isVisible() && !m_fechamentoConfirmado && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    const QScopedValueRollback<bool> confirmado(m_fechamentoConfirmado, true);
    FormClose();
    if (!event->isAccepted()) return;
    QDialog::closeEvent(event);
    if (m_filhaMdi) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    }
}

void TfrmSimples::reject() {
    if (!m_fechamentoConfirmado && !FormCloseQuery()) return;
    QDialog::reject();
}

void TfrmSimples::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
    if (event->isAccepted() && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
