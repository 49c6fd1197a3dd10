#pragma once
// TIntegerEdt: edit control for whole numbers (quantities, codes, day counts). Its number is `Valor`
// (32-bit); the text always shows it in plain decimal form ("007" becomes "7", "12a" goes back to "12",
// a number beyond the 32-bit range goes back to the last valid one). Starts as "0".
// In a .ui file: a custom widget extending QLineEdit with header "platform/ui/IntegerEdt.h".
#include "platform/ui/EditNumerico.h"

class TIntegerEdt : public qrv::ui::EditNumerico {
    Q_OBJECT
    Q_PROPERTY(int Valor READ Valor WRITE SetValor NOTIFY Change)
public:
    explicit TIntegerEdt(QWidget* parent = nullptr);

    int Valor() const { return m_valor; }
    // Writing the number it already holds leaves the text as it is.
    void SetValor(int valor);

protected:
    void Converte(const QString& texto) override;
    QString TextoNormal(const QString& texto) const override;
    QString TextoDoValor() const override;

private:
    int m_valor = 0;
};
