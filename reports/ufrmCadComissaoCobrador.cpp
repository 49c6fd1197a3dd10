/*
 * Lists, searches and edits the collectors' rates in a window whose fields change with the kind of
 * rate. MontaQry builds the query, SetVisible chooses the grid columns from its aliases, and
 * SetFields copies a row into the controls and its key into ChaveID. Saving goes through
 * tbtGravaClick, which checks the fields before calling Grava. Insert and update take their values
 * from ParametrosDaTaxa, and ChaveID tells update and delete which row is meant. The position in
 * cbbTipoComissao doubles as the stored kind, so the order of its items matters throughout.
 */
#include "reports/ufrmCadComissaoCobrador.h"

#include "ui_ufrmCadComissaoCobrador.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

QRV_REGISTRA_JANELA(TfrmCadComissaoCobrador)

namespace {
// The menu's code: whoever may not open the rates from the menu only consults them here.
constexpr int kOpTaxasComissaoCobrador = 23247;
}  // namespace

TfrmCadComissaoCobrador::TfrmCadComissaoCobrador(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadComissaoCobrador>()) {
    // Comes before the copies below, which take their widget pointers from ui.
    MontaDados(*ui);
    cbbTipoComissao = ui->cbbTipoComissao;
    chkTipoCobrador = ui->chkTipoCobrador;
    chkAnual = ui->chkAnual;
    chkAssociado = ui->chkAssociado;
    lblQtdDe = ui->lblQtdDe;
    edtQtdDe = ui->edtQtdDe;
    lblQtdAte = ui->lblQtdAte;
    edtQtdAte = ui->edtQtdAte;
    edtVlComissao = ui->edtVlComissao;
    edtPorcentagem = ui->edtPorcentagem;
    // MontaQry tells the search fields apart by position: 1 is the collector, anything else the
    // kind of rate.
    cmbLocalizaPor->addItem(QString::fromUtf8("Tipo De Comissão"));
    cmbLocalizaPor->addItem(QStringLiteral("Tipo do Cobrador"));
    SPI.setProcedureName(QStringLiteral("SPIqrvComissaoCobradorTaxas"));
    SPU.setProcedureName(QStringLiteral("SPUqrvComissaoCobradorTaxas"));
    SPD.setProcedureName(QStringLiteral("SPDqrvComissaoCobradorTaxas"));
    qrv::ui::setTag(this, kOpTaxasComissaoCobrador);
    qrv::ui::setTag(tbtInclui, kOpTaxasComissaoCobrador);
    qrv::ui::setTag(tbtAltera, kOpTaxasComissaoCobrador);
    qrv::ui::setTag(tbtExclui, kOpTaxasComissaoCobrador);
    connect(cbbTipoComissao, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbTipoComissaoChange(); }));
    // Connecting the signal does not fire it, so the first layout has to be asked for here.
    cbbTipoComissaoChange();
}

TfrmCadComissaoCobrador::~TfrmCadComissaoCobrador() = default;

// Item 1 is the plot-sale rate, matching idTipoComissao = 1 in the table.
bool TfrmCadComissaoCobrador::Jazigo() const { return cbbTipoComissao->currentIndex() == 1; }

// Only visibility changes. A hidden control keeps its content, which is why ParametrosDaTaxa looks
// at the kind again before sending anything.
void TfrmCadComissaoCobrador::cbbTipoComissaoChange() {
    const bool jazigo = Jazigo();
    chkAnual->setVisible(!jazigo);
    chkAssociado->setVisible(!jazigo);
    // The value follows the band in its row, or stands at the left edge without it.
    lblQtdDe->setVisible(jazigo);
    edtQtdDe->setVisible(jazigo);
    lblQtdAte->setVisible(jazigo);
    edtQtdAte->setVisible(jazigo);
}

void TfrmCadComissaoCobrador::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // vlComissao is read twice: under its own name for SetFields, and as VlComissaoLista for the
    // grid column.
    QRY.add(QString::fromUtf8("SELECT idComissao, idTipoComissao, flTulom, flAnual, flAssociado, vlComissao, qtdDe, qtdAte, prComissao, "
                              "CASE WHEN idTipoComissao = 0 THEN 'MANUTENÇÃO' ELSE 'JAZIGO' END AS tipoComissao, "
                              "CASE WHEN flTulom = 1 THEN 'COBRADOR TULOM' ELSE 'COBRADOR AGÊNCIA' END AS TipoCobrador, "
                              "vlComissao AS VlComissaoLista FROM qrvComissaoCobradorTaxas"));
    // The search applies only when the row is not being fetched by key; with neither, the list has
    // no WHERE at all.
    if (FiltraPelaChave(PreencherCampos)) {
        QRY.add(QStringLiteral("WHERE idComissao = :chave")).bind(QStringLiteral("chave"), ChaveID);
    } else if (Op == TOperacao::l) {
        // The text is upper-cased and searched for a fragment, so "tulom" and "Cobrador Tulom"
        // both give 1. Text without the fragment, even an empty one, selects the other side:
        // agency collectors here, plot-sale rates in the search by kind.
        const QString texto = EdtTextoLocaliza->text().toUpper();
        if (cmbLocalizaPor->currentIndex() == 1)
            QRY.add(QStringLiteral("WHERE flTulom = :busca")).bind(QStringLiteral("busca"), texto.contains(QStringLiteral("TULOM")) ? 1 : 0);
        else
            QRY.add(QStringLiteral("WHERE idTipoComissao = :busca")).bind(QStringLiteral("busca"), texto.contains(QStringLiteral("MANU")) ? 0 : 1);
    }
    // Puts maintenance before plot-sale rates and agency before Tulom, with bands rising by lower
    // bound. The text from LimiteDaLista follows the ORDER BY, so nothing may be added after it.
    QRY.add(QStringLiteral("ORDER BY idTipoComissao, flTulom, qtdDe, idComissao") + LimiteDaLista(25));
}

