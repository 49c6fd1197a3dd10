#include "banking/BoletoBancos.h"

#include "app/uDM.h"

#include <initializer_list>
#include <utility>

namespace qrv::boleto {

namespace {
const QString kCarteiraSofisa = QStringLiteral("121");

QString numeroDa(const QString& agenciaOuConta, int largura) {
    return CompletaZeros(SeparaDigito(agenciaOuConta).numero, largura);
}

// The inputs of a free field, each checked under its own name before it is laid out.
void exigeCampos(std::initializer_list<std::pair<QString, const char*>> campos) {
    for (const auto& [texto, nome] : campos) ExigeDigitos(texto, QString::fromUtf8(nome));
}
}  // namespace

AgenciaConta SeparaDigito(const QString& texto) {
    const qsizetype traco = texto.indexOf(QLatin1Char('-'));
    if (traco < 0) return {texto, QString()};
    return {texto.left(traco), texto.mid(traco + 1)};
}

const LayoutBanco& LayoutFinBoleto() {
    static const LayoutBanco l{QStringLiteral("uFinBoleto"), 0, QString(), 4, QStringLiteral("/"), 8};
    return l;
}
const LayoutBanco& LayoutBradesco() {
    static const LayoutBanco l{QStringLiteral("uBoletoBradesco"), 2, QStringLiteral("237"), 6, QStringLiteral(" / "), 9};
    return l;
}
const LayoutBanco& LayoutBB() {
    static const LayoutBanco l{QStringLiteral("uBoletoBB"), 4, QStringLiteral("001"), 6, QStringLiteral("/"), 7};
    return l;
}
const LayoutBanco& LayoutGrafeno() {
    static const LayoutBanco l{QStringLiteral("uBoletoGrafeno"), 9, QStringLiteral("310"), 6, QStringLiteral(" / "), 9};
    return l;
}
const LayoutBanco& LayoutSofisa() {
    static const LayoutBanco l{QStringLiteral("uBoletoSofisa"), 14, QStringLiteral("637"), 6, QStringLiteral("/"), 7};
    return l;
}

QString FormataAgenciaConta(const LayoutBanco& layout, const QString& agencia, const QString& conta) {
    return CompletaZeros(agencia, layout.larguraAgencia) + layout.separador + CompletaZeros(conta, layout.larguraConta);
}

QString MontaCodigoBarras(const LayoutBanco& layout, const QString& fator, const QString& campoLivre, Money valor) {
    if (layout.codigoBanco.isEmpty())
        throw ErroBoleto(QStringLiteral("Código do banco não informado para %1.").arg(layout.unidade));
    return MontaCodigoBarras(layout.codigoBanco, fator, campoLivre, valor);
}

QString MontaCampoLivreBradesco(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                                const QString& conta) {
    exigeCampos({{SeparaDigito(agencia).numero, "Agência"}, {carteira, "Carteira"}, {nossoNumero, "Nosso número"},
                 {SeparaDigito(conta).numero, "Conta"}});
    return numeroDa(agencia, 4) + CompletaZeros(carteira, 2) + CompletaZeros(nossoNumero, 11) + numeroDa(conta, 7)
           + QLatin1Char('0');
}

QString MontaCampoLivreItau(const QString& agencia, const QString& carteira, const QString& nossoNumero,
                            const QString& conta) {
    exigeCampos({{agencia, "Agência"}, {carteira, "Carteira"}, {nossoNumero, "Nosso número"}, {conta, "Conta"}});
    const QString nn = CompletaZeros(nossoNumero, 8);
    return carteira + nn + CalculaModulo10(agencia + conta + carteira + nn) + CompletaZeros(agencia, 4)
           + CompletaZeros(conta, 5) + CalculaModulo10(agencia + conta) + QStringLiteral("000");
}

QString MontaCampoLivreBB(const QString& /*agencia*/, const QString& carteira, const QString& nossoNumero,
                          const QString& /*conta*/) {
    exigeCampos({{carteira, "Carteira"}, {nossoNumero, "Nosso número"}});
    return QStringLiteral("000000") + CompletaZeros(nossoNumero, 17) + carteira;
}

QString MontaCampoLivreGrafeno(const QString& agencia, const QString& /*carteira*/, const QString& nossoNumero,
                               const QString& conta) {
    const AgenciaConta c = SeparaDigito(conta);
    exigeCampos({{SeparaDigito(agencia).numero, "Agência"}, {c.numero + c.digito, "Conta"}, {nossoNumero, "Nosso número"}});
    return numeroDa(agencia, 4) + CompletaZeros(c.numero + c.digito, 10) + CompletaZeros(nossoNumero, 11);
}

QString MontaCampoLivreSofisa(const QString& agenciaNumero, const QString& conta,
                              const QString& nossoNumeroComDigito) {
    exigeCampos({{agenciaNumero, "Agência"}, {conta, "Conta"}, {nossoNumeroComDigito, "Nosso número"}});
    return CompletaZeros(agenciaNumero, 4) + kCarteiraSofisa + conta + nossoNumeroComDigito;
}

QString MontaCodigoBarrasSofisa(const QString& fator, const QString& conta, const QString& nossoNumeroComDigito,
                                const QString& agenciaNumero, Money valor) {
    return MontaCodigoBarras(LayoutSofisa(), fator, MontaCampoLivreSofisa(agenciaNumero, conta, nossoNumeroComDigito),
                             valor);
}

QString MontaLinhaDigitavelItau(const QString& codigoBarras) {
    const QString conta = DM->qryGeraBoleto->asString(QStringLiteral("cdContaCedente")).trimmed();
    return MontaLinhaDigitavelItau(codigoBarras, conta.mid(6, 1));
}

NossoNumero NossoNumeroBradesco(const QString& carteira, const QString& sequencia) {
    const QString seq = CompletaZeros(sequencia, 11);
    const QString digito = CalculaModulo11NossoNumero(carteira + seq);
    return {digito, carteira + seq + QLatin1Char('-') + digito};
}

NossoNumero NossoNumeroBB(const QString& convenio, const QString& sequencia) {
    const QString nn = CompletaZeros(convenio, 7) + CompletaZeros(sequencia, 10);
    ExigeDigitos(nn, QStringLiteral("Nosso número"));
    return {QString(), nn};
}

NossoNumero NossoNumeroGrafeno(const QString& carteira, const QString& sequencia) {
    const QString seq = CompletaZeros(sequencia, 11);
    const QString digito = CalculaModulo11NossoNumero(carteira + seq, RestoUm::Zero);
    return {digito, seq + QLatin1Char('-') + digito};
}

NossoNumero NossoNumeroSofisa(const QString& agencia, const QString& sequencia) {
    const QString seq = CompletaZeros(sequencia, 10);
    const QString digito = CalculaModulo10(numeroDa(agencia, 4) + kCarteiraSofisa + seq, QStringLiteral("Nosso número"));
    return {digito, seq + digito};
}

}  // namespace qrv::boleto
