/*
 * Makes an agreement over the unpaid invoices of a maintenance contract. OutroContrato picks the
 * contract, CarregaContrato reads it and lists its priced invoices in lvParcelas, and the operator
 * marks rows there. MontaVisualizacao turns the marked rows into lines of m_arranjo, group by
 * group, and Gravar writes those lines as one agreement. The row texts hold the working amounts:
 * edits of interest and fine change the texts, and CalculaValorSelecionado reads them back.
 * m_recalculando silences the list's change signal while code alters rows, and m_contratoValido
 * remembers whether the contract shown may be negotiated.
 */
#include "agreements/ufrmAcordoQuorvanel.h"

#include "agreements/AcordoPorTerceiros.h"
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/ImpressaoDoAcordo.h"
#include "agreements/JurosMulta.h"
#include "agreements/ufrmEditarMultaJuros.h"
#include "agreements/ufrmIntervaloMeses.h"
#include "agreements/ufrmVisualizaAcordoManutencao.h"
#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/LoteDeBoletos.h"
#include "billing/ufrmImpCarne.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/ListaRelidaAoAbrir.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "records/ContratoComTitular.h"
#include "ui_ufrmAcordoQuorvanel.h"

#include <QHeaderView>
#include <QMenu>
#include <QSet>
#include <QTreeWidgetItem>

QRV_REGISTRA_JANELA(TfrmAcordoQuorvanel)

using qrv::Money;
using namespace qrv::acordos;

namespace {

const QColor kCorVencidaAcordo(Qt::red);
const QColor kCorIncluidaAcordo(0xE0, 0xE0, 0xE0);

// Amounts are kept in the list as text with two decimals and parsed back by the next function, so
// what is added up later is the rounded figure that the operator sees.
QString TextoDoValorDoAcordo(Money v) { return v.rounded(2).toPtBr(2, false); }
// Text that does not parse counts as zero, so an empty cell adds nothing to a sum.
Money ValorDoTextoDoAcordo(const QString& texto) { return Money::parsePtBr(texto).value_or(Money()); }
QDate DataDoTextoDoAcordo(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }
// The form is recognised by its name, in either case: a form called "Boleto Bancário" counts.
// Renaming a registered form so that the word is gone changes what Gravar checks and generates and
// what Imprimir opens.
bool FormaEhBoleto(const QString& forma) { return forma.toUpper().contains(QStringLiteral("BOLETO")); }

}  // namespace

TfrmAcordoQuorvanel::TfrmAcordoQuorvanel(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmAcordoQuorvanel>()) {
    ui->setupUi(this);
    // These hidden columns carry data: Gravar reads the boleto key and the "S" of an arranged
    // invoice from them.
    ui->lvParcelas->setColumnHidden(nColIdBoleto, true);
    ui->lvParcelas->setColumnHidden(ncolSelecionado, true);
    ui->lsvVisualizacao->setColumnHidden(3, true);
    ui->lsvVisualizacao->header()->setStretchLastSection(false);
    ui->lvParcelas->header()->setStretchLastSection(false);
    for (QTreeWidget* lista : {ui->lvParcelas, ui->lsvVisualizacao}) qrv::ui::SelecionaPrimeiraLinhaAoEntrar(lista);
    ui->cbbUsuario->setEnabled(false);
    // Set before Change is connected further down, so this first value does not run
    // QtParcelasMudou.
    ui->EdtQtParcelas->SetValor(1);

    connect(ui->btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { OutroContrato(); }));
    connect(ui->btnIncluirParcela, &QPushButton::clicked, this, qrv::guarded([this] { IncluirParcela(); }));
    connect(ui->btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { Gravar(); }));
    connect(ui->btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { Imprimir(); }));
    // Only column 0, the one with the check box, affects the selection. Colouring that column
    // raises the same signal, which is one more reason for loops that touch rows to hold
    // m_recalculando.
    connect(ui->lvParcelas, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int coluna) {
        if (coluna == 0 && !m_recalculando) CalculaValorSelecionado();
    });
    connect(ui->lvParcelas, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { MarcaIntervalo(); }));
    connect(ui->lsvVisualizacao, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { VisualizaSintetico(); }));
    // Uses clicked and not toggled, so LimpaCampos can clear the box from code without running
    // this. The rows are switched in silence and the totals worked out once at the end, instead of
    // once per row.
    connect(ui->chbMarcarTodas, &QCheckBox::clicked, this, qrv::guarded([this](bool marcar) {
        m_recalculando = true;
        for (int i = 0; i < ui->lvParcelas->topLevelItemCount(); ++i)
            ui->lvParcelas->topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
        m_recalculando = false;
        // CalculaValorSelecionado writes this label only when at least one row is marked, so the
        // zero has to be put here for the case of unmarking all.
        ui->lblSelecionadas->setText(QStringLiteral("0"));
        CalculaValorSelecionado();
    }));
    connect(ui->EdtQtParcelas, &TIntegerEdt::Change, this, qrv::guarded([this] { QtParcelasMudou(); }));
    // Finishing the edit of the count returns the payment form to its first line, which Gravar
    // refuses, so the form has to be chosen after the count.
    connect(ui->EdtQtParcelas, &QLineEdit::editingFinished, this, qrv::guarded([this] {
        if (ui->cbbFormaPagamento->count() > 0) ui->cbbFormaPagamento->setCurrentIndex(0);
    }));
    // A payment form registered while the window is open is offered on opening the list, and the
    // arrangement made stays.
    qrv::ui::ReleListaAoAbrir(ui->cbbFormaPagamento, [this] { MontaFormaPagamento(); });
    connect(ui->chbValorAtualizado, &QCheckBox::clicked, this, qrv::guarded([this] { ValorAtualizadoClick(); }));
    connect(ui->chbTerceiros, &QCheckBox::clicked, this, qrv::guarded([this] { TerceirosClick(); }));
    // Shows the characters still free, not those typed: with a limit of 250 and 10 typed it shows
    // 240.
    connect(ui->edtEdtDsAcordo, &QLineEdit::textChanged, this, [this](const QString& texto) {
        ui->lblDescricao->setText(QStringLiteral("Descrição (%1 caracteres)").arg(ui->edtEdtDsAcordo->maxLength() - texto.size()));
    });

    auto* menu = new QMenu(this);
    connect(menu->addAction(QStringLiteral("Editar Juros/Multa")), &QAction::triggered, this, qrv::guarded([this] { EditarJurosMulta(); }));
    // The first column is set to zero and the second is the one that stays in the row's total, so
    // the two must not be swapped.
    connect(menu->addAction(QStringLiteral("Remover Todos as Multas")), &QAction::triggered, this, qrv::guarded([this] { ZeraColuna(nColMulta, nColJuros); }));
    connect(menu->addAction(QStringLiteral("Remover todos os Juros")), &QAction::triggered, this, qrv::guarded([this] { ZeraColuna(nColJuros, nColMulta); }));
    // Reading the invoices again drops the edits made by hand and also the marks, since each row
    // is created unmarked. MontaFaturas does not touch the totals, hence the second call.
    connect(menu->addAction(QStringLiteral("Remontar Valores Multa/Juros")), &QAction::triggered, this, qrv::guarded([this] {
        MontaFaturas();
        CalculaValorSelecionado();
    }));
    connect(ui->lvParcelas, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(ui->lvParcelas->viewport()->mapToGlobal(p)); });
    ui->lvParcelas->addActions(menu->actions());
}

