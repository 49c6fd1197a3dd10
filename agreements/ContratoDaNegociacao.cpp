/*
 * Lets a window pick a contract through the modal locator and fills its header labels from the
 * database. The two functions are tied only by the contract key: one returns it, the other reads
 * the holder by it on DM's connection.
 */
#include "agreements/ContratoDaNegociacao.h"

#include "agreements/Negociacao.h"
#include "app/uDM.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/ui/Dialogos.h"

#include <QGroupBox>
#include <QLabel>

namespace qrv::acordos {

int EscolheContratoNegociado(QWidget* pai) {
    TfrmLocalizaQuorvanel localiza(pai);
    localiza.rgQuorvanel->setEnabled(false);
    // Accepting the dialog is not enough: the query must be open, hold a row and be of the
    // Manutencao kind before its key is read.
    const bool escolhido = qrv::ui::dialogos().executaModal(localiza) == qrv::ui::mrOk && localiza.qry.isOpen() &&
                           !localiza.qry.isEmpty() && localiza.TipoEscolhido() == TfrmLocalizaQuorvanel::Manutencao;
    return escolhido ? localiza.qry.asInteger(QStringLiteral("idContrato")) : 0;
}

void MostraTitularNegociado(int idContrato, QLabel* cliente, QLabel* telefone, QLabel* endereco, QLabel* bairroCidade,
                            QLabel* contrato) {
    const TitularDaNegociacao t = LeTitularDaNegociacao(DM->ADOConnection1, idContrato);
    cliente->setText(t.nmPessoa);
    telefone->setText(t.Telefones);
    endereco->setText(t.Endereco);
    bairroCidade->setText(t.BairroCidade);
    contrato->setText(t.cdContrato);
}

}  // namespace qrv::acordos
