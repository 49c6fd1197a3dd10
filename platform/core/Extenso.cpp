/*
 * Turns whole numbers, amounts and times of day into Portuguese words. A number is cut into groups
 * of three digits, ateMil words each group, and inteiroPorExtenso joins them with the group names
 * and the right connective. Both helpers give an empty text for zero, so the public functions deal
 * with zero themselves. A number from kLimite up is answered with an error text, not an exception.
 */
#include "platform/core/Extenso.h"

#include <QStringList>
#include <array>
#include <stdexcept>

namespace qrv {

namespace {

const std::array<const char*, 20> kUnidades = {
    "", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "onze", "doze",
    "treze", "quatorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> kDezenas = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> kCentenas = {
    "", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos", "seiscentos", "setecentos",
    "oitocentos", "novecentos"};
// Name of each group of three digits, singular and plural, from the units up.
const std::array<std::pair<const char*, const char*>, 5> kGrupos = {{
    {"", ""}, {"mil", "mil"}, {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}}};

constexpr uint64_t kMilhao = 1000000;
// The five groups of kGrupos hold 15 digits, so the first number that does not fit is 10^15;
// raising this needs another group name.
constexpr uint64_t kLimite = 1000000000000000ULL;  // 16 digits

// 1 to 999 in words.
QString ateMil(int n) {
    // An exact hundred is "cem", while 101 is "cento e um", so kCentenas[1] cannot serve here.
    if (n == 100) return QStringLiteral("cem");
    QStringList partes;
    if (n >= 100) partes << QString::fromUtf8(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf8(kDezenas[resto / 10]);
        if (resto % 10) partes << QString::fromUtf8(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf8(kUnidades[resto]);
    }
    return partes.join(QStringLiteral(" e "));
}

// A whole number below kLimite in words ("mil" alone for one thousand).
QString inteiroPorExtenso(uint64_t n) {
    std::array<int, kGrupos.size()> grupo{};
    for (size_t i = 0; i < grupo.size(); ++i, n /= 1000) grupo[i] = static_cast<int>(n % 1000);
    QString r;
    for (size_t i = grupo.size(); i-- > 0;) {
        const int g = grupo[i];
        if (g == 0) continue;
        // One thousand is "mil" and not "um mil", so the count is left out here; one million keeps
        // its "um".
        QString texto = (i == 1 && g == 1) ? QString() : ateMil(g);
        if (i > 0) {
            const QString nome = QString::fromUtf8(g == 1 ? kGrupos[i].first : kGrupos[i].second);
            texto = texto.isEmpty() ? nome : texto + ' ' + nome;
        }
        if (!r.isEmpty()) {
            bool ultimo = true;
            for (size_t j = 0; j < i; ++j) ultimo = ultimo && grupo[j] == 0;
            // The last non-zero group is joined by "e" when it is below 100 or a round hundred:
            // 2500 gives "dois mil e quinhentos", 1234 gives "mil, duzentos e trinta e quatro".
            r += (ultimo && (g < 100 || g % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        }
        r += texto;
    }
    return r;
}

}  // namespace

QString extensoEmReais(uint64_t reais, int centavos) {
    if (centavos < 0 || centavos > 99) throw std::invalid_argument("centavos fora de 0 a 99");
    if (reais >= kLimite) return QStringLiteral("Erro: valor superior a 999 trilhões.");
    if (reais == 0 && centavos == 0) return QStringLiteral("zero");
    QString r;
    if (reais > 0) {
        r = inteiroPorExtenso(reais);
        // "de" comes in when the number ends in the word for millions or a larger group: 2000000
        // is "dois milhões de reais", 2500000 is "dois milhões e quinhentos mil reais".
        if (reais == 1) r += QStringLiteral(" real");
        else if (reais >= kMilhao && reais % kMilhao == 0) r += QStringLiteral(" de reais");
        else r += QStringLiteral(" reais");
    }
    if (centavos > 0) {
        if (!r.isEmpty()) r += QStringLiteral(" e ");
        r += centavos == 1 ? QStringLiteral("um centavo") : ateMil(centavos) + QStringLiteral(" centavos");
    }
    return r;
}

QString numeroPorExtenso(uint64_t n) {
    if (n >= kLimite) return QStringLiteral("Erro: valor superior a 999 trilhões.");
    return n == 0 ? QStringLiteral("zero") : inteiroPorExtenso(n);
}

QString horaPorExtenso(const QTime& hora) {
    if (!hora.isValid()) return {};
    // "uma" and "duas" with "hora(s)"; 21 and 22 end the same way.
    const auto feminino = [](int h) {
        QString t = h == 0 ? QStringLiteral("zero") : inteiroPorExtenso(static_cast<uint64_t>(h));
        if (t.endsWith(QLatin1String("um"))) return t + QLatin1Char('a');
        if (t.endsWith(QLatin1String("dois"))) return t.chopped(4) + QStringLiteral("duas");
        return t;
    };
    const int h = hora.hour();
    const int m = hora.minute();
    QString r = feminino(h) + (h <= 1 ? QStringLiteral(" hora") : QStringLiteral(" horas"));
    if (m > 0)
        r += QStringLiteral(" e ") + inteiroPorExtenso(static_cast<uint64_t>(m)) +
             (m == 1 ? QStringLiteral(" minuto") : QStringLiteral(" minutos"));
    return r;
}

QString valorPorExtenso(Money valor) {
    // Rounding comes before the sign test, so -0.004 becomes 0 and is worded "zero" without
    // "menos".
    const Money centavos = valor.rounded(2);
    const bool negativo = centavos.isNegative();
    const uint64_t unidades = static_cast<uint64_t>(negativo ? -centavos.units() : centavos.units());
    // Units are ten-thousandths: 12.34 is 123400, giving 123400 / 10000 = 12 reais and 3400 / 100
    // = 34 centavos.
    const QString texto = extensoEmReais(unidades / Money::kScale,
                                         static_cast<int>(unidades % Money::kScale / 100));
    return negativo ? QStringLiteral("menos ") + texto : texto;
}

}  // namespace qrv
