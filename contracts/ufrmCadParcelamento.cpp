/*
 * Keeps the plots a branch sells as master records and, on a second page built in code, the
 * installment options of the current one. The master's fields go through the base window's hooks:
 * MontaQry builds the list query, SetFields loads a row, and SetInsert, SetUpdate and SetDelete
 * fill the procedures' parameters. Options take another path: MontaParcelas reads them into the
 * list and m_opcoes together, the dialog edits one, GravaParcela or ExcluiParcela writes, and the
 * list is read again. ChaveID ties both halves, since it selects the options and owns a new one,
 * so a master record has to be current before options are touched.
 */
#include "contracts/ufrmCadParcelamento.h"

#include "ui_ufrmCadParcelamento.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ufrmIncluirParcela.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/ItemComChave.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using qrv::Money;
using qrv::db::StoredProc;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadParcelamento)

namespace {

// Column numbers of lsvParcelas. Their order has to match the header labels set in the
// constructor; the last three are filled but hidden.
enum Coluna { cQtd, cEntrada, cParcela, cDesconto, cTotal, cJuros, cComissao, cAVista, cParcelaAntiga, cDescontoAntigo, cComissaoAntiga };

// The page "Parcelamentos" for AdicionaPagina.
struct FormParcelas {
    // Gives a page without a form of its own the setupUi of a generated form class, so it can be
    // handed to AdicionaPagina. The constructor then adds the controls to the widget that comes
    // back.
    void setupUi(QWidget* w) const {
        w->setObjectName(QStringLiteral("TabSheet1"));
        w->setWindowTitle(QStringLiteral("Parcelamentos"));
    }
};

// An absent value shows as an empty cell, so a Null stays distinguishable from a stored zero.
QString TextoOpcional(const std::optional<Money>& v) { return v ? v->toReais() : QString(); }

// Tests for Null before reading, because once converted to Money a missing amount could no longer
// be told from 0.
std::optional<Money> LeOpcional(const qrv::db::Query& q, const QString& coluna) {
    if (q.isNull(coluna)) return std::nullopt;
    return q.asMoney(coluna);
}

// An optional value of the dialog: Null when 0.
QVariant NuloSeZero(const TFloatEdt* e) {
    // A field left at 0 and one where 0 was typed are both saved as Null. This matches
    // btnAlterarClick, which shows an absent value as 0: an untouched Null goes out as Null again.
    return e->Valor().isZero() ? QVariant() : QVariant::fromValue(e->Valor());
}

}  // namespace

