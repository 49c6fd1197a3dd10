/*
 * Chooses how a sale is paid: item, payment form, installment option, discount and entry. A change
 * of item or form reloads the options into m_calculo, which works out the lines the list shows;
 * choosing a row or an entry then adjusts those lines and the entry fields. The options, the
 * calculated lines and the list rows share one index, and m_montando silences the change handlers
 * while code fills the controls. Saving checks everything first and only then copies the result to
 * the public fields for the opener.
 */
#include "contracts/ufrmGeraFaturaEVenda.h"

#include "ui_ufrmGeraFaturaEVenda.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/Cores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"

using qrv::Money;
using qrv::contratos::LinhaDeParcela;
using qrv::contratos::OpcaoDeParcelamento;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmGeraFaturaEVenda)

namespace {

const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// The total-service grace item of a branch.
constexpr int kItemCarenciaServicoTotal = 12;

// The option columns at current or at old prices, under the same names.
const QString kOpcoesAtuais = QStringLiteral(
    "PJ.VlParcela AS VlParcela, COALESCE(PJ.vlParcelaDesconto, 0) AS vlParcelaDesconto, "
    "COALESCE(PJ.vlComissao, 0) AS vlComissao");
// The aliases match those of the current prices, so CarregaOpcoes reads either set by the same
// names. An old price that is NULL loads as zero.
const QString kOpcoesAntigas = QStringLiteral(
    "COALESCE(PJ.VlParcelaAntigo, 0) AS VlParcela, COALESCE(PJ.vlParcelaDescontoAntigo, 0) AS vlParcelaDesconto, "
    "COALESCE(PJ.vlComissaoAntigo, 0) AS vlComissao");

}  // namespace

TfrmGeraFaturaEVenda::TfrmGeraFaturaEVenda(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmGeraFaturaEVenda>()) {
    ui->setupUi(this);
    edtVenda = ui->edtVenda;
    cbbForma = ui->cbbForma;
    cbbItem = ui->cbbItem;
    edtFuncionario = ui->edtFuncionario;
    btnFuncionario = ui->btnFuncionario;
    edtDesconto = ui->edtDesconto;
    edtVencimento = ui->edtVencimento;
    rbEntradaF = ui->rbEntradaF;
    edtVlEntradaFixa = ui->edtVlEntradaFixa;
    rbEntradaP = ui->rbEntradaP;
    edtVlEntrada = ui->edtVlEntrada;
    edtVencEntrada = ui->edtVencEntrada;
    chkIndicacao = ui->chkIndicacao;
    edtCPFIndicador = ui->edtCPFIndicador;
    edtNomeIndicador = ui->edtNomeIndicador;
    lsvParcelas = ui->lsvParcelas;
    btnGravar = ui->btnGravar;
    btnCancelar = ui->btnCancelar;

    const int larguras[] = {100, 120, 150, 120, 100, 100};
    for (int i = 0; i < 6; ++i) lsvParcelas->setColumnWidth(i, larguras[i]);
    for (QWidget* w : {static_cast<QWidget*>(edtFuncionario), static_cast<QWidget*>(edtVlEntradaFixa),
                       static_cast<QWidget*>(edtVlEntrada)})
        qrv::ui::pintaFundoDeEntrada(*w, false);

    // Ties a signal to a method without arguments, inside the guard; the signal's own arguments
    // are ignored.
    const auto liga = [this](auto* emissor, auto sinal, void (TfrmGeraFaturaEVenda::*acao)()) {
        connect(emissor, sinal, this, qrv::guarded([this, acao] { (this->*acao)(); }));
    };
    // Clearing and filling a combo also emits currentIndexChanged, so the flag keeps options from
    // being loaded for half-filled combos.
    connect(cbbItem, &QComboBox::currentIndexChanged, this, qrv::guarded([this] {
                if (!m_montando) OpcoesMudaram();
            }));
    connect(cbbForma, &QComboBox::currentIndexChanged, this, qrv::guarded([this] {
                if (!m_montando) OpcoesMudaram();
            }));
    // Clearing the list reports a null current item, which is not a choice and is skipped.
    connect(lsvParcelas, &QTreeWidget::currentItemChanged, this, qrv::guarded([this](QTreeWidgetItem* atual) {
                if (!m_montando && atual) EscolheLinha(lsvParcelas->indexOfTopLevelItem(atual));
            }));
    liga(rbEntradaF, &QRadioButton::clicked, &TfrmGeraFaturaEVenda::rbEntradaFClick);
    liga(rbEntradaP, &QRadioButton::clicked, &TfrmGeraFaturaEVenda::rbEntradaPClick);
    liga(edtVlEntradaFixa, &TFloatEdt::Change, &TfrmGeraFaturaEVenda::EntradaFixaMudou);
    liga(edtVlEntrada, &TFloatEdt::Change, &TfrmGeraFaturaEVenda::EntradaPersonalizadaMudou);
    liga(btnFuncionario, &QToolButton::clicked, &TfrmGeraFaturaEVenda::btnFuncionarioClick);
    liga(chkIndicacao, &QCheckBox::clicked, &TfrmGeraFaturaEVenda::chkIndicacaoClick);
    liga(edtCPFIndicador, &QLineEdit::editingFinished, &TfrmGeraFaturaEVenda::edtCPFIndicadorExit);
    liga(btnGravar, &QPushButton::clicked, &TfrmGeraFaturaEVenda::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { done(qrv::ui::mrCancel); }));
}

