#pragma once
// Sorting a list view (a QTreeWidget of top-level rows) by the column whose header is clicked.
// Each column keeps its next direction in its header data: 0 never sorted, 1 ascending next,
// -1 descending next; so clicks on one column sort ascending, descending, ascending, ...
#include <QString>

class QTreeWidget;

namespace qrv::ui {

// Two texts of a list column: as date-times when both are screen dates or times, else as numbers
// when both are numbers once their thousands points are removed, else as texts without regard to
// case (Brazilian Portuguese order). -1, 0 or 1.
int comparaTextosDeColuna(const QString& a, const QString& b);

// Sorts the rows by `coluna` in that column's next direction and turns the direction round.
// Selection and current row are kept.
void ordenaPelaColuna(QTreeWidget& lista, int coluna);

// Makes the list's header clickable and sorts through ordenaPelaColuna on each header click.
void ligaOrdenacaoPorColuna(QTreeWidget& lista);

}  // namespace qrv::ui
