/*
 * Replaces the ticked open installments of one contract with a single negotiated one.
 * OutroContrato picks the contract and fills the lists, IncluiParcela checks the choice and
 * freezes it into one new row, and Gravar stores that row. The grid cells are the working data:
 * amounts are written as pt-BR text and read back with ConverteValor. While code changes the
 * cells, m_recalculando keeps the itemChanged handler from totalling, so those methods or their
 * callers total afterwards. An idContrato of 0 means no contract is chosen.
 */
#include "agreements/ufrmNegociacaoParcela.h"

#include "agreements/ContratoDaNegociacao.h"
#include "agreements/JurosMulta.h"
#include "agreements/ufrmEditarMultaJuros.h"
#include "app/GeralListas.h"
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
#include "ui_ufrmNegociacaoParcela.h"

#include <QHeaderView>
#include <QMenu>
#include <QTreeWidgetItem>

QRV_REGISTRA_JANELA(TfrmNegociacaoParcela)

using qrv::Money;
using namespace qrv::acordos;

namespace {

constexpr int kOpCadastrarNegociacao = 23275;
const QString kFormatoDataNegociacao = QStringLiteral("dd/MM/yyyy");

// Writes the two-decimal text that ConverteValor reads back from the grid.
QString TextoDoValorNegociado(Money v) { return v.rounded(2).toPtBr(2, false); }
// A percentage as a plain number: "10", "12,5".
QString PercentualSimplesNegociado(Money v) {
    // Four decimals are written and the trailing zeros cut: "12,5000" becomes "12,5". For
    // "10,0000" the comma stops the loop, so the zero of 10 survives and only the comma is left to
    // drop.
    QString t = v.toPtBr(4, false);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char(','))) t.chop(1);
    return t;
}

}  // namespace

TfrmNegociacaoParcela::TfrmNegociacaoParcela(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmNegociacaoParcela>()) {
    ui->setupUi(this);
    qrv::ui::setTag(this, kOpCadastrarNegociacao);
    // These columns hold the booklet key, the negotiated amount and the discount; GravaNegociacao
    // reads them from the row although they are not shown.
    for (int c = 3; c <= 5; ++c) ui->LSVFaturasDaNegociacao->setColumnHidden(c, true);
    ui->LSV->header()->setStretchLastSection(false);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(ui->LSV);
    ui->EdtQtParcelas->SetValor(1);

    connect(ui->btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { OutroContrato(); }));
    connect(ui->btnIncluir, &QPushButton::clicked, this, qrv::guarded([this] { IncluiParcela(); }));
    connect(ui->btnRemover, &QPushButton::clicked, this, qrv::guarded([this] { RemoveParcela(); }));
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { Gravar(); }));
    // QComboBox::activated fires only on a user's choice, so filling the list in MontaCarnes does
    // not reload the installments.
    connect(ui->cbbCarne, &QComboBox::activated, this, qrv::guarded([this] {
        MontaFaturas();
        CalculaValorSelecionado();
    }));
    connect(ui->LSV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int coluna) {
        // The check box lives in column 0; text changes in the other columns need no new total
        // from here.
        if (coluna == 0 && !m_recalculando) CalculaValorSelecionado();
    });
    connect(ui->chkMarcaTodas, &QCheckBox::clicked, this, qrv::guarded([this](bool marcar) {
        // Without the flag each row would start a total of its own; this way there is one, after
        // the last row.
        m_recalculando = true;
        for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i)
            ui->LSV->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
        m_recalculando = false;
        CalculaValorSelecionado();
    }));
    connect(ui->edtDesconto, &TFloatEdt::Change, this, [this] { DescontoMudou(); });

    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Editar Juros/Multa")), &QAction::triggered, this, qrv::guarded([this] { EditarJurosMulta(); }));
    connect(menu->addAction(QStringLiteral("Remover Todos as Multas")), &QAction::triggered, this, qrv::guarded([this] { ZeraColuna(nColMulta); }));
    connect(menu->addAction(QStringLiteral("Remover todos os Juros")), &QAction::triggered, this, qrv::guarded([this] { ZeraColuna(nColJuros); }));
    connect(menu->addAction(QStringLiteral("Remontar Valores Multa/Juros")), &QAction::triggered, this, qrv::guarded([this] {
        MontaFaturas();
        CalculaValorSelecionado();
    }));
    connect(ui->LSV, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) {
        // The list is disabled while a new installment stands, and the menu then stays closed, so
        // the amounts behind that row are not changed from it.
        if (ui->LSV->isEnabled()) menu->popup(ui->LSV->viewport()->mapToGlobal(p));
    });
    ui->LSV->addActions(menu->actions());
}

