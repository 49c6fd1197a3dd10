#include "platform/ui/EditNumerico.h"

#include <QFocusEvent>
#include <QMouseEvent>

namespace qrv::ui {

EditNumerico::EditNumerico(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(this, &QLineEdit::textChanged, this, &EditNumerico::Sincroniza);
}

void EditNumerico::Sincroniza(const QString& texto) {
    if (m_reescrevendo || texto == QLatin1String("-")) return;
    const int lembrada = cursorPosition();
    const bool vazio = texto.isEmpty() || texto == QLatin1String("NAN");
    Converte(vazio ? QStringLiteral("0") : texto);
    const QString normal = TextoNormal(texto);
    if (normal != texto) {
        m_reescrevendo = true;
        setText(normal);
        m_reescrevendo = false;
        // The number is what the shown text says.
        Converte(normal);
    }
    setCursorPosition(qMin(Cursor(normal, lembrada), int(normal.size())));
    emit Change();
}

void EditNumerico::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectAll();
}

void EditNumerico::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    // A plain click leaves only a caret, wherever the mouse was (often before the number): the whole
    // value is selected instead. A drag has selected what the user wanted and stays.
    if (event->button() == Qt::LeftButton && !hasSelectedText()) selectAll();
}

void EditNumerico::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    setText(TextoDoValor());
}

}  // namespace qrv::ui
