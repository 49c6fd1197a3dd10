/*
 * Lists a contract's transfers and previews the printed term of the selected one. Each row keeps
 * the transfer's key and kind, so printing needs no second lookup to choose the layout. The print
 * handler copies the key into idTransferencia, from which MontaRelatorioTransferencia runs the
 * term's query; the result is then copied into an in-memory data set with two extra text columns.
 * Former and new holder share the same SQL builders, told apart by the suffixes A and N.
 */
#include "contracts/ufrmListaConcessaoImpressao.h"

#include "ui_ufrmListaConcessaoImpressao.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/ItemComChave.h"

#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmListaConcessaoImpressao)

namespace {

// What a row keeps besides its key: the heirs counted and the kind of transfer.
constexpr int kPapelHerdeiros = qrv::ui::kPapelDaChave + 1;
// Each role is offset from kPapelDaChave, so key, count and kind can share column 0 without
// overwriting one another.
constexpr int kPapelEmVida = qrv::ui::kPapelDaChave + 2;

QString textoDaDataDaLista(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The term's columns of one side of the transfer ("A" the former holder, "N" the new one), from
// vwPessoa <p> with its references <p>EC, <p>R, <p>PR and the address E<p>.
QString colunasDoTitular(const QString& p, const QString& sexoFeminino) {
    // The last letter of the alias becomes the suffix: PA gives PessoaA and cpfA, PN gives PessoaN
    // and cpfN. The optional parts join their comma to the value inside COALESCE; a NULL value
    // makes the whole piece NULL, so the comma disappears with it. The text ends in a comma, so
    // the caller has to add another column after it.
    return QStringLiteral(
               "CASE WHEN %1.flPessoaFisica = 1 THEN %1.nmPessoa ELSE %1.nmRazaoSocial END AS Pessoa%2, "
               "%1.dtNascimento AS dtNascimento%2, "
               "CASE WHEN %1.flPessoaFisica = 1 THEN 'CPF nº ' || COALESCE(formatarCPF(%1.cdCPF), '') "
               "ELSE 'CNPJ nº ' || COALESCE(formatarCNPJ(%1.cdCNPJ), '') END AS cpf%2, "
               "CASE WHEN %1.flPessoaFisica = 1 THEN CASE WHEN %1.flMasculino = 1 THEN ', Sexo: Masculino' "
               "ELSE '%3' END ELSE '' END AS sexo%2, "
               "COALESCE(', ' || %1EC.dsEstadoCivil, '') AS estadocivil%2, COALESCE(', ' || %1R.nmReligiao, '') AS religiao%2, "
               "COALESCE(', ' || %1PR.nmProfissao, '') AS profissao%2, COALESCE(E%1.nmLogradouro, '') AS logradouro%2, "
               "COALESCE(E%1.nmBairro, '') AS bairro%2, COALESCE(E%1.nmCidade, '') AS cidade%2, ")
        .arg(p, p.right(1), sexoFeminino);
}

QString juncoesDoTitular(const QString& p, const QString& chave, const QString& logradouro) {
    // Builds the aliases colunasDoTitular refers to: for PA they are PAEC, PAR, PAPR and EPA. The
    // address is joined through a column of the transfer (T), not of the person, so the term shows
    // the street recorded with the transfer. The references are left joined and may be missing;
    // the holder is not.
    return QStringLiteral(
               " JOIN vwPessoa %1 ON %1.idPessoa = T.%2 LEFT JOIN tbgEstadoCivil %1EC ON %1EC.idEstadoCivil = %1.idEstadoCivil "
               "LEFT JOIN tbgReligiao %1R ON %1R.idReligiao = %1.idReligiao "
               "LEFT JOIN tbgProfissao %1PR ON %1PR.idProfissao = %1.idProfissao "
               "LEFT JOIN vwEndereco E%1 ON E%1.idLogradouro = T.%3")
        .arg(p, chave, logradouro);
}

}  // namespace

TfrmListaConcessaoImpressao::TfrmListaConcessaoImpressao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmListaConcessaoImpressao>()), qryRelatorio(DM->ADOConnection1) {
    ui->setupUi(this);
    lsvLista = ui->lsvLista;
    btnImprimir = ui->btnImprimir;
    const int larguras[] = {120, 300, 300};
    for (int i = 0; i < 3; ++i) lsvLista->setColumnWidth(i, larguras[i]);
    // Lets eventFilter see the list gain focus.
    lsvLista->installEventFilter(this);
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
}

