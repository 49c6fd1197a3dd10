/*
 * Lays its form out first, because Prepara looks the described controls up on the data page.
 */
#include "registers/ufrmCadProfissao.h"

#include "app/windows/RegistroDeJanelas.h"

TfrmCadProfissao::TfrmCadProfissao(QWidget* parent) : TfrmCadReferencia(parent) {
    MontaDados(ui);
    Prepara(qrv::registers::DescricaoDe(QStringLiteral("TfrmCadProfissao")));
}

QRV_REGISTRA_JANELA(TfrmCadProfissao)
