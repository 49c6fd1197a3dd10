/*
 * Reports the orders not yet sent for one branch and period, in two lists, and can then mark
 * exactly those orders as sent. btnVisualizaClick checks the filters, runs MontaPedidos once for
 * each list, shows the preview and asks about marking. qryPedidos and qryPedidosDuplo carry the
 * result between these steps: MarcaComoEnviados takes the ids from the open queries instead of
 * selecting again, so they must stay open until the question is answered.
 */
#include "contracts/ufrmImpPedidos.h"

#include "ui_ufrmImpPedidos.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/PedidosDaVenda.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpPedidos)

namespace {

// Gives an invalid QDate for text that ValidaData rejects or that is not in dd/MM/yyyy form, so
// callers test isValid. The filter check and the query both read the edits through it and
// therefore agree on the date.
QDate Data(const QLineEdit* edt) {
    return ValidaData(edt->text(), true) ? QDate::fromString(edt->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
}

void MarcaTodos(QListWidget* lista, bool marcar) {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
}

// "AND <coluna> IN (:prefixo0, :prefixo1, ...)" over the ticked keys of the list, bound to `q`;
// nothing when none is ticked (no filter).
QString FiltroDosMarcados(const QListWidget* lista, const QString& coluna, const QString& prefixo, QVariantMap& params) {
    QStringList nomes;
    for (int i = 0; i < lista->count(); ++i) {
        if (!qrv::ui::marcado(*lista->item(i))) continue;
        // Numbering follows the ticked entries, not their position in the list. With keys 7 and 12
        // ticked, prefix "item" and column IV.idItem, the result is " AND IV.idItem IN (:item0,
        // :item1)", with item0 = 7 and item1 = 12. Two calls that fill the same map need different
        // prefixes, or the second would overwrite the first one's values.
        const QString nome = prefixo + QString::number(nomes.size());
        params.insert(nome, qrv::ui::chave(*lista->item(i)));
        nomes << QLatin1Char(':') + nome;
    }
    return nomes.isEmpty() ? QString() : QStringLiteral(" AND %1 IN (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
}

std::vector<int> ChavesDosPedidos(qrv::db::Query& q, std::vector<int> chaves = {}) {
    // Rewinds first, because the preview may have left the query on its last row. The ids are
    // appended to those passed in, which lets one call's result feed the next.
    for (q.first(); !q.eof(); q.next()) chaves.push_back(q.asInteger(QStringLiteral("idPedido")));
    return chaves;
}

}  // namespace

TfrmImpPedidos::TfrmImpPedidos(QWidget* parent)
    : TfrmSimples(parent), qryPedidos(DM->ADOConnection1), qryPedidosDuplo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpPedidos>()) {
    ui->setupUi(this);
    cbbFilial = ui->cbbFilial;
    edtDataIni = ui->edtDataIni;
    edtDataFim = ui->edtDataFim;
    chkMarcarItens = ui->chkMarcarItens;
    clbItens = ui->clbItens;
    chkMarcarFuncionarios = ui->chkMarcarFuncionarios;
    clbFuncionarios = ui->clbFuncionarios;
    btnVisualiza = ui->btnVisualiza;
    // clicked is emitted for the user's clicks and not by setChecked, so resetting these boxes in
    // code leaves the ticks of the lists alone.
    connect(chkMarcarItens, &QCheckBox::clicked, this, qrv::guarded([this](bool m) { MarcaTodos(clbItens, m); }));
    connect(chkMarcarFuncionarios, &QCheckBox::clicked, this, qrv::guarded([this](bool m) { MarcaTodos(clbFuncionarios, m); }));
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { btnVisualizaClick(); }));
}

TfrmImpPedidos::~TfrmImpPedidos() = default;

