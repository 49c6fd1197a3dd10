#include "events/ListasDoEvento.h"

#include "platform/ui/ItemComChave.h"

#include <QEvent>
#include <QTreeWidget>

namespace qrv::eventos {

namespace {

class EntradaNaListaDoEvento : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* obj, QEvent* event) override {
        // Only a focus event is of interest; the list also passes events on while it is torn down,
        // when it is no longer a tree.
        if (event->type() != QEvent::FocusIn) return false;
        auto* lista = qobject_cast<QTreeWidget*>(obj);
        if (lista && lista->topLevelItemCount() > 0 && lista->selectedItems().isEmpty()) {
            lista->setCurrentItem(lista->topLevelItem(0));
            lista->topLevelItem(0)->setSelected(true);
        }
        return false;
    }
};

}  // namespace

void PreparaListaDoEvento(QTreeWidget* lista) {
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setRootIsDecorated(false);
    lista->installEventFilter(new EntradaNaListaDoEvento(lista));
}

int ChaveDaLinhaSelecionada(const QTreeWidget* lista) {
    const auto itens = lista->selectedItems();
    return itens.isEmpty() ? 0 : qrv::ui::chave(*itens.first());
}

}  // namespace qrv::eventos
