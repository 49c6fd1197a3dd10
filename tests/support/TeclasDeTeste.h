#pragma once
// Keys pressed on a control as the user presses them (the event goes straight to the control).
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace teste {

inline void tecla(QWidget* w, int tecla) {
    QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void enter(QWidget* w) { tecla(w, Qt::Key_Return); }

}  // namespace teste
