/*
 * Validates and formats Brazilian document numbers, phone numbers and bar codes as plain text,
 * with no lookup anywhere. The CPF and CNPJ checks share one scheme: turn the characters into
 * values, weigh and add them, and reduce the sum modulo 11, with the first check digit feeding the
 * second. The formatters hand back text of another shape unchanged, while the validators answer
 * false.
 */
#include "platform/core/DocumentosBr.h"

#include <QRegularExpression>
#include <stdexcept>
#include <vector>

namespace qrv {

namespace {

// The digits of a text that must be made of `tamanho` digits, not all equal; empty otherwise.
std::vector<int> digitosDoDocumento(const QString& texto, qsizetype tamanho) {
    if (texto.size() != tamanho) return {};
    std::vector<int> d;
    for (QChar c : texto) {
        if (c < '0' || c > '9') return {};
        d.push_back(c.unicode() - '0');
    }
    for (int x : d)
        if (x != d.front()) return d;
    return {};
}

// The values of a CNPJ's 14 characters (code minus 48: digits 0 to 9, letters A to Z 17 to 42), the
// check digits digits only, not all the same; empty otherwise.
std::vector<int> valoresDoCNPJ(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    if (!forma.match(texto).hasMatch()) return {};
    std::vector<int> v;
    for (QChar c : texto) v.push_back(c.unicode() - '0');
    for (int x : v)
        if (x != v.front()) return v;
    return {};
}

// Sum of the first weights.size() digits times the weights.
int somaPonderada(const std::vector<int>& d, const std::vector<int>& pesos) {
    // The weights set how many values are read, so d must hold at least as many.
    int s = 0;
    for (size_t i = 0; i < pesos.size(); ++i) s += d[i] * pesos[i];
    return s;
}

// 11 - (s mod 11), or 0 when that would be 10 or 11.
int digitoModulo11(int s) {
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString formataCPF(const QString& cpf) {
    static const QRegularExpression onzeDigitos(QStringLiteral("^[0-9]{11}$"));
    if (!onzeDigitos.match(cpf).hasMatch()) return cpf;
    return cpf.mid(0, 3) + '.' + cpf.mid(3, 3) + '.' + cpf.mid(6, 3) + '-' + cpf.mid(9, 2);
}

QString formataCelular(const QString& c) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{10,11}$"));
    if (!digitos.match(c).hasMatch()) return c;
    const int prefixo = c.size() - 6;  // 5 digits before the dash for 11, 4 for 10
    // For example, 11987654321 becomes (11)98765-4321.
    return '(' + c.left(2) + ')' + c.mid(2, prefixo) + '-' + c.right(4);
}

bool validaCPF(const QString& cpf) {
    const std::vector<int> d = digitosDoDocumento(cpf, 11);
    if (d.empty()) return false;
    const int dv1 = digitoModulo11(somaPonderada(d, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The second sum takes the computed first digit with weight 2. For 123456789 the first sum is
    // 210, remainder 1, digit 0; the second is 255, remainder 2, digit 9, so 12345678909 is valid.
    const int dv2 = digitoModulo11(somaPonderada(d, {11, 10, 9, 8, 7, 6, 5, 4, 3}) + 2 * dv1);
    return d[9] == dv1 && d[10] == dv2;
}

QString cnpjSemMascara(const QString& texto) {
    QString c;
    // Only ASCII letters and digits pass, so accented letters are dropped along with the
    // punctuation.
    for (QChar ch : texto)
        if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) c += ch.toUpper();
    return c;
}

// In a Qt input mask ">" turns letters to upper case, N takes a letter or digit, 9 takes a digit,
// and the character after ";" shows the blanks.
QString mascaraCNPJ(QChar vazio) { return QStringLiteral(">NN.NNN.NNN/NNNN-99;") + vazio; }

QString formataCNPJ(const QString& cnpj) {
    static const QRegularExpression forma(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    if (!forma.match(cnpj).hasMatch()) return cnpj;
    return cnpj.mid(0, 2) + '.' + cnpj.mid(2, 3) + '.' + cnpj.mid(5, 3) + '/' + cnpj.mid(8, 4) + '-' + cnpj.mid(12, 2);
}

QString documentoSemMascara(const QString& texto, bool pessoaFisica) {
    if (!pessoaFisica) return cnpjSemMascara(texto);
    QString digitos;
    for (QChar ch : texto)
        if (ch >= '0' && ch <= '9') digitos += ch;
    return digitos;
}

bool validaCNPJ(const QString& cnpj) {
    QString caracteres;
    // Letters keep their case here, so a lower-case one reaches valoresDoCNPJ and makes the number
    // invalid; cnpjSemMascara upper-cases them.
    for (QChar ch : cnpj)
        if ((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) caracteres += ch;
    const std::vector<int> d = valoresDoCNPJ(caracteres);
    if (d.empty()) return false;
    // For 12ABC34501DE the first sum is 459, remainder 8, digit 3; the second is 418 + 2 * 3 =
    // 424, remainder 6, digit 5.
    const int dv1 = digitoModulo11(somaPonderada(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = digitoModulo11(somaPonderada(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + 2 * dv1);
    return d[12] == dv1 && d[13] == dv2;
}

bool validaEmail(const QString& email) {
    static const QRegularExpression re(
        QStringLiteral(R"(\A[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                       R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z]{2,}\z)"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(email).hasMatch();
}

bool validaCelular(const QString& celular) {
    static const QRegularExpression re(QStringLiteral(R"(\A[1-9]{2}9[1-9][0-9]{7}\z)"));
    return re.match(celular).hasMatch();
}

QString digitoEan13(const QString& codigo) {
    // Characters after the twelfth are ignored, so a complete 13-digit code is accepted too.
    if (codigo.size() < 12) throw std::invalid_argument("o código precisa de 12 dígitos");
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        const QChar c = codigo.at(i);
        if (c < '0' || c > '9') throw std::invalid_argument("o código precisa de 12 dígitos");
        soma += (c.unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer modulo turns 10 into 0. For 123456789012 the sum is 92, which gives 8.
    return QString::number((10 - soma % 10) % 10);
}

}  // namespace qrv
