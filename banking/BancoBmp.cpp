// BMP Money Plus, the REST route's account 5 (bank 26; the bank's code comes with the account): nosso
// número shown as sequence (11), "-" and its modulus-11 digit over wallet + that sequence ("P" for a
// remainder of 1); the Bradesco free field; agency/account text 4, "/", 8.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bmp final : public BancoComIdentidade {
public:
    Bmp()
        : BancoComIdentidade({.unidade = QStringLiteral("uFinBoleto"),
                              .idBanco = 26,
                              .larguraAgencia = 4,
                              .larguraConta = 8}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 11);
        const QString digito = CalculaModulo11NossoNumero(conta.carteira + seq);
        return {digito, seq + QLatin1Char('-') + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBradesco().campoLivre(conta, sequencia);
    }
};
}  // namespace

const Banco& BancoBmp() {
    static const Bmp banco;
    return banco;
}

}  // namespace qrv::boleto
