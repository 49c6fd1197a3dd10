#pragma once
// Lists a clerk walks into by keyboard: entering a list that has rows and no current row makes its
// first row the current, selected one, so the arrows and Enter act on a row at once.
class QTreeWidget;

namespace qrv::ui {

// Watches `lista` for as long as it lives (the watcher is its child).
void SelecionaPrimeiraLinhaAoEntrar(QTreeWidget* lista);

}  // namespace qrv::ui
