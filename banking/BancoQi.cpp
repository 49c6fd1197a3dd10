// QI Tech, the REST route's account 7 (bank 28; the bank's code comes with the account): nosso número
// and free field as BMP's; agency/account text the agency, "/" and the account as configured.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Qi final : public BancoComIdentidade {
public:
    Qi() : BancoComIdentidade({.unidade = QStringLiteral("uFinBoleto"), .idBanco = 28}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBmp().nossoNumero(conta, sequencia);
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        return BancoBmp().campoLivre(conta, sequencia);
    }
};
}  // namespace

const Banco& BancoQi() {
    static const Qi banco;
    return banco;
}

}  // namespace qrv::boleto
