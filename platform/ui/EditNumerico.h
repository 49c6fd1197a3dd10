#pragma once
// Common ground of the numeric edit controls (TIntegerEdt, TFloatEdt): a single-line edit, right-aligned
// by default, that keeps a number in step with its text. After every change of the text, typed or set,
// the control reads its number from the text (empty or "NAN" read as 0; a text that does not convert
// leaves the number as it was), writes the text back in its normal form, puts the caret back and then
// fires Change(). A lone "-" is left alone while the user types a negative number.
//
// Entering the control, by Tab or by a click, selects its whole text, so that what the user types
// replaces the number shown instead of joining it ("0" and a typed 150 must not give 1500).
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
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Sincroniza(const QString& texto);
    bool m_reescrevendo = false;
    // The focus came with a click: the press that follows would put the caret under the mouse.
    bool m_selecionaAoClicar = false;
};

}  // namespace qrv::ui
