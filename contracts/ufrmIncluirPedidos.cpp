/*
 * Turns a chosen sale item and its deceased into order records, and removes ticked orders. Both
 * ways of adding start with ItemEscolhido, which leaves qryItem's cursor on the chosen row; the
 * later steps read the item's limits and key from that cursor, so nothing may move it in between.
 * Each way builds a vector of NovoPedido that Grava hands over in one call. After a successful
 * write or an attempted removal AtualizaListas queries everything again, so what has just been
 * ordered leaves the choices.
 */
#include "contracts/ufrmIncluirPedidos.h"

#include "ui_ufrmIncluirPedidos.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ufrmIncluirPedidoManual.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmIncluirPedidos)

using qrv::contratos::NovoPedido;

namespace {

// An unknown date gives an empty cell.
QString TextoDaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void PreparaLista(QTreeWidget* lista, const std::vector<int>& larguras) {
    for (size_t i = 0; i < larguras.size(); ++i) lista->setColumnWidth(static_cast<int>(i), larguras[i]);
}

// Keeps the database key in the row, so a tick can later be turned back into an id without reading
// the texts. The tree takes ownership of the row, and clearing the list deletes it.
QTreeWidgetItem* LinhaMarcavel(QTreeWidget* lista, const QStringList& textos, int chave) {
    auto* linha = new QTreeWidgetItem(textos);
    linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only once the item has a check state; the flag alone shows none.
    linha->setCheckState(0, Qt::Unchecked);
    qrv::ui::defineChave(*linha, chave);
    lista->addTopLevelItem(linha);
    return linha;
}

// Keys of the ticked rows in display order; empty when nothing is ticked.
std::vector<int> ChavesMarcadas(const QTreeWidget* lista) {
    std::vector<int> chaves;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (qrv::ui::marcado(*lista->topLevelItem(i))) chaves.push_back(qrv::ui::chave(*lista->topLevelItem(i)));
    return chaves;
}

}  // namespace

TfrmIncluirPedidos::TfrmIncluirPedidos(QWidget* parent)
    : TfrmSimples(parent), qryItem(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmIncluirPedidos>()) {
    ui->setupUi(this);
    lsvFalecidos = ui->lsvFalecidos;
    cbbItem = ui->cbbItem;
    edtFrase = ui->edtFrase;
    btnInclui = ui->btnInclui;
    btnremove = ui->btnremove;
    btnExterna = ui->btnExterna;
    lsvPedidos = ui->lsvPedidos;
    PreparaLista(lsvFalecidos, {420, 110, 110});
    PreparaLista(lsvPedidos, {220, 220, 160, 90, 90});
    connect(btnInclui, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluiClick(); }));
    connect(btnExterna, &QPushButton::clicked, this, qrv::guarded([this] { btnExternaClick(); }));
    connect(btnremove, &QPushButton::clicked, this, qrv::guarded([this] { btnremoveClick(); }));
}

TfrmIncluirPedidos::~TfrmIncluirPedidos() = default;

void TfrmIncluirPedidos::FormShow() {
    TfrmSimples::FormShow();
    AtualizaListas();
}

// Also resets the phrase and the count, so nothing entered for one order carries over to the next.
// The ticks vanish because the rows are built anew.
void TfrmIncluirPedidos::AtualizaListas() {
    edtFrase->clear();
    QtdFalecido = 0;
    MontaItensPedido();
    MontaFalecidos();
    MontaPedidos();
}

void TfrmIncluirPedidos::MontaItensPedido() {
    // An item drops out as soon as one qrvPedido row of the sale points to it. The orders for all
    // its deceased must therefore be written together: for an item that bears 2, a first order
    // written alone would hide the item before the second could be added. The final idItemVenda
    // keeps sale items of the same name in a steady order.
    qryItem.setSql(QStringLiteral(
        "SELECT IV.idItemVenda, I.nmItem, I.qtdFalecido, I.flObgFrase FROM qrvItemVenda IV "
        "JOIN qrvItem I ON I.idItem = IV.idItem WHERE IV.idVenda = :v AND I.flJazigo = 0 AND I.flGeraPedido = 1 "
        "AND NOT EXISTS (SELECT 1 FROM qrvPedido P WHERE P.idVenda = IV.idVenda AND P.idItemVenda = IV.idItemVenda) "
        "ORDER BY ") + qrv::db::nameOrder(QStringLiteral("I.nmItem")) + QStringLiteral(", IV.idItemVenda"));
    qryItem.bind(QStringLiteral("v"), idVenda).open();
    cbbItem->clear();
    // The placeholder carries key 0, which ItemEscolhido takes as nothing chosen.
    cbbItem->addItem(QStringLiteral("-- ESCOLHA UM ITEM --"), QVariant(qlonglong(0)));
    // This loop leaves the cursor past the last row. The query stays open, and ItemEscolhido
    // rewinds it before searching.
    for (qryItem.first(); !qryItem.eof(); qryItem.next())
        cbbItem->addItem(qryItem.asString(QStringLiteral("nmItem")).trimmed(), qryItem.asLargeInt(QStringLiteral("idItemVenda")));
    cbbItem->setCurrentIndex(0);
}

