#include "app/ufrmSimples.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>

TfrmSimples::TfrmSimples(QWidget* parent) : QDialog(parent) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);
}

void TfrmSimples::DefineFilhaMdi(bool filha) {
    m_filhaMdi = filha;
    setAttribute(Qt::WA_DeleteOnClose, filha);
}

void TfrmSimples::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Our queries and procedures have no command time-out and report previews are always
    // read-only, so showing a window has nothing to adjust on them.
    FormShow();
}

void TfrmSimples::closeEvent(QCloseEvent* event) {
    FormClose();
    if (!event->isAccepted()) return;
    QDialog::closeEvent(event);
    if (m_filhaMdi) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    }
}

void TfrmSimples::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
    if (event->isAccepted() && event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}