void TfrmImpPedidos::FormShow() {
    TfrmSimples::FormShow();
    const QDate hoje = objLocal->dtServidor.date();
    const QDate inicio(hoje.year(), hoje.month(), 1);
    edtDataIni->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    // The last day comes from stepping a month ahead and one day back, which copes with every
    // month length: 01/02/2024 becomes 01/03/2024 and then 29/02/2024.
    edtDataFim->setText(inicio.addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaCbb(QStringLiteral("-- ESCOLHA UMA FILIAL --"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbbFilial, q, true);
    // Only active items that generate orders are offered, but MontaPedidos does not repeat this
    // condition. With no item ticked, orders of other items can therefore appear too, so ticking
    // all is not the same as ticking none.
    q.setSql(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flDesativado = 0 AND flGeraPedido = 1 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbItens, q, true, true);
    q.setSql(QStringLiteral("SELECT idFuncionario, nmFuncionario FROM dbFolha.folFuncionario ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    MontaClb(QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), clbFuncionarios, q, true, true);
    chkMarcarItens->setChecked(false);
    chkMarcarFuncionarios->setChecked(false);
    cbbFilial->setFocus();
}

bool TfrmImpPedidos::FiltrosValidos() {
    const auto recusa = [](const QString& texto, bool erro, QWidget* campo) {
        MSG_OK(texto, erro);
        campo->setFocus();
        return false;
    };
    // Index 0 is the prompt and -1 an empty list, so a real branch starts at 1.
    if (cbbFilial->currentIndex() < 1) return recusa(QStringLiteral("Escolha uma Filial!"), false, cbbFilial);
    // MontaPedidos binds these dates without checking them again, so both have to pass here first.
    // Their order is not compared: a start after the end simply matches no sale.
    if (!Data(edtDataIni).isValid()) return recusa(QStringLiteral("A Data Inicial Digitada é inválida!"), true, edtDataIni);
    if (!Data(edtDataFim).isValid()) return recusa(QStringLiteral("A Data Final Digitada é inválida!"), true, edtDataFim);
    return true;
}

void TfrmImpPedidos::MontaPedidos(qrv::db::Query& qry, bool duplos) {
    // The end is bound as the following day and compared with "less than", so sales at any hour of
    // the last day count. For 01/03 to 31/03 the limit is 01/04, and a sale on 31/03 at 15:30 is
    // included.
    QVariantMap params{{QStringLiteral("ini"), Data(edtDataIni)},
                       {QStringLiteral("fim"), Data(edtDataFim).addDays(1)},
                       {QStringLiteral("filial"), CbbChave(cbbFilial)}};
    // An IN condition never matches NULL, so a sale with no idFuncionario is listed only while no
    // employee is ticked.
    const QString filtros = FiltroDosMarcados(clbFuncionarios, QStringLiteral("V.idFuncionario"), QStringLiteral("func"), params) +
                            FiltroDosMarcados(clbItens, QStringLiteral("IV.idItem"), QStringLiteral("item"), params);
    // The contract, plot and deceased are left joins, so an order lacking them is still listed
    // with those columns empty. The flag only switches the test on qtdFalecido, so an order cannot
    // fall in both lists.
    qry.setSql(QStringLiteral("SELECT P.idPedido, P.dsFrase, ") + qrv::contratos::ColunasDoFalecidoDoPedido() +
               QStringLiteral(", I.nmItem, J.cdQuadra, J.cdJazigo, P.idItemVenda, V.cdVenda, V.dtVenda, C.cdContrato "
                              "FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda "
                              "JOIN qrvItem I ON I.idItem = IV.idItem JOIN qrvVenda V ON V.idVenda = P.idVenda "
                              "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato LEFT JOIN vwJazigo J ON J.idJazigo = C.idJazigo "
                              "LEFT JOIN qrvFalecido F ON F.idFalecido = P.idFalecido "
                              "WHERE P.dtEnvioPedido IS NULL AND V.dtVenda >= :ini AND V.dtVenda < :fim AND V.idFilial = :filial AND ") +
               (duplos ? QStringLiteral("I.qtdFalecido = 2") : QStringLiteral("I.qtdFalecido <> 2")) + filtros +
               QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")) +
               QStringLiteral(", V.dtVenda, P.idItemVenda, P.idPedido"));
    qry.bind(params).open();
}

void TfrmImpPedidos::btnVisualizaClick() {
    if (!FiltrosValidos()) return;
    // Both lists are read again from the current filters at each click, replacing whatever an
    // earlier preview left in the queries.
    MontaPedidos(qryPedidos, false);
    MontaPedidos(qryPedidosDuplo, true);
    objLocal->CarregaRelatorio(QStringLiteral("Pedidos.fr3"), frxReport);
    frxReport.setVariable(QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text());
    frxReport.setVariable(QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText());
    frxReport.setQuery(QStringLiteral("Pedidos"), qryPedidos);
    frxReport.setQuery(QStringLiteral("PedidosDuplo"), qryPedidosDuplo);
    qrv::report::showPreview(frxReport, this);
    // Nothing listed, nothing to mark.
    if (qryPedidos.isEmpty() && qryPedidosDuplo.isEmpty()) return;
    if (MSG_SIM_NAO(QStringLiteral("Marcar Estes Pedidos Como Enviado Ao Fornecedor?")) == qrv::ui::mrYes)
        MarcaComoEnviados();
}

void TfrmImpPedidos::MarcaComoEnviados() {
    // Exactly the orders listed in the preview, all or none: an order another workstation marked or
    // removed since the list was read undoes the whole marking.
    const std::vector<int> pedidos = ChavesDosPedidos(qryPedidosDuplo, ChavesDosPedidos(qryPedidos));
    bool marcados = false;
    try {
        marcados = qrv::contratos::MarcaPedidosEnviados(DM->ADOConnection1, pedidos, objLocal->idUsuario);
    } catch (const std::exception&) {
        marcados = false;
    }
    if (!marcados) {
        MSG_OK(QStringLiteral("Erro ao Marcar Como Pedido Enviado!"));
        return;
    }
    MSG_OK(QStringLiteral("Pedidos Marcados Como Enviado!"));
    // These rows are now marked as sent and no longer match dtEnvioPedido IS NULL, so the outdated
    // lists are released.
    qryPedidos.close();
    qryPedidosDuplo.close();
}
