#pragma once
// The drop-down menus of a window's tool bar ("Opções", "Imprimir", "Histórico"): a text button that
// opens its menu, and the menu's named items carrying their operation codes.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace qrv::ui {

// A named menu owned by `dono`, showing its items' hints.
QMenu* NovoMenu(QWidget* dono, const char* nome);
// A named text button at the end of `barra` that drops `menu` down; Tab does not stop on it.
QToolButton* BotaoDeMenu(QToolBar* barra, const char* nome, const char* texto, QMenu* menu);
// A named item of `menu` with its operation code (0: always permitted).
QAction* ItemDeMenu(QMenu* menu, const char* nome, const char* texto, int codigo = 0);

}  // namespace qrv::ui
