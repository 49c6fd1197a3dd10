/*
 * Builds the controls and then prepares them from the description that bears this class's name.
 */
#include "registers/ufrmCadTipoJazigo.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoJazigo::TfrmCadTipoJazigo(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoJazigo")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoJazigo)
