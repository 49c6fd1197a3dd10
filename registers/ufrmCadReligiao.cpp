/*
 * Sets up the controls first, then hands the base the description kept under this class's name.
 */
#include "registers/ufrmCadReligiao.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadReligiao::TfrmCadReligiao(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadReligiao")));
}

QRV_REGISTRA_JANELA(TfrmCadReligiao)
