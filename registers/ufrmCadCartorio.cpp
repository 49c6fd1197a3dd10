/*
 * Builds the notary office window on its own form and configures the shared reference register
 * with the description found under its class name.
 */
#include "registers/ufrmCadCartorio.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadCartorio::TfrmCadCartorio(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadCartorio")));
}

QRV_REGISTRA_JANELA(TfrmCadCartorio)
