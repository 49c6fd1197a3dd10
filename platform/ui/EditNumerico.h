#pragma once
// Common ground of the numeric edit controls (TIntegerEdt, TFloatEdt): a single-line edit, right-aligned
// by default, that keeps a number in step with its text. After every change of the text, typed or set,
// the control reads its number from the text (empty or "NAN" read as 0; a text that does not convert
// leaves the number as it was), writes the text back in its normal form, puts the caret back and then
// fires Change(). A lone "-" is left alone while the user types a negative number.
//
// Entering the control by Tab selects its whole text, and so does every plain click into it (the first
// one that brings the focus and any later one), so that what the user types replaces the number shown
// instead of joining it: a click in the blank left of the right-aligned text would otherwise put the
// caret before the number ("1250,50" and a typed 45,90 must not give 451250,50). Dragging over the
// text still selects the part dragged over, and the keys still move the caret.
//
// Windows read and write the number through the control's `Valor`, never through the text. clear()
// empties the text, which the change step turns into 0. The alignment is the edit's own `alignment`.
#include <QLineEdit>

namespace qrv::ui {

class EditNumerico : public QLineEdit {
    Q_OBJECT
signals:
    // Text and value are in step (the control's OnChange).
    void Change();

protected:
    explicit EditNumerico(QWidget* parent);

    // Takes the number from `texto` when it converts; otherwise the number stays as it was.
    virtual void Converte(const QString& texto) = 0;
    // The normal form of the current number for the text the user left (`texto`).
    virtual QString TextoNormal(const QString& texto) const = 0;
    // The text shown when the control loses the focus, and after a `Valor` is written.
    virtual QString TextoDoValor() const = 0;
    // Caret after the text was brought into step; by default where it was before.
    virtual int Cursor(const QString& /*texto*/, int lembrada) const { return lembrada; }

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Sincroniza(const QString& texto);
    bool m_reescrevendo = false;
};

}  // namespace qrv::ui
