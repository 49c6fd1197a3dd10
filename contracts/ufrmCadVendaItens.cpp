// TfrmCadVenda: the page "Itens/Serviços" (the sale's items, added through the item picker with the
// stock exit in the same transaction, removed while the sale has no invoices), and the commands of
// the whole sale "Liberar Desconto Venda" and "Gerar Comissão Jazigo".
#include "contracts/ufrmCadVenda.h"

#include "ui_ufrmCadVenda.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "records/qrvHistorico.h"
#include "records/qrvVenda.h"
#include "contracts/ufrmEscolherItem.h"
#include "contracts/ufrmLiberaDesconto.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

using qrv::Money;

namespace {

// The list of a detail page: check boxes, whole rows, captions not editable.
QTreeWidget* listaDaPagina(QWidget* pagina, const char* nome, const QStringList& colunas) {
    auto* lista = new QTreeWidget(pagina);
    lista->setObjectName(QLatin1String(nome));
    lista->setRootIsDecorated(false);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->setHeaderLabels(colunas);
    lista->header()->setDefaultSectionSize(110);
    // Comes after the default width, which is applied to the columns already there and would
    // overwrite this one. The labels are set earlier still, because they create the columns.
    lista->setColumnWidth(0, 260);
    return lista;
}

QPushButton* botaoDaPagina(QWidget* pagina, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, pagina);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// Builds the page and its wiring without reading any item; MontaItensVenda fills the list when the
// tab is opened. That method and both button handlers use the pointers set here, so this has to
// run first.
void TfrmCadVenda::MontaPaginaItens() {
    tbsItens = new QWidget();
    tbsItens->setObjectName(QStringLiteral("tbsItens"));
    tbsItens->setWindowTitle(QStringLiteral("Itens/Serviços"));
    auto* layout = new QVBoxLayout(tbsItens);
    auto* botoes = new QHBoxLayout();
    btnIncluiObs = botaoDaPagina(tbsItens, "btnIncluiObs", QStringLiteral("Incluir Item/Serviço"));
    btnExcluiObs = botaoDaPagina(tbsItens, "btnExcluiObs", QStringLiteral("Excluir Item/Serviço"));
    botoes->addWidget(btnIncluiObs);
    botoes->addWidget(btnExcluiObs);
    botoes->addStretch();
    layout->addLayout(botoes);
    lsvItens = listaDaPagina(tbsItens, "lsvItens",
                             {QStringLiteral("Item"), QStringLiteral("vl. Unitário"), QStringLiteral("vl. Desconto"),
                              QStringLiteral("Qtd."), QStringLiteral("Total")});
    lsvItens->installEventFilter(this);
    layout->addWidget(lsvItens, 1);
    pgcDados->addTab(tbsItens, tbsItens->windowTitle());
    connect(btnIncluiObs, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluiObsClick(); }));
    connect(btnExcluiObs, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluiObsClick(); }));
    // Added after the tab itself, so building the page starts no query. The invoices page listens
    // to the same signal with a handler of its own, and each one ignores the tabs that are not its
    // page.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == tbsItens) MontaItensVenda();
    }));
}

// Reads the items again from the database and also sets whether another one may be added, so it
// has to follow every change to the items. With no sale loaded it leaves the list empty.
void TfrmCadVenda::MontaItensVenda() {
    lsvItens->clear();
    if (!VendaCarregada()) return;
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT IV.idItemVenda, I.nmItem, I.flJazigo, IV.vlItem, IV.vlDesconto, IV.qtItem "
                            "FROM qrvItem I JOIN qrvItemVenda IV ON IV.idItem = I.idItem WHERE IV.idVenda = :v ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("I.nmItem")));
    q.bind(QStringLiteral("v"), idVendaAtual()).open();
    bool temJazigo = false;
    for (; !q.eof(); q.next()) {
        const Money valor = q.asMoney(QStringLiteral("vlItem"));
        const Money desconto = q.asMoney(QStringLiteral("vlDesconto"));
        const int quantidade = q.asInteger(QStringLiteral("qtItem"));
        // The discount is taken once from the line, not from each unit: 3 x 40,00 with 20,00 off
        // shows 100,00. GeraFaturasDosProdutos computes the sale total by the same rule in SQL, so
        // the two must change together.
        auto* linha = new QTreeWidgetItem(lsvItens, {q.asString(QStringLiteral("nmItem")).trimmed(), valor.toReais(),
                                                     desconto.toReais(), QString::number(quantidade),
                                                     (valor * quantidade - desconto).toReais()});
        // Keeps the key of the sale's line, not of the item, because the same item can stand on
        // two lines. btnExcluiObsClick reads it back to know which line to remove.
        linha->setData(0, Qt::UserRole, q.asInteger(QStringLiteral("idItemVenda")));
        linha->setCheckState(0, Qt::Unchecked);
        temJazigo = temJazigo || q.asFlag(QStringLiteral("flJazigo"));
    }
    // A sale that holds a plot takes no further item.
    btnIncluiObs->setEnabled(!temJazigo);
}

