/*
 * Leaves the work to the base, giving it the form's controls and then the description named after
 * this class.
 */
#include "registers/ufrmCadTipoAposentadoria.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoAposentadoria::TfrmCadTipoAposentadoria(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoAposentadoria")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoAposentadoria)
