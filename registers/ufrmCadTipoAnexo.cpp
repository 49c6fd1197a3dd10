/*
 * Puts the form's controls in place before the description named after this class is applied.
 */
#include "registers/ufrmCadTipoAnexo.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoAnexo::TfrmCadTipoAnexo(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoAnexo")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoAnexo)
