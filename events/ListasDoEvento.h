#pragma once
// What the event windows' list views share: whole rows selected, no editing, and entering a list with
// rows focuses and selects its first row when none is selected.
class QTreeWidget;

namespace qrv::eventos {

void PreparaListaDoEvento(QTreeWidget* lista);
// The selected row's key (item data), or 0 when no row is selected.
int ChaveDaLinhaSelecionada(const QTreeWidget* lista);

}  // namespace qrv::eventos