TfrmCadParcelamento::TfrmCadParcelamento(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent), ui(std::make_unique<Ui::FormParcelamento>()) {
    setWindowTitle(QStringLiteral("Cadastro de Parcelamentos de Vendas"));
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados Principais"));
    // The order matters: MontaQry takes index 1 as a search by branch and any other index as a
    // search by item.
    cmbLocalizaPor->addItems({QStringLiteral("Item"), QStringLiteral("Filial")});
    SPI.setProcedureName(QStringLiteral("SPIqrvItemJazigoFilial"));
    SPU.setProcedureName(QStringLiteral("SPUqrvItemJazigoFilial"));
    SPD.setProcedureName(QStringLiteral("SPDqrvItemJazigoFilial"));

    FormParcelas form;
    TabSheet1 = AdicionaPagina(form);
    auto* layout = new QVBoxLayout(TabSheet1);
    auto* botoes = new QHBoxLayout();
    // Builds one button of the page and wires it to a member function. The call is wrapped in
    // qrv::guarded because an exception must not leave a slot and pass through Qt's event loop.
    const auto botao = [this](const char* nome, const char* texto, void (TfrmCadParcelamento::*acao)()) {
        auto* b = new QPushButton(QString::fromUtf8(texto), TabSheet1);
        b->setObjectName(QLatin1String(nome));
        // In a dialog, push buttons are auto-default, so Enter could press one of these; turning
        // that off leaves them to a click or their own key press.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, qrv::guarded([this, acao] { (this->*acao)(); }));
        return b;
    };
    btnIncluiObs = botao("btnIncluiObs", "Incluir Parcela", &TfrmCadParcelamento::btnIncluiObsClick);
    btnAlterar = botao("btnAlterar", "Alterar Parcela", &TfrmCadParcelamento::btnAlterarClick);
    btnExcluiObs = botao("btnExcluiObs", "Excluir Parcela", &TfrmCadParcelamento::btnExcluiObsClick);
    for (QPushButton* b : {btnIncluiObs, btnAlterar, btnExcluiObs}) botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);
    lsvParcelas = new QTreeWidget(TabSheet1);
    lsvParcelas->setObjectName(QStringLiteral("lsvParcelas"));
    lsvParcelas->setHeaderLabels({QStringLiteral("Nº Parcela"), QStringLiteral("Vl. Entrada"), QStringLiteral("Vl. Parcela"),
                                  QStringLiteral("Vl. Parcela com Desconto"), QStringLiteral("Total"),
                                  QStringLiteral("Juros (%)"), QStringLiteral("Comissão (R$)"), QStringLiteral("À Vista"),
                                  QString(), QString(), QString()});
    lsvParcelas->setRootIsDecorated(false);
    lsvParcelas->setAllColumnsShowFocus(true);
    lsvParcelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lsvParcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths for the eight visible columns. A new visible column needs an entry here and a higher
    // loop limit below.
    const int larguras[] = {80, 110, 110, 170, 120, 90, 110, 70};
    for (int i = 0; i < 8; ++i) lsvParcelas->setColumnWidth(i, larguras[i]);
    // These carry the former amounts in each row without showing them; their header labels are
    // empty for that reason.
    for (int c : {cParcelaAntiga, cDescontoAntigo, cComissaoAntiga}) lsvParcelas->setColumnHidden(c, true);
    layout->addWidget(lsvParcelas, 1);
    // Lets eventFilter see the list receive the focus.
    lsvParcelas->installEventFilter(this);
    // The options are read when their page is opened, not when the master record changes, so each
    // visit to the page shows those of the record current at that moment.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int i) {
                if (pgcDados->widget(i) == TabSheet1) TabSheet1Show();
            }));
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TfrmCadParcelamento::~TfrmCadParcelamento() = default;

// Fills both combo boxes when the window is shown. SetFields looks keys up in them, so a record
// loaded before they are filled would fall back to the prompt at index 0.
void TfrmCadParcelamento::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    MontaFiliais();
    MontaItens();
}

// The prompt takes index 0, which is why tbtGravaClick refuses an index of 0 or less.
void TfrmCadParcelamento::MontaFiliais() {
    auto q = NovaQuery(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 "
                                      "ORDER BY fnSemAcento(nmFilial), nmFilial"));
    MontaCbb(QStringLiteral("-- ESCOLHA UMA FILIAL --"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), ui->cbbFilial,
             *q, true);
}

// Items that are deactivated or not flagged flJazigo are left out. A record that still points to
// such an item finds no entry in SetFields.
void TfrmCadParcelamento::MontaItens() {
    auto q = NovaQuery(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flDesativado = 0 AND flJazigo = 1 "
                                      "ORDER BY fnSemAcento(nmItem), nmItem"));
    MontaCbb(QStringLiteral("-- ESCOLHA UM ITEM --"), QStringLiteral("idItem"), QStringLiteral("nmItem"), ui->cbbItem, *q, true);
}

