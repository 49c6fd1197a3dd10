// Safra (bank 13, code "422"): nosso número = the slip number in 9 digits, no check digit; free field
// "7", agency (5), account (9), nosso número (9), "2" (the wallet takes no part); agency/account text
// 6, " / ", 9.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Safra final : public BancoComIdentidade {
public:
    Safra()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoSafra"),
                              .idBanco = 13,
                              .codigoBanco = QStringLiteral("422"),
                              .larguraAgencia = 6,
                              .separador = QStringLiteral(" / "),
                              .larguraConta = 9}) {}

    NossoNumero nossoNumero(const ContaDoBoleto&, const QString& sequencia) const override {
        return {QString(), CompletaZeros(sequencia, 9)};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        ExigeDigitos({{conta.agencia, "Agência"}, {conta.conta, "Conta"}, {sequencia, "Nosso número"}});
        return QStringLiteral("7") + CompletaZeros(conta.agencia, 5) + CompletaZeros(conta.conta, 9) +
               CompletaZeros(sequencia, 9) + QStringLiteral("2");
    }

    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.arquivoDoTextoSQL = QStringLiteral("BoletoSafra.SQL")};
    }
};
}  // namespace

const Banco& BancoSafra() {
    static const Safra banco;
    return banco;
}

}  // namespace qrv::boleto
