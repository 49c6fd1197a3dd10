#pragma once
// "Imprimir Boleto de Manutenção do Quorvanel": the slips of the open installments of one of a
// contract's yearly booklets (the shared steps are TfrmImpBoletoQuorvanel's). The payer is the
// contract's holder at the contract's street; the bank is the contract's, else its branch's; no
// discount.
#include "banking/ufrmImpBoletoQuorvanel.h"

class QComboBox;
namespace Ui {
class FormCabecalhoManutencao;
}

class TfrmImpBoletoQuorvanelManutencao : public TfrmImpBoletoQuorvanel {
    Q_OBJECT
public:
    explicit TfrmImpBoletoQuorvanelManutencao(QWidget* parent = nullptr);
    ~TfrmImpBoletoQuorvanelManutencao() override;

    int idContrato = 0;
    QLineEdit* edtContrato;
    QComboBox* cbbCarnes;

    // The contract's header and window state; nothing changes when the contract is not found.
    void MontaContrato(int Contrato);
    // "Selecione um carnê" and the contract's booklets by year, the first item chosen.
    void MontaCarnes();

protected:
    void CarregaEscolhido(qint64 chave) override;
    std::unique_ptr<qrv::db::Query> ConsultaDasParcelas() const override;

private:
    std::unique_ptr<Ui::FormCabecalhoManutencao> uiCabecalho;
};
