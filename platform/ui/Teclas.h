#pragma once
// Key strokes the windows react to.
#include <QEvent>
#include <QKeyEvent>

namespace qrv::ui {
// A key press of Enter (main keyboard or keypad).
inline bool ehEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int tecla = static_cast<const QKeyEvent*>(event)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}
}  // namespace qrv::ui
