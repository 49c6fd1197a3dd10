/*
 * Turns the open installments of one sale into a new agreement of five possible kinds: the clerk
 * picks a sale, a kind and installments, and the window derives the amount to negotiate, previews
 * the new installments and saves. Ticks flow through CalculaValorSelecionado to CalculaParcela and
 * MontaVisualizacao; typed amounts enter the same chain at ValoresManuais. PlanoAtual reads the
 * fields afresh for both preview and save, so the widgets are the plan's only store. m_montando is
 * the shared switch that keeps values set by code from being handled as typing. btnContratoClick
 * must load a sale before the other steps make sense.
 */
#include "agreements/ufrmAcordoQuorvanelVenda.h"

#include "agreements/AcordoPorTerceiros.h"
#include "agreements/RelatoriosDeAcordos.h"
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/ImpressaoBoletoAcordoVenda.h"
#include "agreements/JurosMulta.h"
#include "agreements/ufrmIntervaloMeses.h"
#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmImpCarneVenda.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ListaRelidaAoAbrir.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "ui_ufrmAcordoQuorvanelVenda.h"

#include <QBrush>
#include <QEvent>
#include <QHeaderView>
#include <QPalette>

using qrv::Money;
using namespace qrv::acordos;

QRV_REGISTRA_JANELA(TfrmAcordoQuorvanelVenda)

namespace {

// The day comes first, in two digits, and lsvParcelasDblClick relies on it: it cuts the first
// three characters off a due date to get the month and year.
const QString kFormatoDaData = QStringLiteral("dd/MM/yyyy");

// The list holds money as this text, and CalculaValorSelecionado reads it back, so the totals are
// sums of the rounded amounts on screen: 33.333 is shown and added as 33,33.
QString textoDoValor(Money v) { return v.rounded(2).toPtBr(2, false); }
// Text that does not parse as an amount counts as zero, so a blank cell adds nothing to a total.
Money valorDoTexto(const QString& t) { return Money::parsePtBr(t).value_or(Money()); }
// Incomplete or impossible text gives an invalid QDate rather than an error, which lets PlanoAtual
// run while a date is still being typed.
QDate dataDoTexto(const QString& t) { return QDate::fromString(t.trimmed(), kFormatoDaData); }

}  // namespace

TfrmAcordoQuorvanelVenda::TfrmAcordoQuorvanelVenda(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAcordoQuorvanelVenda>()) {
    ui->setupUi(this);
    // The position in this list becomes the button's id, which TipoEscolhido hands to
    // TipoDaPosicao. Reordering the buttons here without changing that mapping would save
    // agreements under another kind.
    const QList<QRadioButton*> tipos{ui->rbAcordo, ui->rbResgateComValoresPagos, ui->rbResgateSemValoresPagos,
                                     ui->rbAntecipacao, ui->rbMigracao};
    for (int i = 0; i < tipos.size(); ++i) m_tipos.addButton(tipos[i], i);
    ui->rbAcordo->setChecked(true);
    // idClicked comes from the user's clicks and not from setChecked, so code that selects a kind
    // has to call rgTipoAcordoClick itself, as btnContratoClick does.
    connect(&m_tipos, &QButtonGroup::idClicked, this, qrv::guarded([this](int) { rgTipoAcordoClick(); }));

    ui->lsvParcelas->header()->setSectionHidden(7, true);
    ui->lsvParcelas->setColumnWidth(0, 60);
    ui->lsvParcelas->setColumnWidth(1, 85);
    for (int c = 2; c <= 5; ++c) ui->lsvParcelas->setColumnWidth(c, 75);
    ui->lsvVisualizacao->setColumnWidth(0, 80);
    ui->lsvVisualizacao->setColumnWidth(1, 85);
    ui->gbVisualizacao->setMaximumWidth(300);
    // itemChanged fires for a change to text, colour or tick alike. Without the m_montando test,
    // filling the list would recalculate the totals again and again over half-built rows.
    connect(ui->lsvParcelas, &QTreeWidget::itemChanged, this, qrv::guarded([this](QTreeWidgetItem*, int) {
                if (!m_montando) CalculaValorSelecionado();
            }));
    connect(ui->lsvParcelas, &QTreeWidget::itemDoubleClicked, this,
            qrv::guarded([this](QTreeWidgetItem*, int) { lsvParcelasDblClick(); }));
    connect(ui->chkMarcarDesmarcarTodas, &QCheckBox::clicked, this, qrv::guarded([this] { chkMarcarDesmarcarTodasClick(); }));
    connect(ui->chkEntrada, &QCheckBox::clicked, this, qrv::guarded([this] { chkEntradaClick(); }));
    connect(ui->chkTerceirizada, &QCheckBox::clicked, this, qrv::guarded([this] { chkTerceirizadaClick(); }));
    for (TFloatEdt* e : {ui->edtvalorSeleiconado, ui->edtJuros, ui->edtMulta})
        connect(e, &TFloatEdt::Change, this, qrv::guarded([this] {
                    if (!m_montando) ValoresManuais();
                }));
    // The ceilings are tested when the field is left, not at each keystroke, so the clerk can pass
    // through a too-high figure while typing without getting the message.
    for (TFloatEdt* e : {ui->edtJuros, ui->edtMulta})
        connect(e, &QLineEdit::editingFinished, this, qrv::guarded([this] {
                    if (!m_montando) ConfereTetos();
                }));
    connect(ui->edtVlEntrada, &TFloatEdt::Change, this, qrv::guarded([this] {
                if (!m_montando) CalculaParcela();
            }));
    connect(ui->EdtQtParcelas, &TIntegerEdt::Change, this, qrv::guarded([this] {
                if (!m_montando) CalculaParcela();
            }));
    connect(ui->EdtQtParcelas, &QLineEdit::editingFinished, this, qrv::guarded([this] { MontaFormaPagamento(); }));
    // A payment form registered while the window is open is offered on opening the list, and the
    // arrangement made stays.
    qrv::ui::ReleListaAoAbrir(ui->cbbFormaPagamento, [this] { MontaFormaPagamento(); });
    // The first due date moves the installments but changes no amount, so the preview alone is
    // rebuilt and the installment value is left as it is.
    connect(ui->edtPrimeiroVencimento, &QLineEdit::textChanged, this, qrv::guarded([this] {
                if (!m_montando) MontaVisualizacao();
            }));
    connect(ui->btnContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnContratoClick(); }));
    connect(ui->btnIncluirParcela, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirParcelaClick(); }));
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnBtnGravarClick(); }));
    connect(ui->btnImprime, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimeClick(); }));
    for (QTreeWidget* lista : {ui->lsvParcelas, ui->lsvVisualizacao}) qrv::ui::SelecionaPrimeiraLinhaAoEntrar(lista);
    ui->medtVencimentoEntrada->setEnabled(false);
    ui->edtVlNegociar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    ui->EdtQtParcelas->SetValor(1);
    // Nothing can be edited until btnContratoClick has loaded a sale and a kind has been applied.
    HabilitaComponentes(false);
}

