/*
 * Turns a slip's data into its bar code and digitable line, as text. The due-date factor and the
 * free field go into MontaCodigoBarras, which formats the value itself and inserts the general
 * digit; the resulting 44 digits feed one of the two line builders, and both end in
 * PontuaLinhaDigitavel. The check digits share one weighted sum that first refuses anything but
 * digits. Lengths are tested before the pieces are cut, because these are taken by fixed offset.
 */
#include "banking/BoletoCalculo.h"

namespace qrv::boleto {

namespace {
const int64_t kValorMaximoCentavos = 9'999'999'999;  // 99.999.999,99: ten digits of hundredths

QString dataBr(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Digits of `texto` as numbers, rightmost first.
template <typename F>
int somaPonderada(const QString& digitos, const QString& campo, F peso) {
    // The test must come first: digitValue gives -1 for a letter, which would silently lower the
    // sum.
    ExigeDigitos(digitos, campo);
    int soma = 0;
    for (qsizetype i = digitos.size() - 1, n = 0; i >= 0; --i, ++n)
        soma += peso(digitos[i].digitValue(), static_cast<int>(n));
    return soma;
}


// The 47 digits of the line: field 1 from the bar code, fields 2 and 3 (without their digits) as the
// caller composes them, each followed by its modulus-10 digit, then the general digit, factor and value.
QString camposDaLinha(const QString& cb, const QString& c2, const QString& c3) {
    const QString c1 = cb.mid(0, 4) + cb.mid(19, 5);
    const QString campo = QStringLiteral("Código de barras");
    // Nine digits and a check digit, twice ten and one, the general digit, then fourteen for
    // factor and value: 10 + 11 + 11 + 1 + 14 = 47.
    return c1 + CalculaModulo10(c1, campo) + c2 + CalculaModulo10(c2, campo) + c3 + CalculaModulo10(c3, campo)
           + cb.mid(4, 1) + cb.mid(5, 14);
}

void exigeCodigoBarras(const QString& cb) {
    ExigeDigitos(cb, QStringLiteral("Código de barras"));
    // mid() past the end returns a shorter text without complaint, so a wrong length has to stop
    // here.
    if (cb.size() != 44)
        throw ErroBoleto(QStringLiteral("Código de barras inválido: deve ter 44 dígitos e tem %1.").arg(cb.size()));
}
}  // namespace

int RestoModulo11(const QString& digitos, const QString& campo, int pesoMaximo) {
    // With pesoMaximo 9, positions 0 to 7 from the right weigh 2 to 9 and position 8 weighs 2
    // again. pesoMaximo must be above 1, or the inner modulus divides by zero.
    return somaPonderada(digitos, campo, [pesoMaximo](int d, int n) {
               return d * (2 + n % (pesoMaximo - 1));
           }) % 11;
}

QString CompletaZeros(const QString& texto, int largura) {
    return texto.rightJustified(largura, QLatin1Char('0'), true).left(largura);
}

void ExigeDigitos(const QString& texto, const QString& campo) {
    // An empty text passes, so callers that need a width test the size as well. Comparing with 0
    // and 9 keeps out the other Unicode digits that isDigit would accept.
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw ErroBoleto(QStringLiteral("%1 deve conter apenas dígitos: \"%2\".").arg(campo, texto));
}

void ExigeDigitos(std::initializer_list<std::pair<QString, const char*>> campos) {
    for (const auto& [texto, nome] : campos) ExigeDigitos(texto, QString::fromUtf8(nome));
}

AgenciaConta SeparaDigito(const QString& texto) {
    // Only the first dash divides: "12-3-4" gives "12" and "3-4".
    const qsizetype traco = texto.indexOf(QLatin1Char('-'));
    if (traco < 0) return {texto, QString()};
    return {texto.left(traco), texto.mid(traco + 1)};
}

QString FormataAgenciaConta(const QString& agencia, int larguraAgencia, const QString& separador, const QString& conta,
                            int larguraConta) {
    return CompletaZeros(agencia, larguraAgencia) + separador + CompletaZeros(conta, larguraConta);
}

QString CalculaModulo10(const QString& digitos, const QString& campo) {
    const int soma = somaPonderada(digitos, campo, [](int d, int n) {
        // For "237": 7*2 = 14 counts as 5, 3*1 = 3, 2*2 = 4; the sum 12 leaves 2 and the digit is
        // "8".
        const int p = d * (n % 2 == 0 ? 2 : 1);
        return p / 10 + p % 10;
    });
    const int r = soma % 10;
    return QString::number(r == 0 ? 0 : 10 - r);
}

QString CalculaModulo11NossoNumero(const QString& digitos, RestoUm restoUm) {
    const int r = RestoModulo11(digitos, QStringLiteral("Nosso número"), 7);
    if (r == 0) return QStringLiteral("0");
    // Here 11 - r would be 10, which does not fit one digit; "6" is such a case, as 6*2 = 12
    // leaves 1.
    if (r == 1) return restoUm == RestoUm::P ? QStringLiteral("P") : QStringLiteral("0");
    return QString::number(11 - r);
}

QString CalculaModulo11CodigoBarras(const QString& digitos43) {
    const int r = RestoModulo11(digitos43, QStringLiteral("Código de barras"), 9);
    // For r = 0 or 1, 11 - r would have two digits; from r = 2 to 10 it runs from 9 down to 1.
    return QString::number(r <= 1 ? 1 : 11 - r);
}

QString CodigoDoBancoComDigito(const QString& codigoBanco) {
    const int r = RestoModulo11(codigoBanco, QStringLiteral("Código do banco"), 9);
    return codigoBanco + QLatin1Char('-') + QString::number(r <= 1 ? 0 : 11 - r);
}

QString CalculaFatorVencimento(const QDate& vencimento) {
    if (!vencimento.isValid())
        throw ErroBoleto(QStringLiteral("Data de vencimento inválida: informe a data de vencimento do boleto."));
    if (vencimento < kPrimeiroVencimento || vencimento > kUltimoVencimento)
        throw ErroBoleto(QStringLiteral("Data de vencimento inválida: %1 está fora do intervalo de %2 a %3.")
                             .arg(dataBr(vencimento), dataBr(kPrimeiroVencimento), dataBr(kUltimoVencimento)));
    // The two cycles share numbers: 1000 stands for 03/07/2000 and for 22/02/2025, so a factor
    // alone does not tell the date.
    const qint64 fator = vencimento > kFimPrimeiroCiclo ? kFimPrimeiroCiclo.daysTo(vencimento) + 999
                                                        : kPrimeiroVencimento.daysTo(vencimento);
    // Padding matters only early in the first cycle: 08/10/1997 is day 1 and gives "0001".
    return QString::number(fator).rightJustified(4, QLatin1Char('0'));
}

QString FormataValorCodigoBarras(Money valor) {
    const int64_t centavos = valor.cents();
    if (centavos < 0)
        throw ErroBoleto(QStringLiteral("Valor do boleto inválido: %1 é negativo.").arg(valor.toReais()));
    // rightJustified does not cut here, so an eleventh digit would widen the field and shift the
    // free field in the bar code.
    if (centavos > kValorMaximoCentavos)
        throw ErroBoleto(QStringLiteral("Valor do boleto inválido: %1 excede o máximo de %2.")
                             .arg(valor.toReais(), Money::fromCents(kValorMaximoCentavos).toReais()));
    return QString::number(centavos).rightJustified(10, QLatin1Char('0'));
}

QString MontaCodigoBarras(const QString& codigoBanco, const QString& fator, const QString& campoLivre,
                          Money valor) {
    const QString banco = codigoBanco.section(QLatin1Char('-'), 0, 0).trimmed();
    ExigeDigitos(banco, QStringLiteral("Código do banco"));
    if (banco.size() != 3)
        throw ErroBoleto(QStringLiteral("Código do banco inválido: \"%1\" deve ter 3 dígitos.").arg(banco));
    ExigeDigitos(fator, QStringLiteral("Fator de vencimento"));
    if (fator.size() != 4)
        throw ErroBoleto(QStringLiteral("Fator de vencimento inválido: \"%1\" deve ter 4 dígitos.").arg(fator));
    ExigeDigitos(campoLivre, QStringLiteral("Campo livre"));
    if (campoLivre.size() != 25)
        throw ErroBoleto(QStringLiteral("Campo livre inválido: deve ter 25 dígitos e tem %1.").arg(campoLivre.size()));
    // 3 + 1 + 4 + 10 + 25 = 43 digits; the general digit is computed over them and then inserted
    // as the fifth.
    const QString semDigito = banco + QLatin1Char('9') + fator + FormataValorCodigoBarras(valor) + campoLivre;
    return semDigito.left(4) + CalculaModulo11CodigoBarras(semDigito) + semDigito.mid(4);
}

QString MontaLinhaDigitavel(const QString& codigoBarras) {
    exigeCodigoBarras(codigoBarras);
    return PontuaLinhaDigitavel(camposDaLinha(codigoBarras, codigoBarras.mid(24, 10), codigoBarras.mid(34, 10)));
}

QString MontaLinhaDigitavelItau(const QString& codigoBarras, const QString& digitoConta) {
    exigeCodigoBarras(codigoBarras);
    ExigeDigitos(digitoConta, QStringLiteral("Dígito da conta"));
    // An empty text passes ExigeDigitos, so the size test also catches a setting without a digit;
    // exactly one keeps field 3 at ten.
    if (digitoConta.size() != 1)
        throw ErroBoleto(QStringLiteral("Dígito da conta inválido: \"%1\" deve ter 1 dígito.").arg(digitoConta));
    const QString& cb = codigoBarras;
    // Rest of the nosso número, the free field's digit computed again over agency, account, wallet and
    // nosso número, and the first three digits of the agency.
    const QString dac = CalculaModulo10(cb.mid(31, 4) + cb.mid(35, 5) + cb.mid(19, 3) + cb.mid(22, 8),
                                        QStringLiteral("Código de barras"));
    // The bar code's own digit at offset 30 is left out and dac takes its place, which keeps the
    // field at 6 + 1 + 3 = 10.
    const QString campo2 = cb.mid(24, 6) + dac + cb.mid(31, 3);
    // Agency's last digit, account (5), the account's digit, "000".
    const QString campo3 = cb.mid(34, 6) + digitoConta + QStringLiteral("000");
    return PontuaLinhaDigitavel(camposDaLinha(cb, campo2, campo3));
}

QString PontuaLinhaDigitavel(const QString& d) {
    ExigeDigitos(d, QStringLiteral("Linha digitável"));
    if (d.size() != 47)
        throw ErroBoleto(QStringLiteral("Linha digitável inválida: deve ter 47 dígitos e tem %1.").arg(d.size()));
    // Groups of 5, 5, 5, 6, 5, 6, 1 and 14 digits; three dots and four spaces bring the 47 to 54
    // characters.
    return d.mid(0, 5) + '.' + d.mid(5, 5) + ' ' + d.mid(10, 5) + '.' + d.mid(15, 6) + ' ' + d.mid(21, 5) + '.'
           + d.mid(26, 6) + ' ' + d.mid(32, 1) + ' ' + d.mid(33, 14);
}

}  // namespace qrv::boleto
