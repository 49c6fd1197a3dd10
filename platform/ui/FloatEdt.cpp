#include "platform/ui/FloatEdt.h"

#include <QRegularExpression>

using qrv::Money;

TFloatEdt::TFloatEdt(QWidget* parent) : EditNumerico(parent) { setText(TextoDoValor()); }

void TFloatEdt::SetValor(Money valor) {
    if (valor == m_valor) return;
    m_valor = valor;
    setText(TextoDoValor());
}

std::optional<Money> TFloatEdt::LeTexto(const QString& texto) {
    static const QRegularExpression decimal(QStringLiteral("^([+-]?)([0-9]*)(?:,([0-9]*))?\\z"));
    const QRegularExpressionMatch m = decimal.match(texto);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    // Rounding half away from zero to two places depends on the third decimal digit only, so the
    // digits beyond it are dropped before the exact conversion.
    const QString exato = m.captured(1) + m.captured(2) + ',' + m.captured(3).left(3);
    const std::optional<Money> valor = Money::parse(exato);
    if (!valor) return std::nullopt;
    return valor->rounded(2);
}

void TFloatEdt::Converte(const QString& texto) {
    const std::optional<Money> valor = LeTexto(texto);
    if (valor) m_valor = *valor;
}

QString TFloatEdt::TextoNormal(const QString& texto) const {
    const qsizetype virgula = texto.indexOf(',');
    if (virgula < 0) {
        // The shortest form: no trailing zeros, no comma without decimals.
        QString curto = m_valor.toPtBr(2, false);
        while (curto.endsWith('0')) curto.chop(1);
        if (curto.endsWith(',')) curto.chop(1);
        return curto;
    }
    if (texto.size() - virgula - 1 == 1) return m_valor.toPtBr(1, false);
    return TextoDoValor();
}

QString TFloatEdt::TextoDoValor() const { return m_valor.toPtBr(2, false); }

int TFloatEdt::Cursor(const QString& texto, int lembrada) const {
    return texto == QLatin1String("0") ? 1 : lembrada;
}
