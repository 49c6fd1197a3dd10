/*
 * Gives the base its controls, then the description that is looked up by class name.
 */
#include "registers/ufrmCadTipoEvento.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoEvento::TfrmCadTipoEvento(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoEvento")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoEvento)