TfrmNegociacaoParcela::~TfrmNegociacaoParcela() = default;

// The window opens by asking for a contract straight away.
void TfrmNegociacaoParcela::FormShow() {
    LimpaCampos();
    OutroContrato();
}

void TfrmNegociacaoParcela::OutroContrato() {
    const int escolhido = EscolheContratoNegociado(this);
    // Leaving without a choice returns before LimpaCampos, so only the save button changes and the
    // fields stay as they were.
    if (escolhido <= 0) {
        ui->btnGravar->setVisible(false);
        return;
    }
    // LimpaCampos sets idContrato to 0, so the chosen key must be stored after it.
    LimpaCampos();
    idContrato = escolhido;
    MontaInformacoesCliente();
    // Rates never set price an overdue installment at nothing: the contract is shown, but nothing is
    // listed to negotiate until they are.
    const QString taxasAusentes = TaxasJurosMultaAusentes(DM->ADOConnection1, {TipoJurosMulta::Manutencao});
    if (!taxasAusentes.isEmpty()) {
        MSG_OK(taxasAusentes, true);
        // Back to 0, which Gravar refuses; the installment list is still empty from LimpaCampos.
        idContrato = 0;
        ui->btnGravar->setVisible(false);
        return;
    }
    ui->btnGravar->setVisible(true);
    // The order matters: MontaFaturas filters by the current row of the booklet list, and the
    // total is taken from the rows it creates.
    MontaCarnes();
    MontaFaturas();
    CalculaValorSelecionado();
}

void TfrmNegociacaoParcela::LimpaCampos() {
    flFaturaAnteriorNaoSelecionada = false;
    ui->EdtDtNegociacao->setText(Sessao().dtServidor.date().toString(kFormatoDataNegociacao));
    ui->EdtValorParcelas->SetValor(Money());
    ui->EdtDsJustificativa->clear();
    ui->edtDesconto->SetValor(Money());
    cdReferencia.clear();
    idContrato = 0;
    vlNegociacao = Money();
    ui->EdtPrimeiroVencimento->clear();
    ui->chkMarcaTodas->setChecked(false);
    ui->cbbCarne->clear();
    ui->LSV->clear();
    ui->LSVFaturasDaNegociacao->clear();
    m_faturasDaParcela.clear();
    ui->LSV->setEnabled(true);
    ui->chkMarcaTodas->setEnabled(true);
    ui->cbbCarne->setEnabled(true);
    // With the list empty, this sets the total to zero, shows it in red, clears the
    // skipped-installment flag and disables the discount.
    CalculaValorSelecionado();
}

void TfrmNegociacaoParcela::MontaInformacoesCliente() {
    MostraTitularNegociado(idContrato, ui->lblCliente, ui->lblTelefone, ui->lblEndereco, ui->lblBairroCidade, ui->lblContrato);
    // Read again for each contract and before the first total, since CalculaValorSelecionado
    // compares the number of ticks with QtdParcelaDesconto.
    const LimiteDeDesconto limite = LeLimiteDeDesconto(DM->ADOConnection1);
    QtdParcelaDesconto = limite.QtdParcelaDesconto;
    prDesconto = limite.prDesconto;
}

void TfrmNegociacaoParcela::MontaCarnes() {
    MontaCbbDaConsulta(ui->cbbCarne,
                       QStringLiteral("SELECT idCarne, CAST(nnAnoCompetencia AS VARCHAR(10)) AS nmAno FROM qrvCarne "
                                      "WHERE idContrato = :c ORDER BY nnAnoCompetencia DESC, idCarne DESC"),
                       QStringLiteral("idCarne"), QStringLiteral("nmAno"), QStringLiteral("S/C"), 0,
                       {{QStringLiteral("c"), idContrato}});
    ui->cbbCarne->addItem(QStringLiteral("--TODOS"));
    ui->cbbCarne->setItemData(ui->cbbCarne->count() - 1, 0, qrv::ui::kPapelDaChave);
    ui->cbbCarne->setCurrentIndex(0);
}

