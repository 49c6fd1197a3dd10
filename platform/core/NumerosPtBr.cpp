/*
 * Handles numbers in their screen form in two ways. Conversion and formatting go through Money and
 * so keep four decimals, whereas the comparison works on the digits as text and sets no limit on
 * their count. formataNumero walks over the format, copying the literal pieces between matches and
 * writing the value where the single specification stands. Text that is no number raises an
 * exception in converteStrToMoney but gives nullopt in comparaNumerosPtBr.
 */
#include "platform/core/NumerosPtBr.h"

#include <QRegularExpression>
#include <stdexcept>

namespace qrv {

namespace {

// A decimal number split for an exact comparison.
struct Decimal {
    bool negativo = false;
    QString inteiro;  // without leading zeros
    QString fracao;   // without trailing zeros
};

std::optional<Decimal> leDecimal(QString texto) {
    static const QRegularExpression re(QStringLiteral(R"(\A([+-]?)(\d*)(?:,(\d*))?\z)"));
    texto.remove('.');
    const QRegularExpressionMatch m = re.match(texto.trimmed());
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    Decimal d;
    d.inteiro = m.captured(2);
    while (d.inteiro.startsWith('0')) d.inteiro.remove(0, 1);
    d.fracao = m.captured(3);
    while (d.fracao.endsWith('0')) d.fracao.chop(1);
    // Zero carries no sign, so "-0,00" equals "0".
    d.negativo = m.captured(1) == QLatin1String("-") && !(d.inteiro.isEmpty() && d.fracao.isEmpty());
    return d;
}

int comparaMagnitudes(const Decimal& a, const Decimal& b) {
    // With no leading zeros, the longer whole part is the greater, and equal lengths compare as
    // text. Fractions compare from the left: "5" is above "45", as 0,5 is above 0,45.
    if (a.inteiro.size() != b.inteiro.size()) return a.inteiro.size() < b.inteiro.size() ? -1 : 1;
    if (const int c = a.inteiro.compare(b.inteiro)) return c < 0 ? -1 : 1;
    if (const int c = a.fracao.compare(b.fracao)) return c < 0 ? -1 : 1;
    return 0;
}

}  // namespace

Money converteStrToMoney(const QString& texto) {
    QString resto = texto;
    resto.remove(QStringLiteral("R$")).remove('.').remove('%');
    resto = resto.trimmed();
    if (resto.isEmpty()) return Money();
    const auto valor = Money::parse(resto);
    if (!valor) throw std::invalid_argument(QStringLiteral("'%1' não é um valor numérico válido").arg(texto).toStdString());
    return *valor;
}

QString formataNumero(const QString& formato, Money valor) {
    static const QRegularExpression spec(QStringLiteral(R"(%(-?)(\d*)(?:\.(\d+))?([nfm])|%%)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto invalido = [&] {
        return std::invalid_argument(QStringLiteral("formato inválido: %1").arg(formato).toStdString());
    };
    QString r;
    qsizetype desde = 0;
    int especificacoes = 0;
    const auto literal = [&](qsizetype ate) {
        const QString trecho = formato.mid(desde, ate - desde);
        // The pattern takes valid specifications and "%%", so a "%" left between matches belongs
        // to a malformed one.
        if (trecho.contains('%')) throw invalido();
        r += trecho;
    };
    for (auto it = spec.globalMatch(formato); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        literal(m.capturedStart());
        desde = m.capturedEnd();
        if (m.captured(0) == QLatin1String("%%")) { r += '%'; continue; }
        ++especificacoes;
        const int casas = m.capturedLength(3) ? m.captured(3).toInt() : 2;
        const QChar tipo = m.captured(4).at(0).toLower();
        const Money arredondado = valor.rounded(qMin(casas, 4));
        const Money absoluto = arredondado.isNegative() ? -arredondado : arredondado;
        // Money has four places, so further ones are filled with zeros: "%.6n" of 1.5 gives
        // "1,5000" plus "00".
        QString texto = absoluto.toPtBr(qMin(casas, 4), tipo != 'f') + QString(qMax(0, casas - 4), '0');
        if (tipo == 'm') texto = QStringLiteral("R$ ") + texto;
        // The sign goes before the currency, as in "-R$ 5,00", and follows the rounded value, so
        // no "-0,00" appears.
        if (arredondado.isNegative()) texto = '-' + texto;
        const int largura = m.captured(2).toInt();
        r += m.capturedLength(1) ? texto.leftJustified(largura) : texto.rightJustified(largura);
    }
    literal(formato.size());
    if (especificacoes != 1) throw invalido();
    return r;
}

std::optional<int> comparaNumerosPtBr(const QString& a, const QString& b) {
    const auto x = leDecimal(a);
    const auto y = leDecimal(b);
    if (!x || !y) return std::nullopt;
    if (x->negativo != y->negativo) return x->negativo ? -1 : 1;
    const int c = comparaMagnitudes(*x, *y);
    // Between two negatives the larger magnitude is the smaller number: -2 against -1 gives -1.
    return x->negativo ? -c : c;
}

}  // namespace qrv
