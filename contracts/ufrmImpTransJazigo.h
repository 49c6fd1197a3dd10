#pragma once
// "Transferência de Jazigo": the document of a plot transfer from one concession holder
// ("Concessionário Titular") to another ("Concessionário Beneficiado"). The user picks the two
// contracts in the contract locator and previews the layout "TransferenciaJazigo.fr3" with the data
// sets "Titular" and "Beneficiario". Nothing is written.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpTransJazigo;
}
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmImpTransJazigo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpTransJazigo(QWidget* parent = nullptr);
    ~TfrmImpTransJazigo() override;

    int idContratoT = 0;  // the transferring holder's contract
    int idContratoB = 0;  // the beneficiary's contract

    QLineEdit* btnTitular;
    QLineEdit* btnBeneficiario;
    QToolButton* btnPesquisaTitular;
    QToolButton* btnPesquisaBeneficiario;
    QPushButton* btnVisualiza;
    qrv::report::Report frxReport;

private:
    void btnTitularRightButtonClick();
    void btnBeneficiarioRightButtonClick();
    void btnVisualizaClick();

    std::unique_ptr<Ui::TfrmImpTransJazigo> ui;
};