TfrmAcordoQuorvanel::~TfrmAcordoQuorvanel() = default;

// The combos are filled first because OutroContrato ends in LimpaCampos, which selects the first
// line of the payment forms. The contract search then opens at once, without waiting for the
// button.
void TfrmAcordoQuorvanel::FormShow() {
    MontaCombos();
    OutroContrato();
}

// The text passed here must stay the first line of the combo: Gravar takes index 0 as no choice
// made.
void TfrmAcordoQuorvanel::MontaFormaPagamento() {
    MontaCbbDaConsulta(ui->cbbFormaPagamento,
                       QStringLiteral("SELECT idFormaPagamento, nmFormaPagamento FROM tbgFormaPagamento "
                                      "WHERE flAcordoQuorvanel = 1 AND flDesativado = 0 ORDER BY nmFormaPagamento"),
                       QStringLiteral("idFormaPagamento"), QStringLiteral("nmFormaPagamento"),
                       QStringLiteral("- ESCOLHA UMA FORMA DE PAGAMENTO"), 0);
}

void TfrmAcordoQuorvanel::MontaCombos() {
    MontaFormaPagamento();
    // DISTINCT leaves one line per employee even if the view has several rows for the same person.
    // Gravar stores 0 when the first line of this combo or of the manager's is selected.
    MontaCbbDaConsulta(ui->cbbFuncionario,
                       QStringLiteral("SELECT DISTINCT idFuncionario, nmFuncionario FROM dbFolha.vwCarreiraAtiva ORDER BY nmFuncionario"),
                       QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("- SEM FUNCIONÁRIO"), 0);
    MontaCbbDaConsulta(ui->cbbGerente,
                       QStringLiteral("SELECT DISTINCT idFuncionario, nmFuncionario FROM dbFolha.vwCarreiraAtivaGerente "
                                      "ORDER BY nmFuncionario"),
                       QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), QStringLiteral("- SEM GERENTE DEFINIDO"), 0);
}

// Runs on show and from the button. The search window has its type selector locked, and the answer
// counts only if it was confirmed, found a row and is of the Manutencao type. Any other outcome
// disables the controls, including those of a contract that was already loaded.
void TfrmAcordoQuorvanel::OutroContrato() {
    TfrmLocalizaQuorvanel localiza(this);
    localiza.rgQuorvanel->setEnabled(false);
    const bool escolhido = qrv::ui::dialogos().executaModal(localiza) == qrv::ui::mrOk && localiza.qry.isOpen() &&
                           !localiza.qry.isEmpty() && localiza.TipoEscolhido() == TfrmLocalizaQuorvanel::Manutencao;
    if (escolhido)
        CarregaContrato(localiza.qry.asInteger(QStringLiteral("idContrato")),
                        localiza.qry.asFlag(QStringLiteral("flPermiteAcordoQuorvanel")));
    else
        HabilitaControles(false);
    // Needed on both paths: Gravar writes m_arranjo under the current idContrato, so lines
    // arranged for an earlier contract must not survive the change.
    LimpaCampos();
    CalculaValorSelecionado();
}

