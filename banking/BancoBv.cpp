// BV Votorantim, the REST route's account 6 (bank 27): the bank itself composes the bar code and the
// printed line when it registers the slip, so there is no free field here; the nosso número is the
// sequence (10) without check digit; agency/account text the agency, "/" and the account as
// configured.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Bv final : public Banco {
public:
    QString unidade() const override { return QStringLiteral("uFinBoleto"); }
    int idBanco() const override { return 27; }
    QString codigoBanco() const override { return QString(); }

    NossoNumero nossoNumero(const ContaDoBoleto& /*conta*/, const QString& sequencia) const override {
        const QString nn = CompletaZeros(sequencia, 10);
        ExigeDigitos(nn, QStringLiteral("Nosso número"));
        return {QString(), nn};
    }

    QString campoLivre(const ContaDoBoleto& /*conta*/, const QString& /*sequencia*/) const override { return QString(); }

    QString agenciaConta(const QString& agencia, const QString& conta) const override {
        return agencia + QLatin1Char('/') + conta;
    }
};
}  // namespace

const Banco& BancoBv() {
    static const Bv banco;
    return banco;
}

}  // namespace qrv::boleto
