/*
 * Registers attorneys by name and OAB number, filling in the steps that the TfrmCad_SP base leaves
 * to each window. MontaQry builds the one query that serves both the search list and the reading
 * of a single record, and SetFields moves its row to the edits. Saving takes the opposite path:
 * tbtGravaClick checks the name, then SetInsert or SetUpdate copies the edits to the procedure
 * parameters. ChaveID ties the steps together as the key of the current record.
 */
#include "registers/ufrmCadAdvogadoProcurador.h"

#include "ui_ufrmCadAdvogadoProcurador.h"

#include "app/GeralListas.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadAdvogadoProcurador)

namespace {
// The values are the positions of the items added to cmbLocalizaPor in the constructor; reordering
// one without the other makes the search look in the wrong column.
enum BuscaDoAdvogado { kNomeDoAdvogado, kOAB };
}

TfrmCadAdvogadoProcurador::TfrmCadAdvogadoProcurador(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::FormAdvogadoProcurador>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems({QStringLiteral("Nome"), QStringLiteral("OAB")});
    SPI.setProcedureName(QStringLiteral("SPIqrvAdvogadoProcurador"));
    SPU.setProcedureName(QStringLiteral("SPUqrvAdvogadoProcurador"));
    SPD.setProcedureName(QStringLiteral("SPDqrvAdvogadoProcurador"));
}

// Defined here, where the generated form class is complete; the unique_ptr in the header sees only
// a forward declaration and could not delete it there.
TfrmCadAdvogadoProcurador::~TfrmCadAdvogadoProcurador() = default;

// The condition 1 = 1 is true for every row and lets each optional filter be appended with AND,
// whether or not another came before it.
void TfrmCadAdvogadoProcurador::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT A.idAdvogadoProcurador, A.nmAdvogadoProcurador, A.dsOAB FROM qrvAdvogadoProcurador A "
                           "WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral(" AND A.idAdvogadoProcurador = :id")).bind(QStringLiteral("id"), ChaveID);
    // The search condition applies only in the operation `l`; in the others the combo and its text
    // have no influence on the query.
    if (Op == TOperacao::l) {
        const QString coluna = cmbLocalizaPor->currentIndex() == kOAB ? QStringLiteral("A.dsOAB")
                                                                       : QStringLiteral("A.nmAdvogadoProcurador");
        QRY.add(QStringLiteral(" AND ") + CondicaoLocaliza(coluna));
    }
    // Sorting first by the name without accents keeps accented and plain spellings together; the
    // name itself then settles the order between those that differ only in accents.
    QRY.add(QStringLiteral(" ORDER BY fnSemAcento(A.nmAdvogadoProcurador), A.nmAdvogadoProcurador") + LimiteDaLista(100));
}

void TfrmCadAdvogadoProcurador::SetVisible() {
    AdicionaColuna(QStringLiteral("nmAdvogadoProcurador"), QStringLiteral("Nome"), 300, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dsOAB"), QStringLiteral("OAB"), 150, dbg, TSemFormato);
}

void TfrmCadAdvogadoProcurador::SetInsert() {
    SPI.setValue("@nmAdvogadoProcurador", ui->edtNome->text());
    SPI.setValue("@dsOAB", ui->edtOAB->text());
}

// ChaveID must already hold the record being altered, as it alone tells the procedure which row to
// write.
void TfrmCadAdvogadoProcurador::SetUpdate() {
    SPU.setValue("@idAdvogadoProcurador", ChaveID);
    SPU.setValue("@nmAdvogadoProcurador", ui->edtNome->text());
    SPU.setValue("@dsOAB", ui->edtOAB->text());
}

void TfrmCadAdvogadoProcurador::SetDelete() { SPD.setValue("@idAdvogadoProcurador", ChaveID); }

// Reads the key back from the insert's in-out parameter, so it is meaningful only after SPI has
// run.
void TfrmCadAdvogadoProcurador::SetKey() { ChaveID = SPI.asInteger("@idAdvogadoProcurador"); }

void TfrmCadAdvogadoProcurador::SetFields() {
    // With no row, the key and the edits keep their previous contents.
    if (QRY.isEmpty()) return;
    ChaveID = QRY.asInteger("idAdvogadoProcurador");
    ui->edtNome->setText(QRY.asString("nmAdvogadoProcurador"));
    ui->edtOAB->setText(QRY.asString("dsOAB"));
}

void TfrmCadAdvogadoProcurador::Foco() {
    ui->edtNome->setFocus();
    ui->edtNome->selectAll();
}

// A name of blanks alone counts as missing. The base save is reached only through the else branch,
// so a refused record never gets to the procedures.
void TfrmCadAdvogadoProcurador::tbtGravaClick() {
    if (ui->edtNome->text().trimmed().isEmpty())
        RecusaCampo(ui->edtNome, QStringLiteral("O Nome do Advogado procurador é Obrigatório!"));
    else
        TfrmCad_SP::tbtGravaClick();
}