void TfrmNegociacaoParcela::MontaFaturas() {
    const bool todos = ui->cbbCarne->count() > 0 && ui->cbbCarne->currentIndex() == ui->cbbCarne->count() - 1;
    const qrv::acordos::SqlJurosMulta regra(QStringLiteral("F"), QStringLiteral("PJ"));
    qrv::db::Query qry(DM->ADOConnection1);
    qry.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.vlFatura, ") + regra.Colunas());
    qry.add(QStringLiteral("FROM vwFaturaComAcordoQuorvanel F"));
    qry.add(regra.Juncao(qrv::acordos::TipoJurosMulta::Manutencao));
    // Leaves out deleted and paid installments and those whose reference starts with "00/".
    qry.add(QStringLiteral("WHERE F.ID = :c AND F.flExcluida = 0 AND F.dtPago IS NULL AND F.cdReferencia NOT LIKE '00/%'"));
    // An installment that was itself created by a negotiation is not offered for another one.
    qry.add(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM qrvNegociacao N WHERE N.idFaturaNova = F.idFatura)"));
    if (!todos) {
        // "S/C" (key 0) lists the installments outside any booklet.
        qry.add(QStringLiteral("AND COALESCE(F.idCarne, 0) = :carne"));
        // A negative key is taken as 0, the value COALESCE gives to installments without a
        // booklet.
        qry.bind(QStringLiteral("carne"), CbbChave(ui->cbbCarne) < 0 ? 0 : CbbChave(ui->cbbCarne));
    }
    // The due-date order is more than display: CalculaValorSelecionado passes the ticks in row
    // order to the test for skipped installments.
    qry.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    qry.bind(QStringLiteral("c"), idContrato);
    qry.open();
    // The rows already belong to the tree while their cells are set, so each change would reach
    // the itemChanged handler.
    m_recalculando = true;
    ui->LSV->clear();
    for (; !qry.eof(); qry.next()) {
        auto* item = new QTreeWidgetItem(ui->LSV);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        qrv::ui::defineChave(*item, qry.asInteger(QStringLiteral("idFatura")));
        item->setText(0, qry.asString(QStringLiteral("cdReferencia")).trimmed());
        item->setText(Coluna(nColVencimento), qry.asDate(QStringLiteral("dtVencimento")).toString(kFormatoDataNegociacao));
        item->setText(Coluna(nColValor), TextoDoValorNegociado(qry.asMoney(QStringLiteral("vlFatura"))));
        item->setText(Coluna(nColJuros), TextoDoValorNegociado(qry.asMoney(QStringLiteral("vlJuros"))));
        item->setText(Coluna(nColMulta), TextoDoValorNegociado(qry.asMoney(QStringLiteral("vlMulta"))));
        item->setText(Coluna(nColTotal), TextoDoValorNegociado(qry.asMoney(QStringLiteral("vlTotal"))));
        for (int c = Coluna(nColValor); c <= Coluna(nColTotal); ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_recalculando = false;
    for (int c = 0; c < ui->LSV->columnCount(); ++c) ui->LSV->resizeColumnToContents(c);
}

QList<QTreeWidgetItem*> TfrmNegociacaoParcela::Marcadas() const { return qrv::ui::marcados(*ui->LSV); }

// Recomputes the total from the ticked rows and derives from it what the user may do next: the
// discount field, the colour of the total and the flag that IncluiParcela tests. It starts from
// zero each time, so it can be called after any change to the list.
void TfrmNegociacaoParcela::CalculaValorSelecionado() {
    vlNegociacao = Money();
    QList<bool> marcadas;
    int qtd = 0;
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->LSV->topLevelItem(i);
        const bool marcada = qrv::ui::marcado(*item);
        // Unticked rows are recorded too, since a gap shows only in the full sequence.
        marcadas << marcada;
        if (!marcada) continue;
        ++qtd;
        // The sub-total as shown: a priced one is rounded once, so it may be a cent away from the
        // value, interest and fine shown beside it.
        vlNegociacao += ConverteValor(item->text(Coluna(nColTotal)));
    }
    // Ticking the first and third of three rows passes true, false, true. IncluiParcela refuses to
    // go on while the result is true.
    flFaturaAnteriorNaoSelecionada = TemFaturaSalteada(marcadas);
    // With a minimum of 3, two ticks give no discount and three allow it. The second test matters
    // when the minimum is 0: no ticks would satisfy 0 >= 0.
    const bool comDesconto = qtd >= QtdParcelaDesconto && qtd > 0;
    // Falling below the minimum also erases a discount already typed, so it cannot stay in the
    // disabled field and enter the calculation.
    if (!comDesconto) ui->edtDesconto->SetValor(Money());
    ui->edtDesconto->setEnabled(comDesconto);
    ui->EdtValorParcelas->SetValor(vlNegociacao);
    ui->EdtValorParcelas->setStyleSheet(vlNegociacao <= Money() ? QStringLiteral("color: red;") : QString());
}

void TfrmNegociacaoParcela::DescontoMudou() {
    // Only a colour warning while typing; IncluiParcela does the refusing. A discount equal to the
    // limit is accepted by both.
    ui->edtDesconto->setStyleSheet(ui->edtDesconto->Valor() > prDesconto ? QStringLiteral("color: red;") : QString());
}

void TfrmNegociacaoParcela::EditarJurosMulta() {
    QTreeWidgetItem* item = ui->LSV->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione a Parcela pra editar!"));
        ui->LSV->setFocus();
        return;
    }
    TfrmEditarMultaJuros editar(this);
    // The dialog starts from the amounts on the row, including earlier edits, and these same
    // values serve below to tell whether anything changed.
    editar.vlJuros = ConverteValor(item->text(Coluna(nColJuros)));
    editar.vlMulta = ConverteValor(item->text(Coluna(nColMulta)));
    if (qrv::ui::dialogos().executaModal(editar) != qrv::ui::mrOk) return;
    // Both kept as priced: the row keeps its sub-total, rounded once.
    if (editar.Juros() == editar.vlJuros && editar.Multa() == editar.vlMulta) return;
    // Three cells change in a row; the flag holds the total back until the sub-total agrees with
    // the new interest and fine.
    m_recalculando = true;
    item->setText(Coluna(nColJuros), TextoDoValorNegociado(editar.Juros()));
    item->setText(Coluna(nColMulta), TextoDoValorNegociado(editar.Multa()));
    RefazSubTotal(*item);
    m_recalculando = false;
    CalculaValorSelecionado();
}

