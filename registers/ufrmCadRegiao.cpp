/*
 * Keeps the regions, letting the rows fixed by the system be viewed but not altered or deleted.
 * The alter and delete clicks first pass through FixoDoSistema, which looks at the current row of
 * QRY, and reach the base window only when it lets them. SetFields loads the row's key, name and
 * flag, and SetUpdate sends the same three back.
 */
#include "registers/ufrmCadRegiao.h"

#include "ui_ufrmCadRegiao.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/NameSearch.h"

QRV_REGISTRA_JANELA(TfrmCadRegiao)

TfrmCadRegiao::TfrmCadRegiao(QWidget* parent) : TfrmCad_SP(parent), ui(std::make_unique<Ui::FormRegiao>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Nome da Região")});
    SPI.setProcedureName(QStringLiteral("SPItbgRegiao"));
    SPU.setProcedureName(QStringLiteral("SPUtbgRegiao"));
    SPD.setProcedureName(QStringLiteral("SPDtbgRegiao"));
}

void TfrmCadRegiao::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT R.idRegiao, R.nmRegiao, R.flSistema FROM tbgRegiao R WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND R.idRegiao = :idRegiao")).bind("idRegiao", ChaveID);
    if (Op == TOperacao::l) QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(QStringLiteral("R.nmRegiao")));
    QRY.add(QStringLiteral(" ORDER BY ") + qrv::db::nameOrder(QStringLiteral("R.nmRegiao")) + LimiteDaLista(25));
}

void TfrmCadRegiao::SetVisible() {
    AdicionaColuna(QStringLiteral("nmRegiao"), QStringLiteral("Nome da Região"), 450, dbg, qrv::ui::TSemFormato);
}

void TfrmCadRegiao::SetInsert() {
    SPI.setValue("@nmRegiao", ui->edtNmRegiao->text());
    SPI.setValue("@flSistema", false);
}

void TfrmCadRegiao::SetUpdate() {
    SPU.setValue("@idRegiao", ChaveID);
    SPU.setValue("@nmRegiao", ui->edtNmRegiao->text());
    // The flag has no control on the form; it goes back as SetFields loaded it, so an update does
    // not change it.
    SPU.setValue("@flSistema", flSistema);
}

void TfrmCadRegiao::SetDelete() { SPD.setValue("@idRegiao", ChaveID); }

// Reads the key handed back by the insert, so it is meaningful only after SPI has run.
void TfrmCadRegiao::SetKey() { ChaveID = SPI.asInteger("@idRegiao"); }

void TfrmCadRegiao::SetFields() {
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idRegiao");
    ui->edtNmRegiao->setText(QRY.asString("nmRegiao"));
    flSistema = QRY.asFlag("flSistema");
}

void TfrmCadRegiao::Foco() {
    ui->edtNmRegiao->setFocus();
    ui->edtNmRegiao->selectAll();
}

bool TfrmCadRegiao::FixoDoSistema() {
    // The flag is read from the query's current row because the member flSistema holds the last
    // row loaded by SetFields, which may be another one. Without a current row this returns false
    // and the base click goes on.
    if (QRY.isEmpty() || QRY.eof() || !QRY.asFlag("flSistema")) return false;
    MSG_OK(QStringLiteral("Não é permitido alterar este cadastro porque ele é fixo do sistema"), true);
    return true;
}

void TfrmCadRegiao::tbtAlteraClick() {
    if (!FixoDoSistema()) TfrmCad_SP::tbtAlteraClick();
}

void TfrmCadRegiao::tbtExcluiClick() {
    if (!FixoDoSistema()) TfrmCad_SP::tbtExcluiClick();
}

// Placed where the Ui class is complete, as the unique_ptr needs to destroy it.
TfrmCadRegiao::~TfrmCadRegiao() = default;
