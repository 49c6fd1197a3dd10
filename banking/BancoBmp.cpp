// BMP Money Plus, the REST route's account 5 (bank 26; the bank's code comes with the account): nosso
// número shown as sequence (11), "-" and its modulus-11 digit over wallet + that sequence ("P" for a
// remainder of 1); the Bradesco free field; agency/account text 4, "/", 8.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bmp final : public Banco {
public:
    QString unidade() const override { return QStringLiteral("uFinBoleto"); }
    int idBanco() const override { return 26; }
    QString codigoBanco() const override { return QString(); }

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 11);
        const QString digito = CalculaModulo11NossoNumero(conta.carteira + seq);
        return {digito, seq + QLatin1Char('-') + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBradesco().campoLivre(conta, sequencia);
    }

    QString agenciaConta(const QString& agencia, const QString& conta) const override {
        return FormataAgenciaConta(agencia, 4, QStringLiteral("/"), conta, 8);
    }
};
}  // namespace

const Banco& BancoBmp() {
    static const Bmp banco;
    return banco;
}

}  // namespace qrv::boleto