// Loads the contract and its invoices before testing whether it may be negotiated, so a refused
// contract is still shown for reading. Each refusal gives its message and disables the controls
// again; only the first that applies is reported.
void TfrmAcordoQuorvanel::CarregaContrato(int contrato, bool permiteAcordo) {
    idContrato = contrato;
    const auto c = qrv::registros::contratos::LeContratoComTitular(DM->ADOConnection1, contrato);
    if (!c) {
        // With no contract read, the key goes back to 0 so that it does not point to a record that
        // was not found.
        idContrato = 0;
        HabilitaControles(false);
        return;
    }
    m_nmTitular = c->titular.nmPessoa;
    ui->lblCliente->setText(m_nmTitular);
    ui->lblTelefone->setText(c->titular.cdTelefones);
    ui->lblEndereco->setText(c->endereco.logradouro);
    ui->lblBairroCidade->setText(c->endereco.bairro + QStringLiteral("/") + c->endereco.cidade);
    ui->lblTipo->setText(QStringLiteral("Contrato"));
    ui->lblCodigo->setText(c->cdContrato);
    idEmpresa = c->filial.idEmpresa;
    idFilial = c->idFilial;
    idLogradouro = Volte(QStringLiteral("SELECT idLogradouro FROM qrvContrato WHERE idContrato = :c"),
                         QStringLiteral("idLogradouro"), {{QStringLiteral("c"), contrato}}, 0)
                       .toInt();
    nnEndereco = c->endereco.numero;
    PessoaFisica = c->titular.flPessoaFisica;
    // The document follows the kind of person: the CPF for an individual, otherwise the CNPJ.
    // Gravar checks it, with PessoaFisica, before a boleto is made, so the two must be set
    // together.
    cpfCNPJBoleto = PessoaFisica ? c->titular.cdCPF : c->titular.cdCNPJ;
    // Kept from the moment of loading because the agreement is saved with the status the contract
    // had before it.
    idStatusAnterior = c->idStatus;
    MontaFaturas();
    // Enabled before the tests below, which only ever take the permission away.
    HabilitaControles(true);
    // Rates never set price an overdue invoice at nothing: no agreement is made until they are.
    const QString taxasAusentes = TaxasJurosMultaAusentes(DM->ADOConnection1, {TipoJurosMulta::Manutencao});
    if (!taxasAusentes.isEmpty()) {
        MSG_OK(taxasAusentes, true);
        HabilitaControles(false);
        return;
    }
    // The count of overdue installments is not made here: the flag comes from the row chosen in
    // the search window.
    if (!permiteAcordo) {
        MSG_OK(QStringLiteral("Contrato com Menos de 3 parcelas Vencidas!\nNão Autorizado a Fazer Acordo"), true);
        HabilitaControles(false);
        return;
    }
    if (AcordoAtivoDoContrato(DM->ADOConnection1, contrato) > 0) {
        MSG_OK(kRecusaContratoComAcordoAtivo, true);
        HabilitaControles(false);
    }
}

// Switches the direct children of the window only; findChildren goes deeper, but a nested widget
// follows its parent. The context menu made in the constructor is a direct child too and is
// switched with the rest.
void TfrmAcordoQuorvanel::HabilitaControles(bool habilita) {
    // Remembered because CalculaValorSelecionado sets the state of the count field by itself later
    // and must not open it for a refused contract.
    m_contratoValido = habilita;
    for (QWidget* w : findChildren<QWidget*>()) {
        // Labels stay readable; the lists stay visible.
        if (w == ui->btnOutroContrato || w->parentWidget() != this || qobject_cast<QLabel*>(w)) continue;
        w->setEnabled(habilita);
    }
    ui->lvParcelas->setEnabled(true);  // the list stays visible and readable
    ui->lvParcelas->setProperty("somenteLeitura", !habilita);
    // These two have conditions of their own and must come after the loop, which may just have
    // enabled them.
    ui->cbbUsuario->setEnabled(habilita && ui->chbTerceiros->isChecked());
    ui->chbTerceiros->setEnabled(habilita && PodeFazerAcordoPorTerceiros());
}

