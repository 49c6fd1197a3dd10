/*
 * The order sheet of one sale is put together from five data sets, each filtered by the sale key
 * that Venda() parses from the idVenda text. Showing the window lists the sale's orders; the
 * button then runs the queries afresh and opens the preview. Three sets are member queries handed
 * to the report directly, while payment and items are copied into memory because they need columns
 * computed per row. idVenda must be set before the window is shown, and a text that is not a
 * number gives key 0.
 */
#include "contracts/ufrmImpVendaLapide.h"

#include "ui_ufrmImpVendaLapide.h"

#include "records/tbgFilial.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/PedidosDaVenda.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/ItemComChave.h"

#include <QListWidget>
#include <QPushButton>
#include <functional>

QRV_REGISTRA_JANELA(TfrmImpVendaLapide)

namespace {

const QString kSemData = QStringLiteral("__/__/____");

// Dates formatted here reach the report as text: 5 March 2024 becomes "05/03/2024", and a null
// date becomes the dashes of kSemData.
QString DataOuTracos(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : kSemData; }

// The query's rows as report rows followed by the columns `extras` computes from each row.
std::shared_ptr<qrv::report::MemoryDataSet> ComColunas(qrv::db::Query& q, const QStringList& extras,
                                                       const std::function<QVariantList(const qrv::db::Query&)>& calcula) {
    // The query's own columns come first and the extras after them. calcula must return its values
    // in the order of extras, since they are matched by position, and an extra must not repeat a
    // query column's name. That is why the callers' SQL renames dtPago to dtPagamento and
    // dtPrevisaoEntrega to dtPrevisao.
    QStringList campos;
    for (int i = 0; i < q.fieldCount(); ++i) campos << q.fieldName(i);
    auto dados = std::make_shared<qrv::report::MemoryDataSet>(campos + extras);
    // The rewind is needed because MontaPagamento has already run its query to the end to add up
    // the total. calcula receives the query standing on the current row.
    for (q.first(); !q.eof(); q.next()) {
        QVariantList valores;
        for (int i = 0; i < q.fieldCount(); ++i) valores << qrv::report::QueryDataSet::asReportValue(q.value(i));
        dados->addRow(valores + calcula(q));
    }
    return dados;
}

}  // namespace

// The three member queries are bound to DM's connection during construction, so DM must exist
// before this window is created.
TfrmImpVendaLapide::TfrmImpVendaLapide(QWidget* parent)
    : TfrmSimples(parent),
      ui(std::make_unique<Ui::TfrmImpVendaLapide>()),
      qryDados(DM->ADOConnection1),
      qryPedido(DM->ADOConnection1),
      qryPedidoDuplo(DM->ADOConnection1) {
    ui->setupUi(this);
    lsbItens = ui->lsbItens;
    btnVisualizar = ui->btnVisualizar;
    connect(btnVisualizar, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizarClick(); }));
}

TfrmImpVendaLapide::~TfrmImpVendaLapide() = default;

