// QI Tech, the REST route's account 7 (bank 28; the bank's code comes with the account): nosso número
// and free field as BMP's; agency/account text the agency, "/" and the account as configured.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Qi final : public Banco {
public:
    QString unidade() const override { return QStringLiteral("uFinBoleto"); }
    int idBanco() const override { return 28; }
    QString codigoBanco() const override { return QString(); }

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBmp().nossoNumero(conta, sequencia);
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBmp().campoLivre(conta, sequencia);
    }

    QString agenciaConta(const QString& agencia, const QString& conta) const override {
        return agencia + QLatin1Char('/') + conta;
    }
};
}  // namespace

const Banco& BancoQi() {
    static const Qi banco;
    return banco;
}

}  // namespace qrv::boleto
