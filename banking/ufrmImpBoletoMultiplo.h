#pragma once
// "Impressão Boleto - Múltiplo": the existing slips of three contracts over a range of months, in one
// print where the three slips of a month follow one another (and so share a sheet), with the
// delivery protocol when asked. The three contracts must have as many slips each; the slips are
// marked printed once the print, or its export to PDF, has succeeded.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TIntegerEdt;
namespace Ui {
class TfrmImpBoletoMultiplo;
}

class TfrmImpBoletoMultiplo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpBoletoMultiplo(QWidget* parent = nullptr);
    ~TfrmImpBoletoMultiplo() override;

    TIntegerEdt* edtContrato1;
    TIntegerEdt* edtContrato2;
    TIntegerEdt* edtContrato3;
    QLineEdit* edtMesInicial;
    QLineEdit* edtMesFinal;
    QCheckBox* chbProtocolo;
    QPushButton* btnVisualizar;

    // The slips as last shown (data set "BoletosBradesco").
    qrv::report::Report frxReport;

    void btnVisualizarClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmImpBoletoMultiplo> ui;

    // The month typed in `edt` ("mm/aaaa") as its first day; invalid when it is no month.
    static QDate Mes(const QLineEdit* edt);
    // Marks every slip of the print as printed, all or none.
    void MarcaImpressos();
};
