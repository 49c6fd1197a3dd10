#pragma once
// "Impressão de Carnê de Venda": the open invoices of one sale (plot-sale and product-sale
// installments) in a month range, printed as coupons with the sale bar code on the layout
// "CarneVenda.fr3", with an optional delivery protocol; appends a history row to the sale's contract.
// Opened from the menu as an MDI child, or created by an opener that may write edtcdVenda and the
// references, shows it modally and releases it.
#include "billing/ufrmImpCarnePai.h"

#include <memory>

namespace Ui {
class TfrmImpCarneVenda;
}

class TfrmImpCarneVenda : public TfrmImpCarnePai {
    Q_OBJECT
public:
    explicit TfrmImpCarneVenda(QWidget* parent = nullptr);
    ~TfrmImpCarneVenda() override;

    QLineEdit* edtcdVenda;

    void ImprimeCarne(bool Visualiza) override;

protected:
    void ReferenciasPadrao() override;

private:
    std::unique_ptr<Ui::TfrmImpCarneVenda> ui;
};
