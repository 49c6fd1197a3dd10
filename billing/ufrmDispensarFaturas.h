#pragma once
// "Dispensar Faturas": the open invoices of a contract or sale (a sale without contract lists none);
// "Dispensar" waives the ticked ones with a reason of at least 20 characters, in one transaction.
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include <QLineEdit>
#include <memory>

namespace Ui {
class TfrmDispensarFaturas;
}

class TfrmDispensarFaturas : public TfrmCorrecaoDeFaturasPai {
    Q_OBJECT
public:
    explicit TfrmDispensarFaturas(QWidget* parent = nullptr);
    ~TfrmDispensarFaturas() override;

    static constexpr int kMinimoDoMotivo = 20;

    QLineEdit* edtMotivo;
    QPushButton* btnDispensar;

    void btnDispensarClick();

protected:
    void MontaFaturas() override;
    // "Outro Contrato" clears the reason, whether a contract is picked or not.
    void DepoisDeOutroContrato() override;

private:
    std::unique_ptr<Ui::TfrmDispensarFaturas> ui;
};
