/*
 * Sets up the shared plot register for vertical drawers. The base class receives the condition
 * flVertical = 1 and the picker texts for wing and block, and LigaControles then hands it the
 * form's controls. What stays here is the search list, the grid columns and the first focus.
 */
#include "registers/ufrmCadGavetaVertical.h"

#include "ui_ufrmCadGavetaVertical.h"

#include "app/GeralListas.h"
#include "app/windows/RegistroDeJanelas.h"

QRV_REGISTRA_JANELA(TfrmCadGavetaVertical)

TfrmCadGavetaVertical::TfrmCadGavetaVertical(QWidget* parent)
    : TfrmCadRegistroDeJazigo({true, QStringLiteral("flVertical = 1"), QStringLiteral("SELECIONE UMA ALA"),
                               QStringLiteral("SELECIONE UM BLOCO"), QStringLiteral("Escolha Antes a ALA"), true},
                              parent),
      ui(std::make_unique<Ui::TfrmCadGavetaVertical>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems(
        {QStringLiteral("Cód. Gaveta"), QStringLiteral("Local"), QStringLiteral("Setor"), QStringLiteral("Bloco")});
    // The controls exist only once MontaDados has built the form, so this call has to come after
    // it.
    LigaControles(ui->cbbLocal, ui->cbbTipo, ui->edtCodigoGaveta, ui->edtAla, ui->btnAla, ui->edtBloco, ui->btnBloco);
}

TfrmCadGavetaVertical::~TfrmCadGavetaVertical() = default;

void TfrmCadGavetaVertical::SetVisible() {
    // A drawer is stored as a plot, so its code comes from cdJazigo and its block from cdQuadra.
    AdicionaColuna(QStringLiteral("cdJazigo"), QStringLiteral("Cód. Gaveta"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdSetor"), QStringLiteral("Setor"), 130, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdQuadra"), QStringLiteral("Bloco"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Cód. Contrato"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 150, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmTipoJazigo"), QStringLiteral("Tipo Gaveta"), 150, dbg, TSemFormato);
}

void TfrmCadGavetaVertical::Foco() { ui->edtCodigoGaveta->setFocus(); }