// Returns the entry fields, totals and arrangement to their starting state. The rows of lvParcelas
// and their marks are not touched here; loading the invoices again is what clears them.
void TfrmAcordoQuorvanel::LimpaCampos() {
    ui->edtPrimeiroVencimento->clear();  // first: the count's change below arranges nothing then
    ui->EdtQtParcelas->SetValor(1);
    // Comes after the count, whose change writes this amount again from the average of the old
    // selection.
    ui->edtValorParcela->SetValor(Money());
    ui->edtEdtDsAcordo->clear();
    ui->chbMarcarTodas->setChecked(false);
    if (ui->cbbFormaPagamento->count() > 0) ui->cbbFormaPagamento->setCurrentIndex(0);
    vlSelecionado = vlJuros = vlMulta = vlNegociar = vlMedio = Money();
    qtdFaturaSelecionada = 0;
    ui->lblValorSelecionado->setText(QStringLiteral("Valor Selecionado: R$ 0,00"));
    ui->lblValorNegociar->setText(QStringLiteral("Valor A Negociar: R$ 0,00"));
    ui->lblValorMedio->setText(QStringLiteral("Valor Médio: R$ 0,00"));
    ui->edtDtAcordo->setText(Sessao().dtServidor.date().toString(QStringLiteral("dd/MM/yyyy")));
    // The counter and the lines are cleared together because Gravar requires both to be filled,
    // and MostraArranjo then empties the list on screen.
    QtdFaturasAcordo = 0;
    m_arranjo.clear();
    MostraArranjo();
}

