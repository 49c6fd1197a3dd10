/*
 * Treats a group box's direct radio buttons as an indexed list, looked up afresh on each call, so
 * an index holds only while the buttons stay the same.
 */
#include "platform/ui/GrupoDeOpcoes.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

namespace qrv::ui {

QList<QRadioButton*> opcoesDoGrupo(const QGroupBox& grupo) {
    // Direct children only, so the buttons of a nested group box do not shift the indices.
    return grupo.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

bool ehGrupoDeOpcoes(const QWidget* w) {
    const auto* grupo = qobject_cast<const QGroupBox*>(w);
    return grupo && !opcoesDoGrupo(*grupo).isEmpty();
}

int opcaoMarcada(const QGroupBox& grupo) {
    const auto opcoes = opcoesDoGrupo(grupo);
    for (int i = 0; i < opcoes.size(); ++i)
        if (opcoes[i]->isChecked()) return i;
    return -1;
}

void marcaOpcao(QGroupBox& grupo, int indice) {
    const auto opcoes = opcoesDoGrupo(grupo);
    if (indice >= 0 && indice < opcoes.size()) {
        opcoes[indice]->setChecked(true);
        return;
    }
    // Auto-exclusive buttons cannot be unchecked one by one.
    for (QRadioButton* b : opcoes) {
        // Exclusivity can come from a button group or from the button itself; both are lifted for
        // the uncheck and then put back as they were.
        QButtonGroup* g = b->group();
        const bool grupoExclusivo = g && g->exclusive();
        const bool exclusivo = b->autoExclusive();
        if (grupoExclusivo) g->setExclusive(false);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(exclusivo);
        if (grupoExclusivo) g->setExclusive(true);
    }
}

}  // namespace qrv::ui
