/*
 * Shows its controls through the base, which is then prepared with the description found by this
 * class's name.
 */
#include "registers/ufrmCadServicoPrestado.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadServicoPrestado::TfrmCadServicoPrestado(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadServicoPrestado")));
}

QRV_REGISTRA_JANELA(TfrmCadServicoPrestado)
