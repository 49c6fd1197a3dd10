#pragma once
// A NUL character cannot be stored in a text column (PostgreSQL refuses it), yet one can be pasted
// into an edit: the edits of a window drop it as it arrives, so what the user sees is what is saved.
class QWidget;

namespace qrv::ui {

// Makes every line edit and plain-text edit under `raiz` drop NUL characters from its text (once per
// edit; calling again only reaches edits added since).
void retiraNulosAoEditar(QWidget* raiz);

}  // namespace qrv::ui
