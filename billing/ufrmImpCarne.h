#pragma once
// "Impressão de Carnê de Manutenção": the open installments of a contract's maintenance booklets in a
// month range (only the single installments with "Apenas Fatura Única"), or of one of its debt
// agreements (flAcordo, idAcordoImprime), printed as coupons with their codes on the layout
// "Carne.fr3", with an optional delivery protocol; appends a contract history row. Opened from the
// menu as an MDI child, or created by an opener that may write edtCdContrato, the references and
// the agreement fields, may hide chbParcelaUnica, shows it modally and releases it.
#include "billing/ufrmImpCarnePai.h"

#include <memory>

namespace Ui {
class TfrmImpCarne;
}

class TfrmImpCarne : public TfrmImpCarnePai {
    Q_OBJECT
public:
    explicit TfrmImpCarne(QWidget* parent = nullptr);
    ~TfrmImpCarne() override;

    bool flAcordo = false;
    int idAcordoImprime = 0;

    QLineEdit* edtCdContrato;
    QCheckBox* chbParcelaUnica;

    void ImprimeCarne(bool Visualiza) override;
    // True when printing may go on: no invoice of the period went to the print shop, or the user
    // answered Yes to printing again.
    bool VerificaSeFoiImpressoViaGrafica(const QString& cdContrato, const QString& refInicial, const QString& refFinal);

protected:
    void FormShow() override;
    void ReferenciasPadrao() override;

private:
    std::unique_ptr<Ui::TfrmImpCarne> ui;
};
