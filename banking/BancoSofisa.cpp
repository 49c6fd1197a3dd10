// Sofisa (bank 14, code "637"), wallet "121": nosso número = the sequence (10) followed by the
// modulus-10 digit of agency (4) + wallet + that sequence; free field agency (4), "121", the account
// as configured (7), the nosso número with its digit (11); agency/account text 6, "/", 7.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
const QString kCarteira = QStringLiteral("121");

class Sofisa final : public BancoComIdentidade {
public:
    Sofisa()
        : BancoComIdentidade({.unidade = QStringLiteral("uBoletoSofisa"),
                              .idBanco = 14,
                              .codigoBanco = QStringLiteral("637"),
                              .larguraAgencia = 6,
                              .larguraConta = 7}) {}

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 10);
        const QString digito = CalculaModulo10(CompletaZeros(SeparaDigito(conta.agencia).numero, 4) + kCarteira + seq,
                                               QStringLiteral("Nosso número"));
        return {digito, seq + digito};
    }

    // The wallet is always "121"; the document number is the slip's own number.
    RegrasDaRotaClassica regrasDaRotaClassica() const override {
        return {.leConvenio = true, .carteiraFixa = kCarteira, .digitosDoDocumento = 10,
                .documentoEhONossoNumero = true, .arquivoDoTextoSQL = QStringLiteral("BoletoSofisa.sql")};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString agencia = SeparaDigito(conta.agencia).numero;
        ExigeDigitos({{agencia, "Agência"}, {conta.conta, "Conta"}});
        const QString nn = nossoNumero(conta, sequencia).exibicao;
        return CompletaZeros(agencia, 4) + kCarteira + conta.conta + nn;
    }
};
}  // namespace

const Banco& BancoSofisa() {
    static const Sofisa banco;
    return banco;
}

}  // namespace qrv::boleto