TfrmListaConcessaoImpressao::~TfrmListaConcessaoImpressao() = default;

QString TfrmListaConcessaoImpressao::ArquivoDoTermo(bool emVida) {
    return emVida ? QStringLiteral("TransferenciaVida.fr3") : QStringLiteral("TransferenciaPosMorte.fr3");
}

void TfrmListaConcessaoImpressao::FormShow() {
    TfrmSimples::FormShow();
    MontaListagem();
}

void TfrmListaConcessaoImpressao::MontaListagem() {
    qrv::db::Query q(DM->ADOConnection1);
    // The heirs are counted in a subquery because joining them would repeat a transfer once per
    // heir. The people are left joined, so a transfer stays listed with an empty name when one is
    // not found.
    q.add(QStringLiteral(
        "SELECT T.dtRegistro, PA.nmPessoa AS PessoaA, PN.nmPessoa AS PessoaN, T.idTransferencia, T.flEmVida, "
        "(SELECT COUNT(*) FROM qrvHerdeirosTransferencia H WHERE H.idTransferencia = T.idTransferencia) AS QtdHerdeiro "
        "FROM qrvTransferenciaConcessao T LEFT JOIN tbgPessoa PA ON PA.idPessoa = T.idPessoaAnterior "
        "LEFT JOIN tbgPessoa PN ON PN.idPessoa = T.idPessoaNova WHERE T.idContrato = :c"));
    // The parameter is bound only together with the clause that uses it; without the clause the
    // text has no :t.
    if (idTransferencia != kTodasAsTransferencias) q.add(QStringLiteral("AND T.idTransferencia = :t")).bind(QStringLiteral("t"), idTransferencia);
    q.add(QStringLiteral("ORDER BY T.dtRegistro, T.idTransferencia"));
    q.bind(QStringLiteral("c"), idContrato).open();
    lsvLista->clear();
    for (; !q.eof(); q.next()) {
        auto* linha = new QTreeWidgetItem(QStringList{textoDaDataDaLista(q.asDate(QStringLiteral("dtRegistro"))),
                                                      q.asString(QStringLiteral("PessoaA")).trimmed(),
                                                      q.asString(QStringLiteral("PessoaN")).trimmed()});
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idTransferencia")));
        linha->setData(0, kPapelHerdeiros, q.asInteger(QStringLiteral("QtdHerdeiro")));
        linha->setData(0, kPapelEmVida, q.asFlag(QStringLiteral("flEmVida")));
        lsvLista->addTopLevelItem(linha);
    }
}

void TfrmListaConcessaoImpressao::btnImprimirClick() {
    QTreeWidgetItem* linha = lsvLista->currentItem();
    // Qt can keep a current item that is not selected, so both are tested before printing.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione a Transferência que Deseja Imprimir!"), false);
        // Giving the list the focus also triggers eventFilter, which selects the first row if
        // there is one.
        lsvLista->setFocus();
        return;
    }
    // Has to be set before the next call, which binds this member as the query's parameter.
    idTransferencia = qrv::ui::chave(*linha);
    MontaRelatorioTransferencia();
    objLocal->CarregaRelatorio(ArquivoDoTermo(linha->data(0, kPapelEmVida).toBool()), frxReport);
    // The birth dates as the term writes them; the rest is the query's.
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(
        [this] {
            // The data set takes the query's columns in their own order, with the two computed
            // names last. The rows below must add their values in exactly this order.
            QStringList campos;
            for (int i = 0; i < qryRelatorio.fieldCount(); ++i) campos << qryRelatorio.fieldName(i);
            return campos << QStringLiteral("NascimentoA") << QStringLiteral("NascimentoN");
        }());
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next()) {
        QVariantList valores;
        for (int i = 0; i < qryRelatorio.fieldCount(); ++i) valores << qryRelatorio.value(i);
        const QString nascimentoA = textoDaDataDaLista(qryRelatorio.asDate(QStringLiteral("dtNascimentoA")));
        // The former holder's date becomes a phrase, such as "nascido em 05/03/1950", while the
        // new holder gets the bare date. Without a date both are empty, so no dangling "nascido
        // em" is printed.
        valores << (nascimentoA.isEmpty() ? QString() : QStringLiteral("nascido em ") + nascimentoA)
                << textoDaDataDaLista(qryRelatorio.asDate(QStringLiteral("dtNascimentoN")));
        dados->addRow(valores);
    }
    frxReport.setDataSet(QStringLiteral("Relatorio"), dados);
    qrv::report::showPreview(frxReport, this);
}

