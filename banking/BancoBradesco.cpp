// Bradesco (bank 2, code "237"): nosso número digit by modulus 11 over wallet and sequence ("P" for a
// remainder of 1), shown as wallet, sequence (11), "-", digit; free field agency (4), wallet (2),
// nosso número (11), account (7), "0"; agency/account text 6, " / ", 9.
// The cemetery's own Bradesco account (bank 6) has the same layout; its display text carries a slash
// after the wallet ("09/00000000123-9"), its instruction lines are always its own, and a payer
// without postal code keeps the street's state.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bradesco : public BancoComIdentidade {
public:
    Bradesco(const char* unidade = "uBoletoBradesco", int idBanco = 2)
        : BancoComIdentidade({.unidade = QString::fromLatin1(unidade),
                              .idBanco = idBanco,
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

class BradescoQuorvanel final : public Bradesco {
public:
    BradescoQuorvanel() : Bradesco("uBoletoBradescoQuorvanel", 6) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        NossoNumero nn = Bradesco::nossoNumero(conta, sequencia);
        nn.exibicao.insert(2, QLatin1Char('/'));
        return nn;
    }

    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.instrucoesDaCalventa = false, .cepPadraoComUF = false};
    }
};
}  // namespace

const Banco& BancoBradescoQuorvanel() {
    static const BradescoQuorvanel banco;
    return banco;
}

const Banco& BancoBradesco() {
    static const Bradesco banco;
    return banco;
}

}  // namespace qrv::boleto
