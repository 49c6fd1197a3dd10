#pragma once
// "Impressão de Contrato": the concession contract of one contract, printed with the layout its
// maintenance plan names (by branch and plot type), with the plot sale's payment and the annex's
// fee in words. Opened by the contract register already bound to its contract (modal), or from the
// main menu, where it starts by asking for a contract. Every preview writes a history row.
#include "app/windows/ufrmSimples.h"
#include "contracts/ImpressaoDeContrato.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpContrato;
}
class QLabel;
class QLineEdit;
class QPushButton;
class TFloatEdt;

class TfrmImpContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpContrato(QWidget* parent = nullptr);
    ~TfrmImpContrato() override;

    int idContrato = 0;  // 0 or less: none chosen yet
    int idPlanoM = 0;
    int idFilial = 0;
    QString TipoJazigo;
    QString urlContrato;  // the layout's file name inside Relatorios/, empty when the plan names none

    QLabel* lblContrato;
    QLabel* lblTitular;
    TFloatEdt* edtTotal;
    QLineEdit* edtTotalEx;
    TFloatEdt* edtTaxa;
    QLineEdit* edtTaxaEx;
    QPushButton* btnImprimir;
    QPushButton* btnOutroContrato;
    // The contract as last previewed (its data set "Contrato").
    qrv::report::Report frxReport;

    // The plot sale's values into the edits.
    void CarregaValores();

protected:
    void FormShow() override;

private:
    void btnOutroContratoClick();
    void edtTaxaExit();
    void btnImprimirClick();
    void InsertHistoricoContrato();

    std::unique_ptr<Ui::TfrmImpContrato> ui;
    qrv::contratos::ValoresDoContrato m_valores;
};