// Starts from WHERE 1 = 1 so that each condition can be appended with AND, whether or not another
// came before it.
void TfrmCadParcelamento::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT V.idItemFilial, V.idFilial, V.idItem, V.flAssociado, I.nmItem, F.nmFilial "
                           "FROM qrvItemJazigoFilial V JOIN qrvItem I ON I.idItem = V.idItem "
                           "JOIN tbgFilial F ON F.idFilial = V.idFilial WHERE 1 = 1"));
    // Narrows the list to the record in ChaveID when the base window asks for it; the value is
    // bound rather than written into the text.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND V.idItemFilial = :chave")).bind(QStringLiteral("chave"), ChaveID);
    // Applies the search text to the branch or the item name while a search is running. Both names
    // come from joined tables, hence the F. and I. prefixes.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") +
                CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? QStringLiteral("F.nmFilial") : QStringLiteral("I.nmItem")));
    // Has to be added last, since the ordering and the row limit close the statement and no
    // condition may follow them.
    QRY.add(QStringLiteral(" ORDER BY fnSemAcento(F.nmFilial), F.nmFilial, fnSemAcento(I.nmItem), I.nmItem") + LimiteDaLista(25));
}

void TfrmCadParcelamento::SetVisible() {
    AdicionaColuna(QStringLiteral("nmFilial"), QStringLiteral("Filial"), 300, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmItem"), QStringLiteral("Item"), 300, dbg, TSemFormato);
}

// Both keys are real ones here, because tbtGravaClick has refused the prompts before the base
// window saves. flAssociado starts as false and is not passed on an update.
void TfrmCadParcelamento::SetInsert() {
    SPI.setValue("@idFilial", qrv::ui::chave(*ui->cbbFilial, ui->cbbFilial->currentIndex()));
    SPI.setValue("@idItem", qrv::ui::chave(*ui->cbbItem, ui->cbbItem->currentIndex()));
    SPI.setValue("@flAssociado", false);
}

void TfrmCadParcelamento::SetUpdate() {
    SPU.setValue("@IdItemFilial", ChaveID);
    SPU.setValue("@idFilial", qrv::ui::chave(*ui->cbbFilial, ui->cbbFilial->currentIndex()));
    SPU.setValue("@idItem", qrv::ui::chave(*ui->cbbItem, ui->cbbItem->currentIndex()));
    SPU.setValue("@vlTotal", {});
}

void TfrmCadParcelamento::SetDelete() { SPD.setValue("@IdItemFilial", ChaveID); }

// Takes the new record's key from the insert procedure's parameter, so it is valid only after that
// procedure has run. From then on options can be attached to the new record.
void TfrmCadParcelamento::SetKey() { ChaveID = SPI.asInteger("@IdItemFilial"); }

void TfrmCadParcelamento::SetFields() {
    // A closed, empty or finished query has no current row to read, so the controls and ChaveID
    // stay as they are.
    if (!QRY.isOpen() || QRY.isEmpty() || QRY.eof()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idItemFilial"));
    ui->cbbFilial->setCurrentIndex(std::max(0, ui->cbbFilial->findData(QRY.asInteger(QStringLiteral("idFilial")))));
    // findData returns -1 for a key that is not in the list, and max turns that into 0, the
    // prompt. A record whose item has since been deactivated therefore shows the prompt, and
    // saving asks for an item.
    ui->cbbItem->setCurrentIndex(std::max(0, ui->cbbItem->findData(QRY.asInteger(QStringLiteral("idItem")))));
}

void TfrmCadParcelamento::Foco() { ui->cbbFilial->setFocus(); }

// Checks both choices before the base window runs a procedure. The cast to void lets the refusal
// and the return share one statement in a function without a result.
void TfrmCadParcelamento::tbtGravaClick() {
    if (ui->cbbFilial->currentIndex() <= 0) return void(RecusaCampo(ui->cbbFilial, QStringLiteral("Escolha Uma Filial!")));
    if (ui->cbbItem->currentIndex() <= 0) return void(RecusaCampo(ui->cbbItem, QStringLiteral("Escolha Um Item!")));
    TfrmCad_SPMestreDetalhe::tbtGravaClick();
}

bool TfrmCadParcelamento::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lsvParcelas && event->type() == QEvent::FocusIn && !lsvParcelas->currentItem() &&
        lsvParcelas->topLevelItemCount() > 0)
        lsvParcelas->setCurrentItem(lsvParcelas->topLevelItem(0));
    // The event is still handed on after the row is selected, so the list goes on to handle its
    // focus as usual.
    return TfrmCad_SPMestreDetalhe::eventFilter(obj, event);
}