TfrmGeraFaturaEVenda::~TfrmGeraFaturaEVenda() = default;

int TfrmGeraFaturaEVenda::idFormaPagamento() const {
    return cbbForma->currentIndex() < 0 ? 0 : qrv::ui::chave(*cbbForma, cbbForma->currentIndex());
}

void TfrmGeraFaturaEVenda::FormShow() {
    TfrmSimples::FormShow();
    // The server's date is read once per showing and serves as today for every default date in the
    // window.
    m_hoje = DataServidor().date();
    edtVenda->setText(m_hoje.toString(kFormatoData));
    m_montando = true;
    MontaFormas();
    MontaItens();
    m_montando = false;
    // No options are loaded at this point: the list stays empty until the item or the form
    // changes.
    indexSelecionado = -1;
    lsvParcelas->clear();
    const QString titulo = QStringLiteral("QGroupBox::title { color: %1; }").arg(objLocal->CorSistema.name());
    for (QWidget* g : {ui->gbDadosVenda, ui->gbEntrada, ui->gbIndicacao, ui->gbParcelamento}) g->setStyleSheet(titulo);
    ui->lblDesconto->setText(flPercentual ? QStringLiteral("Desconto em Percentual (%)")
                                          : QStringLiteral("Desconto em Valor (R$)"));
}

void TfrmGeraFaturaEVenda::MontaFormas() {
    cbbForma->clear();
    qrv::db::Query q(DM->ADOConnection1);
    // Only forms classed in qrvTipoPagamento are listed. If there are none the combo stays empty,
    // which btnGravarClick checks before anything else.
    q.setSql(QStringLiteral("SELECT P.idFormaPagamento, P.nmFormaPagamento, F.flAvista FROM qrvTipoPagamento F "
                            "JOIN tbgFormaPagamento P ON P.idFormaPagamento = F.idFormaPagamento "
                            "ORDER BY fnSemAcento(P.nmFormaPagamento), P.nmFormaPagamento"));
    q.open();
    for (; !q.eof(); q.next())
        cbbForma->addItem(q.asString(QStringLiteral("nmFormaPagamento")).trimmed(), q.asInteger(QStringLiteral("idFormaPagamento")));
    if (cbbForma->count() > 0) cbbForma->setCurrentIndex(0);
}