void TfrmIncluirPedidos::MontaFalecidos() {
    lsvFalecidos->clear();
    // Without a contract there are no burial events to list. With nothing to tick, btnIncluiClick
    // can then only accept items that bear 0 deceased; the others need the typed entry.
    if (idContrato <= 0) return;
    qrv::db::Query q(DM->ADOConnection1);
    // A deceased already linked to an order of this sale is left out, whichever item that order
    // was for. Typed orders carry no idFalecido from this window, so they hide nobody here.
    q.setSql(QStringLiteral(
        "SELECT F.idFalecido, F.nmFalecido, F.dtNascimento, F.dtFalecimento FROM qrvEvento E "
        "JOIN qrvFalecido F ON F.idFalecido = E.idFalecido WHERE E.idContrato = :c AND E.idTipoEvento IN (1, 3, 7) "
        "AND NOT EXISTS (SELECT 1 FROM qrvPedido P WHERE P.idVenda = :v AND P.idFalecido = F.idFalecido) "
        "ORDER BY E.dtEvento, E.idEvento"));
    q.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("v"), idVenda).open();
    for (; !q.eof(); q.next())
        LinhaMarcavel(lsvFalecidos,
                      {q.asString(QStringLiteral("nmFalecido")).trimmed().toUpper(), TextoDaData(q.asDate(QStringLiteral("dtNascimento"))),
                       TextoDaData(q.asDate(QStringLiteral("dtFalecimento")))},
                      q.asInteger(QStringLiteral("idFalecido")));
}

