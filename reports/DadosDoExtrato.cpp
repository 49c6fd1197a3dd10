/*
 * Turns a choice in the invoice locator and the current row of a statement query into header texts
 * and report values. The SQL fragments and the row readers work in pairs: ColunasDaFilial and
 * JuncaoDaFilial supply the aliases DadosDaFilial reads, ColunasDoCliente and JuncaoDoCliente
 * those DadosDoCliente reads, so an alias renamed on one side must be renamed on the other. The
 * readers take the row the query stands on and do not move it. Their maps are keyed by report
 * column name, and NaOrdem flattens such a map into the column order a report expects.
 */
#include "reports/DadosDoExtrato.h"

#include "app/GeralConsultas.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/core/DocumentosBr.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/ui/Dialogos.h"
#include "records/tbgFilial.h"

#include <QLabel>
#include <QMdiSubWindow>

namespace qrv::relatorios {

bool EscolheContratoOuVenda(EscolhaDoExtrato& escolha, const CabecalhoDoExtrato& cabecalho) {
    TfrmLocalizaQuorvanel localiza;
    // Confirming is not enough: the dialog may be closed with no search run or none found. isOpen
    // is tested before isEmpty so that the row test applies to an open query only.
    if (qrv::ui::dialogos().executaModal(localiza) != qrv::ui::mrOk || !localiza.qry.isOpen() || localiza.qry.isEmpty()) {
        cabecalho.contrato->clear();
        cabecalho.titular->clear();
        cabecalho.filial->clear();
        return false;
    }
    // The choice is copied out here because the locator and its query end with this function.
    const auto tipo = localiza.TipoEscolhido();
    escolha.manutencao = tipo == TfrmLocalizaQuorvanel::Manutencao;
    // Both keys are read whatever the kind; manutencao then tells which one MostraCabecalho needs,
    // idContrato when true and idVenda when false.
    escolha.idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    escolha.idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    escolha.tipo = tipo == TfrmLocalizaQuorvanel::Manutencao ? QString::fromUtf8("Manutenção")
                   : tipo == TfrmLocalizaQuorvanel::Jazigo   ? QStringLiteral("Jazigo")
                                                             : QStringLiteral("Venda");
    cabecalho.tipo->setText(escolha.tipo);
    return true;
}

void MoveParaOCanto(QWidget* janela) {
    // Inside an MDI area the frame around the widget has to move, not the widget within it. The
    // cast gives null for a missing parent or one of another type, and the window then stays where
    // it is.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) sub->move(0, 0);
}

void MostraCabecalho(bool manutencao, int id, QLabel* contrato, QLabel* titular, QLabel* filial) {
    // Holder and branch come from the contract for maintenance, but from the sale itself
    // (idPessoaCompra, V.idFilial) otherwise. The sale's contract is left-joined, so a sale
    // without one still shows buyer and branch, with an empty code.
    const QString sql = manutencao
                            ? QStringLiteral("SELECT C.cdContrato, P.nmPessoa, F.nmFilial FROM qrvContrato C "
                                             "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgFilial F ON F.idFilial = C.idFilial "
                                             "WHERE C.idContrato = :id")
                            : QStringLiteral("SELECT C.cdContrato, P.nmPessoa, F.nmFilial FROM qrvVenda V "
                                             "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
                                             "LEFT JOIN tbgPessoa P ON P.idPessoa = V.idPessoaCompra LEFT JOIN tbgFilial F ON F.idFilial = V.idFilial "
                                             "WHERE V.idVenda = :id");
    auto q = NovaQuery(sql, {{QStringLiteral("id"), id}});
    // The labels are written even when no row came back, so the header of an earlier choice does
    // not remain.
    contrato->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("cdContrato")).trimmed());
    titular->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmPessoa")).trimmed());
    filial->setText(q->isEmpty() ? QString() : q->asString(QStringLiteral("nmFilial")).trimmed());
}

QString ColunasDaFilial() {
    // The number and address columns get aliases ending in Filial so they do not clash with
    // like-named columns of the statement's own query.
    return QStringLiteral("FI.idFilial, FI.cdCNPJ, FI.nnEndereco AS nnFilial, FI.cdTelefones, EM.nmRazaoSocial, "
                          "EF.nmLogradouro AS ruaFilial, EF.nmBairro AS bairroFilial, EF.nmCidade AS cidadeFilial, EF.sgEstado AS ufFilial, "
                          "IMG.imagem2");
}

