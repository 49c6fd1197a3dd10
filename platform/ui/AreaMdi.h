#pragma once
// The MDI area of the main window, where windows opened from the menu live. The main window hands
// its area over when it is built; window openers find it here.
class QMdiArea;
class QWidget;

namespace qrv::ui {

// Sets the area (not owned); nullptr when the main window goes away.
void defineAreaMdi(QMdiArea* area);
// The area in force, or nullptr when none was set (or it was destroyed).
QMdiArea* areaMdi();
// Places a window centred on the main window (left where it is when there is no main window).
void centralizaNaJanelaPrincipal(QWidget& janela);

}  // namespace qrv::ui
