/*
 * Refills a combo box just before it drops down. An event filter recognises the clicks and keys
 * that open the list, runs the caller's fill routine and restores the choice by key, since row
 * positions may have moved.
 */
#include "platform/ui/ListaRelidaAoAbrir.h"

#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QSignalBlocker>
#include <utility>

namespace qrv::ui {

namespace {

class VigiaDaAberturaDaLista : public QObject {
public:
    VigiaDaAberturaDaLista(QComboBox* lista, std::function<void()> monta)
        : QObject(lista), m_lista(lista), m_monta(std::move(monta)) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_lista && m_lista->isEnabled() && abre(*evento)) rele();
        // The event is never consumed, so the combo box goes on to open with the list already
        // refilled.
        return false;
    }

private:
    // What makes a combo box drop its list down.
    bool abre(const QEvent& evento) const {
        if (evento.type() == QEvent::MouseButtonPress)
            return static_cast<const QMouseEvent&>(evento).button() == Qt::LeftButton;
        if (evento.type() != QEvent::KeyPress) return false;
        const auto& tecla = static_cast<const QKeyEvent&>(evento);
        const bool alt = tecla.modifiers().testFlag(Qt::AltModifier);
        return tecla.key() == Qt::Key_F4 || (alt && (tecla.key() == Qt::Key_Down || tecla.key() == Qt::Key_Up)) ||
               (tecla.key() == Qt::Key_Space && !m_lista->isEditable());
    }

    void rele() {
        const int indice = m_lista->currentIndex();
        // Read before the refill, which may discard the items.
        const int escolhida = indice >= 0 ? chave(*m_lista, indice) : 0;
        {
            const QSignalBlocker bloqueio(m_lista);
            m_monta();
            const int novo = indice >= 0 ? m_lista->findData(escolhida, kPapelDaChave) : -1;
            if (novo >= 0 || indice < 0) {
                // Also covers no previous choice: filling an empty combo box selects its first row
                // by itself, and this returns it to -1.
                m_lista->setCurrentIndex(novo);
                return;
            }
            // Cleared while signals are still blocked, so that choosing item 0 below is a real
            // change and is signalled even if the refill had left item 0 current.
            m_lista->setCurrentIndex(-1);
        }
        // The row chosen is gone: the first item, as a choice the window hears of.
        if (m_lista->count() > 0) m_lista->setCurrentIndex(0);
    }

    QComboBox* m_lista;
    std::function<void()> m_monta;
};

}  // namespace

void ReleListaAoAbrir(QComboBox* lista, std::function<void()> monta) {
    if (!lista) return;
    // `monta` is kept until the list is destroyed, so whatever it captures by reference must live
    // as long.
    lista->installEventFilter(new VigiaDaAberturaDaLista(lista, std::move(monta)));
}

}  // namespace qrv::ui
