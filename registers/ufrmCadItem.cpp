/*
 * Edits the items of qrvItem: the form's fields feed the insert and update procedures, and the row
 * read into QRY feeds the fields. A save runs DadosValidos first and reaches the base class only
 * when no check refused. The stock write-off controls share idItem and the text of edtItem, which
 * must change together. The click handlers reset that pair as well as showing or hiding controls,
 * so code that loads or starts a record has to call them before it fills in the stored values.
 */
#include "registers/ufrmCadItem.h"

#include "ui_ufrmCadItem.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/windows/EscolhaNaLista.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Cores.h"
#include "registers/SomenteAtivos.h"
#include "platform/core/ExceptionGuard.h"

#include <QAction>
#include <QStyle>

using qrv::db::StoredProc;
using qrv::registers::AdicionaSomenteAtivos;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadItem)

namespace {

// Same order as the entries added to cmbLocalizaPor in the constructor, because MontaQry compares
// these values with the combo's current index.
enum BuscaDoItem { kItem, kTipoDeItem };

}  // namespace

TfrmCadItem::TfrmCadItem(QWidget* parent) : TfrmCad_SP(parent), ui(std::make_unique<Ui::FormItem>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Item"), QStringLiteral("Tipo de Item")});
    chkAtivos = AdicionaSomenteAtivos(*this);
    SPI.setProcedureName(QStringLiteral("SPIqrvItem2"));
    SPU.setProcedureName(QStringLiteral("SPUqrvItem2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvItem"));

    // Both actions are kept in members because chkBaixaAutomaticaClick shows and hides them with
    // the write-off tick.
    edtItemLeftButton = ui->edtItem->addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::LeadingPosition);
    edtItemLeftButton->setObjectName(QStringLiteral("edtItemLeftButton"));
    edtItemLeftButton->setToolTip(QStringLiteral("Clique Aqui pra Limpar o Item"));
    edtItemRightButton = ui->edtItem->addAction(
        QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)),
        QLineEdit::TrailingPosition);
    edtItemRightButton->setObjectName(QStringLiteral("edtItemRightButton"));
    edtItemRightButton->setToolTip(QStringLiteral("Clique Aqui pra Localizar"));

    // clicked comes from the user and not from setChecked, so SetFields and tbtIncluiClick have to
    // call the handlers themselves after changing a box in code.
    connect(ui->rdbItem, &QRadioButton::clicked, this, qrv::guarded([this] { rdbItemClick(); }));
    connect(ui->rdbServico, &QRadioButton::clicked, this, qrv::guarded([this] { rdbItemClick(); }));
    connect(ui->chkBaixaAutomatica, &QCheckBox::clicked, this, qrv::guarded([this] { chkBaixaAutomaticaClick(); }));
    connect(ui->chkJazigo, &QCheckBox::clicked, this, qrv::guarded([this] { chkJazigoClick(); }));
    connect(edtItemLeftButton, &QAction::triggered, this, qrv::guarded([this] { edtItemLeftButtonClick(); }));
    connect(edtItemRightButton, &QAction::triggered, this, qrv::guarded([this] { edtItemRightButtonClick(); }));
    // Brings the two actions and the field's background in line with the tick at the start. It has
    // to follow the creation of the actions, which the handler uses.
    chkBaixaAutomaticaClick();
}

// Defined here, where Ui::FormItem is complete; the header only declares it, and unique_ptr needs
// the full type to delete it.
TfrmCadItem::~TfrmCadItem() = default;

void TfrmCadItem::FormShow() {
    TfrmCad_SP::FormShow();
    // Read at each showing, so types registered since the last one appear in the combo.
    MontaTipoItem();
}

void TfrmCadItem::MontaTipoItem() {
    auto q = NovaQuery(
        QStringLiteral("SELECT idTipoItem, nmTipoItem FROM qrvTipoItem ORDER BY fnSemAcento(nmTipoItem), nmTipoItem"));
    MontaCbb(QStringLiteral("-- ESCOLHA UM TIPO --"), QStringLiteral("idTipoItem"), QStringLiteral("nmTipoItem"),
                     ui->cbbTipo, *q, true);
}

