// C6 (bank 15, code "336"): nosso-número digit by modulus 11 (weights 2 to 7, "P" for a remainder of
// 1) over "0", the wallet (2) and the slip number (10), shown as the number without leading zeros and
// the digit; free field account (12), slip number (10), wallet (2), "4"; agency/account text 6, "/",
// 7. The document number is the slip's own number.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class C6 final : public BancoComIdentidade {
public:
    C6()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoC6"),
                              .idBanco = 15,
                              .codigoBanco = QStringLiteral("336"),
                              .larguraAgencia = 6,
                              .larguraConta = 7}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        ExigeDigitos({{conta.carteira, "Carteira"}, {sequencia, "Nosso número"}});
        const QString digito = CalculaModulo11NossoNumero(QStringLiteral("0") + CompletaZeros(conta.carteira, 2) +
                                                          CompletaZeros(sequencia, 10));
        return {digito, QString::number(sequencia.toLongLong()) + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        ExigeDigitos({{conta.conta, "Conta"}, {conta.carteira, "Carteira"}, {sequencia, "Nosso número"}});
        return CompletaZeros(conta.conta, 12) + CompletaZeros(sequencia, 10) + CompletaZeros(conta.carteira, 2) +
               QStringLiteral("4");
    }

    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.leConvenio = true, .digitosDoDocumento = 10, .documentoEhONossoNumero = true,
                .arquivoDoTextoSQL = QStringLiteral("BoletoC6.sql")};
    }
};
}  // namespace

const Banco& BancoC6() {
    static const C6 banco;
    return banco;
}

}  // namespace qrv::boleto
