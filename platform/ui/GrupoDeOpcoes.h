#pragma once
// A radio group: a QGroupBox whose direct children include radio buttons; its items are those
// buttons in the order they were created.
#include <QList>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace qrv::ui {

// True when `w` is a group box holding radio buttons of its own.
bool ehGrupoDeOpcoes(const QWidget* w);
QList<QRadioButton*> opcoesDoGrupo(const QGroupBox& grupo);
// Index of the checked item, -1 when none is checked.
int opcaoMarcada(const QGroupBox& grupo);
// Checks item `indice` (-1 or out of range clears the choice).
void marcaOpcao(QGroupBox& grupo, int indice);

}  // namespace qrv::ui