void TfrmGeraFaturaEVenda::MontaItens() {
    cbbItem->clear();
    // The prompt takes index 0 with key 0, so the other methods treat an index of 0 or less as no
    // item.
    cbbItem->addItem(QStringLiteral("--ESCOLHA UM ITEM"), 0);
    qrv::db::Query q(DM->ADOConnection1);
    q.add(QStringLiteral("SELECT IJ.IdItemFilial, I.nmItem FROM qrvItem I JOIN qrvItemJazigoFilial IJ ON I.idItem = IJ.idItem "
                         "WHERE I.flDesativado = 0 AND IJ.idFilial = :f"));
    q.bind(QStringLiteral("f"), idFilial);
    // The grace flag wins over the sale: with both set only the grace item is offered. With a sale
    // the list is limited to that sale's items, and with neither it has all active items of the
    // branch. The combo's key is IdItemFilial, whereas the sale is matched by idItem.
    if (flCarenciaServicoTotal) {
        q.add(QStringLiteral(" AND IJ.IdItemFilial = :carencia")).bind(QStringLiteral("carencia"), kItemCarenciaServicoTotal);
    } else if (idVenda > 0) {
        q.add(QStringLiteral(" AND IJ.idItem IN (SELECT IV.idItem FROM qrvItemVenda IV WHERE IV.idVenda = :v)"));
        q.bind(QStringLiteral("v"), idVenda);
    }
    q.add(QStringLiteral(" ORDER BY fnSemAcento(I.nmItem), I.nmItem"));
    q.open();
    for (; !q.eof(); q.next())
        cbbItem->addItem(q.asString(QStringLiteral("nmItem")).trimmed(), q.asInteger(QStringLiteral("IdItemFilial")));
    cbbItem->setCurrentIndex(0);
}

// The order matters: the list is built from the options just loaded, and the recalculation works
// on the lines and the selection that MontaLista leaves.
void TfrmGeraFaturaEVenda::OpcoesMudaram() {
    CarregaOpcoes();
    MontaLista();
    RecalculaParcelas();
}

void TfrmGeraFaturaEVenda::CarregaOpcoes() {
    // The prompt's key 0 is looked up like any other; when nothing matches, the options and the
    // list come out empty.
    const int idItemFilial = qrv::ui::chave(*cbbItem, cbbItem->currentIndex());
    const QVariantMap k{{QStringLiteral("k"), idItemFilial}};
    // A payment form not classed in qrvTipoPagamento counts as cash.
    const int avista = Volte(QStringLiteral("SELECT flAvista FROM qrvTipoPagamento WHERE idFormaPagamento = :f"),
                             QStringLiteral("flAvista"), {{QStringLiteral("f"), idFormaPagamento()}}, 1)
                           .toInt();
    const QString valores = flValorAtual ? kOpcoesAtuais : kOpcoesAntigas;
    // The cash price: the item's first one-installment option, at the same prices.
    qrv::db::Query avistaQ(DM->ADOConnection1);
    avistaQ.setSql(QStringLiteral("SELECT %1, COALESCE(PJ.vlEntrada, 0) AS vlEntrada FROM qrvParcelamentoJazigo PJ "
                                  "WHERE PJ.idItemFilial = :k AND PJ.QtdParcela = 1 ORDER BY PJ.idParcelamento")
                       .arg(valores));
    avistaQ.bind(k).open();
    std::optional<Money> precoAVista;
    // Installment plus entry: an option of 900.00 with an entry of 100.00 makes a cash price of
    // 1000.00. Without a one-installment option the value stays unset.
    if (!avistaQ.isEmpty())
        precoAVista = avistaQ.asMoney(QStringLiteral("VlParcela")) + avistaQ.asMoney(QStringLiteral("vlEntrada"));

    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT PJ.idParcelamento, PJ.QtdParcela, COALESCE(PJ.vlEntrada, 0) AS vlEntrada, IJ.idItem, "
                            "PJ.prcJuros, %1 FROM qrvItemJazigoFilial IJ "
                            "JOIN qrvParcelamentoJazigo PJ ON PJ.idItemFilial = IJ.IdItemFilial "
                            "WHERE IJ.IdItemFilial = :k AND PJ.flAvista = :avista ORDER BY PJ.QtdParcela, PJ.idParcelamento")
                 .arg(valores));
    // Only options of the same class as the payment form, cash or not, are loaded. The order by
    // installments and then by key is fixed, so reloading the same data gives each option the same
    // index.
    q.bind(k).bind(QStringLiteral("avista"), avista ? 1 : 0).open();
    std::vector<OpcaoDeParcelamento> opcoes;
    for (; !q.eof(); q.next()) {
        OpcaoDeParcelamento o;
        o.idParcelamento = q.asInteger(QStringLiteral("idParcelamento"));
        o.idItem = q.asInteger(QStringLiteral("idItem"));
        o.QtdParcela = q.asInteger(QStringLiteral("QtdParcela"));
        o.VlParcela = q.asMoney(QStringLiteral("VlParcela"));
        o.vlParcelaDesconto = q.asMoney(QStringLiteral("vlParcelaDesconto"));
        o.vlEntrada = q.asMoney(QStringLiteral("vlEntrada"));
        o.vlComissao = q.asMoney(QStringLiteral("vlComissao"));
        // NULL interest stays unset and is not turned into zero, so the calculation and the list
        // can tell the two apart.
        if (!q.isNull(QStringLiteral("prcJuros"))) o.prcJuros = q.asMoney(QStringLiteral("prcJuros"));
        // With a cash price of 1000.00 every option gets 1000.00 as its base; without one, each
        // falls back to its own total.
        o.vlBase = precoAVista.value_or(o.Total());
        opcoes.push_back(o);
    }
    m_calculo.DefineOpcoes(std::move(opcoes));
    // The same figure means different things by the flag: 10 is 10% with flPercentual and R$ 10,00
    // without it, as the label set in FormShow says.
    m_calculo.DefineDesconto({flPercentual, edtDesconto->Valor()});
}

