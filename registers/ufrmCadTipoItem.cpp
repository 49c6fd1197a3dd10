/*
 * Joins the form's controls to the description stored under the class name, controls first.
 */
#include "registers/ufrmCadTipoItem.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoItem::TfrmCadTipoItem(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoItem")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoItem)
