/*
 * Passes the form to the base, then the description looked up by this class's name.
 */
#include "registers/ufrmCadTipoContrato.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoContrato::TfrmCadTipoContrato(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoContrato")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoContrato)
