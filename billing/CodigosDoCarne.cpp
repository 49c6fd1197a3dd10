/*
 * Builds the nosso número and the bar codes of booklet coupons from codes padded with zeros, and
 * picks a coupon's title. Both bar codes end in CodigoImprimivel, so one that cannot be drawn
 * comes back null.
 */
#include "billing/CodigosDoCarne.h"

#include "records/tbgFilial.h"

namespace qrv::faturas {

namespace {

// The sale booklets of this branch carry Ostrevia's title too.
constexpr int kFilialDeVendaOstrevia = 39;

bool SoDigitos(const QString& s) {
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString Preenche(const QString& s, int largura) { return s.rightJustified(largura, QLatin1Char('0')); }

}  // namespace

MesDoCodigo MesDaReferencia(const QString& cdReferencia) { return {cdReferencia.mid(0, 2), cdReferencia.mid(3, 4)}; }

MesDoCodigo MesDoVencimento(const QDate& dtVencimento) {
    return {dtVencimento.toString(QStringLiteral("MM")), dtVencimento.toString(QStringLiteral("yyyy"))};
}

QVariant NossoNumeroManutencao(const QString& cdContrato, const MesDoCodigo& mes) {
    const QString contrato = cdContrato.trimmed();
    // rightJustified pads but does not cut a longer text, so without this test the result would
    // outgrow its 15 digits.
    if (contrato.size() > 8) return {};
    return Preenche(contrato, 8) + mes.mes + mes.ano + QLatin1Char('9');
}

QVariant CodigoDeBarrasManutencao(const QString& cdContrato, const MesDoCodigo& mes) {
    const QString contrato = cdContrato.trimmed();
    if (contrato.size() > 6) return {};
    return CodigoImprimivel(QStringLiteral("10") + Preenche(contrato, 6) + mes.mes + mes.ano);
}

QVariant CodigoDeBarrasVenda(const QVariant& cdTipoFatura, qint64 cdVenda, const QString& cdReferencia) {
    const QString venda = QString::number(cdVenda);
    // A sale code has at most 6 digits while its field has 7, so the field starts with 0.
    if (cdVenda < 0 || venda.size() > 6) return {};
    const QString tipo = cdTipoFatura.isNull() ? QString() : cdTipoFatura.toString().trimmed();
    // Type "11", sale 123 and reference "002" give "110000123002", 12 digits; a reference that
    // contains "/" gives null.
    return CodigoImprimivel((tipo.isEmpty() ? QStringLiteral("00") : tipo) + Preenche(venda, 7) + cdReferencia);
}

QVariant CodigoImprimivel(const QString& codigo) {
    if (codigo.isEmpty() || codigo.size() % 2 != 0 || !SoDigitos(codigo)) return {};
    return codigo;
}

QString TituloDoCarne(int idFilial, bool venda) {
    return registros::filiais::TituloDaFilial(venda && idFilial == kFilialDeVendaOstrevia ? registros::filiais::kOstrevia : idFilial);
}

}  // namespace qrv::faturas