// What is typed in the custom entry counts only while its radio button is chosen; otherwise the
// calculation gets zero.
Money TfrmGeraFaturaEVenda::EntradaPersonalizada() const {
    return rbEntradaP->isChecked() ? edtVlEntrada->Valor() : Money();
}

// Rebuilds the lines and the rows, then restores the selection. The rows are replaced with
// m_montando set, so clearing them does not reach EscolheLinha; the flag is dropped before the
// final selection precisely so that it does.
void TfrmGeraFaturaEVenda::MontaLista() {
    m_calculo.MontaLista(EntradaPersonalizada());
    m_montando = true;
    lsvParcelas->clear();
    for (const LinhaDeParcela& l : m_calculo.Linhas()) {
        auto* item = new QTreeWidgetItem(lsvParcelas);
        item->setText(0, QString::number(l.QtdParcela));
        qrv::ui::defineChave(*item, l.idParcelamento);
    }
    MostraLinhas();
    m_montando = false;
    const int n = lsvParcelas->topLevelItemCount();
    if (n == 0) return;
    // Keeps the earlier row if it still exists: index 4 in a new list of 3 rows falls back to row
    // 0.
    const int linha = indexSelecionado >= 0 && indexSelecionado < n ? indexSelecionado : 0;
    lsvParcelas->setCurrentItem(lsvParcelas->topLevelItem(linha));
}

// Rewrites only the calculated columns of the existing rows, so the selection is untouched. Column
// 0 and the row's key come from MontaLista.
void TfrmGeraFaturaEVenda::MostraLinhas() {
    const auto& linhas = m_calculo.Linhas();
    for (int i = 0; i < lsvParcelas->topLevelItemCount() && i < static_cast<int>(linhas.size()); ++i) {
        const LinhaDeParcela& l = linhas[static_cast<size_t>(i)];
        QTreeWidgetItem* item = lsvParcelas->topLevelItem(i);
        item->setText(1, l.vlParcela.toPtBr(2));
        item->setText(2, l.vlParcelaComDesconto.toPtBr(2));
        item->setText(3, l.Total.toPtBr(2));
        item->setText(4, l.TemEntradaFixa() ? l.vlEntradaFixa.toPtBr(2) : QStringLiteral("-"));
        item->setText(5, qrv::contratos::TextoDosJuros(l.prcJuros));
    }
}

void TfrmGeraFaturaEVenda::RecalculaParcelas() {
    // A custom entry is applied to the lines as a whole, a fixed one restores just the selected
    // line. With neither chosen the figures from MontaLista are shown as they are.
    if (rbEntradaP->isChecked())
        m_calculo.RecalculaPersonalizada(edtVlEntrada->Valor());
    else if (rbEntradaF->isChecked())
        m_calculo.RestauraLinha(LinhaSelecionada());
    MostraLinhas();
}

