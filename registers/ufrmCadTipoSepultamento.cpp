/*
 * Supplies only the controls and the name by which the base's description of the register is
 * found.
 */
#include "registers/ufrmCadTipoSepultamento.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadTipoSepultamento::TfrmCadTipoSepultamento(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadTipoSepultamento")));
}

QRV_REGISTRA_JANELA(TfrmCadTipoSepultamento)
