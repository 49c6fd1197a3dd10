/*
 * Binds the Realizadas kind of the negotiation report to its own form; setupUi must come before
 * LigaControles, which receives the controls it creates and stores them for the base class.
 */
#include "agreements/ufrmImpNegociacaoRealizadas.h"

#include "ui_ufrmImpNegociacaoRealizadas.h"

#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Tag.h"

QRV_REGISTRA_JANELA(TfrmImpNegociacaoRealizadas)

TfrmImpNegociacaoRealizadas::TfrmImpNegociacaoRealizadas(QWidget* parent)
    : TfrmImpNegociacoes(parent, qrv::acordos::RelatorioDeNegociacao::Realizadas), ui(std::make_unique<Ui::TfrmImpNegociacaoRealizadas>()) {
    ui->setupUi(this);
    qrv::ui::setTag(this, 23278);
    LigaControles(ui->edtIni, ui->edtFim, ui->clbFilial, ui->chkMarcaTodas, ui->btnVisualiza);
}

TfrmImpNegociacaoRealizadas::~TfrmImpNegociacaoRealizadas() = default;
