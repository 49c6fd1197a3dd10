#pragma once
// Pick lists another window registers into: opening the list (a click on it, or F4, Alt+Up, Alt+Down
// or the space bar) reads it again first, so a row registered meanwhile is offered without closing
// the window and losing what was typed. The item chosen stays chosen, by its key, without a change
// signal; when its row is gone the first item is chosen, with the change signal.
#include <functional>

class QComboBox;

namespace qrv::ui {

// Watches `lista` for as long as it lives (the watcher is its child); `monta` fills it again.
void ReleListaAoAbrir(QComboBox* lista, std::function<void()> monta);

}  // namespace qrv::ui
