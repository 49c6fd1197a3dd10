#pragma once
// "Liberar Desconto": asks for a discount as a percentage or as a value. Shown modally with no
// input; on OK the opener reads rdbPercentual (checked: a percentage) and edtDesconto->Valor(), then
// releases it. A discount of 0 or less, or a percentage above 100, is refused.
#include "app/windows/ufrmSimples.h"
#include "platform/ui/FloatEdt.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace Ui {
class TfrmLiberaDesconto;
}

class TfrmLiberaDesconto : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmLiberaDesconto(QWidget* parent = nullptr);
    ~TfrmLiberaDesconto() override;

    QLabel* lblTitulo;
    QRadioButton* rdbPercentual;
    QRadioButton* rdbValor;
    TFloatEdt* edtDesconto;
    QPushButton* btnConfirmar;
    QPushButton* btnCancelar;

private:
    void btnConfirmarClick();

    std::unique_ptr<Ui::TfrmLiberaDesconto> ui;
};
