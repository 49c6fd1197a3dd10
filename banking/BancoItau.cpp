// Itaú, on its slip route (bank 3, code "341") and on the REST route's Itaú accounts: nosso número
// shown as wallet, "/", sequence (8), "-" and the modulus-10 digit of agency + account number + wallet
// + that sequence; free field wallet (3), sequence (8), that digit again, agency (4), account (5),
// the modulus-10 digit of agency + account, "000"; the printed line carries the account's own check
// digit. Agency/account text: the agency (4), "/", the whole account (7 on the route, 8 on the REST
// accounts).
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Itau final : public BancoComIdentidade {
public:
    using BancoComIdentidade::BancoComIdentidade;

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString nn = CompletaZeros(sequencia, 8);
        const QString digito = CalculaModulo10(conta.agencia + SeparaDigito(conta.conta).numero + conta.carteira + nn,
                                               QStringLiteral("Nosso número"));
        return {digito, conta.carteira + QLatin1Char('/') + nn + QLatin1Char('-') + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString& agencia = conta.agencia;
        const QString numeroDaConta = SeparaDigito(conta.conta).numero;
        ExigeDigitos({{agencia, "Agência"}, {conta.carteira, "Carteira"}, {sequencia, "Nosso número"},
                      {numeroDaConta, "Conta"}});
        const QString nn = CompletaZeros(sequencia, 8);
        return conta.carteira + nn + CalculaModulo10(agencia + numeroDaConta + conta.carteira + nn) +
               CompletaZeros(agencia, 4) + CompletaZeros(numeroDaConta, 5) + CalculaModulo10(agencia + numeroDaConta) +
               QStringLiteral("000");
    }

    // The account's check digit is the seventh character of the account setting, written as five
    // digits, a dash and the digit.
    QString linhaDigitavel(const QString& codigoBarras, const ContaDoBoleto& conta) const override {
        return MontaLinhaDigitavelItau(codigoBarras, conta.conta.trimmed().mid(6, 1));
    }

    // The slip route's document number is the invoice in 10 digits.
    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        RegrasDaRotaClassica r;
        r.digitosDoDocumento = 10;
        return r;
    }
};
}  // namespace

const Banco& BancoItau() {
    static const Itau banco({.unidade = QStringLiteral("uBoletoItau"),
                             .idBanco = 3,
                             .codigoBanco = QStringLiteral("341"),
                             .larguraAgencia = 4,
                             .larguraConta = 7});
    return banco;
}

const Banco& BancoItauApi() {
    static const Itau banco({.unidade = QStringLiteral("uFinBoleto"), .larguraAgencia = 4, .larguraConta = 8});
    return banco;
}

}  // namespace qrv::boleto
