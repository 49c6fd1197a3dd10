/*
 * Builds the form, then sets it up from the description found by class name.
 */
#include "registers/ufrmCadEstadoCivil.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadEstadoCivil::TfrmCadEstadoCivil(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadEstadoCivil")));
}

QRV_REGISTRA_JANELA(TfrmCadEstadoCivil)