// The inner join leaves out an item whose type row is missing, while the left join keeps one
// without a catalogue item, with nmCatalogo null. The key filter takes precedence over the active
// filter, and a search is added to whichever of them applied.
void TfrmCadItem::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral(
        "SELECT I.idItem, I.nmItem, I.dsItem, I.vlItem, I.idTipoItem, I.flServico, I.flJazigo, I.flPreventivo, "
        "I.flLocacao, I.flDesativado, I.flGeraPedido, I.flObgFrase, I.qtdFalecido, I.flBaixaEstoque, "
        "I.idItemCatalogo, IC.nmItem AS nmCatalogo "
        "FROM qrvItem I "
        "JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem "
        "LEFT JOIN dbEstoque.estItem IC ON IC.idItem = I.idItemCatalogo "
        "WHERE 1 = 1"));
    // The record just saved or being edited stays on the list even when it is deactivated.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND I.idItem = :idItem")).bind(QStringLiteral("idItem"), ChaveID);
    else if (chkAtivos->isChecked())
        QRY.add(QStringLiteral(" AND I.flDesativado = 0"));
    // The search narrows what the filters above left: with "Somente Ativos" ticked, a deactivated
    // item is not found by its name. Index 1 searches the type's name, and other indexes search
    // the item's.
    if (Op == TOperacao::l) {
        const QString coluna = cmbLocalizaPor->currentIndex() == kTipoDeItem ? QStringLiteral("T.nmTipoItem")
                                                                              : QStringLiteral("I.nmItem");
        QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(coluna, qrv::db::NameMatch::StartsWith));
    }
    QRY.add(QStringLiteral(" ORDER BY fnSemAcento(I.nmItem), I.nmItem") + LimiteDaLista(20));
}

void TfrmCadItem::SetVisible() {
    AdicionaColuna(QStringLiteral("nmItem"), QStringLiteral("Item"), 400, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("vlItem"), QStringLiteral("Valor"), 80, dbg, TFloatColumn);
    AdicionaColuna(QStringLiteral("flDesativado"), QStringLiteral("Desativado"), 80, dbg, TBooleanColumn);
}

// Holds the values common to both procedures. The key is not among them: SetUpdate sets @idItem
// itself, and after an insert SetKey reads it back from SPI.
void TfrmCadItem::PassaValores(StoredProc& sp) {
    sp.setValue("@nmItem", ui->edtNome->text().trimmed());
    sp.setValue("@dsItem", ui->edtDescricao->text().trimmed());
    sp.setValue("@vlItem", QVariant::fromValue(ui->edtValor->Valor()));
    sp.setValue("@idTipoItem", CbbChave(ui->cbbTipo));
    sp.setValue("@flDesativado", ui->chkDesativado->isChecked());
    sp.setValue("@flJazigo", ui->chkJazigo->isChecked());
    sp.setValue("@flPreventivo", ui->chkTipoJazigo->isChecked());
    sp.setValue("@flGeraPedido", ui->chkPedido->isChecked());
    sp.setValue("@flObgFrase", ui->chkFrase->isChecked());
    sp.setValue("@qtdFalecido", ui->edtQtd->Valor());
    sp.setValue("@flLocacao", ui->chkLocacao->isChecked());
    sp.setValue("@flServico", ui->rdbServico->isChecked());
    sp.setValue("@flBaixaEstoque", ui->chkBaixaAutomatica->isChecked());
    // Without the tick a null goes to the procedure, whatever idItem holds. With it DadosValidos
    // has already required a key above zero.
    sp.setValue("@idItemCatalogo", ui->chkBaixaAutomatica->isChecked() ? QVariant(idItem) : QVariant());
}

void TfrmCadItem::SetInsert() { PassaValores(SPI); }

void TfrmCadItem::SetUpdate() {
    SPU.setValue("@idItem", ChaveID);
    PassaValores(SPU);
}

void TfrmCadItem::SetDelete() { SPD.setValue("@idItem", ChaveID); }

void TfrmCadItem::SetKey() { ChaveID = SPI.asInteger("@idItem"); }

// In this order: the click handlers called here clear what was filled before them.
void TfrmCadItem::SetFields() {
    // With no row, the key and the fields stay as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idItem");
    ui->edtNome->setText(QRY.asString("nmItem").trimmed());
    ui->edtDescricao->setText(QRY.asString("dsItem").trimmed());
    ui->edtValor->SetValor(QRY.asMoney("vlItem"));
    ui->cbbTipo->setCurrentIndex(RetornaIndexComboBox(ui->cbbTipo, QRY.asInteger("idTipoItem")));
    ui->chkDesativado->setChecked(QRY.asFlag("flDesativado"));
    ui->chkJazigo->setChecked(QRY.asFlag("flJazigo"));
    ui->chkPedido->setChecked(QRY.asFlag("flGeraPedido"));
    ui->chkFrase->setChecked(QRY.asFlag("flObgFrase"));
    ui->chkLocacao->setChecked(QRY.asFlag("flLocacao"));
    ui->edtQtd->SetValor(QRY.asInteger("qtdFalecido"));

    const bool servico = QRY.asFlag("flServico");
    ui->rdbItem->setChecked(!servico);
    ui->rdbServico->setChecked(servico);
    ui->chkBaixaAutomatica->setChecked(QRY.asFlag("flBaixaEstoque"));
    // Set directly instead of through rdbItemClick, which would untick the write-off just loaded.
    ui->gpBaixaEstoque->setVisible(!servico);
    // Has to come before the next two assignments. For a row with the write-off ticked and
    // idItemCatalogo 37, the handler shows the actions and sets idItem to 0, and then 37 and its
    // name are put in. In the opposite order the 37 would be lost and the next save refused.
    chkBaixaAutomaticaClick();

    idItem = QRY.asInteger("idItemCatalogo");
    ui->edtItem->setText(QRY.asString("nmCatalogo").trimmed());

    // Enables or disables chkTipoJazigo for this record. The stored flag is set after it because
    // the handler unticks that box when the item is not a plot.
    chkJazigoClick();
    ui->chkTipoJazigo->setChecked(QRY.asFlag("flPreventivo"));
}