void TfrmCadComissaoCobrador::SetVisible() {
    AdicionaColuna(QStringLiteral("tipoComissao"), QString::fromUtf8("Tipo Comissão"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("TipoCobrador"), QStringLiteral("Tipo Cobrador"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("VlComissaoLista"), QString::fromUtf8("Vl. Comissão"), 150, dbg, TFloatColumn);
}

// Works on either procedure because the values are set by name. Fields foreign to the kind are
// neutralised: if yearly was ticked before switching to the plot-sale kind, the hidden box is
// still checked but false is sent, and a maintenance rate sends null bounds whatever the band
// fields hold.
void TfrmCadComissaoCobrador::ParametrosDaTaxa(qrv::db::StoredProc& sp) {
    const bool jazigo = Jazigo();
    sp.setValue(QStringLiteral("@idTipoComissao"), cbbTipoComissao->currentIndex());
    sp.setValue(QStringLiteral("@flTulom"), chkTipoCobrador->isChecked());
    sp.setValue(QStringLiteral("@vlComissao"), QVariant::fromValue(edtVlComissao->Valor()));
    sp.setValue(QStringLiteral("@prComissao"), QVariant::fromValue(edtPorcentagem->Valor()));
    sp.setValue(QStringLiteral("@qtdDe"), jazigo ? QVariant(edtQtdDe->Valor()) : QVariant());
    sp.setValue(QStringLiteral("@qtdAte"), jazigo ? QVariant(edtQtdAte->Valor()) : QVariant());
    sp.setValue(QStringLiteral("@flAnual"), !jazigo && chkAnual->isChecked());
    sp.setValue(QStringLiteral("@flAssociado"), !jazigo && chkAssociado->isChecked());
}

void TfrmCadComissaoCobrador::SetInsert() { ParametrosDaTaxa(SPI); }

void TfrmCadComissaoCobrador::SetUpdate() {
    // The key is set apart from the shared parameters, since in the insert procedure it is an
    // output.
    SPU.setValue(QStringLiteral("@idComissao"), ChaveID);
    ParametrosDaTaxa(SPU);
}

void TfrmCadComissaoCobrador::SetDelete() { SPD.setValue(QStringLiteral("@idComissao"), ChaveID); }

// After an insert the new key is read from the procedure's output, so that later steps refer to
// the row just created.
void TfrmCadComissaoCobrador::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idComissao")); }

void TfrmCadComissaoCobrador::SetFields() {
    // With no row, the key and the controls stay as they were.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idComissao"));
    cbbTipoComissao->setCurrentIndex(QRY.asInteger(QStringLiteral("idTipoComissao")) == 1 ? 1 : 0);
    // Called directly because the signal stays silent when the index does not change.
    cbbTipoComissaoChange();
    chkTipoCobrador->setChecked(QRY.asInteger(QStringLiteral("flTulom")) != 0);
    chkAnual->setChecked(QRY.asInteger(QStringLiteral("flAnual")) != 0);
    chkAssociado->setChecked(QRY.asInteger(QStringLiteral("flAssociado")) != 0);
    edtVlComissao->SetValor(QRY.asMoney(QStringLiteral("vlComissao")));
    edtPorcentagem->SetValor(QRY.asMoney(QStringLiteral("prComissao")));
    edtQtdDe->SetValor(QRY.asInteger(QStringLiteral("qtdDe")));
    edtQtdAte->SetValor(QRY.asInteger(QStringLiteral("qtdAte")));
}

void TfrmCadComissaoCobrador::Foco() { cbbTipoComissao->setFocus(); }

void TfrmCadComissaoCobrador::tbtIncluiClick() {
    // The base step goes first, so that the maintenance kind chosen below is what the new record
    // starts with.
    TfrmCad_SP::tbtIncluiClick();
    cbbTipoComissao->setCurrentIndex(0);
    cbbTipoComissaoChange();
}

// Stops at the first missing field and puts the focus on it. A plot-sale rate is asked for its
// upper bound before its value. The lower bound is not compared here: 30 to 20 gets through and is
// refused by the procedure, as are duplicates and overlaps.
void TfrmCadComissaoCobrador::tbtGravaClick() {
    const auto recusa = [](QWidget* campo, const QString& mensagem) {
        MSG_OK(mensagem);
        campo->setFocus();
    };
    const bool semValor = edtVlComissao->Valor() <= qrv::Money();
    if (!Jazigo() && semValor) return recusa(edtVlComissao, QString::fromUtf8("Informe o Valor da Comissão!"));
    if (Jazigo() && edtQtdAte->Valor() <= 0) return recusa(edtQtdAte, QString::fromUtf8("Informe a Qtd.  Até!"));
    if (Jazigo() && semValor) return recusa(edtVlComissao, QString::fromUtf8("Informe o Valor da Comissão!"));
    Grava();
}
