// BV Votorantim, the REST route's account 6 (bank 27): the bank itself composes the bar code and the
// printed line when it registers the slip, so there is no free field here; the nosso número is the
// sequence (10) without check digit; agency/account text the agency, "/" and the account as
// configured. A slip's write-off is asked of the bank's interface, not sent in a file.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bv final : public BancoComIdentidade {
public:
    Bv() : BancoComIdentidade({.unidade = QStringLiteral("uFinBoleto"), .idBanco = 27}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& /*conta*/, const QString& sequencia) const override {
        const QString nn = CompletaZeros(sequencia, 10);
        ExigeDigitos(nn, QStringLiteral("Nosso número"));
        return {QString(), nn};
    }

    QString campoLivre(const ContaDoBoleto& /*conta*/, const QString& /*sequencia*/) const override { return QString(); }

    bool baixaOnline() const override { return true; }
};
}  // namespace

const Banco& BancoBv() {
    static const Bv banco;
    return banco;
}

}  // namespace qrv::boleto
