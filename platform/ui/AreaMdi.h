#pragma once
// The MDI area of the main window, where windows opened from the menu live. The main window hands
// its area over when it is built; window openers find it here.
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace qrv::ui {

// Sets the area (not owned); nullptr when the main window goes away.
void defineAreaMdi(QMdiArea* area);
// The area in force, or nullptr when none was set (or it was destroyed).
QMdiArea* areaMdi();
// Places a window centred on the main window (left where it is when there is no main window).
void centralizaNaJanelaPrincipal(QWidget& janela);

// Moves a sub-window that sticks out past the right or bottom edge of its area back in, first making
// a window larger than the area smaller, as far as its least size allows (the area's placement puts a
// new window in the freest spot, even when it does not fit there).
void mantemDentroDaArea(QMdiSubWindow& janela);
// The widget that moves and sizes a window on screen: its MDI frame when it lives in the area, the
// window itself otherwise.
QWidget& molduraDe(QWidget& janela);

}  // namespace qrv::ui