TfrmAcordoQuorvanelVenda::~TfrmAcordoQuorvanelVenda() = default;

// The combos are filled before the sale is asked for, because btnContratoClick goes on to
// LimpaCampos, which puts the payment form back on its first row.
void TfrmAcordoQuorvanelVenda::FormShow() {
    MontaFormaPagamento();
    MontaFuncionario();
    MontaGerente();
    btnContratoClick();
}

// ---- The lists of choices ----------------------------------------------------------------------

void TfrmAcordoQuorvanelVenda::MontaFormaPagamento() {
    // The prompt takes row 0 with key 0. btnBtnGravarClick and FormaDePagamentoComBoleto both read
    // an index of 0 or less as no form chosen, so the prompt has to stay first.
    MontaCbbDaConsulta(ui->cbbFormaPagamento,
                       QStringLiteral("SELECT idFormaPagamento, nmFormaPagamento FROM tbgFormaPagamento "
                                      "WHERE flAcordoQuorvanel = 1 AND flDesativado = 0 ORDER BY nmFormaPagamento"),
                       QStringLiteral("idFormaPagamento"), QStringLiteral("nmFormaPagamento"),
                       QStringLiteral("- ESCOLHA A FORMA DE PAGAMENTO"), 0);
}

void TfrmAcordoQuorvanelVenda::MontaFuncionario() {
    MontaCbbDaConsulta(ui->cbbExecutante,
                       QStringLiteral("SELECT DISTINCT idFuncionario, nmFuncionario FROM dbFolha.vwCarreiraAtiva ORDER BY nmFuncionario"),
                       QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("- SEM FUNCIONÁRIO"), 0);
}

void TfrmAcordoQuorvanelVenda::MontaGerente() {
    MontaCbbDaConsulta(ui->cbbGerente,
                       QStringLiteral("SELECT DISTINCT idFuncionario, nmFuncionario FROM dbFolha.vwCarreiraAtivaGerente "
                                      "ORDER BY nmFuncionario"),
                       QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("- SEM GERENTE DEFINIDO"), 0);
}

void TfrmAcordoQuorvanelVenda::MontaUsuarioTerceirizado() {
    // The qualified name is required: inside the class the bare name finds this method, which
    // hides the namespace function of the same name.
    qrv::acordos::MontaUsuarioTerceirizado(ui->cbbUsuarioTerceiro, QString());
    if (ui->cbbUsuarioTerceiro->count() > 0) ui->cbbUsuarioTerceiro->setCurrentIndex(0);
}

// ---- The sale ----------------------------------------------------------------------------------

void TfrmAcordoQuorvanelVenda::btnContratoClick() {
    // The search window must outlive the reads below, since the chosen sale is taken from its
    // still open query. An OK with an empty result counts as no choice.
    TfrmLocalizaQuorvanel localiza;
    localiza.RemoveManutencao();
    const bool escolheu = qrv::ui::dialogos().executaModal(localiza) == qrv::ui::mrOk && localiza.qry.isOpen() &&
                          !localiza.qry.isEmpty();
    ui->btnImprime->setEnabled(false);
    if (!escolheu) {
        HabilitaComponentes(false);
        return;
    }
    idContrato = localiza.qry.asInteger(QStringLiteral("idContrato"));
    idVenda = localiza.qry.asInteger(QStringLiteral("idVenda"));
    idTipoFatura = localiza.TipoEscolhido() == TfrmLocalizaQuorvanel::Jazigo ? 11 : 12;
    // Forgetting the last agreement ties printing to the sale on screen: HabilitaComponentes
    // enables the print button only when idAcordo is above zero.
    idAcordo = 0;
    m_ultimoAcordoComBoleto = false;
    const bool comAcordoAtivo = VendaTemAcordoAtivo(DM->ADOConnection1, idVenda);
    if (comAcordoAtivo) {
        MSG_OK(kRecusaVendaComAcordoAtivo, true);
        // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while
        // all are cleared. Afterwards checkedId is -1, and TipoFoiEscolhido answers false.
        m_tipos.setExclusive(false);
        for (QAbstractButton* b : m_tipos.buttons()) b->setChecked(false);
        m_tipos.setExclusive(true);
    }
    // This runs even for a sale refused for its active agreement, so the clerk still sees the
    // customer and the installments, though with the controls disabled.
    MontaInformacoesCliente();
    MontaFaturas(false);
    ui->btnImprime->setEnabled(false);
    HabilitaComponentes(!comAcordoAtivo);
    if (comAcordoAtivo) return;
    // Rates never set price an overdue installment at nothing: no agreement is made until they are.
    const QString taxasAusentes = TaxasJurosMultaAusentes(DM->ADOConnection1, {TipoJurosMulta::Venda});
    if (!taxasAusentes.isEmpty()) {
        MSG_OK(taxasAusentes, true);
        HabilitaComponentes(false);
        return;
    }

    LimpaCampos();
    vlPago = vlSelecionado = vlMulta = vlJuros = vlEncargos = Money();
    qtdFaturaSelecionada = 0;
    ui->lblTotalSelecionado->setText(QStringLiteral("Valor Selecionado:  R$ 0,00"));
    ui->lblTotalPago->setText(QStringLiteral("Valor Pago:  R$ 0,00"));
    ui->lblTotalPago->setVisible(false);
    // These fields report changes to ValoresManuais, which would work out a value to negotiate
    // from a mix of old and cleared amounts. The switch holds that back until all four are zero.
    m_montando = true;
    for (TFloatEdt* e : {ui->edtvalorSeleiconado, ui->edtMulta, ui->edtJuros, ui->edtVlNegociar}) e->SetValor(Money());
    m_montando = false;
    const QString hoje = objLocal->dtServidor.date().toString(kFormatoDaData);
    // The entry's due date is fixed to the server's current date here. Its field stays disabled in
    // this window, so PlanoAtual reads this date back for the entry.
    ui->medtVencimentoEntrada->setText(hoje);
    ui->edtDtAcordo->setText(hoje);
    chkEntradaClick();
    ui->rbAcordo->setChecked(true);
    // Selecting rbAcordo in code emits no click, so the kind is applied by hand. This call enables
    // the controls, reloads the list and recalculates the totals from no ticks.
    rgTipoAcordoClick();
    QtdFaturasAcordo = 0;
    ui->lsvVisualizacao->clear();
    ui->medtVencimentoEntrada->setEnabled(false);
}

