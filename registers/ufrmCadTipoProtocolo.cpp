/*
 * Hands its form to the base and afterwards the description found under the name of this class.
 */
#include "registers/ufrmCadTipoProtocolo.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoProtocolo::TfrmCadTipoProtocolo(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoProtocolo")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoProtocolo)