// Takes the item from the picker, then records it and, when the item asks for it, its stock exit.
// Either both are stored or neither is, and the list is read again in both cases.
void TfrmCadVenda::btnIncluiObsClick() {
    if (!VendaCarregada()) return;
    TfrmEscolherItem picker;
    picker.idFilial = CbbChave(ui->cbbFilial);
    if (qrv::ui::dialogos().executaModal(picker) != qrv::ui::mrOk) return;
    // Taken from the picker's current row before the transaction starts, along with the stock
    // place that the exit below needs.
    const bool baixaEstoque = picker.qryDados.asFlag(QStringLiteral("flBaixaEstoque"));
    const QVariant itemLocal = picker.qryDados.value(QStringLiteral("idItemLocal"));
    const QString entrega = picker.edtEntrega->text();
    // The day part decides whether the field is blank, as an empty mask may still contain
    // separators. No delivery date is allowed and goes to the procedure as null.
    const auto dataDeEntrega = entrega.left(2).trimmed().isEmpty() ? std::nullopt : qrv::leDataHora(entrega);

    auto& con = DM->ADOConnection1;
    // Declared outside the try so that the catch can still tell a lack of stock from other
    // failures.
    bool semEstoque = false;
    qrv::db::Transaction transacao(con);
    try {
        qrv::db::StoredProc item(con, QStringLiteral("SPIqrvItemVenda2"));
        item.setValue("@qtItem", picker.edtQtd->Valor())
            .setValue("@vlDesconto", QVariant::fromValue(picker.edtDesconto->Valor()))
            .setValue("@idItem", picker.idItem())
            .setValue("@idVenda", idVendaAtual())
            .setValue("@vlItem", QVariant::fromValue(picker.edtValor->Valor()))
            .setValue("@dtPrevisaoEntrega", dataDeEntrega ? QVariant(*dataDeEntrega) : QVariant());
        item.execProc();
        // The procedure can refuse without an exception. Throwing here sends that case through the
        // same rollback and message as a database error, and the stock is not touched.
        if (item.retorno() == -1) throw qrv::db::DbError(QStringLiteral("Item recusado."));
        if (baixaEstoque) {
            // The stock is checked again and lowered here, with its row locked until the commit.
            qrv::db::StoredProc saida(con, QStringLiteral("SPIestMovimento_VendaQuorvanel"));
            // The quantity and price are the ones recorded on the item, and the document text
            // carries the sale number, so the movement can be traced back to its sale.
            saida.setValue("@dsMovimento", QStringLiteral("Venda Item Quorvanel"))
                .setValue("@qtMovimento", picker.edtQtd->Valor())
                .setValue("@vlMovimento", QVariant::fromValue(picker.edtValor->Valor()))
                .setValue("@cdDocumento", QStringLiteral("Nº Venda ") + cdVendaAtual())
                .setValue("@idItemLocal", itemLocal)
                .setValue("@idTipoMovimento", 12)
                .setValue("@idUsuario", Sessao().idUsuario);
            saida.execProc();
            // Set before the throw, since the catch reads it to choose the text. If execProc
            // itself throws, it stays false and the user gets the general message.
            semEstoque = saida.retorno() == -1;
            if (semEstoque) throw qrv::db::DbError(QStringLiteral("Estoque insuficiente."));
        }
        // Reached only when the item and any stock exit were accepted. It also frees the stock row
        // for other users.
        transacao.commit();
    } catch (const std::exception&) {
        // The rollback runs while the message text is being put together, so the transaction has
        // ended before the box opens and no lock waits for the user to answer.
        MSG_OK(transacao.rollbackAndTell(semEstoque ? QStringLiteral("Erro ao Incluir Item na Venda!\rA qtd. Atual do Item é Indisponível!")
                                                    : QStringLiteral("Erro ao Incluir Item na Venda!")),
               true);
        MontaItensVenda();
        return;
    }
    MSG_OK(QStringLiteral("Item Incluído com Sucesso!"));
    MontaItensVenda();
}