// Besides the labels, this loads what later steps depend on: the age and its limits for the
// redemption test in rgTipoAcordoClick, the document for VerificaCPF_CNPJ, and the branch, item
// and previous status for the discount and the save. It therefore has to run before a kind is
// applied.
void TfrmAcordoQuorvanelVenda::MontaInformacoesCliente() {
    const auto venda = LeVendaDoAcordo(DM->ADOConnection1, idVenda);
    if (!venda) return;
    ui->lblCliente->setText(venda->nmCliente);
    ui->lblTelefone->setText(venda->dsTelefones);
    ui->lblEndereco->setText(venda->dsEndereco);
    ui->lblBairroCidade->setText(venda->dsBairroCidade);
    ui->lblTituloTipo->setText(QStringLiteral("Venda"));
    ui->lblCodigo->setText(venda->cdVenda);
    cpfCNPJBoleto = venda->cpfCNPJBoleto;
    PessoaFisica = venda->PessoaFisica;
    idEmpresa = venda->idEmpresa;
    idFilial = venda->idFilial;
    idLogradouro = venda->idLogradouro;
    nnEndereco = venda->nnEndereco;
    idStatusAnterior = venda->idStatusAnterior;
    idItem = venda->idItem;
    IdadeTempoDivida = venda->IdadeTempoDivida;
    nnTempoMinimo = venda->nnTempoMinimo;
    nnTempoMaximo = venda->nnTempoMaximo;
}