int TfrmGeraFaturaEVenda::LinhaSelecionada() const {
    QTreeWidgetItem* atual = lsvParcelas->currentItem();
    return atual ? lsvParcelas->indexOfTopLevelItem(atual) : -1;
}

// Puts the date back to today whether it enables or disables the edit, so a date typed before is
// lost.
void TfrmGeraFaturaEVenda::HabilitaVencEntrada(bool habilita) {
    edtVencEntrada->setText(m_hoje.toString(kFormatoData));
    edtVencEntrada->setEnabled(habilita);
    qrv::ui::pintaFundoDeEntrada(*edtVencEntrada, habilita);
}

void TfrmGeraFaturaEVenda::DesmarcaPersonalizada() {
    rbEntradaP->setChecked(false);
    edtVlEntrada->setReadOnly(true);
    qrv::ui::pintaFundoDeEntrada(*edtVlEntrada, false);
    HabilitaVencEntrada(false);
}

// Brings the entry fields into line with the chosen row. It runs on the user's choice and also at
// the end of each MontaLista, so it must cope with being called again for the same row.
void TfrmGeraFaturaEVenda::EscolheLinha(int indice) {
    // The list and the calculation are separate, so the index is checked against the lines before
    // it is used.
    if (indice < 0 || indice >= static_cast<int>(m_calculo.Linhas().size())) return;
    indexSelecionado = indice;
    const LinhaDeParcela& l = m_calculo.Linhas()[static_cast<size_t>(indice)];
    // A row with a fixed entry shows it and allows its radio button; a custom entry already chosen
    // is left as it is.
    if (l.TemEntradaFixa()) {
        edtVlEntradaFixa->SetValor(l.vlEntradaFixa);
        rbEntradaF->setEnabled(true);
        // Without interest the fixed entry is the option's own; a choice of the user's stands.
        if (l.prcJuros.value_or(Money()).isZero() && !rbEntradaP->isChecked() && !rbEntradaF->isChecked())
            rbEntradaFClick();
    } else {
        // Without a fixed entry on the row, its value is zeroed and its button disabled. A custom
        // entry survives only if an amount above zero was typed.
        edtVlEntradaFixa->SetValor(Money());
        if (rbEntradaP->isChecked() && edtVlEntrada->Valor() <= Money()) DesmarcaPersonalizada();
        // A fixed entry left chosen on an option without one could never be saved.
        if (rbEntradaF->isChecked()) {
            rbEntradaF->setChecked(false);
            HabilitaVencEntrada(false);
        }
        rbEntradaF->setEnabled(false);
    }
    // The first due date goes back to one month from today on each call. addMonths stays within
    // the month: 31/01 gives the last day of February.
    edtVencimento->setText(m_hoje.addMonths(1).toString(kFormatoData));
}

void TfrmGeraFaturaEVenda::rbEntradaFClick() {
    // The click has already checked the button, so it is unchecked again before the refusal.
    if (cbbItem->currentIndex() <= 0) {
        rbEntradaF->setChecked(false);
        RecusaCampo(cbbItem, QStringLiteral("Selecione o Item Antes de Informar a Entrada!"));
        return;
    }
    // Checked before MontaLista, because that ends in EscolheLinha, which calls this method while
    // neither entry is chosen. With the order reversed the two would keep calling each other.
    rbEntradaF->setChecked(true);
    rbEntradaP->setChecked(false);
    edtVlEntrada->setReadOnly(true);
    // The edit is already read-only and its button unchecked, so if this raises Change,
    // EntradaPersonalizadaMudou returns without recalculating.
    edtVlEntrada->SetValor(Money());
    qrv::ui::pintaFundoDeEntrada(*edtVlEntrada, false);
    HabilitaVencEntrada(true);
    MontaLista();
    RecalculaParcelas();
}

void TfrmGeraFaturaEVenda::rbEntradaPClick() {
    if (cbbItem->currentIndex() <= 0) {
        rbEntradaP->setChecked(false);
        RecusaCampo(cbbItem, QStringLiteral("Selecione o Item Antes de Informar a Entrada!"));
        return;
    }
    // No recalculation happens here: it follows from EntradaPersonalizadaMudou as the amount is
    // typed.
    rbEntradaP->setChecked(true);
    rbEntradaF->setChecked(false);
    edtVlEntrada->setReadOnly(false);
    edtVlEntrada->setFocusPolicy(Qt::StrongFocus);
    qrv::ui::pintaFundoDeEntrada(*edtVlEntrada, true);
    HabilitaVencEntrada(true);
}