// Clears one amount, interest or fine, on all the listed rows, ticked or not. Choosing "Remontar
// Valores Multa/Juros" brings the priced values back by running the query again, which also clears
// the ticks.
void TfrmNegociacaoParcela::ZeraColuna(int subItem) {
    m_recalculando = true;
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->LSV->topLevelItem(i);
        item->setText(Coluna(subItem), TextoDoValorNegociado(Money()));
        RefazSubTotal(*item);
    }
    m_recalculando = false;
    CalculaValorSelecionado();
}

// Adds the three amounts as displayed: 100,00 with interest 2,35 and fine 2,00 gives 104,35. The
// setText call also raises itemChanged, so callers set m_recalculando first.
void TfrmNegociacaoParcela::RefazSubTotal(QTreeWidgetItem& item) {
    item.setText(Coluna(nColTotal), TextoDoValorNegociado(ConverteValor(item.text(Coluna(nColValor))) +
                                                          ConverteValor(item.text(Coluna(nColJuros))) +
                                                          ConverteValor(item.text(Coluna(nColMulta)))));
}

// Checks run one at a time: the first failure shows its message, moves the focus to the control
// concerned and stops. Nothing is changed until all of them pass.
void TfrmNegociacaoParcela::IncluiParcela() {
    const QDate vencimento = QDate::fromString(ui->EdtPrimeiroVencimento->text(), kFormatoDataNegociacao);
    if (ui->EdtValorParcelas->Valor() <= Money()) {
        MSG_OK(QStringLiteral("Selecione as Parcelas da Negociação!"), true);
        ui->LSV->setFocus();
        return;
    }
    if (!vencimento.isValid()) {
        MSG_OK(QStringLiteral("Vencimento Inválido!"), true);
        ui->EdtPrimeiroVencimento->setFocus();
        return;
    }
    // Compared with the session's server date, not the computer's clock; a due date of today is
    // accepted.
    if (vencimento < Sessao().dtServidor.date()) {
        MSG_OK(QStringLiteral("Vencimento Não Pode Ser Menor que a Data Atual!"), true);
        ui->EdtPrimeiroVencimento->setFocus();
        return;
    }
    if (ui->edtDesconto->Valor() > prDesconto) {
        MSG_OK(QStringLiteral("Desconto Informado é maior que o permitido!") + PercentualSimplesNegociado(prDesconto) +
                   QStringLiteral(" % do Valor da negociação!"),
               true);
        ui->edtDesconto->setFocus();
        return;
    }
    if (flFaturaAnteriorNaoSelecionada) {
        MSG_OK(QStringLiteral("Não Pode Ser Selecionar Fatura Salteada!"), true);
        ui->LSV->setFocus();
        return;
    }
    MontaParcelaNegociacao();
}

