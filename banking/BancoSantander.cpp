// Santander (code "033"), the administrative account (bank 5) and the cemetery's own account (bank 7):
// nosso número = the slip number in 7 digits followed by its modulus-11 digit (weights 2 to 9 from the
// right, remainders 0 and 1 give 0); free field "9", the 7-digit convênio, the nosso número in 13,
// "0", the wallet "101"; agency/convênio text 6, "/", 7. A slip number beyond 7 digits and a convênio
// of another length are refused, so no two slips share a nosso número and no bar code is malformed.
#include "banking/Banco.h"
#include "banking/BoletoSantander.h"
#include "banking/ErrosDeBoleto.h"

namespace qrv::boleto {

QString DigitoNossoNumeroSantander(const QString& numero) {
    const int resto = RestoModulo11(numero, QStringLiteral("Nosso número"), 9);
    return QString::number(resto <= 1 ? 0 : 11 - resto);
}

QString NossoNumeroSantander(const QString& sequencia) {
    bool ok = false;
    const qint64 numero = sequencia.trimmed().toLongLong(&ok);
    if (!ok || numero <= 0) throw ErroBoleto(QStringLiteral("Número do boleto inválido: \"%1\".").arg(sequencia));
    if (numero > kMaiorNossoNumeroSantander)
        throw ErroBoleto(QStringLiteral("O número do boleto %1 passa de 7 dígitos: o Santander não o aceita como "
                                        "nosso número. O boleto não foi gerado.")
                             .arg(numero));
    const QString texto = CompletaZeros(QString::number(numero), 7);
    return texto + DigitoNossoNumeroSantander(texto);
}

namespace {
const QString kCarteiraSantander = QStringLiteral("101");

class Santander final : public BancoComIdentidade {
public:
    Santander(const char* unidade, int idBanco, RegrasDaRotaClassica regras)
        : BancoComIdentidade({.unidade = QString::fromLatin1(unidade),
                              .idBanco = idBanco,
                              .codigoBanco = QStringLiteral("033"),
                              .larguraAgencia = 6,
                              .larguraConta = 7}),
          m_regras(std::move(regras)) {}

    NossoNumero nossoNumero(const ContaDoBoleto&, const QString& sequencia) const override {
        const QString texto = NossoNumeroSantander(sequencia);
        return {texto.right(1), texto};
    }

    QString campoLivre(const ContaDoBoleto& conta, const QString& sequencia) const override {
        const QString convenio = conta.convenio.trimmed();
        ExigeConvenioSantander(convenio);
        return QStringLiteral("9") + convenio + CompletaZeros(NossoNumeroSantander(sequencia), 13) +
               QStringLiteral("0") + kCarteiraSantander;
    }

    // The display text carries the convênio where other banks show the account.
    QString agenciaContaDoBoleto(const ContaDoBoleto& conta) const override {
        return agenciaConta(conta.agencia, conta.convenio.trimmed());
    }

    RegrasDaRotaClassica regrasDaRotaClassica() const override { return m_regras; }

private:
    RegrasDaRotaClassica m_regras;
};
}  // namespace

void ExigeConvenioSantander(const QString& convenio) {
    ExigeDigitos(convenio, QStringLiteral("Convênio"));
    if (convenio.size() != 7)
        throw ErroBoleto(QStringLiteral("O convênio do Santander deve ter 7 dígitos (configurado: \"%1\"). "
                                        "O boleto não foi gerado.")
                             .arg(convenio));
}

const Banco& BancoSantander() {
    static const Santander banco("uBoletoSantander", 5,
                                 {.leConvenio = true, .exigeConvenio = true, .carteiraFixa = kCarteiraSantander,
                                  .digitosDoDocumento = 10, .conferirConvenio = &ExigeConvenioSantander,
                                  .arquivoDoTextoSQL = QStringLiteral("BoletoSantander.sql")});
    return banco;
}

const Banco& BancoSantanderQuorvanel() {
    static const Santander banco("uBoletoSantanderQuorvanel", 7,
                                 {.leConvenio = true, .exigeConvenio = true, .carteiraFixa = kCarteiraSantander,
                                  .digitosDoDocumento = 10, .instrucoesDaCalventa = false, .cepPadraoComUF = false,
                                  .conferirConvenio = &ExigeConvenioSantander});
    return banco;
}

}  // namespace qrv::boleto