// Rebuilds the list from the database, so every tick is lost. Callers that stay in the editing
// flow follow it with CalculaValorSelecionado or MarcaTodas, otherwise the totals would still
// describe the old ticks.
void TfrmAcordoQuorvanelVenda::MontaFaturas(bool SomenteAVencer) {
    const auto parcelas = LeParcelasDaVenda(DM->ADOConnection1, idVenda, SomenteAVencer, [](const qrv::db::Query& q) {
        objLocal->SalvaTextoSQL(q, QStringLiteral("AcordoVendasQRV_MontaFaturas.SQL"));
    });
    const QDate hoje = DataServidor().date();
    m_montando = true;
    ui->lsvParcelas->clear();
    for (const ParcelaDaVenda& p : parcelas) {
        auto* item = new QTreeWidgetItem(ui->lsvParcelas);
        item->setText(0, p.cdReferencia);
        // The invoice id travels hidden on the reference cell; GravaAcordo reads it from there to
        // say which installments the agreement replaces.
        item->setData(0, Qt::UserRole, p.idFatura);
        item->setText(1 + nColVencimento, p.dtVencimento.toString(kFormatoDaData));
        item->setText(1 + nColValor, textoDoValor(p.vlFatura));
        item->setText(1 + nColJuros, textoDoValor(p.vlJuros));
        item->setText(1 + nColMulta, textoDoValor(p.vlMulta));
        item->setText(1 + nColTotal, textoDoValor(p.vlTotal));
        item->setText(6, p.dsNossoNumero);
        // No slip is written as an empty cell, not as 0, because btnBtnGravarClick takes any text
        // here as an existing slip. GravaAcordo converts the empty text back to 0.
        item->setText(1 + nColIdBoleto, p.idBoleto > 0 ? QString::number(p.idBoleto) : QString());
        for (int c = 2; c <= 5; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once a check state has been set, so the explicit unticked
        // state is what makes the row selectable.
        item->setCheckState(0, Qt::Unchecked);
        // Overdue means strictly before the server's date: an installment due today keeps the
        // normal colour.
        if (p.dtVencimento < hoje)
            for (int c = 0; c < ui->lsvParcelas->columnCount(); ++c) item->setForeground(c, QBrush(Qt::red));
    }
    m_montando = false;
}

// ---- Kinds and totals --------------------------------------------------------------------------

bool TfrmAcordoQuorvanelVenda::TipoFoiEscolhido() const { return m_tipos.checkedId() >= 0; }

// With no button checked the id is -1, which is raised to 0 and so read as the first kind. Code
// that must tell the two apart asks TipoFoiEscolhido first.
TipoAcordoVenda TfrmAcordoQuorvanelVenda::TipoEscolhido() const { return TipoDaPosicao(std::max(m_tipos.checkedId(), 0)); }

// Everything is locked except the group of kinds, which is enabled again afterwards so that the
// clerk can leave the refused kind by picking another.
void TfrmAcordoQuorvanelVenda::RecusaTipo(const QString& texto) {
    MSG_OK(texto, true);
    HabilitaComponentes(false);
    ui->rgTipoAcordo->setEnabled(true);
}

// Ticks are set with the switch on and totalled once at the end, instead of once per row.
void TfrmAcordoQuorvanelVenda::MarcaTodas(bool marcar) {
    m_montando = true;
    for (int i = 0; i < ui->lsvParcelas->topLevelItemCount(); ++i)
        ui->lsvParcelas->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
    m_montando = false;
    ui->lblQtd->setText(QStringLiteral("Selecionadas:  0"));
    CalculaValorSelecionado();
}

void TfrmAcordoQuorvanelVenda::chkMarcarDesmarcarTodasClick() { MarcaTodas(ui->chkMarcarDesmarcarTodas->isChecked()); }

void TfrmAcordoQuorvanelVenda::rgTipoAcordoClick() {
    if (!TipoFoiEscolhido()) return;
    const TipoAcordoVenda tipo = TipoEscolhido();
    const auto mostraPago = [this](const QString& rotulo, Money valor) {
        ui->lblTotalPago->setText(rotulo + textoDoValor(valor));
        ui->lblTotalPago->setVisible(true);
    };
    const auto parcelaAutomatica = [this] { ui->edtVlParcela->setEnabled(false); };
    // Redemption and migration cover the whole sale, so every row is ticked and the list locked.
    // MarcaTodas recalculates at once, which is why vlPago and the rebuilt list must be ready
    // before this is called.
    const auto tomaTodas = [this] {
        ui->chkMarcarDesmarcarTodas->setChecked(true);
        MarcaTodas(true);
        ui->lsvParcelas->setEnabled(false);
        ui->chkMarcarDesmarcarTodas->setEnabled(false);
    };
    // Undoes the lock that tomaTodas may have left from the kind chosen before.
    ui->lsvParcelas->setEnabled(true);
    ui->chkMarcarDesmarcarTodas->setEnabled(true);
    ui->chkMarcarDesmarcarTodas->setChecked(false);
    // The previous kind's paid amount or discount must not survive, since ValoresManuais subtracts
    // vlPago whatever the kind. Kinds that use it set it again below.
    vlPago = Money();
    switch (tipo) {
    case TipoAcordoVenda::Acordo:
        HabilitaComponentes(true);
        ui->lblTotalPago->setVisible(false);
        parcelaAutomatica();
        ui->EdtQtParcelas->setEnabled(true);
        ui->edtvalorSeleiconado->setEnabled(false);
        MontaFaturas(false);
        CalculaValorSelecionado();
        ui->lsvParcelas->setFocus();
        break;
    case TipoAcordoVenda::ResgateComValoresPagos:
    case TipoAcordoVenda::ResgateSemValoresPagos: {
        MontaFaturas(false);
        const QString recusa = RecusaPelaIdade(tipo, IdadeTempoDivida, nnTempoMinimo, nnTempoMaximo);
        if (!recusa.isEmpty()) {
            // The list was just rebuilt without ticks, so the totals are brought to zero before
            // the refusal; the previous kind's amounts would otherwise stay on screen.
            CalculaValorSelecionado();
            RecusaTipo(recusa);
            return;
        }
        // Enabling comes before the fine tuning of single fields, and before setFocus, which has
        // no effect on a disabled widget.
        HabilitaComponentes(true);
        if (tipo == TipoAcordoVenda::ResgateComValoresPagos) {
            vlPago = ValorPagoDaVenda(DM->ADOConnection1, idVenda);
            mostraPago(QStringLiteral("Valor Pago: R$ "), vlPago);
        } else {
            ui->lblTotalPago->setVisible(false);
            parcelaAutomatica();
        }
        ui->EdtQtParcelas->setEnabled(true);
        tomaTodas();
        ui->edtvalorSeleiconado->setEnabled(true);
        ui->edtvalorSeleiconado->setFocus();
        break;
    }
    case TipoAcordoVenda::Antecipacao:
        HabilitaComponentes(true);
        mostraPago(QStringLiteral("Desconto Adiantamento:  R$ "), Money());
        parcelaAutomatica();
        // An anticipation is paid in a single installment, so the quantity is set to 1 and locked.
        // The other kinds unlock it again.
        ui->EdtQtParcelas->SetValor(1);
        ui->EdtQtParcelas->setEnabled(false);
        ui->edtvalorSeleiconado->setEnabled(true);
        // Only this kind asks for the installments still to fall due; GravaAcordo repeats the same
        // choice when it reloads the list after saving.
        MontaFaturas(true);
        CalculaValorSelecionado();
        ui->lsvParcelas->setFocus();
        break;
    case TipoAcordoVenda::Migracao:
        HabilitaComponentes(true);
        MontaFaturas(false);
        vlPago = ValorPagoDaVenda(DM->ADOConnection1, idVenda);
        mostraPago(QStringLiteral("Valor Pago:  R$ "), vlPago);
        ui->EdtQtParcelas->setEnabled(true);
        tomaTodas();
        ui->edtvalorSeleiconado->setEnabled(true);
        ui->edtvalorSeleiconado->setFocus();
        break;
    }
    // The value to negotiate is a result and not an input in every kind. The refused redemption
    // returns earlier, with its whole group already disabled.
    ui->edtVlNegociar->setEnabled(false);
}

QList<QTreeWidgetItem*> TfrmAcordoQuorvanelVenda::ParcelasMarcadas() const {
    QList<QTreeWidgetItem*> marcadas;
    for (int i = 0; i < ui->lsvParcelas->topLevelItemCount(); ++i)
        if (ui->lsvParcelas->topLevelItem(i)->checkState(0) == Qt::Checked) marcadas << ui->lsvParcelas->topLevelItem(i);
    return marcadas;
}

// Recomputes all totals from the ticked rows and overwrites the editable amounts, so an interest,
// fine or value typed by hand is lost when a tick changes.
void TfrmAcordoQuorvanelVenda::CalculaValorSelecionado() {
    vlSelecionado = vlJuros = vlMulta = vlEncargos = Money();
    qtdFaturaSelecionada = 0;
    for (QTreeWidgetItem* item : ParcelasMarcadas()) {
        ++qtdFaturaSelecionada;
        const Money valor = valorDoTexto(item->text(1 + nColValor));
        vlSelecionado += valor;
        vlJuros += valorDoTexto(item->text(1 + nColJuros));
        vlMulta += valorDoTexto(item->text(1 + nColMulta));
        // The charges come from the row's total less its value, not from interest plus fine, since
        // separately rounded parts can differ from the total by a cent. A row of 100.00 with 1.01,
        // 2.00 and a total of 103.00 adds 3.00 here. Encargos chooses between the two figures.
        vlEncargos += valorDoTexto(item->text(1 + nColTotal)) - valor;
    }
    ui->lblQtd->setText(QStringLiteral("Selecionadas:  %1").arg(qtdFaturaSelecionada));
    m_montando = true;
    if (!vlSelecionado.isZero()) {
        // Setting both fields to the exact sums also makes Encargos, called below, return
        // vlEncargos.
        ui->edtMulta->SetValor(vlMulta);
        ui->edtJuros->SetValor(vlJuros);
        ui->lblTotalSelecionado->setText(QStringLiteral("Valor Selecionado:  R$ ") + textoDoValor(vlSelecionado));
        ui->edtvalorSeleiconado->SetValor(vlSelecionado);
        if (TipoEscolhido() == TipoAcordoVenda::Antecipacao) {
            // The percentage is a scaled number, so dividing by 100 times the scale cancels the
            // scale: 5 percent of 1000.00 gives 50.00. The rate is looked up again on each
            // recalculation because it takes the number of ticked installments.
            vlPago = vlSelecionado.mulDiv(PercentualDeAntecipacao(DM->ADOConnection1, idFilial, idItem, qtdFaturaSelecionada).units(),
                                          100 * Money::kScale)
                         .rounded(2);
            ui->lblTotalPago->setText(QStringLiteral("Desconto Adiantamento:  R$ ") + textoDoValor(vlPago));
        }
        const Money pago = DescontaOPago(TipoEscolhido()) || TipoEscolhido() == TipoAcordoVenda::Antecipacao ? vlPago : Money();
        // For example, 300.00 selected with 12.00 of charges and nothing to deduct gives 312.00,
        // while an anticipation of 1000.00 without charges and with a 50.00 discount gives 950.00.
        ui->edtVlNegociar->SetValor(vlSelecionado + Encargos() - pago);
    } else {
        // With nothing ticked, or ticked rows adding up to zero, there is nothing to divide, so
        // the plan goes back to one installment without an entry.
        ui->chkEntrada->setChecked(false);
        ui->EdtQtParcelas->SetValor(1);
        ui->lblTotalSelecionado->setText(QStringLiteral("Valor Selecionado:  R$ 0,00"));
        for (TFloatEdt* e : {ui->edtvalorSeleiconado, ui->edtMulta, ui->edtJuros, ui->edtVlNegociar}) e->SetValor(Money());
    }
    m_montando = false;
    // setChecked does not emit clicked, so the entry field's state is brought in line by hand.
    // CalculaParcela follows because the change signals were held back above.
    chkEntradaClick();
    CalculaParcela();
}

// Runs after the clerk edits the value, interest or fine. The label keeps the sum of the ticked
// rows while the negotiated value follows the typed one, so both figures remain visible.
void TfrmAcordoQuorvanelVenda::ValoresManuais() {
    ui->lblTotalSelecionado->setText(QStringLiteral("Valor Selecionado:  R$ ") + textoDoValor(vlSelecionado));
    m_montando = true;
    ui->edtVlNegociar->SetValor(ui->edtvalorSeleiconado->Valor() + Encargos() - vlPago);
    m_montando = false;
    CalculaParcela();
}

// As long as interest and fine are untouched, the charges are the exact difference from the rows.
// Once either differs from its sum, the two fields themselves count: with 12.50 of interest
// lowered to 10.00 and a fine of 2.00, the result is 12.00.
Money TfrmAcordoQuorvanelVenda::Encargos() const {
    const Money juros = ui->edtJuros->Valor(), multa = ui->edtMulta->Valor();
    return juros == vlJuros && multa == vlMulta ? vlEncargos : juros + multa;
}

// Interest and fine may be lowered but not raised above the sums of the ticked rows: with 12.50 of
// interest, 12.50 passes and 12.51 is refused. On refusal the focus returns to the field and false
// stops btnIncluirParcelaClick.
bool TfrmAcordoQuorvanelVenda::ConfereTetos() {
    if (ui->edtJuros->Valor() > vlJuros) {
        MSG_OK(QStringLiteral("O valor do Juros Não Pode Ser maior que o Valor Original!"), true);
        ui->edtJuros->setFocus();
        return false;
    }
    if (ui->edtMulta->Valor() > vlMulta) {
        MSG_OK(QStringLiteral("O valor da Multa Não Pode Ser maior que o Valor Original!"), true);
        ui->edtMulta->setFocus();
        return false;
    }
    ValoresManuais();
    return true;
}

// An amount left in the entry field counts only while the entry is ticked, and the quantity is at
// least 1, so the division never meets zero or a negative number. The dates may be invalid.
PlanoDoAcordo TfrmAcordoQuorvanelVenda::PlanoAtual() const {
    PlanoDoAcordo p;
    p.vlNegociar = ui->edtVlNegociar->Valor();
    p.comEntrada = ui->chkEntrada->isChecked();
    p.vlEntrada = p.comEntrada ? ui->edtVlEntrada->Valor() : Money();
    p.dtEntrada = dataDoTexto(ui->medtVencimentoEntrada->text());
    p.primeiroVencimento = dataDoTexto(ui->edtPrimeiroVencimento->text());
    p.quantidade = std::max(ui->EdtQtParcelas->Valor(), 1);
    return p;
}

void TfrmAcordoQuorvanelVenda::CalculaParcela() {
    if (ui->EdtQtParcelas->Valor() == 0) {
        // Correcting the field fires its change signal, which would call this method again from
        // within itself; the switch prevents that.
        m_montando = true;
        ui->EdtQtParcelas->SetValor(1);
        m_montando = false;
    }
    const PlanoDoAcordo p = PlanoAtual();
    m_montando = true;
    ui->edtVlParcela->SetValor(ValorDaParcela(p));
    m_montando = false;
    MontaVisualizacao();
}

// One cent over three installments shows why the displayed value is not enough: the first would
// show 0.01 while the others are worth 0.00.
bool TfrmAcordoQuorvanelVenda::ParcelaSemValor() const {
    // The value shown is the first installment's, which carries the cents the division left; the
    // others carry the share alone, so it is the share that must be above zero.
    return DivisaoDaSerie(PlanoAtual()).parte <= Money();
}

void TfrmAcordoQuorvanelVenda::MontaVisualizacao() {
    ui->lsvVisualizacao->clear();
    QtdFaturasAcordo = 0;
    for (const ParcelaDoAcordo& p : ParcelasDoAcordo(PlanoAtual())) {
        auto* item = new QTreeWidgetItem(ui->lsvVisualizacao);
        item->setText(0, p.cdReferencia);
        item->setText(1, p.dtVencimento.toString(kFormatoDaData));
        item->setText(2, textoDoValor(p.vlParcela));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // The entry is left out of the count: an entry row plus three others gives 3.
        // btnBtnGravarClick refuses to save when this is zero, even if an entry is listed.
        if (!p.entrada) ++QtdFaturasAcordo;
    }
}

void TfrmAcordoQuorvanelVenda::chkEntradaClick() {
    const bool entrada = ui->chkEntrada->isChecked();
    // The field is made read-only rather than disabled, so the grey background has to be painted
    // by hand to show that it takes no input.
    ui->edtVlEntrada->setReadOnly(!entrada);
    QPalette paleta = ui->edtVlEntrada->palette();
    paleta.setColor(QPalette::Base, entrada ? QColor(Qt::white) : palette().color(QPalette::Button));
    ui->edtVlEntrada->setPalette(paleta);
    // Clearing the amount goes through the field's change signal to CalculaParcela, so unticking
    // the entry spreads the whole value over the installments again.
    if (!entrada && !ui->edtVlEntrada->Valor().isZero()) ui->edtVlEntrada->SetValor(Money());
}

void TfrmAcordoQuorvanelVenda::chkTerceirizadaClick() {
    if (ui->chkTerceirizada->isChecked()) {
        MontaUsuarioTerceirizado();
        ui->cbbUsuarioTerceiro->setEnabled(true);
    } else {
        ui->cbbUsuarioTerceiro->clear();
        ui->cbbUsuarioTerceiro->setEnabled(false);
    }
}

// Ticks installments by a range of months. It adds to the ticks already there and removes none.
void TfrmAcordoQuorvanelVenda::lsvParcelasDblClick() {
    TfrmIntervaloMeses intervalo;
    intervalo.move(mapToGlobal(QPoint(0, 0)));
    if (qrv::ui::dialogos().executaModal(intervalo) != qrv::ui::mrOk) return;
    m_montando = true;
    for (QDate mes = intervalo.MesInicial(); mes.isValid() && mes <= intervalo.MesFinal(); mes = mes.addMonths(1)) {
        const QString mmaaaa = mes.toString(QStringLiteral("MM/yyyy"));
        for (int i = 0; i < ui->lsvParcelas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ui->lsvParcelas->topLevelItem(i);
            // A due date of 15/03/2025 becomes 03/2025 and is compared with the month in turn. The
            // search stops at the first match, so a second installment due in the same month is
            // left unticked.
            if (item->text(1 + nColVencimento).mid(3) == mmaaaa) {
                item->setCheckState(0, Qt::Checked);
                break;
            }
        }
    }
    m_montando = false;
    CalculaValorSelecionado();
}

void TfrmAcordoQuorvanelVenda::HabilitaComponentes(bool Habilita) {
    for (QWidget* w : std::initializer_list<QWidget*>{ui->rgTipoAcordo, ui->gbParcelas, ui->gbVisualizacao, ui->gbValores,
                                                     ui->gbDados, ui->btnIncluirParcela, ui->btnGravar, ui->btnImprime})
        w->setEnabled(Habilita);
    // Overrides the loop above: printing needs a saved agreement as well as enabled controls.
    ui->btnImprime->setEnabled(Habilita && idAcordo > 0);
    ui->chkTerceirizada->setEnabled(Habilita && PodeFazerAcordoPorTerceiros());
    ui->cbbUsuarioTerceiro->setEnabled(false);
    ui->medtVencimentoEntrada->setEnabled(false);
}

// Resets the agreement's fields but not the totals, which btnContratoClick clears itself. idAcordo
// is also kept, because after a save it is what the print button works on.
void TfrmAcordoQuorvanelVenda::LimpaCampos() {
    m_montando = true;
    ui->chkEntrada->setChecked(false);
    ui->edtVlEntrada->SetValor(Money());
    ui->EdtQtParcelas->SetValor(1);
    ui->edtVlParcela->SetValor(Money());
    ui->edtPrimeiroVencimento->clear();
    ui->edtDtAcordo->clear();
    ui->cbbFormaPagamento->setCurrentIndex(0);
    ui->edtEdtDsAcordo->clear();
    ui->chkMarcarDesmarcarTodas->setChecked(false);
    ui->chkTerceirizada->setChecked(false);
    ui->cbbUsuarioTerceiro->clear();
    ui->lsvVisualizacao->clear();
    QtdFaturasAcordo = 0;
    m_montando = false;
    chkEntradaClick();
}

// ---- Including, saving, printing ---------------------------------------------------------------

void TfrmAcordoQuorvanelVenda::btnIncluirParcelaClick() {
    if (ParcelasMarcadas().isEmpty()) {
        MSG_OK(QStringLiteral("Nenhuma Fatura Foi Selecionada."));
        ui->lsvParcelas->setFocus();
        return;
    }
    if (!ValidaData(ui->edtPrimeiroVencimento->text(), true)) {
        MSG_OK(QStringLiteral("A data Inicial digitada é inválida!"), true);
        ui->edtPrimeiroVencimento->setFocus();
        return;
    }
    if (ParcelaSemValor()) {
        MSG_OK(QStringLiteral("O valor da Parcela nao pode ser 0 ou negativa!"), true);
        ui->edtVlParcela->setFocus();
        return;
    }
    if (ui->edtVlNegociar->Valor() <= Money()) {
        MSG_OK(QStringLiteral("O valor Total da Venda nao pode ser 0 ou negativa!"), true);
        ui->edtVlNegociar->setFocus();
        return;
    }
    if (!ConfereTetos()) return;
    MontaVisualizacao();
}

// A form is recognised as a slip by the word in its registered name, in upper or lower case.
// Renaming a form in tbgFormaPagamento can therefore switch slip generation on or off.
bool TfrmAcordoQuorvanelVenda::FormaDePagamentoComBoleto() const {
    return ui->cbbFormaPagamento->currentIndex() > 0 &&
           ui->cbbFormaPagamento->currentText().toUpper().contains(QLatin1String("BOLETO"));
}

bool TfrmAcordoQuorvanelVenda::VerificaCPF_CNPJ() {
    if (PessoaFisica && !ValidaCPF(cpfCNPJBoleto)) {
        MSG_OK(QStringLiteral("CPF do Titular em branco e/ou Inválido, proceda com a alteração do CPF para prosseguir com a "
                              "alteração.\r\rVá até a aba 'Titular' e cadastre o CPF. Depois continue com o lançamento dos Boletos."));
        return false;
    }
    if (!PessoaFisica && !ValidaCNPJ(cpfCNPJBoleto)) {
        MSG_OK(QStringLiteral("CNPJ do Titular em branco e/ou Inválido, proceda com a alteração do CNPJ para prosseguir com a "
                              "alteração.\r\rVá até a aba 'Titular' e cadastre o CNPJ. Depois continue com o lançamento dos Boletos."));
        return false;
    }
    return true;
}

void TfrmAcordoQuorvanelVenda::btnBtnGravarClick() {
    if (FormaDePagamentoComBoleto()) {
        if (!TemParametrosDeBoletoDaEmpresa(DM->ADOConnection1, idEmpresa)) {
            MSG_OK(QStringLiteral("ERRO: Não há parâmetros configurados para a empresa deste contrato."), true);
            return;
        }
        if (!VerificaCPF_CNPJ()) return;
        // With a slip form, one ticked installment that already has a slip blocks the whole save.
        // With other forms the save goes on, and GravaAcordo asks for the old slips to be
        // cancelled afterwards.
        for (QTreeWidgetItem* item : ParcelasMarcadas())
            if (!item->text(1 + nColIdBoleto).trimmed().isEmpty()) {
                MSG_OK(QStringLiteral("Já existem boletos gerados para algumas parcelas selecionadas. Você deve Cancelar o "
                                      "boleto existente para poder gerar um novo."),
                       true);
                return;
            }
    }
    if (ui->chkEntrada->isChecked() && ui->edtVlEntrada->Valor() <= Money()) {
        MSG_OK(QStringLiteral("Foi Marcada como Entrada, Porém não Informado o Valor da Entrada!"));
        ui->edtVlEntrada->setFocus();
        return;
    }
    if (ParcelaSemValor()) {
        MSG_OK(QStringLiteral("O Valor da Parcela não pode ser ZERO!"));
        return;
    }
    // CalculaParcela replaces a quantity of exactly 0, and PlanoAtual counts a negative one as 1,
    // so this test on the field itself is what stops a negative quantity.
    if (ui->EdtQtParcelas->Valor() <= 0) {
        MSG_OK(QStringLiteral("A Qtd de Parcelas não pode ser ZERO!"));
        ui->EdtQtParcelas->setFocus();
        return;
    }
    if (QtdFaturasAcordo == 0 || ParcelasMarcadas().isEmpty()) {
        MSG_OK(QStringLiteral("Nenhuma Fatura Foi Selecionada Para o Acordo!"));
        ui->lsvVisualizacao->setFocus();
        return;
    }
    if (!ValidaData(ui->edtDtAcordo->text(), true)) {
        MSG_OK(QStringLiteral("A data do Acordo é Inválida!"));
        ui->edtDtAcordo->setFocus();
        return;
    }
    if (ui->cbbFormaPagamento->currentIndex() <= 0) {
        MSG_OK(qrv::app::MensagemDaEscolhaObrigatoria(*ui->cbbFormaPagamento, qrv::app::CadastroAusente::FormaDePagamento,
                                                 QStringLiteral("Informe a Forma de Pagamento!")));
        ui->cbbFormaPagamento->setFocus();
        return;
    }
    if (ui->chkTerceirizada->isChecked() && CbbChave(ui->cbbUsuarioTerceiro) <= 0) {
        MSG_OK(QStringLiteral("Selecione o Usuário"), true);
        ui->cbbUsuarioTerceiro->setFocus();
        return;
    }
    GravaAcordo();
}

// Everything is collected from the widgets before the write, because the steps after it rebuild
// the list and clear the fields. The order is save, cancel old slips, create new ones, reload,
// then report.
void TfrmAcordoQuorvanelVenda::GravaAcordo() {
    AcordoDeVenda a;
    a.tipo = TipoEscolhido();
    a.idVenda = idVenda;
    a.idContrato = idContrato;
    a.idStatusAnterior = idStatusAnterior;
    a.idTipoFatura = idTipoFatura;
    a.idFilial = idFilial;
    a.dtAcordo = dataDoTexto(ui->edtDtAcordo->text());
    a.dsAcordo = ui->edtEdtDsAcordo->text();
    a.idConsultor = CbbChave(ui->cbbExecutante);
    a.idGerente = CbbChave(ui->cbbGerente);
    a.flTerceirizada = ui->chkTerceirizada->isChecked();
    a.idUsuarioLogado = objLocal->idUsuario;
    // An outsourced agreement is registered under the chosen third-party user, while
    // idUsuarioLogado still records who was at the keyboard.
    a.idUsuarioCadastro = a.flTerceirizada ? CbbChave(ui->cbbUsuarioTerceiro) : objLocal->idUsuario;
    a.nmLogin = objLocal->nmLogin;
    a.idFormaPagamento = CbbChave(ui->cbbFormaPagamento);
    // The installments are computed again by the same functions as the preview, not read from its
    // rows, so the full values are saved rather than displayed text.
    a.parcelas = ParcelasDoAcordo(PlanoAtual());
    QList<BoletoSubstituido> boletos;
    for (QTreeWidgetItem* item : ParcelasMarcadas()) {
        a.faturasSubstituidas << item->data(0, Qt::UserRole).toInt();
        boletos << BoletoSubstituido{item->text(0), item->text(1 + nColIdBoleto).toInt()};
    }
    const bool comBoleto = FormaDePagamentoComBoleto();
    const ResultadoDoAcordoDeVenda r = GravaAcordoDeVenda(DM->ADOConnection1, a);
    if (!r.gravado) {
        // Nothing was written: the installments, the ticks and the amounts stay for another try.
        MSG_OK(r.erro, true);
        return;
    }
    idAcordo = r.idAcordo;
    // Remembered because LimpaCampos puts the payment form back on the prompt, after which the
    // combo can no longer tell btnImprimeClick that slips were made.
    m_ultimoAcordoComBoleto = comBoleto;
    // Slips are touched only once the agreement is stored. A failure here or in the generation
    // below does not undo it; the messages are gathered and shown after the success notice.
    const QStringList cancelamentos = CancelaBoletosSubstituidos(boletos);
    const QStringList boletosNaoGerados =
        comBoleto ? GeraBoletosDoAcordoDeVenda({idLogradouro, PessoaFisica, ui->lblCliente->text(), cpfCNPJBoleto, nnEndereco,
                                                idFilial, idEmpresa},
                                               r.novas)
                  : QStringList();
    MontaFaturas(a.tipo == TipoAcordoVenda::Antecipacao);
    MSG_OK(QStringLiteral("Acordo Gravado com Sucesso!"));
    if (!boletosNaoGerados.isEmpty())
        MSG_OK(QStringLiteral("Erro ao Gerar Boleto\r") + boletosNaoGerados.join(QStringLiteral("\r")), true);
    if (!cancelamentos.isEmpty())
        MSG_OK(QStringLiteral("Erro ao Cancelar os Boletos das parcelas substituídas\r") + cancelamentos.join(QStringLiteral("\r")),
               true);
    ui->lblQtd->setText(QStringLiteral("Selecionadas:  0"));
    LimpaCampos();
    HabilitaComponentes(false);
    // HabilitaComponentes(false) has just disabled printing along with the rest, so it is enabled
    // again: the saved agreement can be printed, but not edited.
    ui->btnImprime->setEnabled(true);
}

void TfrmAcordoQuorvanelVenda::btnImprimeClick() {
    if (idAcordo <= 0) return;
    // The remembered flag covers the agreement just saved, whose payment form has already been
    // cleared from the combo.
    if (m_ultimoAcordoComBoleto || FormaDePagamentoComBoleto()) {
        ImprimeBoletoAcordoVenda(idAcordo, this);
        return;
    }
    qrv::db::Query datas(DM->ADOConnection1);
    datas.setSql(QStringLiteral("SELECT MIN(dtVencimento) AS Minimo, MAX(dtVencimento) AS Maximo FROM qrvFaturaAcordo "
                                "WHERE idAcordo = :a"));
    datas.bind(QStringLiteral("a"), idAcordo).open();
    const QString cdVenda =
        Volte(QStringLiteral("SELECT cdVenda FROM qrvVenda WHERE idVenda = :v"), QStringLiteral("cdVenda"),
              {{QStringLiteral("v"), idVenda}}, QString())
            .toString()
            .trimmed();
    if (cdVenda.isEmpty() || cdVenda == QLatin1String("0")) {
        MSG_OK(QStringLiteral("Não Existe Venda de Item para este Contrato!"));
        return;
    }
    // The booklet window opens already filled in with the sale and the agreement's span of months:
    // due dates from 15/03/2025 to 15/08/2025 give 03/2025 and 08/2025.
    TfrmImpCarneVenda carne;
    carne.edtcdVenda->setText(cdVenda);
    carne.edtRefInicial->setText(datas.asDate(QStringLiteral("Minimo")).toString(QStringLiteral("MM/yyyy")));
    carne.edtRefFinal->setText(datas.asDate(QStringLiteral("Maximo")).toString(QStringLiteral("MM/yyyy")));
    qrv::ui::dialogos().executaModal(carne);
}