void TfrmImpVendaLapide::FormShow() {
    TfrmSimples::FormShow();
    // Clearing first keeps a second showing of the same window from listing the orders twice.
    lsbItens->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // There is one line per order, not per item: an item sold once with two orders appears twice,
    // and idPedido settles their order.
    q.setSql(QStringLiteral("SELECT P.idPedido, I.nmItem FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda "
                            "JOIN qrvItem I ON I.idItem = IV.idItem WHERE P.idVenda = :v ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("I.nmItem")) + QStringLiteral(", P.idPedido"));
    q.bind(QStringLiteral("v"), Venda()).open();
    for (; !q.eof(); q.next()) {
        auto* linha = new QListWidgetItem(q.asString(QStringLiteral("nmItem")).trimmed().toUpper(), lsbItens);
        // The order's key travels with the line because the item name shown may repeat.
        qrv::ui::defineChave(*linha, q.asInteger(QStringLiteral("idPedido")));
    }
    btnVisualizar->setFocus();
}

// The first three builders only open member queries, which are attached by name once the layout is
// loaded. MontaPagamento and MontaItens put their sets into frxReport themselves, so they come
// after the loading.
void TfrmImpVendaLapide::btnVisualizarClick() {
    MontaDados();
    MontaPedidos(qryPedido, false);
    MontaPedidos(qryPedidoDuplo, true);
    objLocal->CarregaRelatorio(QStringLiteral("FichaPedido.fr3"), frxReport);
    frxReport.setQuery(QStringLiteral("Dados"), qryDados);
    frxReport.setQuery(QStringLiteral("Pedido"), qryPedido);
    frxReport.setQuery(QStringLiteral("PedidoDuplo"), qryPedidoDuplo);
    MontaPagamento();
    MontaItens();
    // The branch is the contract's, or the sale's when there is no contract. If the sale returned
    // no row, Cor is "0", as for any branch other than kCalventa.
    const bool calventa = !qryDados.isEmpty() && qryDados.asInteger(QStringLiteral("idFilial")) == qrv::registros::filiais::kCalventa;
    frxReport.setVariable(QStringLiteral("Cor"), calventa ? QStringLiteral("1") : QStringLiteral("0"));
    qrv::report::showPreview(frxReport, this);
}

void TfrmImpVendaLapide::MontaDados() {
    // One row: the contract's holder, address and plot (empty for a private sale), the buyer with the
    // sale's address, and the title and logo of the contract's branch (the sale's without contract).
    qryDados.setSql(QStringLiteral(
        "SELECT V.cdVenda, V.cdNFe, COALESCE(CAST(C.cdContrato AS VARCHAR(20)), '') AS cdContrato, "
        "CASE WHEN P.flPessoaFisica = 1 THEN P.nmPessoa ELSE PJH.nmRazaoSocial END AS nmPessoa, P.cdTelefones, "
        "J.cdQuadra, J.cdJazigo, L.nmLogradouro, COALESCE(C.nnEndereco, ' - ') AS nnEndereco, EC.nmCidade, EC.sgEstado, "
        "CASE WHEN PC.flPessoaFisica = 1 THEN PC.nmPessoa ELSE PJ.nmRazaoSocial END AS PessoaCompra, "
        "PC.cdTelefones AS TelefonePessoaCompra, "
        "CASE WHEN PC.flPessoaFisica = 1 THEN formatarCPF(PF.cdCPF) ELSE formatarCNPJ(PJ.cdCNPJ) END AS CPFPessoaCompra, "
        "COALESCE(PF.cdRG, '-') AS RGPessoaCompra, COALESCE(L.nmLogradouro, '-') AS EnderecoPessoaCompra, "
        "COALESCE(V.nnEndereco, '-') AS nnEnderecoPessoaCompra, L.nmCidade AS CidadePessoaCompra, "
        "L.sgEstado AS EstadoPessoaCompra, V.dsObservacoes, ") +
        qrv::registros::filiais::TituloDaFilialEmSql(QStringLiteral("C.idFilial")) +
        QStringLiteral(" AS nmFantasia, COALESCE(C.idFilial, V.idFilial) AS idFilial "
        "FROM qrvVenda V LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
        "LEFT JOIN tbgPessoa P ON P.idPessoa = C.idPessoa LEFT JOIN tbgPessoaJuridica PJH ON PJH.idPessoa = P.idPessoa "
        "LEFT JOIN vwEndereco EC ON EC.idLogradouro = C.idLogradouro LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
        "JOIN tbgPessoa PC ON PC.idPessoa = V.idPessoaCompra JOIN vwEndereco L ON L.idLogradouro = V.idLogradouro "
        "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = PC.idPessoa LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = PC.idPessoa "
        "WHERE V.idVenda = :v"));
    qryDados.bind(QStringLiteral("v"), Venda()).open();
}

// The same columns are read for both sets, and qtdFalecido decides which one an order goes to: 2
// puts it in PedidoDuplo, while 1 or 3 puts it in Pedido. The left join keeps orders that name no
// deceased. Sorting by idItemVenda within the name keeps the orders of one sold item together.
void TfrmImpVendaLapide::MontaPedidos(qrv::db::Query& qry, bool duplos) {
    qry.setSql(QStringLiteral("SELECT P.idPedido, P.idItemVenda, I.nmItem, P.dsFrase, ") +
               qrv::contratos::ColunasDoFalecidoDoPedido() +
               QStringLiteral(" FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda "
                              "JOIN qrvItem I ON I.idItem = IV.idItem LEFT JOIN qrvFalecido F ON F.idFalecido = P.idFalecido "
                              "WHERE P.idVenda = :v AND ") +
               (duplos ? QStringLiteral("I.qtdFalecido = 2") : QStringLiteral("I.qtdFalecido <> 2")) +
               QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")) +
               QStringLiteral(", P.idItemVenda, P.idPedido"));
    qry.bind(QStringLiteral("v"), Venda()).open();
}

void TfrmImpVendaLapide::MontaPagamento() {
    // A deleted invoice is no longer owed: it is neither listed nor counted in the total.
    qrv::db::Query q(DM->ADOConnection1);
    // The left joins keep invoices without a payment method or without a person who settled them;
    // an inner join would drop them from the list while they still belong to the sale.
    q.setSql(QStringLiteral(
        "SELECT FP.nmFormaPagamento, F.vlFatura, F.dtVencimento, F.dtPago AS dtPagamento, PB.nmPessoa AS Funcionario "
        "FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
        "LEFT JOIN tbgFormaPagamento FP ON FP.idFormaPagamento = FV.idFormaPagamento "
        "LEFT JOIN tbgPessoa PB ON PB.idPessoa = F.idPessoaBaixa "
        "WHERE FV.idVenda = :v AND F.flExcluida = 0 ORDER BY F.dtVencimento, F.idFatura"));
    q.bind(QStringLiteral("v"), Venda()).open();
    // The total must be complete before any row is built, because every row repeats it in figures
    // and in words. Invoices of 100.00 and 50.00 give two rows that both carry 150.00. Without
    // invoices the set has no row, so no total reaches the report.
    qrv::Money total;
    for (q.first(); !q.eof(); q.next()) total += q.asMoney(QStringLiteral("vlFatura"));
    const QVariant vlTotal = QVariant::fromValue(total);
    const QString vlTotalE = valorPorExtenso(total);
    frxReport.setDataSet(QStringLiteral("Pagamento"),
                         ComColunas(q, {QStringLiteral("dtPago"), QStringLiteral("vlTotal"), QStringLiteral("vlTotalE")},
                                    [&](const qrv::db::Query& r) {
                                        return QVariantList{DataOuTracos(r.asDate(QStringLiteral("dtPagamento"))), vlTotal, vlTotalE};
                                    }));
}

void TfrmImpVendaLapide::MontaItens() {
    qrv::db::Query q(DM->ADOConnection1);
    // EXISTS limits the list to sold items that have an order and still gives each of them one
    // row. A join to qrvPedido would repeat an item once per order, and its value with it.
    q.setSql(QStringLiteral(
        "SELECT IV.idItemVenda, I.nmItem, IV.qtItem, IV.vlItem, COALESCE(IV.vlDesconto, 0) AS vlDesconto, IV.dtPrevisaoEntrega AS dtPrevisao "
        "FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
        "WHERE IV.idVenda = :v AND EXISTS (SELECT 1 FROM qrvPedido P WHERE P.idItemVenda = IV.idItemVenda) "
        "ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")) + QStringLiteral(", IV.idItemVenda"));
    q.bind(QStringLiteral("v"), Venda()).open();
    frxReport.setDataSet(QStringLiteral("Itens"),
                         ComColunas(q, {QStringLiteral("Multi"), QStringLiteral("dtPrevisaoEntrega")}, [](const qrv::db::Query& r) {
                             // The discount is taken once from the line, not from each unit: 2
                             // pieces at 150.00 with a discount of 20.00 give 280.00. A null
                             // discount was already turned into 0 by the query.
                             const qrv::Money multi = r.asMoney(QStringLiteral("vlItem")) * r.asInteger(QStringLiteral("qtItem")) -
                                                      r.asMoney(QStringLiteral("vlDesconto"));
                             return QVariantList{QVariant::fromValue(multi), DataOuTracos(r.asDate(QStringLiteral("dtPrevisao")))};
                         }));
}
