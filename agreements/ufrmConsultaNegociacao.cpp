/*
 * Lists the negotiations of one contract and lets the user delete one or open its replaced
 * installments. Showing the window starts the contract choice, which stores idContrato; the
 * customer labels and the list are then filled from that member. Each row carries what the later
 * actions need: the negotiation id as its key, the id of the new invoice in a hidden column and
 * the paid state as text. Excluir and Detalhes start from the current row, and a successful
 * deletion reloads the list from the database.
 */
#include "agreements/ufrmConsultaNegociacao.h"

#include "agreements/ContratoDaNegociacao.h"
#include "agreements/Negociacao.h"
#include "agreements/ufrmFaturasNegociacoes.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "platform/ui/Tag.h"
#include "ui_ufrmConsultaNegociacao.h"

#include <QTreeWidgetItem>

QRV_REGISTRA_JANELA(TfrmConsultaNegociacao)

using namespace qrv::acordos;

namespace {
// The first code is set as the window's tag; the second is the permission asked for when the
// window is shown and again before a deletion.
constexpr int kOpConsultarNegociacao = 23276;
constexpr int kOpExcluirNegociacao = 23277;
QString TextoDoValorConsultado(qrv::Money v) { return v.rounded(2).toPtBr(2, false); }
}  // namespace

TfrmConsultaNegociacao::TfrmConsultaNegociacao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmConsultaNegociacao>()) {
    ui->setupUi(this);
    qrv::ui::setTag(this, kOpConsultarNegociacao);
    // Hidden but still filled: Excluir reads the id of the new invoice back from this column.
    ui->LSV->setColumnHidden(nColFatura, true);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(ui->LSV);
    connect(ui->btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { OutroContrato(); }));
    connect(ui->btnExcluir, &QPushButton::clicked, this, qrv::guarded([this] { Excluir(); }));
    connect(ui->LSV, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { Detalhes(); }));
}

TfrmConsultaNegociacao::~TfrmConsultaNegociacao() = default;

void TfrmConsultaNegociacao::FormShow() {
    // Emptied before the contract is chosen, so a choice cancelled on showing leaves no rows of an
    // earlier contract.
    ui->LSV->clear();
    OutroContrato();
    // Deleting asks for the operation granted and not denied.
    ui->btnExcluir->setEnabled(objLocal->Permitido(kOpExcluirNegociacao));
}

void TfrmConsultaNegociacao::OutroContrato() {
    const int escolhido = EscolheContratoNegociado(this);
    if (escolhido <= 0) {
        // Visibility follows the contract choice, while enabling follows the permission set in
        // FormShow; showing the button again therefore does not enable it for a user without the
        // permission. A cancelled choice leaves idContrato, the labels and the rows as they were.
        ui->btnExcluir->setVisible(false);
        return;
    }
    // Must be stored before the two calls below, which both read idContrato.
    idContrato = escolhido;
    ui->btnExcluir->setVisible(true);
    MontaInformacoesCliente();
    MontaNegociacoes();
}

void TfrmConsultaNegociacao::MontaInformacoesCliente() {
    MostraTitularNegociado(idContrato, ui->lblCliente, ui->lblTelefone, ui->lblEndereco, ui->lblBairroCidade, ui->lblContrato);
}

