#pragma once
// "Imprimir Boleto de Venda do Quorvanel": the slips of one sale's open installments (the shared steps
// are TfrmImpBoletoQuorvanel's). The payer is the sale's buyer at the sale's street; the bank is the
// sale's, else its branch's; the own Bradesco account's slips carry the sale's discount.
#include "banking/ufrmImpBoletoQuorvanel.h"

namespace Ui {
class FormCabecalhoVenda;
}

class TfrmImpBoletoQuorvanelVenda : public TfrmImpBoletoQuorvanel {
    Q_OBJECT
public:
    explicit TfrmImpBoletoQuorvanelVenda(QWidget* parent = nullptr);
    ~TfrmImpBoletoQuorvanelVenda() override;

    qint64 idVenda = 0;
    QLineEdit* edtCdVenda;

    // The sale's header and window state; nothing changes when the sale is not found.
    void MontaVenda(qint64 Venda);

protected:
    void CarregaEscolhido(qint64 chave) override;
    std::unique_ptr<qrv::db::Query> ConsultaDasParcelas() const override;
    // The largest discount among the sale's live invoices, 0 when none has one.
    qrv::Money DescontoDosBoletos() const override;

private:
    std::unique_ptr<Ui::FormCabecalhoVenda> uiCabecalho;
};
