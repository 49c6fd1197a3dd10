#pragma once
// "Imprimir Parcela Única": the next year's single installment of every contract of a branch (or of
// all of them) that paid this year's, as booklet coupons four to a sheet ("ParcelaUnica.fr3") or as
// bank slips three contracts to a group ("ParcelaUnicaBoleto.fr3"). Preview only; writes nothing.
// Opened from the menu as an MDI child.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TfrmImpParcelaUnica;
}

class TfrmImpParcelaUnica : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpParcelaUnica(QWidget* parent = nullptr);
    ~TfrmImpParcelaUnica() override;

    QComboBox* cbbFilial;
    QLineEdit* edtInicio;
    QRadioButton* rbCarne;
    QRadioButton* rbBoleto;
    QComboBox* cbbPlano;
    QCheckBox* chbExibirProtocolo;
    QPushButton* btnVisualizar;

    // The print as last shown (data sets "frxDBDataset1" and "BoletosBradesco").
    qrv::report::Report frxReport;

    void MontaFilial();
    void MontaPlanoManutencao();
    void btnVisualizarClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmImpParcelaUnica> ui;
};
