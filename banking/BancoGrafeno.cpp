// Grafeno (bank 9, code "310"): nosso número digit by modulus 11 over wallet and sequence ("0" for a
// remainder of 1 as well), shown as sequence (11), "-", digit; free field agency (4), account number
// and check digit together (10), nosso número (11), the wallet taking no part; agency/account text
// 6, " / ", 9.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
class Grafeno final : public BancoComIdentidade {
public:
    Grafeno()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoGrafeno"),
                              .idBanco = 9,
                              .codigoBanco = QStringLiteral("310"),
                              .larguraAgencia = 6,
                              .separador = QStringLiteral(" / "),
                              .larguraConta = 9}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 11);
        const QString digito = CalculaModulo11NossoNumero(conta.carteira + seq, RestoUm::Zero);
        return {digito, seq + QLatin1Char('-') + digito};
    }

    // A slip is never due in less than five days; names and addresses go without accents.
    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.diasMinimosAteOVencimento = 5, .semAcentos = true,
                .arquivoDoTextoSQL = QStringLiteral("BoletoGrafeno.SQL")};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString agencia = SeparaDigito(conta.agencia).numero;
        const AgenciaConta c = SeparaDigito(conta.conta);
        ExigeDigitos({{agencia, "Agência"}, {c.numero + c.digito, "Conta"}, {sequencia, "Nosso número"}});
        return CompletaZeros(agencia, 4) + CompletaZeros(c.numero + c.digito, 10) + CompletaZeros(sequencia, 11);
    }
};
}  // namespace

const Banco& BancoGrafeno() {
    static const Grafeno banco;
    return banco;
}

}  // namespace qrv::boleto