void TfrmIncluirPedidos::MontaPedidos() {
    lsvPedidos->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // The LEFT JOIN keeps orders that have no linked deceased, such as typed ones or those of
    // items that bear none. ColunasDoFalecidoDoPedido supplies the nmFalecido, dtNascimento and
    // dtFalecimento read below.
    q.setSql(QStringLiteral("SELECT P.idPedido, I.nmItem, P.dsFrase, ") + qrv::contratos::ColunasDoFalecidoDoPedido() +
             QStringLiteral(" FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda "
                            "JOIN qrvItem I ON I.idItem = IV.idItem LEFT JOIN qrvFalecido F ON F.idFalecido = P.idFalecido "
                            "WHERE P.idVenda = :v ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("I.nmItem")) + QStringLiteral(", P.idPedido"));
    q.bind(QStringLiteral("v"), idVenda).open();
    for (; !q.eof(); q.next())
        LinhaMarcavel(lsvPedidos,
                      {q.asString(QStringLiteral("nmItem")).trimmed(), q.asString(QStringLiteral("nmFalecido")).trimmed(),
                       q.asString(QStringLiteral("dsFrase")).trimmed(), TextoDaData(q.asDate(QStringLiteral("dtNascimento"))),
                       TextoDaData(q.asDate(QStringLiteral("dtFalecimento")))},
                      q.asInteger(QStringLiteral("idPedido")));
}

bool TfrmIncluirPedidos::ItemEscolhido() {
    const qint64 item = cbbItem->currentData().toLongLong();
    // Returning from inside the loop skips next(), so the cursor stays on the matching row for the
    // caller to read. With key 0 the condition fails at once and control falls through to the
    // message.
    for (qryItem.first(); item > 0 && !qryItem.eof(); qryItem.next())
        if (qryItem.asLargeInt(QStringLiteral("idItemVenda")) == item) return true;
    MSG_OK(QStringLiteral("Informe O Item a ser Inserido!"));
    cbbItem->setFocus();
    return false;
}

void TfrmIncluirPedidos::btnIncluiClick() {
    if (!ItemEscolhido()) return;
    const std::vector<int> marcados = ChavesMarcadas(lsvFalecidos);
    // The number ticked has to equal the item's qtdFalecido, not merely stay within it.
    QtdFalecido = static_cast<int>(marcados.size());
    const int doItem = qryItem.asInteger(QStringLiteral("qtdFalecido"));
    const bool fraseObrigatoria = qryItem.asFlag(QStringLiteral("flObgFrase"));
    const QString frase = edtFrase->text();
    // The first rule broken sets the message and the rest are skipped. An item that bears 2 is
    // refused with 3 ticked and with 1; an item that bears 0 needs none ticked. A phrase of blanks
    // counts as missing when one is required. An optional phrase is refused only for items that
    // bear 0 deceased.
    QString recusa;
    if (QtdFalecido > doItem) recusa = QStringLiteral("Foi Definido mais Falecido que o permitido pro Item!");
    else if (QtdFalecido < doItem) recusa = QStringLiteral("Foi Definido Menos Falecido que o permitido pro Item!");
    else if (fraseObrigatoria && frase.trimmed().isEmpty()) recusa = QStringLiteral("É Obrigatório informar a Frase pro Item selecionado!");
    else if (!fraseObrigatoria && !frase.trimmed().isEmpty() && doItem == 0) recusa = QStringLiteral("O Item não pode conter Frase!");
    if (!recusa.isEmpty()) {
        MSG_OK(recusa);
        return;
    }
    IncluiPedido();
}

// Relies on the checks in btnIncluiClick and on the cursor ItemEscolhido left. One record is made
// per ticked deceased, all with the same item and phrase: keys 15 and 22 give two records that
// differ only in idFalecido.
void TfrmIncluirPedidos::IncluiPedido() {
    NovoPedido base;
    base.idVenda = idVenda;
    base.idItemVenda = qryItem.asLargeInt(QStringLiteral("idItemVenda"));
    base.dsFrase = edtFrase->text();
    std::vector<NovoPedido> pedidos;
    const std::vector<int> marcados = ChavesMarcadas(lsvFalecidos);
    // An item that bears no deceased still needs its order, so a single record goes out with
    // idFalecido as NovoPedido initialises it.
    if (marcados.empty()) pedidos.push_back(base);
    for (const int falecido : marcados) {
        pedidos.push_back(base);
        pedidos.back().idFalecido = falecido;
    }
    Grava(std::move(pedidos));
}

void TfrmIncluirPedidos::btnExternaClick() {
    if (!ItemEscolhido()) return;
    const int doItem = qryItem.asInteger(QStringLiteral("qtdFalecido"));
    // Such an item has nothing to type; its order is made with btnInclui, which accepts it with
    // nothing ticked.
    if (doItem < 1) {
        MSG_OK(QStringLiteral("O item Informado Não Precisa Incluir Dados do falecido!"));
        cbbItem->setFocus();
        return;
    }
    TfrmIncluirPedidoManual frm;
    // Must come before executaModal, because the window's FormShow decides from this count whether
    // to hide the second group.
    frm.qtdFalecidos = doItem;
    // The edits belong to frm, so they are read here while it still exists. On any other result
    // nothing is written.
    if (qrv::ui::dialogos().executaModal(frm) == qrv::ui::mrOk) IncluiPedidoManual(frm);
}

void TfrmIncluirPedidos::IncluiPedidoManual(const TfrmIncluirPedidoManual& frm) {
    NovoPedido base;
    base.idVenda = idVenda;
    base.idItemVenda = qryItem.asLargeInt(QStringLiteral("idItemVenda"));
    // Marks the orders as typed: they carry a name and dates of their own instead of an
    // idFalecido.
    base.flManual = true;
    std::vector<NovoPedido> pedidos;
    // Adds a copy of the base record and fills in one group. The dates go through the same Data
    // function that validated them, so after mrOk they are valid.
    const auto typed = [&](const QLineEdit* nome, const QLineEdit* nascimento, const QLineEdit* falecimento) {
        pedidos.push_back(base);
        pedidos.back().nmFalecido = nome->text();
        pedidos.back().dtNascimento = TfrmIncluirPedidoManual::Data(nascimento);
        pedidos.back().dtFalecimento = TfrmIncluirPedidoManual::Data(falecimento);
    };
    typed(frm.edtNome, frm.edtNascimento, frm.edtFalecimento);
    // With a count of 1 the second group was hidden and not validated; reading it would add a
    // record with unchecked contents.
    if (frm.qtdFalecidos != 1) typed(frm.edtNome2, frm.edtNascimento2, frm.edtFalecimento2);
    Grava(std::move(pedidos));
}

void TfrmIncluirPedidos::Grava(std::vector<NovoPedido> pedidos) {
    // On failure the lists are not rebuilt, so the ticks, the chosen item and the phrase stay in
    // place for another attempt.
    if (!qrv::contratos::IncluiPedidos(DM->ADOConnection1, pedidos, Sessao().idUsuario)) {
        MSG_OK(QStringLiteral("Tentativa de Inserir falhou!"), true);
        return;
    }
    MSG_OK(QStringLiteral("Pedido Incluído com Sucesso!"));
    AtualizaListas();
}

void TfrmIncluirPedidos::btnremoveClick() {
    const std::vector<int> marcados = ChavesMarcadas(lsvPedidos);
    if (marcados.empty()) return;
    // An order the supplier already has cannot be taken back from here.
    const QStringList enviados = qrv::contratos::PedidosJaEnviados(DM->ADOConnection1, marcados);
    // One order already sent blocks the whole selection: with 7, 8 and 9 ticked and only 8 sent,
    // none is removed and the message names 8.
    if (!enviados.isEmpty()) {
        MSG_OK(QStringLiteral("Pedido já enviado ao fornecedor não pode ser removido: %1. Nenhum pedido foi removido.")
                   .arg(enviados.join(QStringLiteral(", "))),
               true);
        return;
    }
    if (!qrv::contratos::RemovePedidos(DM->ADOConnection1, marcados))
        MSG_OK(QStringLiteral("Tentativa de Remover falhou! Nenhum pedido foi removido."), true);
    // Runs after a failed removal too, so the window shows what the database holds now. The ticks
    // are lost either way.
    AtualizaListas();
}
