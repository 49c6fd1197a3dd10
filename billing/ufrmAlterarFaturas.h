#pragma once
// "Alterar Referência / Valor de Faturas": the open invoices of a contract or sale, oldest first (a
// sale without contract lists none); "Alterar Valor" gives the ticked ones the typed value,
// "Alterar Referência" gives them consecutive references from the typed one ("MM/YYYY" for
// maintenance, three digits for a sale), each run in one transaction.
#include "billing/ufrmCorrecaoDeFaturasPai.h"

#include <QLineEdit>
#include <memory>

namespace Ui {
class TfrmAlterarFaturas;
}
class TFloatEdt;

class TfrmAlterarFaturas : public TfrmCorrecaoDeFaturasPai {
    Q_OBJECT
public:
    explicit TfrmAlterarFaturas(QWidget* parent = nullptr);
    ~TfrmAlterarFaturas() override;

    TFloatEdt* edtNovoValor;
    QLineEdit* EdtNovaData;
    QPushButton* btnAlterarValor;
    QPushButton* btnAlterarReferencia;

    void btnAlterarValorClick();
    void btnAlterarReferenciaClick();

protected:
    void FormShow() override;
    void MontaFaturas() override;

private:
    void LsvFaturasChange();
    void HabilitaEdicoes(bool habilita);
    std::unique_ptr<Ui::TfrmAlterarFaturas> ui;
};
