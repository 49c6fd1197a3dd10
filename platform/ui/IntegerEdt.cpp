/*
 * Supplies the whole-number conversion and text form that the base class calls after each text
 * change.
 */
#include "platform/ui/IntegerEdt.h"

#include <QRegularExpression>

// Set here and not in the base constructor, because the change step calls virtuals this class
// implements.
TIntegerEdt::TIntegerEdt(QWidget* parent) : EditNumerico(parent) { setText(QStringLiteral("0")); }

void TIntegerEdt::SetValor(int valor) {
    if (valor == m_valor) return;
    m_valor = valor;
    setText(TextoDoValor());
}

void TIntegerEdt::Converte(const QString& texto) {
    static const QRegularExpression inteiro(QStringLiteral("^[+-]?[0-9]+\\z"));
    if (!inteiro.match(texto).hasMatch()) return;
    bool ok = false;
    // Fails beyond 32 bits: 2147483648 leaves the number as it was.
    const int valor = texto.toInt(&ok);
    if (ok) m_valor = valor;
}

QString TIntegerEdt::TextoNormal(const QString&) const { return TextoDoValor(); }

QString TIntegerEdt::TextoDoValor() const { return QString::number(m_valor); }