void TfrmConsultaNegociacao::MontaNegociacoes() {
    qrv::db::Query qry(DM->ADOConnection1);
    // F is the invoice the negotiation created (idFaturaNova), not one of those it replaced, so
    // vlFatura is the final value and dtPago tells whether the negotiation was paid. The inner
    // joins leave out a negotiation whose new invoice or user is not found. The id in the ordering
    // settles negotiations of the same date.
    qry.setSql(QStringLiteral("SELECT N.idNegociacao, N.dtNegociacao, F.vlFatura, N.vlNegociacao, N.vlDesconto, N.dsObservacao, "
                              "U.nmUsuario, F.dtPago, F.idFatura FROM qrvNegociacao N "
                              "JOIN cntFatura F ON F.idFatura = N.idFaturaNova JOIN vwUsuario U ON U.idUsuario = N.idUsuario "
                              "WHERE N.idContrato = :c ORDER BY N.dtNegociacao, N.idNegociacao"));
    qry.bind(QStringLiteral("c"), idContrato).open();
    // Cleared only after the query is open, so an exception while opening it keeps the rows
    // already on screen.
    ui->LSV->clear();
    for (; !qry.eof(); qry.next()) {
        // Building the item with the tree as parent appends the row and gives the tree its
        // ownership; clear() deletes it.
        auto* item = new QTreeWidgetItem(ui->LSV);
        qrv::ui::defineChave(*item, qry.asInteger(QStringLiteral("idNegociacao")));
        item->setText(0, qry.asDate(QStringLiteral("dtNegociacao")).toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(nColUsuario, qry.asString(QStringLiteral("nmUsuario")).trimmed());
        item->setText(nColNegociado, TextoDoValorConsultado(qry.asMoney(QStringLiteral("vlNegociacao"))));
        item->setText(nColDesconto, TextoDoValorConsultado(qry.asMoney(QStringLiteral("vlDesconto"))));
        item->setText(nColFinal, TextoDoValorConsultado(qry.asMoney(QStringLiteral("vlFatura"))));
        item->setText(nColDescricao, qry.asString(QStringLiteral("dsObservacao")).trimmed());
        // An invoice without a payment date counts as unpaid. Excluir compares this exact text
        // with "SIM", so the wording must change in both places together.
        item->setText(nColPaga, qry.isNull(QStringLiteral("dtPago")) ? QStringLiteral("NÃO") : QStringLiteral("SIM"));
        item->setText(nColFatura, QString::number(qry.asInteger(QStringLiteral("idFatura"))));
        for (int c = nColNegociado; c <= nColFinal; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Stops before nColFatura, so columns 0 to 6 are fitted and the hidden one is left alone.
    for (int c = 0; c < nColFatura; ++c) ui->LSV->resizeColumnToContents(c);
}

void TfrmConsultaNegociacao::Excluir() {
    if (!objLocal->Permitido(kOpExcluirNegociacao)) return;
    QTreeWidgetItem* item = ui->LSV->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione a Negociação que Deseja Excluir!"), true);
        return;
    }
    // This is the paid state as it was when the list was loaded. A payment made since then is
    // caught by the result of the deletion itself, handled in ExcluiNegociacao.
    if (item->text(nColPaga) == QStringLiteral("SIM")) {
        MSG_OK(QStringLiteral("Não é Possível Excluir uma Negociação Paga!"), true);
        ui->LSV->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir a negociação de %1? As parcelas substituídas voltarão a ficar em aberto "
                                   "e a parcela da negociação será excluída.")
                        .arg(item->text(0)),
                    true) != qrv::ui::mrYes)
        return;
    ExcluiNegociacao(qrv::ui::chave(*item), item->text(nColFatura).toInt());
}

void TfrmConsultaNegociacao::ExcluiNegociacao(int idNegociacao, int idFatura) {
    // The qualified name is needed: inside the class, the plain name finds this method first,
    // despite the using directive.
    const ResultadoDaExclusao r = qrv::acordos::ExcluiNegociacao(DM->ADOConnection1, idNegociacao, idFatura, Sessao().nmLogin);
    if (r.situacao == ExclusaoDaNegociacao::Paga) {
        MSG_OK(QStringLiteral("Não é Possível Excluir uma Negociação Paga!"), true);
        // The row still showed the invoice as unpaid, so the list is read again to show its
        // present state.
        MontaNegociacoes();
        ui->LSV->setFocus();
        return;
    }
    if (r.situacao != ExclusaoDaNegociacao::Excluida) {
        MSG_OK(QStringLiteral("Erro Ao Excluir Negociação!"), true);
        return;
    }
    QString texto = QStringLiteral("Negociação Excluida Com Sucesso!");
    // Payment slips that could not be cancelled do not turn the deletion into a failure; they are
    // added to the success message, one per line.
    if (!r.boletosNaoCancelados.isEmpty())
        texto += QStringLiteral("\nBoleto da parcela da negociação que não foi cancelado:\n") + r.boletosNaoCancelados.join('\n');
    MSG_OK(texto);
    MontaNegociacoes();
}

void TfrmConsultaNegociacao::Detalhes() {
    QTreeWidgetItem* item = ui->LSV->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione uma Negociação Para Ver os Detalhes do Mesmo!"));
        return;
    }
    // Created without a parent and not kept here: the window deletes itself when closed. Each
    // double click opens another one.
    auto* detalhes = new TfrmFaturasNegociacoes(nullptr);
    // The key has to be set before show(), because the details window loads its installments from
    // it when shown.
    detalhes->idNegociacao = qrv::ui::chave(*item);
    detalhes->lblCliente->setText(ui->lblCliente->text());
    detalhes->lblContrato->setText(ui->lblContrato->text());
    detalhes->lblData->setText(item->text(0));
    detalhes->lblUsuario->setText(item->text(nColUsuario));
    detalhes->lblObs->setText(item->text(nColDescricao));
    detalhes->show();
}
