// Bradesco (bank 2, code "237"): nosso número digit by modulus 11 over wallet and sequence ("P" for a
// remainder of 1), shown as wallet, sequence (11), "-", digit; free field agency (4), wallet (2),
// nosso número (11), account (7), "0"; agency/account text 6, " / ", 9.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bradesco final : public BancoComIdentidade {
public:
    Bradesco()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoBradesco"),
                              .idBanco = 2,
                              .codigoBanco = QStringLiteral("237"),
                              .larguraAgencia = 6,
                              .separador = QStringLiteral(" / "),
                              .larguraConta = 9}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 11);
        const QString digito = CalculaModulo11NossoNumero(conta.carteira + seq);
        return {digito, conta.carteira + seq + QLatin1Char('-') + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString agencia = SeparaDigito(conta.agencia).numero;
        const QString numeroDaConta = SeparaDigito(conta.conta).numero;
        ExigeDigitos({{agencia, "Agência"}, {conta.carteira, "Carteira"}, {sequencia, "Nosso número"},
                      {numeroDaConta, "Conta"}});
        return CompletaZeros(agencia, 4) + CompletaZeros(conta.carteira, 2) + CompletaZeros(sequencia, 11) +
               CompletaZeros(numeroDaConta, 7) + QLatin1Char('0');
    }
};
}  // namespace

const Banco& BancoBradesco() {
    static const Bradesco banco;
    return banco;
}

}  // namespace qrv::boleto