void TfrmListaConcessaoImpressao::MontaRelatorioTransferencia() {
    // The query object is reused for every print and add appends to its text, so the previous
    // statement has to go first.
    qryRelatorio.clear();
    // The CASE can follow directly because the column list already ends in a comma. The former
    // holder's RG appears only for a natural person with a number that is not empty.
    qryRelatorio.add(QStringLiteral("SELECT ") + colunasDoTitular(QStringLiteral("PA"), QStringLiteral(", Sexo: Feminino")) +
                     QStringLiteral("CASE WHEN PA.flPessoaFisica = 1 AND COALESCE(PA.cdRG, '') <> '' THEN 'e RG Nº ' || PA.cdRG "
                                    "ELSE '' END AS rgA, "));
    qryRelatorio.add(colunasDoTitular(QStringLiteral("PN"), QStringLiteral(", Sexo:Feminino")) +
                     QStringLiteral("CASE WHEN COALESCE(PN.cdRG, '') <> '' THEN 'e RG Nº ' || PN.cdRG ELSE '' END AS rgN, "));
    // The plot as the term names it ("101, Quadra: Q1 e setor: S1"), and the house numbers of the two
    // streets, kept with the transfer.
    qryRelatorio.add(QStringLiteral(
        "COALESCE(J.cdJazigo || ', Quadra: ' || J.cdQuadra || ' e setor: ' || J.cdSetor, 'Não Definido') AS Jazigo, "
        "COALESCE(T.nnEnderecoAnterior, '') AS nnEnderecoA, COALESCE(T.nnEnderecoNovo, '') AS nnEnderecoN, "
        "fnRetornaDataComNomeDoMes(GETDATE()) AS Dia, H.nmHerdeiro, "
        "CASE WHEN H.cdCPF IS NULL THEN '' ELSE formatarCPF(H.cdCPF) END AS cpfH, H.cdRG AS rgH, C.idFilial "
        "FROM qrvTransferenciaConcessao T JOIN qrvContrato C ON C.idContrato = T.idContrato"));
    // The aliases PA and PN must be the ones given to colunasDoTitular above, or the selected
    // columns would refer to tables that are not joined.
    qryRelatorio.add(juncoesDoTitular(QStringLiteral("PA"), QStringLiteral("idPessoaAnterior"), QStringLiteral("idLogradouroAnterior")));
    qryRelatorio.add(juncoesDoTitular(QStringLiteral("PN"), QStringLiteral("idPessoaNova"), QStringLiteral("idLogradouroNovo")));
    // Gives one row per heir with the holders' columns repeated: three heirs make three rows. A
    // transfer without heirs still gives one row, with the heir's name NULL, thanks to the LEFT
    // JOIN.
    qryRelatorio.add(QStringLiteral(
        "LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
        "LEFT JOIN qrvHerdeirosTransferencia H ON H.idTransferencia = T.idTransferencia "
        "WHERE T.idTransferencia = :t ORDER BY H.idHerdeiro"));
    qryRelatorio.bind(QStringLiteral("t"), idTransferencia).open();
}

bool TfrmListaConcessaoImpressao::eventFilter(QObject* obj, QEvent* event) {
    // Acts only when nothing is selected, so returning to the list does not change a choice
    // already made. An empty list is left alone.
    if (obj == lsvLista && event->type() == QEvent::FocusIn && lsvLista->topLevelItemCount() > 0 &&
        lsvLista->selectedItems().isEmpty()) {
        lsvLista->setCurrentItem(lsvLista->topLevelItem(0));
        // Made both current and selected, since btnImprimirClick requires the two.
        lsvLista->topLevelItem(0)->setSelected(true);
    }
    // The event is passed on rather than consumed, so the list still handles its own focus change.
    return TfrmSimples::eventFilter(obj, event);
}
