/*
 * Installs an event filter that waits for a tree widget to receive focus and, if it has rows but
 * no current item, makes the first top-level row current and selected; a row that is already
 * current is left alone.
 */
#include "platform/ui/PrimeiraLinhaAoEntrar.h"

#include <QEvent>
#include <QObject>
#include <QTreeWidget>

namespace qrv::ui {

namespace {

class VigiaDaPrimeiraLinha : public QObject {
public:
    explicit VigiaDaPrimeiraLinha(QTreeWidget* lista) : QObject(lista), m_lista(lista) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_lista && evento->type() == QEvent::FocusIn && m_lista->topLevelItemCount() > 0 &&
            !m_lista->currentItem()) {
            QTreeWidgetItem* primeira = m_lista->topLevelItem(0);
            m_lista->setCurrentItem(primeira);
            primeira->setSelected(true);
        }
        // False lets the event go on to the list, which still does its own focus handling.
        return false;
    }

private:
    QTreeWidget* m_lista;
};

}  // namespace

void SelecionaPrimeiraLinhaAoEntrar(QTreeWidget* lista) {
    if (!lista) return;
    lista->installEventFilter(new VigiaDaPrimeiraLinha(lista));
}

}  // namespace qrv::ui