// Freezes the current ticks into the new installment: picks its booklet, remembers the keys of the
// installments it replaces, works out the amounts and locks the lists that fed it.
void TfrmNegociacaoParcela::MontaParcelaNegociacao() {
    const bool todos = ui->cbbCarne->currentIndex() == ui->cbbCarne->count() - 1;
    int idCarne = todos ? 0 : qMax(0, CbbChave(ui->cbbCarne));
    if (todos) {
        qrv::db::Query q(DM->ADOConnection1);
        q.setSql(QStringLiteral("SELECT MAX(idCarne) AS idCarne FROM qrvCarne WHERE idContrato = :c"));
        q.bind(QStringLiteral("c"), idContrato).open();
        // MAX over no rows still returns one row, holding NULL, so a contract without booklets is
        // found by isNull and not by an empty result.
        idCarne = q.isNull(QStringLiteral("idCarne")) ? 0 : q.asInteger(QStringLiteral("idCarne"));
        if (idCarne <= 0) {
            MSG_OK(QStringLiteral("O Contrato não possui Carnê! Escolha \"S/C\" para gerar a Parcela da Negociação sem carnê."), true);
            ui->cbbCarne->setFocus();
            return;
        }
    }
    QStringList referencias;
    // The keys are kept apart from the grid because GravaNegociacao sends them as the installments
    // being replaced.
    m_faturasDaParcela.clear();
    for (QTreeWidgetItem* item : Marcadas()) {
        referencias << item->text(0);
        m_faturasDaParcela << qrv::ui::chave(*item);
    }
    // The new installment takes its reference from the ticked ones, as chosen by
    // ReferenciaMaisAntiga.
    cdReferencia = ReferenciaMaisAntiga(referencias);
    const ValoresDaNegociacao v = CalculaNegociacao(ui->EdtValorParcelas->Valor(), ui->edtDesconto->Valor());
    // Cleared first, so including again replaces the row and there is never more than one;
    // GravaNegociacao reads only row 0.
    ui->LSVFaturasDaNegociacao->clear();
    // The order of these texts must match the nColNova constants, through which GravaNegociacao
    // reads the cells back.
    auto* nova = new QTreeWidgetItem(ui->LSVFaturasDaNegociacao,
                                     {cdReferencia, ui->EdtPrimeiroVencimento->text(), TextoDoValorNegociado(v.vlFatura),
                                      QString::number(idCarne), TextoDoValorNegociado(v.vlNegociacao), TextoDoValorNegociado(v.vlDesconto)});
    nova->setTextAlignment(nColNovaValor, Qt::AlignRight | Qt::AlignVCenter);
    // The new installment stands for the ticks of this moment: they stay as they are until it is removed.
    ui->LSV->setEnabled(false);
    ui->chkMarcaTodas->setEnabled(false);
    ui->cbbCarne->setEnabled(false);
}

