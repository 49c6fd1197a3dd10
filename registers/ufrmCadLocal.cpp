/*
 * Registers the places of qrvLocal, moving values between the form's fields, the query and the
 * three stored procedures. The branch combo is filled when the window is shown, and SetFields then
 * looks up the record's branch in it. A save requires the name, the full name and a branch before
 * the base class takes over.
 */
#include "registers/ufrmCadLocal.h"

#include "ui_ufrmCadLocal.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/NameSearch.h"

QRV_REGISTRA_JANELA(TfrmCadLocal)

TfrmCadLocal::TfrmCadLocal(QWidget* parent) : TfrmCadDaEstrutura(parent), ui(std::make_unique<Ui::TfrmCadLocal>()) {
    MontaDados(*ui);
    // MontaQry relies on this order: index 1 is the search by code.
    cmbLocalizaPor->addItems({QStringLiteral("Local"), QStringLiteral("Código")});
    SPI.setProcedureName(QStringLiteral("SPIqrvLocal"));
    SPU.setProcedureName(QStringLiteral("SPUqrvLocal"));
    SPD.setProcedureName(QStringLiteral("SPDqrvLocal"));
    MaiusculasAoDigitar(ui->edtNmLocal);
    // The parameter names here are the ones PreencheProcedimento fills, so a renamed parameter has
    // to be changed in both places.
    LarguraDoParametro(ui->edtNmLocal, QStringLiteral("@nmLocal"));
    LarguraDoParametro(ui->edtDescricao, QStringLiteral("@dsLocal"));
    LarguraDoParametro(ui->edtNmLocalCompleto, QStringLiteral("@nmLocalCompleto"));
}

TfrmCadLocal::~TfrmCadLocal() = default;

void TfrmCadLocal::FormShow() {
    TfrmCadDaEstrutura::FormShow();
    // Has to run before a record's fields are filled, since SetFields can select only a branch
    // already in the combo.
    MontaFilial();
}

// The active branches of the cemetery line of business.
void TfrmCadLocal::MontaFilial() {
    auto q = NovaQuery(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial "
                                              "WHERE flDesativada = 0 AND idRamoDeAtividade = 2 ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaCbb(QStringLiteral("-- ESCOLHA UMA FILIAL --"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"),
                     ui->cbbFilial, *q, true);
}

// The key filter and the search are independent and both apply when both conditions hold.
// Deactivated places are listed too, with their own column to tell them apart.
void TfrmCadLocal::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT * FROM qrvLocal WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND idLocal = :idLocal")).bind("idLocal", ChaveID);
    // A code has to match whole and a name by its beginning: searching "1" by code does not bring
    // 10 or 12, while "JAR" by name brings every name starting that way, up to the list's limit.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") + (cmbLocalizaPor->currentIndex() == 1
                                               ? CondicaoLocaliza(QStringLiteral("cdLocal"), qrv::db::NameMatch::Equals)
                                               : CondicaoLocaliza(QStringLiteral("nmLocal"), qrv::db::NameMatch::StartsWith)));
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmLocal")) + LimiteDaLista(20));
}

void TfrmCadLocal::SetVisible() {
    AdicionaColuna(QStringLiteral("cdLocal"), QStringLiteral("Cód. Local"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 350, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("flVertical"), QStringLiteral("Vertical"), 80, dbg, TBooleanColumn);
    AdicionaColuna(QStringLiteral("flHorizontal"), QStringLiteral("Horizontal"), 80, dbg, TBooleanColumn);
    AdicionaColuna(QStringLiteral("flDesativado"), QStringLiteral("Desativado"), 80, dbg, TBooleanColumn);
}

// Shared by insert and update, so a new field of the place is added once here. The key stays out:
// SetUpdate sets it before calling this, and an insert gets its key back through SetKey.
void TfrmCadLocal::PreencheProcedimento(qrv::db::StoredProc& sp) {
    sp.setValue("@nmLocal", ui->edtNmLocal->text().trimmed());
    sp.setValue("@dsLocal", ui->edtDescricao->text().trimmed());
    sp.setValue("@nmLocalCompleto", ui->edtNmLocalCompleto->text().trimmed());
    sp.setValue("@idFilial", CbbChave(ui->cbbFilial));
    sp.setValue("@flVertical", ui->chbVertical->isChecked());
    sp.setValue("@flHorizontal", ui->chbHorizintal->isChecked());
    sp.setValue("@flDesativado", ui->chbDesativado->isChecked());
    sp.setValue("@nnQtdDiasExumacao", ui->edtDiasExumacao->Valor());
}

void TfrmCadLocal::SetInsert() { PreencheProcedimento(SPI); }

void TfrmCadLocal::SetUpdate() {
    SPU.setValue("@idLocal", ChaveID);
    PreencheProcedimento(SPU);
}

void TfrmCadLocal::SetDelete() { SPD.setValue("@idLocal", ChaveID); }

// The field shows the new key as the code right after an insert; once the row is read, SetFields
// replaces it with the stored cdLocal.
void TfrmCadLocal::SetKey() {
    ChaveID = SPI.asInteger("@idLocal");
    ui->edtCodigo->setText(QString::number(ChaveID));
}

void TfrmCadLocal::SetFields() {
    // An empty result leaves the key and the fields untouched.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idLocal");
    ui->edtCodigo->setText(QRY.asString("cdLocal").trimmed());
    ui->edtNmLocal->setText(QRY.asString("nmLocal").trimmed());
    ui->edtDescricao->setText(QRY.asString("dsLocal").trimmed());
    ui->edtNmLocalCompleto->setText(QRY.asString("nmLocalCompleto").trimmed());
    // A branch that is not in the list (deactivated, another line of business) shows none.
    ui->cbbFilial->setCurrentIndex(CbbIndiceDoObjeto(ui->cbbFilial, QRY.asInteger("idFilial")));
    ui->edtDiasExumacao->SetValor(QRY.asInteger("nnQtdDiasExumacao"));
    ui->chbVertical->setChecked(QRY.asFlag("flVertical"));
    ui->chbHorizintal->setChecked(QRY.asFlag("flHorizontal"));
    ui->chbDesativado->setChecked(QRY.asFlag("flDesativado"));
}

void TfrmCadLocal::Foco() { ui->edtNmLocal->setFocus(); }

// Each refusal returns before the base save, so nothing is written and one message is shown at a
// time. Text made only of spaces counts as missing, since the procedures receive it trimmed. The
// vertical and horizontal ticks are not checked, so a place with neither goes through.
void TfrmCadLocal::tbtGravaClick() {
    if (ui->edtNmLocal->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("O nome do local é obrigatório!"), true);
        ui->edtNmLocal->setFocus();
        return;
    }
    if (ui->edtNmLocalCompleto->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("O nome completo do local é obrigatório!"), true);
        ui->edtNmLocalCompleto->setFocus();
        return;
    }
    // A place whose branch is no longer listed shows none when loaded, so changing it also
    // requires picking an active branch.
    if (CbbChave(ui->cbbFilial) <= 0) {
        MSG_OK(QStringLiteral("A filial é obrigatória"), true);
        ui->cbbFilial->setFocus();
        return;
    }
    TfrmCadDaEstrutura::tbtGravaClick();
}
