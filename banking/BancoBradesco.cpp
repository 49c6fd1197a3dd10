// Bradesco (bank 2, code "237"): nosso número digit by modulus 11 over wallet and sequence ("P" for a
// remainder of 1), shown as wallet, sequence (11), "-", digit; free field agency (4), wallet (2),
// nosso número (11), account (7), "0"; agency/account text 6, " / ", 9.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bradesco final : public Banco {
public:
    QString unidade() const override { return QStringLiteral("uBoletoBradesco"); }
    int idBanco() const override { return 2; }
    QString codigoBanco() const override { return QStringLiteral("237"); }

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

    QString agenciaConta(const QString& agencia, const QString& conta) const override {
        return FormataAgenciaConta(agencia, 6, QStringLiteral(" / "), conta, 9);
    }
};
}  // namespace

const Banco& BancoBradesco() {
    static const Bradesco banco;
    return banco;
}

}  // namespace qrv::boleto