// Undoes the freeze of MontaParcelaNegociacao. The ticks and any edited interest or fine are still
// in the list, so the user can adjust them and include again.
void TfrmNegociacaoParcela::RemoveParcela() {
    ui->LSVFaturasDaNegociacao->clear();
    m_faturasDaParcela.clear();
    ui->LSV->setEnabled(true);
    ui->chkMarcaTodas->setEnabled(true);
    ui->cbbCarne->setEnabled(true);
}

void TfrmNegociacaoParcela::Gravar() {
    // The row must exist before anything else, because GravaNegociacao uses it without testing the
    // pointer.
    if (ui->LSVFaturasDaNegociacao->topLevelItemCount() == 0) {
        MSG_OK(QStringLiteral("Você deve selecionar alguma fatura!"));
        ui->EdtDtNegociacao->setFocus();
        return;
    }
    if (!QDate::fromString(ui->EdtDtNegociacao->text(), kFormatoDataNegociacao).isValid()) {
        MSG_OK(QStringLiteral("A Data da Negociação está errada!"), true);
        ui->EdtDtNegociacao->setFocus();
        return;
    }
    if (idContrato <= 0) {
        MSG_OK(QStringLiteral("Nenhum Contrato Identificado!"), true);
        ui->btnOutroContrato->setFocus();
        return;
    }
    GravaNegociacao();
}

void TfrmNegociacaoParcela::GravaNegociacao() {
    // Gravar has made sure that this row exists, that the negotiation date is valid and that a
    // contract is chosen.
    QTreeWidgetItem* nova = ui->LSVFaturasDaNegociacao->topLevelItem(0);
    Negociacao n;
    n.idContrato = idContrato;
    n.dtNegociacao = QDate::fromString(ui->EdtDtNegociacao->text(), kFormatoDataNegociacao);
    n.idUsuario = Sessao().idUsuario;
    n.nmLogin = Sessao().nmLogin;
    n.dsObservacao = ui->EdtDsJustificativa->text();
    n.cdReferencia = nova->text(0);
    // Read from the row, not from the due-date field, which may have been edited since;
    // IncluiParcela checked this text before the row was made.
    n.dtVencimento = QDate::fromString(nova->text(nColNovaVencimento), kFormatoDataNegociacao);
    n.idCarne = nova->text(nColNovaCarne).toInt();
    // The amounts come back from the cell text, so what is stored is what the row holds, at two
    // decimals.
    n.valores.vlFatura = ConverteValor(nova->text(nColNovaValor));
    n.valores.vlNegociacao = ConverteValor(nova->text(nColNovaNegociado));
    n.valores.vlDesconto = ConverteValor(nova->text(nColNovaDesconto));
    n.faturas = m_faturasDaParcela;
    // The qualified name is needed: inside the class, a plain GravaNegociacao would find this
    // method instead of the function that stores the record.
    const ResultadoDaNegociacao r = qrv::acordos::GravaNegociacao(DM->ADOConnection1, n);
    if (!r.gravado) {
        // Nothing was written; the window keeps the installments, the new row and what was typed.
        MSG_OK(QStringLiteral("Erro Ao Gerar Negociação!") + (r.recusa.isEmpty() ? QString() : QStringLiteral("\r") + r.recusa),
               true);
        return;
    }
    QString texto = QStringLiteral("Parcela de Negociação Gerada Com Sucesso!");
    if (!r.boletosNaoCancelados.isEmpty())
        texto += QStringLiteral("\nBoletos das parcelas substituídas que não foram cancelados:\n") + r.boletosNaoCancelados.join('\n');
    MSG_OK(texto);
    // This sets idContrato to 0, so the two calls below rebuild the lists with no contract chosen,
    // and the save button stays hidden until OutroContrato shows it again.
    LimpaCampos();
    MontaCarnes();
    MontaFaturas();
    ui->btnGravar->setVisible(false);
}

// "R$ 1.234,56" loses the symbol and the thousands dot and is read as 1234,56. Text that cannot be
// parsed counts as zero.
Money TfrmNegociacaoParcela::ConverteValor(const QString& texto) {
    QString t = texto;
    t.remove(QStringLiteral("R$")).remove(QLatin1Char('.'));
    return Money::parsePtBr(t.trimmed()).value_or(Money());
}
