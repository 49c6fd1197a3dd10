/*
 * Sets hints on, and disables, commands given as plain QObjects, trying each as an action first
 * and then as a widget; null or any other kind of object is passed over.
 */
#include "platform/ui/EmConstrucao.h"

#include <QAction>
#include <QWidget>

namespace qrv::ui {

void MarcaEmConstrucao(QObject* comando) {
    if (auto* a = qobject_cast<QAction*>(comando)) {
        a->setToolTip(kEmConstrucao);
        a->setStatusTip(kEmConstrucao);
    } else if (auto* w = qobject_cast<QWidget*>(comando)) {
        w->setToolTip(kEmConstrucao);
    }
}

void DesabilitaComandos(const QList<QObject*>& comandos) {
    for (QObject* o : comandos) {
        if (auto* a = qobject_cast<QAction*>(o))
            a->setEnabled(false);
        else if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(false);
    }
}

}  // namespace qrv::ui
