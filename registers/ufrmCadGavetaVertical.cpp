#include "registers/ufrmCadGavetaVertical.h"

#include "ui_ufrmCadGavetaVertical.h"

#include "app/Geral.h"
#include "app/RegistroDeJanelas.h"

QRV_REGISTRA_JANELA(TfrmCadGavetaVertical)

TfrmCadGavetaVertical::TfrmCadGavetaVertical(QWidget* parent)
    : TfrmCadRegistroDeJazigo({true, QStringLiteral("flVertical = 1"), QStringLiteral("SELECIONE UMA ALA"),
                               QStringLiteral("SELECIONE UM BLOCO"), QStringLiteral("Escolha Antes a ALA"), true},
                              parent),
      ui(std::make_unique<Ui::TfrmCadGavetaVertical>()) {
    MontaDados(*ui);
    cmbLocalizaPor->addItems(
        {QStringLiteral("Cód. Gaveta"), QStringLiteral("Local"), QStringLiteral("Setor"), QStringLiteral("Bloco")});
    LigaControles(ui->cbbLocal, ui->cbbTipo, ui->edtCodigoGaveta, ui->edtAla, ui->btnAla, ui->edtBloco, ui->btnBloco);
}

TfrmCadGavetaVertical::~TfrmCadGavetaVertical() = default;

void TfrmCadGavetaVertical::SetVisible() {
    TGeral::AdicionaColuna(QStringLiteral("cdJazigo"), QStringLiteral("Cód. Gaveta"), 80, dbg, TSemFormato);
    TGeral::AdicionaColuna(QStringLiteral("cdSetor"), QStringLiteral("Setor"), 130, dbg, TSemFormato);
    TGeral::AdicionaColuna(QStringLiteral("cdQuadra"), QStringLiteral("Bloco"), 50, dbg, TSemFormato);
    TGeral::AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Cód. Contrato"), 80, dbg, TSemFormato);
    TGeral::AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 150, dbg, TSemFormato);
    TGeral::AdicionaColuna(QStringLiteral("nmTipoJazigo"), QStringLiteral("Tipo Gaveta"), 150, dbg, TSemFormato);
}

void TfrmCadGavetaVertical::Foco() { ui->edtCodigoGaveta->setFocus(); }