QString JuncaoDaFilial() {
    // The blanks at both ends let the text be placed between other clauses. EM, EF and IMG hang on
    // FI, so FI must already be joined.
    return QStringLiteral(" LEFT JOIN tbgEmpresa EM ON EM.idEmpresa = FI.idEmpresa LEFT JOIN vwEndereco EF ON EF.idLogradouro = FI.idLogradouro "
                          "LEFT JOIN tbgImagem IMG ON IMG.idImagem = FI.idImagemLogo ");
}

// The branch columns already include a cdCNPJ, hence the alias cnpjCliente.
QString ColunasDoCliente() { return QStringLiteral("P.flPessoaFisica, PFD.cdCPF AS cpfCliente, PJD.cdCNPJ AS cnpjCliente"); }

QString JuncaoDoCliente() {
    // A customer may have a row in just one of the two tables; an inner join on both would drop
    // him.
    return QStringLiteral(" LEFT JOIN tbgPessoaFisica PFD ON PFD.idPessoa = P.idPessoa LEFT JOIN tbgPessoaJuridica PJD ON PJD.idPessoa = P.idPessoa ");
}

// With "Centro" and an empty b the result is "Centro"; with both empty it is empty. Blanks count
// as text, so pieces should be trimmed first.
QString Junta(const QString& a, const QString& separador, const QString& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return a + separador + b;
}

QVariantMap DadosDaFilial(const qrv::db::Query& q, FormaDoLogradouro forma) {
    // Trimming turns a blank-padded column into an empty text, which Junta needs to leave out its
    // separator.
    const auto texto = [&q](const char* campo) { return q.asString(QLatin1String(campo)).trimmed(); };
    const int idFilial = q.asInteger(QStringLiteral("idFilial"));
    const QString cidadeUF = Junta(texto("cidadeFilial"), QStringLiteral(" - "), texto("ufFilial"));
    const QString ruaENumero = Junta(texto("ruaFilial"), QStringLiteral(", "), texto("nnFilial"));
    // Street "Rua A", number "10", city "Recife", state "PE" give "Rua A, 10 Recife-PE" in the
    // city form; without the number, "Rua A Recife-PE".
    const QString logradouro =
        forma == FormaDoLogradouro::Bairro
            ? Junta(ruaENumero, QStringLiteral(" - "), texto("bairroFilial"))
            : Junta(ruaENumero, QStringLiteral(" "), Junta(texto("cidadeFilial"), QStringLiteral("-"), texto("ufFilial")));
    return {{QStringLiteral("Titulo"), qrv::registros::filiais::TituloDaFilial(idFilial)},
            {QStringLiteral("nmRazaoSocial"), texto("nmRazaoSocial").toUpper()},
            {QStringLiteral("cdCNPJ"), qrv::formataCNPJ(texto("cdCNPJ"))},
            {QStringLiteral("nmLogradouro"), logradouro},
            {QStringLiteral("CidadeFilial"), cidadeUF},
            {QStringLiteral("nmCidadeUF"), cidadeUF},
            {QStringLiteral("cdTelefones"), texto("cdTelefones")},
            {QStringLiteral("idFilial"), idFilial},
            {QStringLiteral("imagem2"), q.value(QStringLiteral("imagem2"))}};
}

QVariantMap DadosDoCliente(const qrv::db::Query& q) {
    const bool fisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    // The key stays "CPF" for a company too, holding its CNPJ; Tipo tells the two apart. The
    // document is passed on as stored, without the formatting the branch's CNPJ gets.
    return {{QStringLiteral("CPF"), q.asString(fisica ? QStringLiteral("cpfCliente") : QStringLiteral("cnpjCliente")).trimmed()},
            {QStringLiteral("Tipo"), fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")}};
}

QVariantList NaOrdem(const QStringList& campos, const QVariantMap& valores) {
    QVariantList linha;
    linha.reserve(campos.size());
    // A name missing from the map still adds a null, so the later values keep their columns.
    for (const QString& c : campos) linha.append(valores.value(c));
    return linha;
}

QString DataDaLinha(const qrv::db::Query& q, const QString& campo) {
    return q.isNull(campo) ? QString() : qrv::db::sqlDateTime(q.value(campo)).toString(QStringLiteral("dd/MM/yyyy"));
}

// Any id other than the two constants falls through to "0", zero included.
QString IdDaFilial(int idFilial) {
    if (idFilial == qrv::registros::filiais::kOstrevia) return QStringLiteral("1");
    if (idFilial == qrv::registros::filiais::kCalventa) return QStringLiteral("2");
    return QStringLiteral("0");
}

}  // namespace qrv::relatorios
