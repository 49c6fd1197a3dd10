/*
 * Loads the form's controls, then prepares the base with the description filed under this class's
 * name.
 */
#include "registers/ufrmCadStatus.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadStatus::TfrmCadStatus(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadStatus")));
}

QRV_REGISTRA_JANELA(TfrmCadStatus)
