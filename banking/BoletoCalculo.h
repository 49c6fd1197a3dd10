#pragma once
// Arithmetic of the bank slip (FEBRABAN collection layout): check digits, due-date factor, value
// field, the 44-digit bar code and the 47-digit digitable line with its printed punctuation.
// Pure functions on texts of decimal digits; nothing here keeps state or touches the database.
// Input that cannot become a valid slip (a letter in a number, a value or due date that does not fit
// its field, a free field of the wrong width) raises ErroBoleto with a message naming the field.
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace qrv::boleto {

class ErroBoleto : public std::runtime_error {
public:
    explicit ErroBoleto(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// The text filled with "0" on the left up to `largura` characters; a longer text keeps its first
// `largura` characters.
QString CompletaZeros(const QString& texto, int largura);
// Raises ErroBoleto naming `campo` unless the text is made of the digits 0-9 only.
void ExigeDigitos(const QString& texto, const QString& campo);
// ExigeDigitos for each (text, field name), in order.
void ExigeDigitos(std::initializer_list<std::pair<QString, const char*>> campos);

// An agency or account setting ("1234-5"): the number before the first dash and the check digit
// after it (empty without a dash).
struct AgenciaConta {
    QString numero;
    QString digito;
};
AgenciaConta SeparaDigito(const QString& texto);

// Agency/account display text: the agency and the account (whole, dash included) zero-padded to
// their widths around the separator.
QString FormataAgenciaConta(const QString& agencia, int larguraAgencia, const QString& separador, const QString& conta,
                            int larguraConta);

// Modulus 10: weights 2, 1, 2, ... from the rightmost digit, two-digit products counted as the sum
// of their digits; "0" for a multiple of ten, otherwise 10 minus the remainder.
QString CalculaModulo10(const QString& digitos, const QString& campo = QStringLiteral("Número"));

// Weights 2, 3, ... up to `pesoMaximo`, then again 2, from the rightmost digit; the sum's remainder
// of 11. Raises ErroBoleto naming `campo` for anything but digits.
int RestoModulo11(const QString& digitos, const QString& campo, int pesoMaximo);

// Nosso-número digit: weights 2 to 7 from the right, remainder r of 11. r = 0 gives "0", r = 1 gives
// "P" (or "0" in the Grafeno variant), otherwise 11 - r.
enum class RestoUm { P, Zero };
QString CalculaModulo11NossoNumero(const QString& digitos, RestoUm restoUm = RestoUm::P);

// General check digit of the bar code over its 43 other digits: weights 2 to 9 from the right,
// remainder r of 11; r = 0 or 1 gives "1", otherwise 11 - r. Never "0".
QString CalculaModulo11CodigoBarras(const QString& digitos43);

// The bank's code with its check digit, as a slip's header shows it ("237-2"): weights 2 to 9 from
// the right, remainder r of 11, 11 - r, where 10 and 11 give "0".
QString CodigoDoBancoComDigito(const QString& codigoBanco);

// The due dates a factor can express.
inline const QDate kPrimeiroVencimento{1997, 10, 7};   // factor 0000
inline const QDate kUltimoVencimento{2049, 10, 13};    // factor 9999 of the second cycle
inline const QDate kFimPrimeiroCiclo{2025, 2, 21};     // factor 9999 of the first cycle

// Days since 07/10/1997, and from 22/02/2025 on days since 21/02/2025 plus 999 (22/02/2025 gives
// 1000), four digits. A date outside 07/10/1997..13/10/2049 is refused.
QString CalculaFatorVencimento(const QDate& vencimento);

// The value in hundredths of a real (rounded to cents), zero-padded to 10. A negative value or one
// of 100.000.000,00 or more is refused.
QString FormataValorCodigoBarras(Money valor);

// Bank code, "9", general digit, factor, value field and free field. Only the part of the bank code
// before a dash is used ("237-2" gives "237").
QString MontaCodigoBarras(const QString& codigoBanco, const QString& fator, const QString& campoLivre,
                          Money valor);

// Printed digitable line (54 characters) of a bar code.
QString MontaLinhaDigitavel(const QString& codigoBarras);
// Itaú variant: the third field carries the account's check digit of the settings instead of the
// free field's own agency/account digit.
QString MontaLinhaDigitavelItau(const QString& codigoBarras, const QString& digitoConta);
// "99999.99999 99999.999999 99999.999999 9 99999999999999" from the 47 digits.
QString PontuaLinhaDigitavel(const QString& digitos47);

}  // namespace qrv::boleto