void TfrmCadItem::Foco() { ui->edtNome->setFocus(); }

// NaoInclui is read after the base class has run; when it is set, the fields are left alone.
// Otherwise the write-off and its catalogue item are dropped, so nothing picked for the record
// shown before goes into the new one.
void TfrmCadItem::tbtIncluiClick() {
    TfrmCad_SP::tbtIncluiClick();
    if (NaoInclui) return;
    ui->chkTipoJazigo->setEnabled(false);
    rdbItemClick();
}

// Switching between item and service always drops the stock write-off and its catalogue item.
void TfrmCadItem::rdbItemClick() {
    idItem = 0;
    ui->chkBaixaAutomatica->setChecked(false);
    // Only a product can be written off stock, so the group is hidden for a service.
    ui->gpBaixaEstoque->setVisible(ui->rdbItem->isChecked());
    chkBaixaAutomaticaClick();
}

// Ticking and unticking both drop the picked item, so a tick starts with nothing chosen and
// DadosValidos refuses the save until one is picked.
void TfrmCadItem::chkBaixaAutomaticaClick() {
    idItem = 0;
    ui->edtItem->clear();
    const bool baixa = ui->chkBaixaAutomatica->isChecked();
    edtItemLeftButton->setVisible(baixa);
    edtItemRightButton->setVisible(baixa);
    qrv::ui::pintaFundoDeEntrada(*ui->edtItem, baixa);
}

void TfrmCadItem::chkJazigoClick() {
    const bool jazigo = ui->chkJazigo->isChecked();
    ui->chkTipoJazigo->setEnabled(jazigo);
    // The box is cleared as well as disabled, because PassaValores sends its tick without looking
    // at whether it is enabled.
    if (!jazigo) ui->chkTipoJazigo->setChecked(false);
}

// Clears the name and the key together; a key left behind would still be saved under an empty
// field.
void TfrmCadItem::edtItemLeftButtonClick() {
    ui->edtItem->clear();
    idItem = 0;
}

void TfrmCadItem::edtItemRightButtonClick() {
    const auto escolha = EscolheNaLista(QStringLiteral("SELECIONE UM ITEM"),
                                        QStringLiteral("SELECT nmItem, idItem FROM dbEstoque.estItem WHERE flDesativado = 0 "
                                                       "ORDER BY fnSemAcento(nmItem), nmItem"),
                                        QStringLiteral("idItem"), QStringLiteral("nmItem"));
    // Leaving the list without a choice keeps the item picked before.
    if (!escolha) return;
    idItem = escolha->chave;
    ui->edtItem->setText(escolha->texto);
}

// Stops at the first refusal, so one message is shown per attempt. A price of zero is refused like
// a negative one, while a quantity of 0 passes and -1 does not.
bool TfrmCadItem::DadosValidos() {
    if (ui->edtNome->text().trimmed().isEmpty()) return RecusaCampo(ui->edtNome, QStringLiteral("O Nome do Item é Obrigatório!"));
    if (ui->edtValor->Valor() <= qrv::Money()) return RecusaCampo(ui->edtValor, QStringLiteral("O Valor do Item é Obrigatório!"));
    if (CbbChave(ui->cbbTipo) <= 0) return RecusaCampo(ui->cbbTipo, QStringLiteral("O Tipo do Item é Obrigatório!"));
    if (ui->chkBaixaAutomatica->isChecked() && idItem <= 0)
        return RecusaCampo(ui->edtItem, QStringLiteral("Item Marcado como Baixa Automática de Estoque, porém, Não "
                                                       "Informado o Item do catalogo!"));
    if (ui->edtQtd->Valor() < 0)
        return RecusaCampo(ui->edtQtd, QStringLiteral("A Qtd. Falecido no Item não pode ser negativa!"));
    return true;
}

void TfrmCadItem::tbtGravaClick() {
    if (DadosValidos()) TfrmCad_SP::tbtGravaClick();
}
