/*
 * Binds the Recebidas kind of the negotiation report to its own form, handing the controls to
 * LigaControles once setupUi has created them, since the base class works only through those
 * pointers.
 */
#include "agreements/ufrmImpNegociacaoRecebidas.h"

#include "ui_ufrmImpNegociacaoRecebidas.h"

#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Tag.h"

QRV_REGISTRA_JANELA(TfrmImpNegociacoesRecebidas)

TfrmImpNegociacoesRecebidas::TfrmImpNegociacoesRecebidas(QWidget* parent)
    : TfrmImpNegociacoes(parent, qrv::acordos::RelatorioDeNegociacao::Recebidas), ui(std::make_unique<Ui::TfrmImpNegociacoesRecebidas>()) {
    ui->setupUi(this);
    qrv::ui::setTag(this, 23279);
    LigaControles(ui->edtIni, ui->edtFim, ui->clbFilial, ui->chkMarcaTodas, ui->btnVisualiza);
}

TfrmImpNegociacoesRecebidas::~TfrmImpNegociacoesRecebidas() = default;
