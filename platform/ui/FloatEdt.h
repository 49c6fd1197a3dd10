#pragma once
// TFloatEdt: edit control for decimal values (prices, commissions, discounts). Its number is `Valor`, a
// fixed-point value that always holds two decimals at most; the text uses the decimal comma and no
// thousands separator. Starts as "0,00".
//
// While the user types, the text is rewritten by what follows its first comma: no comma shows the
// shortest form ("12", "12,5"), one digit after it one decimal ("12,5"), none or two and more digits two
// decimals ("12," shows "12,00", "12,555" shows "12,56": rounding is done on the typed decimal digits,
// half away from zero). When the text becomes "0" the caret goes after the zero. Leaving the control, or
// writing `Valor`, shows two decimals.
// In a .ui file: a custom widget extending QLineEdit with header "platform/ui/FloatEdt.h".
#include "platform/core/Money.h"
#include "platform/ui/EditNumerico.h"

class TFloatEdt : public qrv::ui::EditNumerico {
    Q_OBJECT
    Q_PROPERTY(qrv::Money Valor READ Valor WRITE SetValor NOTIFY Change)
public:
    explicit TFloatEdt(QWidget* parent = nullptr);

    qrv::Money Valor() const { return m_valor; }
    // Writing the number it already holds leaves the text as it is.
    void SetValor(qrv::Money valor);

    // The value of a typed text rounded to two decimals, or nothing when the text is not a number
    // ("-12,5", "12,", ",5"; no thousands separator, no spaces).
    static std::optional<qrv::Money> LeTexto(const QString& texto);

protected:
    void Converte(const QString& texto) override;
    QString TextoNormal(const QString& texto) const override;
    QString TextoDoValor() const override;
    int Cursor(const QString& texto, int lembrada) const override;

private:
    qrv::Money m_valor;
};
