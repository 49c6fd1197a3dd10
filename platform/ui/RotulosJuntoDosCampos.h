#pragma once
// Forms laid out as grids of "label  field  label  field" keep each label beside its field when the
// window grows (maximised): a field spanning several columns would otherwise hand its growth to the
// label columns it crosses, and the labels drift away from the fields they name.
class QWidget;

namespace qrv::ui {

// Every grid layout under `janela` that sets no column stretch of its own and holds nothing meant to
// fill the window (a list, a grid, a memo) keeps its columns as laid out: the extra width goes to an
// empty last column. Safe to call again.
void mantemRotulosJuntoDosCampos(QWidget& janela);

}  // namespace qrv::ui