// Without a current master record both the list and m_opcoes are emptied; otherwise options of the
// previously shown record would remain open to change.
void TfrmCadParcelamento::TabSheet1Show() {
    if (QRY.isOpen() && !QRY.isEmpty() && !QRY.eof())
        MontaParcelas();
    else {
        lsvParcelas->clear();
        m_opcoes.clear();
    }
}

// Rebuilds the list and m_opcoes side by side: row i of the list is element i of the vector.
// btnAlterarClick relies on this, so the list must not be sorted or have rows removed on its own.
void TfrmCadParcelamento::MontaParcelas() {
    lsvParcelas->clear();
    m_opcoes.clear();
    // The key breaks ties between options with the same number of installments, which keeps their
    // order stable from one reading to the next.
    auto q = NovaQuery(QStringLiteral("SELECT * FROM qrvParcelamentoJazigo WHERE idItemFilial = :k ORDER BY QtdParcela, idParcelamento"),
                       {{QStringLiteral("k"), ChaveID}});
    for (; !q->eof(); q->next()) {
        Opcao o;
        o.QtdParcela = q->asInteger(QStringLiteral("QtdParcela"));
        o.vlEntrada = LeOpcional(*q, QStringLiteral("vlEntrada"));
        o.VlParcela = LeOpcional(*q, QStringLiteral("VlParcela"));
        o.vlParcelaDesconto = LeOpcional(*q, QStringLiteral("vlParcelaDesconto"));
        o.prcJuros = LeOpcional(*q, QStringLiteral("prcJuros"));
        o.vlComissao = LeOpcional(*q, QStringLiteral("vlComissao"));
        o.vlParcelaAntigo = LeOpcional(*q, QStringLiteral("VlParcelaAntigo"));
        o.vlParcelaDescontoAntigo = LeOpcional(*q, QStringLiteral("vlParcelaDescontoAntigo"));
        o.vlComissaoAntigo = LeOpcional(*q, QStringLiteral("vlComissaoAntigo"));
        o.flAvista = q->asFlag(QStringLiteral("flAvista"));
        auto* item = new QTreeWidgetItem(lsvParcelas);
        // The option's key is kept on the row itself, where changing and deleting read it back.
        qrv::ui::defineChave(*item, q->asInteger(QStringLiteral("idParcelamento")));
        // The tick marks options to delete; changing an option goes by the selected row instead.
        item->setCheckState(cQtd, Qt::Unchecked);
        item->setText(cQtd, QString::number(o.QtdParcela));
        item->setText(cEntrada, TextoOpcional(o.vlEntrada));
        item->setText(cParcela, TextoOpcional(o.VlParcela));
        item->setText(cDesconto, TextoOpcional(o.vlParcelaDesconto));
        // Installment times quantity plus down payment, with absent amounts counted as zero: 12
        // installments of 150.00 with 300.00 down give 2100.00. The discounted installment and the
        // interest play no part.
        item->setText(cTotal, (o.VlParcela.value_or(Money()) * o.QtdParcela + o.vlEntrada.value_or(Money())).toReais());
        // An absent rate is shown as N\C, while a stored 0 appears as a percentage.
        item->setText(cJuros, o.prcJuros ? o.prcJuros->toReais() + QStringLiteral(" %") : QStringLiteral("N\\C"));
        item->setText(cComissao, o.vlComissao.value_or(Money()).toReais());
        item->setText(cAVista, o.flAvista ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        item->setText(cParcelaAntiga, TextoOpcional(o.vlParcelaAntigo));
        item->setText(cDescontoAntigo, TextoOpcional(o.vlParcelaDescontoAntigo));
        item->setText(cComissaoAntiga, TextoOpcional(o.vlComissaoAntigo));
        // Appended in the same pass as the row, after its values are complete, which keeps both
        // indexes equal.
        m_opcoes.push_back(o);
    }
}

void TfrmCadParcelamento::btnIncluiObsClick() {
    // The dialog lives on the stack until the end of the method, so its fields can still be read
    // by GravaParcela after it has closed.
    TfrmIncluirParcela janela(this);
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    // Key 0 stands for a new option and makes GravaParcela choose the insert procedure.
    GravaParcela(janela, 0);
}

void TfrmCadParcelamento::btnAlterarClick() {
    QTreeWidgetItem* item = lsvParcelas->currentItem();
    // The current row can be unselected, for instance after a Ctrl+click on it, so both conditions
    // are tested before its values are used.
    if (!item || !item->isSelected()) {
        MSG_OK(QStringLiteral("Selecione ao menos um registro"));
        return;
    }
    // Takes the values as stored instead of parsing the cells, whose text is formatted and may
    // hold N\C or a percent sign. The reference stays valid while the dialog is open because
    // m_opcoes is rebuilt only after the save.
    const Opcao& o = m_opcoes[static_cast<size_t>(lsvParcelas->indexOfTopLevelItem(item))];
    TfrmIncluirParcela janela(this);
    janela.edtQtd->SetValor(o.QtdParcela);
    // A down payment is ticked and filled in only when it is above zero; Null and 0 both leave the
    // box as the dialog starts it. The interest below follows the same rule.
    if (o.vlEntrada.value_or(Money()) > Money()) {
        TfrmIncluirParcela::Marca(janela.chkEntrada, janela.edtVlEntrada, true);
        janela.edtVlEntrada->SetValor(*o.vlEntrada);
    }
    if (o.prcJuros.value_or(Money()) > Money()) {
        TfrmIncluirParcela::Marca(janela.chkJuros, janela.edtPrcJuros, true);
        janela.edtPrcJuros->SetValor(*o.prcJuros);
    }
    janela.edtValor->SetValor(o.VlParcela.value_or(Money()));
    janela.edtDesconto->SetValor(o.vlParcelaDesconto.value_or(Money()));
    janela.edtVlComissao->SetValor(o.vlComissao.value_or(Money()));
    janela.edtParcelaAntiga->SetValor(o.vlParcelaAntigo.value_or(Money()));
    janela.edtparcelaDescontoAntiga->SetValor(o.vlParcelaDescontoAntigo.value_or(Money()));
    janela.edtComissaoAntiga->SetValor(o.vlComissaoAntigo.value_or(Money()));
    janela.chkAVista->setChecked(o.flAvista);
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    // The key is read from the row before GravaParcela reloads the list, which destroys that row.
    GravaParcela(janela, qrv::ui::chave(*item));
}

// Serves both insert and update, so a value added to the dialog is passed once for the two
// procedures, and both must accept the parameter.
void TfrmCadParcelamento::GravaParcela(TfrmIncluirParcela& janela, int idParcelamento) {
    const bool inserindo = idParcelamento == 0;
    StoredProc sp(DM->ADOConnection1,
                  inserindo ? QStringLiteral("SPIqrvParcelamentoJazigo") : QStringLiteral("SPUqrvParcelamentoJazigo"));
    // A new option needs the master record it belongs to, while an existing one is identified by
    // its own key alone.
    if (inserindo)
        sp.setValue("@idItemFilial", ChaveID);
    else
        sp.setValue("@idParcelamento", idParcelamento);
    sp.setValue("@QtdParcela", janela.edtQtd->Valor())
        .setValue("@VlParcela", NuloSeZero(janela.edtValor))
        .setValue("@prcJuros", NuloSeZero(janela.edtPrcJuros))
        .setValue("@vlParcelaDesconto", NuloSeZero(janela.edtDesconto))
        .setValue("@vlEntrada", NuloSeZero(janela.edtVlEntrada))
        .setValue("@vlComissao", NuloSeZero(janela.edtVlComissao))
        .setValue("@vlParcelaAntigo", NuloSeZero(janela.edtParcelaAntiga))
        .setValue("@vlParcelaDescontoAntigo", NuloSeZero(janela.edtparcelaDescontoAntiga))
        .setValue("@vlComissaoAntigo", NuloSeZero(janela.edtComissaoAntiga))
        .setValue("@flAVista", janela.chkAVista->isChecked());
    sp.execProc();
    // A return value of -1 means the procedure refused the change. An exception from execProc
    // skips both messages and the reload.
    if (sp.retorno() == -1)
        MSG_OK(inserindo ? QStringLiteral("Tentativa de Inserir falhou!") : QStringLiteral("Tentativa de alterar falhou!"),
               true);
    else
        MSG_OK(inserindo ? QStringLiteral("Parcelamento Incluído com Sucesso!")
                         : QStringLiteral("Parcelamento alterado com sucesso!"));
    // Reloads after a refusal too, so the list shows what is stored. Ticks and selection are lost
    // with the old rows.
    MontaParcelas();
}

void TfrmCadParcelamento::btnExcluiObsClick() {
    bool algum = false;
    // Looks for at least one ticked row; the selected row does not count. With none ticked the
    // user is told and no question is asked.
    for (int i = 0; i < lsvParcelas->topLevelItemCount(); ++i) algum = algum || qrv::ui::marcado(*lsvParcelas->topLevelItem(i));
    if (!algum) return void(RecusaCampo(lsvParcelas, QStringLiteral("Escolha pelo Menos um Parcelamento para Excluir!")));
    if (MSG_SIM_NAO(QStringLiteral("Deseja Realmente Excluir os Parcelamentos Marcados?"), true) != qrv::ui::mrYes)
        return;
    ExcluiParcela();
}

// Every ticked option in one transaction: all are deleted, or none and the refused ones are named.
void TfrmCadParcelamento::ExcluiParcela() {
    qrv::db::Connection& con = DM->ADOConnection1;
    QStringList recusadas;
    QString recusa;
    // Opened before the first deletion so that a refusal at the third ticked row also undoes the
    // first two.
    qrv::db::Transaction transacao(con);
    try {
        for (int i = 0; i < lsvParcelas->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lsvParcelas->topLevelItem(i);
            if (!qrv::ui::marcado(*item)) continue;
            StoredProc sp(con, QStringLiteral("SPDqrvParcelamentoJazigo"));
            sp.setValue("@idParcelamento", qrv::ui::chave(*item));
            sp.execProc();
            // The loop goes on after a refusal, so one attempt gathers all the refused options.
            // They are named by their number of installments: refusals at 12 and 24 end the
            // message with "12, 24".
            if (sp.retorno() == -1) recusadas << item->text(cQtd);
        }
        if (recusadas.isEmpty())
            transacao.commit();
        else
            recusa = transacao.rollbackAndTell(QStringLiteral("Tentativa de Excluir falhou! Parcelamentos não excluídos: ") +
                                               recusadas.join(QStringLiteral(", ")));
    } catch (...) {
        // An error, unlike a refusal, ends the attempt at once: the deletions are undone and the
        // exception travels on to the button's guard.
        transacao.rollbackAndRethrow();
    }
    // The message waits until the transaction has ended, so no transaction stays open while the
    // box is on screen.
    if (recusadas.isEmpty())
        MSG_OK(QStringLiteral("Parcela Removida com Sucesso!"));
    else
        MSG_OK(recusa, true);
    MontaParcelas();
}