void TfrmGeraFaturaEVenda::EntradaFixaMudou() {
    // Zero, as set for a row without a fixed entry, must not touch the entry's due date.
    if (edtVlEntradaFixa->Valor() <= Money()) return;
    edtVencEntrada->setText(m_hoje.toString(kFormatoData));
    // flLiberaEntrada governs only whether the date is opened for editing here; the date itself is
    // reset to today either way.
    if (flLiberaEntrada) {
        edtVencEntrada->setEnabled(true);
        qrv::ui::pintaFundoDeEntrada(*edtVencEntrada, true);
    }
}

void TfrmGeraFaturaEVenda::EntradaPersonalizadaMudou() {
    const Money entrada = edtVlEntrada->Valor();
    const int linha = LinhaSelecionada();
    // The ceiling belongs to a row, so an amount typed with no row selected is refused and zeroed.
    // A zero amount returns silently, which also ends the Change that the zeroing may raise.
    if (linha < 0) {
        if (entrada > Money()) {
            MSG_OK(QStringLiteral("Selecione ao menos uma forma de parcelamento"));
            edtVlEntrada->SetValor(Money());
        }
        return;
    }
    // Ignores changes that are not a custom entry being typed, such as the zeroing done by
    // rbEntradaFClick.
    if (!rbEntradaP->isChecked() || entrada.isNegative() || edtVlEntrada->isReadOnly()) return;
    if (flLiberaEntrada) {
        edtVencEntrada->setEnabled(true);
        qrv::ui::pintaFundoDeEntrada(*edtVencEntrada, true);
    }
    // The ceiling itself is allowed: with 500.00 as the limit, 500.00 recalculates the lines,
    // while 500.01 brings the message and goes back to zero.
    if (entrada <= m_calculo.TetoDaEntrada(linha)) {
        MontaLista();
        RecalculaParcelas();
        return;
    }
    MSG_OK(QStringLiteral("Valor De Entrada Maior que o Valor Máximo Permtido!"));
    edtVlEntrada->SetValor(Money());
    edtVlEntrada->setFocus();
}

void TfrmGeraFaturaEVenda::btnFuncionarioClick() {
    TfrmListaFuncionarioAtivo lista(this);
    // An accepted but empty list has no row to read, so the employee chosen before is kept.
    if (qrv::ui::dialogos().executaModal(lista) != qrv::ui::mrOk || lista.qry.eof()) return;
    idFuncionario = lista.qry.asInteger(QStringLiteral("idFuncionario"));
    edtFuncionario->setText(lista.qry.asString(QStringLiteral("nmFuncionario")).trimmed());
}

void TfrmGeraFaturaEVenda::chkIndicacaoClick() {
    const bool marcado = chkIndicacao->isChecked();
    for (QLineEdit* e : {edtCPFIndicador, edtNomeIndicador}) {
        // Cleared both when ticking and when unticking, so a referrer from an earlier choice is
        // not carried over.
        e->clear();
        e->setEnabled(marcado);
        qrv::ui::pintaFundoDeEntrada(*e, marcado);
    }
}

void TfrmGeraFaturaEVenda::edtCPFIndicadorExit() {
    const QString cpf = RetornaNumeros(edtCPFIndicador->text());
    // An incomplete number leaves the name as it is. With 11 digits the name is replaced, by an
    // empty one if no commission has that CPF.
    if (cpf.size() != 11) return;
    // Ordering by idComissao descending puts the name from the highest commission key first.
    edtNomeIndicador->setText(Volte(QStringLiteral("SELECT nmIndicador FROM qrvComissaoJazigo WHERE cdCPFIndicador = :c "
                                                   "AND nmIndicador IS NOT NULL ORDER BY idComissao DESC"),
                                    QStringLiteral("nmIndicador"), {{QStringLiteral("c"), cpf}}, QString())
                                  .toString()
                                  .trimmed());
}