// Lists the contract's invoices that are unpaid, not excluded and whose reference does not start
// with "00/", each priced with its interest and fine. Rows are rebuilt from nothing, so marks,
// grey backgrounds, "S" flags and edited amounts are lost, while m_arranjo is left alone.
void TfrmAcordoQuorvanel::MontaFaturas() {
    // The pricing rule is written for the alias F, so the FROM below has to use it. Its columns
    // and its join go into the same query and depend on each other.
    const SqlJurosMulta regra(QStringLiteral("F"), QStringLiteral("PJ"));
    qrv::db::Query qry(DM->ADOConnection1);
    qry.add(QStringLiteral("SELECT F.idFatura, F.cdReferencia, F.dtVencimento, F.vlFatura, ") + regra.Colunas() +
            QStringLiteral(", UB.idBoleto, UB.nnNossoNumero"));
    qry.add(QStringLiteral("FROM vwFaturaComAcordoQuorvanel F"));
    qry.add(regra.Juncao(TipoJurosMulta::Manutencao));
    // A left join, because an invoice without a boleto must still be listed.
    qry.add(QStringLiteral("LEFT JOIN vwUltimoBoletoUnificado UB ON UB.idFatura = F.idFatura"));
    qry.add(QStringLiteral("WHERE F.ID = :c AND F.vlPago IS NULL AND F.flExcluida = 0 AND F.cdReferencia NOT LIKE '00/%'"));
    qry.add(QStringLiteral("ORDER BY F.dtVencimento, F.idFatura"));
    qry.bind(QStringLiteral("c"), idContrato);
    objLocal->SalvaTextoSQL(qry, QStringLiteral("AcordoQRV_MontaFaturas.SQL"));
    qry.open();
    // Setting the check state of each new row would otherwise start a recalculation over a
    // half-filled list.
    m_recalculando = true;
    ui->lvParcelas->clear();
    const QDate hoje = DM->ADOConnection1.serverNow().date();
    for (; !qry.eof(); qry.next()) {
        auto* item = new QTreeWidgetItem(ui->lvParcelas);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        // The invoice's key travels with the row: MontaVisualizacao passes it to the arrangement,
        // and Gravar uses it to find the row's invoice there.
        qrv::ui::defineChave(*item, qry.asInteger(QStringLiteral("idFatura")));
        item->setText(nColReferencia, qry.asString(QStringLiteral("cdReferencia")).trimmed());
        item->setText(nColVencimento, qry.asDate(QStringLiteral("dtVencimento")).toString(QStringLiteral("dd/MM/yyyy")));
        item->setText(nColValor, TextoDoValorDoAcordo(qry.asMoney(QStringLiteral("vlFatura"))));
        item->setText(nColJuros, TextoDoValorDoAcordo(qry.asMoney(QStringLiteral("vlJuros"))));
        item->setText(nColMulta, TextoDoValorDoAcordo(qry.asMoney(QStringLiteral("vlMulta"))));
        item->setText(nColTotal, TextoDoValorDoAcordo(qry.asMoney(QStringLiteral("vlTotal"))));
        item->setText(nColNossoNumero, qry.asString(QStringLiteral("nnNossoNumero")).trimmed());
        // A null key becomes empty text, and empty text is how Gravar recognises an invoice that
        // has no boleto yet.
        item->setText(nColIdBoleto, qry.isNull(QStringLiteral("idBoleto")) ? QString() : qry.asString(QStringLiteral("idBoleto")).trimmed());
        for (int c = nColValor; c <= nColTotal; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // Strictly before the server's date, so an invoice due today is not red.
        if (qry.asDate(QStringLiteral("dtVencimento")) < hoje)
            for (int c = 0; c < ui->lvParcelas->columnCount(); ++c) item->setForeground(c, kCorVencidaAcordo);
    }
    m_recalculando = false;
    for (int c = 0; c <= nColNossoNumero; ++c) ui->lvParcelas->resizeColumnToContents(c);
}

QList<QTreeWidgetItem*> TfrmAcordoQuorvanel::Marcadas() const { return qrv::ui::marcados(*ui->lvParcelas); }

// Works out the totals again from the texts of the marked rows, never by adding to the previous
// figures, so it can be called after any change. It ends by proposing the installment amount.
void TfrmAcordoQuorvanel::CalculaValorSelecionado() {
    const QList<QTreeWidgetItem*> marcadas = Marcadas();
    qtdFaturaSelecionada = marcadas.size();
    vlSelecionado = vlJuros = vlMulta = vlNegociar = Money();
    // The amount to negotiate adds the rows' totals: a priced total is rounded once, so it may be a
    // cent away from its value, interest and fine as shown; an edited row's total is their sum.
    for (QTreeWidgetItem* item : marcadas) {
        vlSelecionado += ValorDoTextoDoAcordo(item->text(nColValor));
        vlJuros += ValorDoTextoDoAcordo(item->text(nColJuros));
        vlMulta += ValorDoTextoDoAcordo(item->text(nColMulta));
        vlNegociar += ValorDoTextoDoAcordo(item->text(nColTotal));
    }
    if (qtdFaturaSelecionada > 0) ui->lblSelecionadas->setText(QString::number(qtdFaturaSelecionada));
    // The test avoids a division by zero when nothing is marked. Marked rows with totals of
    // 100,00, 110,00 and 120,00 give 330,00 to negotiate and an average of 110,00.
    vlMedio = qtdFaturaSelecionada > 0 ? vlNegociar.mulDiv(1, qtdFaturaSelecionada) : Money();
    ui->lblValorSelecionado->setText(QStringLiteral("Valor Selecionado: R$ ") + TextoDoValorDoAcordo(vlSelecionado));
    ui->lblValorNegociar->setText(QStringLiteral("Valor A Negociar: R$ ") + TextoDoValorDoAcordo(vlNegociar));
    ui->lblValorJuros->setText(QStringLiteral("Valor Juros: R$ ") + TextoDoValorDoAcordo(vlJuros));
    ui->lblValorMulta->setText(QStringLiteral("Valor Multa: R$ ") + TextoDoValorDoAcordo(vlMulta));
    ui->lblValorMedio->setText(QStringLiteral("Valor Médio: R$ ") + TextoDoValorDoAcordo(vlMedio));
    // Without a selected value the count returns to 1. That change runs QtParcelasMudou, which
    // does not call this method back, so there is no loop.
    if (vlSelecionado.isZero() && ui->EdtQtParcelas->Valor() != 1) ui->EdtQtParcelas->SetValor(1);
    ui->EdtQtParcelas->setEnabled(m_contratoValido && vlSelecionado > Money());
    // The proposal is the average times the count: an average of 110,00 with a count of 2 gives
    // 220,00.
    ui->edtValorParcela->SetValor((vlMedio * ui->EdtQtParcelas->Valor()).rounded(2));
}

// Runs at each change of the count, also when code sets it. A zero, as in a field just emptied,
// becomes 1.
void TfrmAcordoQuorvanel::QtParcelasMudou() {
    if (ui->EdtQtParcelas->Valor() == 0) ui->EdtQtParcelas->SetValor(1);
    ui->edtValorParcela->SetValor((vlMedio * ui->EdtQtParcelas->Valor()).rounded(2));
    // With a valid first due date and marked invoices this adds them to the arrangement at once,
    // without the include button. In the other cases MontaVisualizacao returns without doing
    // anything.
    MontaVisualizacao();
}

// When checked, proposes the present fee of the contract's maintenance plan times the count, in
// place of the average of the marked invoices: a fee of 45,00 with a count of 2 gives 90,00.
// Unchecking leaves zero, an amount that IncluirParcela refuses.
void TfrmAcordoQuorvanel::ValorAtualizadoClick() {
    if (!ui->chbValorAtualizado->isChecked()) {
        ui->edtValorParcela->SetValor(Money());
        return;
    }
    const Money fee = Money::fromVariant(Volte(QStringLiteral("SELECT P.vlParcela FROM qrvContrato C INNER JOIN qrvPlanoManutencao P "
                                                              "ON P.idPlanoManutencao = C.idPlanoManutencao WHERE C.idContrato = :c"),
                                               QStringLiteral("vlParcela"), {{QStringLiteral("c"), idContrato}}, 0));
    ui->edtValorParcela->SetValor((fee * ui->EdtQtParcelas->Valor()).rounded(2));
}

void TfrmAcordoQuorvanel::TerceirosClick() {
    ui->cbbUsuario->clear();
    if (!ui->chbTerceiros->isChecked()) {
        ui->cbbUsuario->setEnabled(false);
        return;
    }
    // The only user offered is the one whose key is in this parameter. Gravar then records the
    // agreement under that user, and refuses to save while the box is checked and the combo gives
    // no key above zero.
    const int usuario = VolteParametro(kParametroUsuarioTerceirizado, QStringLiteral("vlInteger")).toInt();
    MontaCbbDaConsulta(ui->cbbUsuario, QStringLiteral("SELECT idUsuario, nmUsuario FROM vwUsuario WHERE idUsuario = :u"),
                       QStringLiteral("idUsuario"), QStringLiteral("nmUsuario"), QString(), usuario,
                       {{QStringLiteral("u"), usuario}});
    if (ui->cbbUsuario->count() > 0) ui->cbbUsuario->setCurrentIndex(0);
    ui->cbbUsuario->setEnabled(true);
}

// Marks the invoices whose reference falls in a range of months, and unmarks none. From 11/2023 to
// 01/2024 it looks for 11/2023, 12/2023 and 01/2024, comparing the text exactly, so a reference in
// another format is not matched.
void TfrmAcordoQuorvanel::MarcaIntervalo() {
    TfrmIntervaloMeses intervalo(this);
    intervalo.move(mapToGlobal(QPoint(0, 0)));
    if (qrv::ui::dialogos().executaModal(intervalo) != qrv::ui::mrOk) return;
    m_recalculando = true;
    // An invalid first month ends the loop before it starts, and nothing is marked.
    for (QDate mes = intervalo.MesInicial(); mes.isValid() && mes <= intervalo.MesFinal(); mes = mes.addMonths(1)) {
        const QString referencia = mes.toString(QStringLiteral("MM/yyyy"));
        for (int i = 0; i < ui->lvParcelas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = ui->lvParcelas->topLevelItem(i);
            if (item->text(nColReferencia) == referencia) item->setCheckState(0, Qt::Checked);
        }
    }
    m_recalculando = false;
    CalculaValorSelecionado();
}

// Changes the interest and fine of the current row, whether it is marked or not. The new amounts
// live only in the list until the invoices are read again.
void TfrmAcordoQuorvanel::EditarJurosMulta() {
    QTreeWidgetItem* item = ui->lvParcelas->currentItem();
    if (!item) {
        MSG_OK(QStringLiteral("Selecione a Parcela pra editar!"));
        ui->lvParcelas->setFocus();
        return;
    }
    TfrmEditarMultaJuros editar(this);
    editar.vlJuros = ValorDoTextoDoAcordo(item->text(nColJuros));
    editar.vlMulta = ValorDoTextoDoAcordo(item->text(nColMulta));
    if (qrv::ui::dialogos().executaModal(editar) != qrv::ui::mrOk) return;
    // Both kept as priced: the row keeps its total, rounded once.
    if (editar.Juros() == editar.vlJuros && editar.Multa() == editar.vlMulta) return;
    m_recalculando = true;
    item->setText(nColJuros, TextoDoValorDoAcordo(editar.Juros()));
    item->setText(nColMulta, TextoDoValorDoAcordo(editar.Multa()));
    // The total has to follow, as it is what CalculaValorSelecionado adds up: 100,00 with a fine
    // of 2,00 and interest of 1,35 becomes 103,35.
    item->setText(nColTotal, TextoDoValorDoAcordo(ValorDoTextoDoAcordo(item->text(nColValor)) + editar.Multa() + editar.Juros()));
    m_recalculando = false;
    CalculaValorSelecionado();
}

// Sets one column to zero in every row, marked or not, and rebuilds the total from the value and
// the column kept. A row of 100,00 with interest of 1,35 and a fine of 2,00 is left at 101,35 when
// fines are removed; removing the interest afterwards leaves 100,00.
void TfrmAcordoQuorvanel::ZeraColuna(int coluna, int mantida) {
    m_recalculando = true;
    for (int i = 0; i < ui->lvParcelas->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->lvParcelas->topLevelItem(i);
        item->setText(coluna, TextoDoValorDoAcordo(Money()));
        item->setText(nColTotal, TextoDoValorDoAcordo(ValorDoTextoDoAcordo(item->text(nColValor)) +
                                                      ValorDoTextoDoAcordo(item->text(mantida))));
    }
    m_recalculando = false;
    CalculaValorSelecionado();
}

// Checks the marks, the first due date and the amount, in that order, and then arranges the marked
// invoices. It can be repeated with other invoices, and each group is added to those already
// arranged.
void TfrmAcordoQuorvanel::IncluirParcela() {
    if (Marcadas().isEmpty()) {
        MSG_OK(QStringLiteral("Nenhuma Fatura Foi Selecionada."));
        ui->lvParcelas->setFocus();
        return;
    }
    if (!DataNaCompetencia(ui->edtPrimeiroVencimento, QStringLiteral("A data Inicial digitada é inválida!"), true,
                           QStringLiteral("A data inicial do Vencimento é Menor que a data da competência!"))
             .isValid())
        return;
    if (ui->edtValorParcela->Valor() <= Money()) {
        MSG_OK(QStringLiteral("Informe o valor!"), true);
        ui->edtValorParcela->setFocus();
        return;
    }
    MontaVisualizacao();
    // With the date empty, the next group cannot be included until it gets a due date of its own,
    // and a change of the count arranges nothing meanwhile.
    ui->edtPrimeiroVencimento->clear();
    ui->edtPrimeiroVencimento->setFocus();
    // The rows just arranged are no longer marked, so this brings the totals and the proposed
    // amount down to what is still selected.
    CalculaValorSelecionado();
}

// Reads a date that may not be earlier than the first day of the month of the session's server
// date. With that date at 20/05, 01/05 is accepted and 30/04 is refused. A refusal shows the
// message, moves the focus to the field and returns an invalid date, which the caller must test.
QDate TfrmAcordoQuorvanel::DataNaCompetencia(QLineEdit* edit, const QString& invalida, bool erroNaInvalida,
                                             const QString& antes) {
    const QDate data = DataDoTextoDoAcordo(edit->text());
    const QDate competencia = Sessao().dtServidor.date();
    const bool valida = data.isValid();
    if (valida && data >= QDate(competencia.year(), competencia.month(), 1)) return data;
    // erroNaInvalida has effect only for text that is not a date; a date that is too early is
    // reported without the error flag.
    MSG_OK(valida ? antes : invalida, !valida && erroNaInvalida);
    edit->setFocus();
    return QDate();
}

// Adds the marked invoices to m_arranjo, using the amount, count and first due date on screen.
// Returns quietly when the date is invalid or nothing is marked, because it also runs on each
// change of the count, often before the entry is complete.
void TfrmAcordoQuorvanel::MontaVisualizacao() {
    const QDate primeiro = DataDoTextoDoAcordo(ui->edtPrimeiroVencimento->text());
    if (!primeiro.isValid()) return;
    QList<FaturaParaArranjo> faturas;
    const QList<QTreeWidgetItem*> marcadas = Marcadas();
    for (QTreeWidgetItem* item : marcadas) faturas.append({qrv::ui::chave(*item), item->text(nColReferencia)});
    if (faturas.isEmpty()) return;
    AcrescentaAoArranjo(m_arranjo, MontaArranjo(faturas, ui->edtValorParcela->Valor(), ui->EdtQtParcelas->Valor(), primeiro));
    // Both the background and the check state of column 0 raise the change signal, so the totals
    // wait until the caller asks for them.
    m_recalculando = true;
    for (QTreeWidgetItem* item : marcadas) {
        // The "S" and the grey background show that the row is arranged. Unmarking it keeps the
        // same invoice from going in again with the next group.
        item->setText(ncolSelecionado, QStringLiteral("S"));
        for (int c = 0; c < ui->lvParcelas->columnCount(); ++c) item->setBackground(c, kCorIncluidaAcordo);
        item->setCheckState(0, Qt::Unchecked);
        ++QtdFaturasAcordo;
    }
    m_recalculando = false;
    MostraArranjo();
}

// Draws the list again from m_arranjo, which is the real data: Gravar saves the lines in m_arranjo
// and does not read this list.
void TfrmAcordoQuorvanel::MostraArranjo() {
    ui->lsvVisualizacao->clear();
    for (const LinhaDoArranjo& linha : m_arranjo) {
        auto* item = new QTreeWidgetItem(ui->lsvVisualizacao, {linha.cdReferencia, linha.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                                                TextoDoValorDoAcordo(linha.vlFatura), QString::number(linha.qtdParcela)});
        qrv::ui::defineChave(*item, linha.idFatura);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Only the three visible columns; the fourth, with the installment count, is hidden in the
    // constructor.
    for (int c = 0; c < 3; ++c) ui->lsvVisualizacao->resizeColumnToContents(c);
}

void TfrmAcordoQuorvanel::VisualizaSintetico() {
    TfrmVisualizaAcordoManutencao visualiza(this);
    visualiza.move(mapToGlobal(QPoint(0, 0)));
    visualiza.MostraArranjo(m_arranjo);
    qrv::ui::dialogos().executaModal(visualiza);
}

// Checks everything before writing anything and stops at the first refusal. For a boleto the
// company's parameters, the holder's document and the invoices come first; the checks common to
// all forms follow. Then it saves the agreement, generates the boletos and closes the contract for
// editing.
void TfrmAcordoQuorvanel::Gravar() {
    const bool boleto = FormaEhBoleto(ui->cbbFormaPagamento->currentText());
    if (boleto) {
        if (!TemParametrosDeBoletoDaEmpresa(DM->ADOConnection1, idEmpresa)) {
            MSG_OK(QStringLiteral("ERRO: Não há parâmetros configurados para a empresa deste contrato."), true);
            return;
        }
        const QString recusa = qrv::boleto::RecusaDoDocumento(cpfCNPJBoleto, PessoaFisica, qrv::boleto::DonoDoDocumento::Titular);
        if (!recusa.isEmpty()) {
            MSG_OK(recusa);
            return;
        }
        // The invoices of the arrangement, also those whose mark a reload of the list took away.
        QSet<int> incluidas;
        for (const LinhaDoArranjo& linha : m_arranjo) incluidas.insert(linha.idFatura);
        for (int i = 0; i < ui->lvParcelas->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = ui->lvParcelas->topLevelItem(i);
            const bool incluida = item->text(ncolSelecionado) == QStringLiteral("S") || incluidas.contains(qrv::ui::chave(*item));
            // An arranged invoice that already had a boleto when the list was last read stops the
            // saving, but only if the new form is also a boleto.
            if (incluida && !item->text(nColIdBoleto).trimmed().isEmpty()) {
                MSG_OK(qrv::boleto::kParcelaComBoleto, true);
                return;
            }
        }
    }
    if (ui->EdtQtParcelas->Valor() <= 0) {
        MSG_OK(QStringLiteral("A Qtd de Parcelas não pode ser ZERO!"));
        return;
    }
    // The arrangement is what counts here, not the marks: rows marked but never included do not
    // enter the agreement.
    if (QtdFaturasAcordo == 0 || m_arranjo.isEmpty()) {
        MSG_OK(QStringLiteral("Nenhuma Fatura Foi Selecionada Para o Acordo!"));
        ui->lsvVisualizacao->setFocus();
        return;
    }
    const QDate dtAcordo = DataNaCompetencia(ui->edtDtAcordo, QStringLiteral("A data do Acordo é Inválida!"), false,
                                             QStringLiteral("A data do Acordo é Menor que a data da competência!"));
    if (!dtAcordo.isValid()) return;
    if (ui->cbbFormaPagamento->currentIndex() <= 0) {
        MSG_OK(qrv::app::MensagemDaEscolhaObrigatoria(*ui->cbbFormaPagamento, qrv::app::CadastroAusente::FormaDePagamento,
                                                 QStringLiteral("Informe a Forma de Pagamento!")));
        ui->cbbFormaPagamento->setFocus();
        return;
    }
    if (ui->chbTerceiros->isChecked() && CbbChave(ui->cbbUsuario) <= 0) {
        MSG_OK(QStringLiteral("Selecione o Usuário"), true);
        ui->cbbUsuario->setFocus();
        return;
    }

    AcordoManutencao acordo;
    acordo.idContrato = idContrato;
    acordo.dtAcordo = dtAcordo;
    acordo.dsAcordo = ui->edtEdtDsAcordo->text();
    acordo.idConsultor = ui->cbbFuncionario->currentIndex() > 0 ? CbbChave(ui->cbbFuncionario) : 0;
    acordo.idGerente = ui->cbbGerente->currentIndex() > 0 ? CbbChave(ui->cbbGerente) : 0;
    acordo.idStatusAnterior = idStatusAnterior;
    acordo.flTerceirizada = ui->chbTerceiros->isChecked();
    // Two users are recorded: the one the agreement belongs to, which is the third party's when
    // the box is checked, and the one who is logged in.
    acordo.idUsuarioCadastro = acordo.flTerceirizada ? CbbChave(ui->cbbUsuario) : Sessao().idUsuario;
    acordo.idUsuarioLogado = Sessao().idUsuario;
    acordo.nmLogin = Sessao().nmLogin;
    acordo.linhas = m_arranjo;
    const ResultadoDoAcordo r = GravaAcordoManutencao(DM->ADOConnection1, acordo);
    if (!r.gravado) {
        MSG_OK(r.erro, true);
        // After a failed save the contract is closed and has to be chosen again, which reads its
        // data afresh. Printing stays available if idAcordo already holds a key.
        HabilitaControles(false);
        ui->btnImprimir->setEnabled(idAcordo > 0);
        return;
    }
    idAcordo = r.idAcordo;
    QStringList falhas;
    // The agreement is already saved at this point, so a boleto that fails does not undo it and is
    // only listed in the message. It must run before LimpaCampos, which empties m_arranjo.
    if (boleto)
        falhas = GeraBoletosDoAcordo({idLogradouro, PessoaFisica, m_nmTitular, cpfCNPJBoleto, nnEndereco, idFilial, idEmpresa},
                                     m_arranjo);
    MontaFaturas();
    if (falhas.isEmpty())
        MSG_OK(QStringLiteral("Acordo Gravado com Sucesso!"));
    else
        MSG_OK(QStringLiteral("Acordo Gravado com Sucesso!\n\nErro ao Gerar Boleto:\n") + falhas.join(QLatin1Char('\n')), true);
    ui->lblSelecionadas->setText(QStringLiteral("0"));
    LimpaCampos();
    // LimpaCampos has just put the server's date here; after a save the field is left empty.
    ui->edtDtAcordo->clear();
    HabilitaControles(false);
    // Must follow the line above, which disables the buttons along with the other controls.
    ui->btnImprimir->setEnabled(true);
}

void TfrmAcordoQuorvanel::Imprimir() {
    if (!FormaEhBoleto(ui->cbbFormaPagamento->currentText())) {
        // The booklet window opens already filled with the agreement's range of months: due dates
        // from 10/03/2024 to 10/08/2024 give 03/2024 and 08/2024. flAcordo and idAcordoImprime
        // have to be set before it is shown.
        const MesesDoAcordo meses = VencimentosDoAcordo(DM->ADOConnection1, idAcordo);
        TfrmImpCarne carne(this);
        carne.edtCdContrato->setText(ui->lblCodigo->text());
        carne.edtRefInicial->setText(meses.primeiro.toString(QStringLiteral("MM/yyyy")));
        carne.edtRefFinal->setText(meses.ultimo.toString(QStringLiteral("MM/yyyy")));
        carne.flAcordo = true;
        carne.idAcordoImprime = idAcordo;
        qrv::ui::dialogos().executaModal(carne);
        return;
    }
    MostraBoletosDoAcordo(DM->ADOConnection1, idAcordo, false, this);
}