// Goes by the ticked boxes, not by the selected row. All the refusals come before the first
// removal.
void TfrmCadVenda::btnExcluiObsClick() {
    if (!VendaCarregada()) return;
    QList<int> marcados;
    for (int i = 0; i < lsvItens->topLevelItemCount(); ++i)
        if (lsvItens->topLevelItem(i)->checkState(0) == Qt::Checked)
            marcados << lsvItens->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    // Shows the reason and puts the focus back on the list so that the user can correct the ticks.
    // It returns nothing, so the calls below can show it and leave in one statement.
    const auto recusa = [this](const QString& texto, bool erro) {
        MSG_OK(texto, erro);
        lsvItens->setFocus();
    };
    if (marcados.isEmpty()) return recusa(QStringLiteral("Escolha pelo Menos um Item para Excluir!"), true);
    // Invoices were generated from the total of the items, so once they exist no item may leave
    // the sale.
    if (qrv::registros::vendas::VendaTemFaturas(DM->ADOConnection1, idVendaAtual()))
        return recusa(QStringLiteral("já Existe Faturas Lançadas! Não é Possível Remover o ITEM."), true);
    // Every ticked item is checked before any is removed: with three ticked and the second one
    // already ordered, none of the three goes.
    for (const int item : marcados)
        if (Volte(QStringLiteral("SELECT COUNT(*) AS qt FROM qrvPedido WHERE idItemVenda = :i AND dtEnvioPedido IS NOT NULL"),
                  QStringLiteral("qt"), {{QStringLiteral("i"), item}}, 0)
                .toInt() > 0)
            return recusa(QStringLiteral("Um ou Mais itens selecionados Já foram marcados como Enviado o Pedido"), false);
    // Each item by itself: the last answer tells the user.
    int retorno = 0;
    // One call object serves all the items; @idItemVenda is replaced on each turn.
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPDqrvItemVenda"));
    for (const int item : marcados) {
        sp.setValue("@idItemVenda", item);
        sp.execProc();
        retorno = sp.retorno();
    }
    if (retorno != -1)
        MSG_OK(QStringLiteral("Item Removido com Sucesso!"));
    else
        MSG_OK(QStringLiteral("Tentativa de Excluir falhou!"), true);
    // Read again whatever the answer was, so the list shows what the sale still holds.
    MontaItensVenda();
}

// Changes no item price. GeraFaturasDoJazigo looks up the newest row of qrvLiberaDescontoVenda for
// the sale and puts its discount in the plot dialog.
void TfrmCadVenda::LiberarDescontoVendaClick() {
    if (!VendaCarregada()) return;
    // The contract is needed twice below, as a parameter of the procedure and as the owner of the
    // history entry.
    if (QRY.isNull(QStringLiteral("idContrato")))
        return void(MSG_OK(QStringLiteral("Somente Venda para Contratos pode se Ter Desconto")));
    TfrmLiberaDesconto janela;
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    const bool percentual = janela.rdbPercentual->isChecked();
    const Money desconto = janela.edtDesconto->Valor();
    const int contrato = QRY.asInteger(QStringLiteral("idContrato"));
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvLiberaDescontoVenda2"));
    // Only the field that matches the kind of discount is filled: 10 as a percentage sends
    // prDesconto 10 and vlDesconto null, 200,00 as an amount sends the reverse. The plot dialog
    // later relies on flPercentual to know which one to read.
    sp.setValue("@idContrato", contrato)
        .setValue("@idUsuarioCadastro", Sessao().idUsuario)
        .setValue("@flPercentual", percentual)
        .setValue("@prDesconto", percentual ? QVariant::fromValue(desconto) : QVariant())
        .setValue("@vlDesconto", percentual ? QVariant() : QVariant::fromValue(desconto))
        .setValue("@flLiberaEntrada", false)
        .setValue("@idVenda", idVendaAtual());
    sp.execProc();
    // The history receives the discount as the text typed in the window, together with its kind,
    // so the entry reads as the user entered it.
    qrv::registros::contratos::GravaHistoricoContrato(
        DM->ADOConnection1, contrato, Sessao().idUsuario, false,
        qrv::registros::contratos::historico::DescontoVenda(cdVendaAtual(), percentual, janela.edtDesconto->text()));
    if (sp.retorno() != -1)
        MSG_OK(QStringLiteral("Desconto Aplicado com Sucesso!"));
    else
        MSG_OK(QStringLiteral("Tentativa de Inserir falhou!"), true);
}

// Asks the database to generate the commission for the loaded sale. The salesman must be defined
// on the sale first, and this is tested here so that the user gets a clear reason.
void TfrmCadVenda::GerarComissaoJazigoClick() {
    if (!VendaCarregada()) return;
    if (QRY.isNull(QStringLiteral("idFuncionario")))
        return void(MSG_OK(QStringLiteral("Funcionário Não Definido na Venda!"), true));
    // An exception from the procedure ends in its own message, and the return keeps the success
    // message from following it.
    try {
        qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvComissaoJazigoGeracaoManual"));
        sp.setValue("@idVenda", idVendaAtual()).setValue("@idUsuario", Sessao().idUsuario);
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro ao Gerar Comissão!"));
        return;
    }
    MSG_OK(QStringLiteral("Comissão Gerada Com Sucesso!"));
}