// Checks run from the general to the particular, each refusal ending at its own field. The public
// result fields are untouched until all have passed, so a refused attempt leaves them as they
// were.
void TfrmGeraFaturaEVenda::btnGravarClick() {
    if (cbbForma->count() == 0)
        return void(RecusaCampo(cbbForma, qrv::app::MensagemDeCadastroAusente(qrv::app::CadastroAusente::TipoDePagamento)));
    if (cbbItem->currentIndex() <= 0) return void(RecusaCampo(cbbItem, QStringLiteral("Informe o Item da Venda!")));
    if (!ValidaData(edtVenda->text(), true))
        return void(RecusaCampo(edtVenda, QStringLiteral("A data da Venda é Inválida!")));
    if (!ValidaData(edtVencimento->text(), true))
        return void(RecusaCampo(edtVencimento, QStringLiteral("A data do Vencimento Inicial Digitada é Inválida!")));
    if (rbEntradaF->isChecked() && edtVlEntradaFixa->Valor() <= Money())
        return void(RecusaCampo(rbEntradaF, QStringLiteral("Informe O Valor da Entrada!")));
    if (idFuncionario < 1) return void(RecusaCampo(btnFuncionario, QStringLiteral("Informe O Funcionário!")));
    const int linha = LinhaSelecionada();
    if (linha < 0) return void(RecusaCampo(lsvParcelas, QStringLiteral("Informe O Parcelamento!")));
    // The referrer's CPF and name are required only while the box is ticked.
    if (chkIndicacao->isChecked()) {
        if (!ValidaCPF(RetornaNumeros(edtCPFIndicador->text())))
            return void(RecusaCampo(edtCPFIndicador, QStringLiteral("Informe um CPF Válido")));
        if (edtNomeIndicador->text().trimmed().isEmpty())
            return void(RecusaCampo(edtNomeIndicador, QStringLiteral("Informe um Nome do Indicador")));
    }
    // An entry exists only if it is both chosen and above zero: the custom button with 0.00 typed
    // counts as no entry, and its due date is then not checked.
    const bool comEntrada = (rbEntradaF->isChecked() && edtVlEntradaFixa->Valor() > Money()) ||
                            (rbEntradaP->isChecked() && edtVlEntrada->Valor() > Money());
    // The entry's due date is written with the entry: checked like every other date.
    if (comEntrada && !ValidaData(edtVencEntrada->text(), true))
        return void(RecusaCampo(edtVencEntrada, QStringLiteral("A data do Vencimento da Entrada é Inválida!")));

    // The row number indexes both vectors: the option holds the registered terms, the line the
    // figures after discount and entry.
    const OpcaoDeParcelamento& opcao = m_calculo.Opcoes()[static_cast<size_t>(linha)];
    const LinhaDeParcela& l = m_calculo.Linhas()[static_cast<size_t>(linha)];
    // A value returned here is the refusal message; none means the discount is acceptable for this
    // option.
    if (const auto recusa = qrv::contratos::RecusaDaVenda(opcao.QtdParcela, opcao.Total(), l.vlDesconto))
        return void(RecusaCampo(lsvParcelas, *recusa));
    // Stops options without a usable price, for example an old price that was NULL and loaded as
    // zero.
    if (l.vlParcela <= Money()) return void(RecusaCampo(lsvParcelas, QStringLiteral("O Valor da Parcela Não pode Ser Zero!")));
    // Installment count, item, commission and key come from the option; installment values and
    // discount come from the calculated line.
    QtdParcela = opcao.QtdParcela;
    idItem = opcao.idItem;
    vlComissao = opcao.vlComissao;
    idParcelamento = opcao.idParcelamento;
    vlParcela = l.vlParcela;
    vlParcelaComDesconto = l.vlParcelaComDesconto;
    vlDesconto = l.vlDesconto;
    flEntrada = comEntrada;
    // With neither entry chosen this still takes the row's fixed entry: a row with 200.00 gives
    // VlEntrada 200.00 and flEntrada false. The amount therefore means something only when
    // flEntrada is true.
    VlEntrada = rbEntradaP->isChecked() ? edtVlEntrada->Valor() : edtVlEntradaFixa->Valor();
    done(qrv::ui::mrOk);
}
