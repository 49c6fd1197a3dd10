// Sofisa (bank 14, code "637"), wallet "121": nosso número = the sequence (10) followed by the
// modulus-10 digit of agency (4) + wallet + that sequence; free field agency (4), "121", the account
// as configured (7), the nosso número with its digit (11); agency/account text 6, "/", 7.
#include "banking/Banco.h"

namespace qrv::boleto {

namespace {
const QString kCarteira = QStringLiteral("121");

class Sofisa final : public Banco {
public:
    QString unidade() const override { return QStringLiteral("uBoletoSofisa"); }
    int idBanco() const override { return 14; }
    QString codigoBanco() const override { return QStringLiteral("637"); }

    NossoNumero nossoNumero(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString seq = CompletaZeros(sequencia, 10);
        const QString digito = CalculaModulo10(CompletaZeros(SeparaDigito(conta.agencia).numero, 4) + kCarteira + seq,
                                               QStringLiteral("Nosso número"));
        return {digito, seq + digito};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString agencia = SeparaDigito(conta.agencia).numero;
        ExigeDigitos({{agencia, "Agência"}, {conta.conta, "Conta"}});
        const QString nn = nossoNumero(conta, sequencia).exibicao;
        return CompletaZeros(agencia, 4) + kCarteira + conta.conta + nn;
    }

    QString agenciaConta(const QString& agencia, const QString& conta) const override {
        return FormataAgenciaConta(agencia, 6, QStringLiteral("/"), conta, 7);
    }
};
}  // namespace

const Banco& BancoSofisa() {
    static const Sofisa banco;
    return banco;
}

}  // namespace qrv::boleto
