#pragma once
// The mouse and the keyboard as a clerk uses them on a shown window: clicks and double clicks at a
// point of a control, text typed key by key into the control that has the focus, Tab from one
// control to the next, and a drop-down menu opened by its button with the item clicked.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace teste {

inline void mouse(QWidget* w, QEvent::Type tipo, QPoint p) {
    const Qt::MouseButtons botoes = tipo == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, p, w->mapToGlobal(p), Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left click at `p` (the centre when not given).
inline void clica(QWidget* w, QPoint p = {-1, -1}) {
    if (p == QPoint(-1, -1)) p = w->rect().center();
    mouse(w, QEvent::MouseButtonPress, p);
    mouse(w, QEvent::MouseButtonRelease, p);
}

// A double click on a row of a list or grid (row `linha`, first column).
inline void clicaDuasVezes(QAbstractItemView* v, int linha) {
    const QPoint p = v->visualRect(v->model()->index(linha, 0)).center();
    clica(v->viewport(), p);
    mouse(v->viewport(), QEvent::MouseButtonPress, p);
    mouse(v->viewport(), QEvent::MouseButtonDblClick, p);
    mouse(v->viewport(), QEvent::MouseButtonRelease, p);
}

inline void aperta(QWidget* w, int tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = {}) {
    QKeyEvent press(QEvent::KeyPress, tecla, mods, texto);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, tecla, mods, texto);
    QApplication::sendEvent(w, &release);
}

// Text typed key by key into `w`.
inline void digita(QWidget* w, const QString& texto) {
    for (const QChar c : texto) aperta(w, c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0, Qt::NoModifier, QString(c));
}

// Tab (or Shift+Tab) pressed on the control that has the focus; the control that has it after.
inline QWidget* tab(QWidget* janela, bool paraTras = false) {
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : janela;
    aperta(foco, paraTras ? Qt::Key_Backtab : Qt::Key_Tab, paraTras ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

// Clicks the drop-down button and, in the menu it opens, the item captioned `texto`.
inline void escolheNoMenu(QToolButton* botao, const QString& texto) {
    QTimer::singleShot(0, [texto] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;

        for (QAction* a : menu->actions())
            if (a->text() == texto && a->isEnabled()) {
                clica(menu, menu->actionGeometry(a).center());
                break;
            }
        // A disabled or missing item leaves the menu open: closed, so the test goes on.
        if (QApplication::activePopupWidget() == menu) menu->close();
    });
    mouse(botao, QEvent::MouseButtonPress, botao->rect().center());
    mouse(botao, QEvent::MouseButtonRelease, botao->rect().center());
}

}  // namespace teste
