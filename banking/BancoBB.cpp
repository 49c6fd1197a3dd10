// Banco do Brasil (bank 4, code "001"): nosso número = the agreement (convênio, 7) and the sequence
// (10), without check digit, which is also its display form; free field "000000", the nosso número
// (17), the wallet as configured; agency/account text 6, "/", 7.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class BB final : public BancoComIdentidade {
public:
    BB()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoBB"),
                              .idBanco = 4,
                              .codigoBanco = QStringLiteral("001"),
                              .larguraAgencia = 6,
                              .larguraConta = 7}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString nn = CompletaZeros(conta.convenio, 7) + CompletaZeros(sequencia, 10);
        ExigeDigitos(nn, QStringLiteral("Nosso número"));
        return {QString(), nn};
    }

    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.leConvenio = true, .exigeConvenio = true, .digitosDoDocumento = 10};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString nn = nossoNumero(conta, sequencia).exibicao;
        ExigeDigitos({{conta.carteira, "Carteira"}, {nn, "Nosso número"}});
        return QStringLiteral("000000") + CompletaZeros(nn, 17) + conta.carteira;
    }
};
}  // namespace

const Banco& BancoBB() {
    static const BB banco;
    return banco;
}

}  // namespace qrv::boleto
