#pragma once
// List views (QTreeWidget) whose columns show screen dates or times ("05/03/2024", "05/03/2024 08:05",
// "08:05"): the widths the windows give them were measured for a narrower font, and a cut date reads
// wrong. A column is widened, never narrowed, to the widest date it shows.
class QTreeWidget;

namespace qrv::ui {

// One pass over the list's rows.
void alargaColunasDeData(QTreeWidget& lista);
// The same after every change of the rows (filled, refilled, edited), once the changes of one turn of
// the event loop are done. Calling it again on the same list does nothing more.
void mantemColunasDeDataInteiras(QTreeWidget& lista);

}  // namespace qrv::ui
