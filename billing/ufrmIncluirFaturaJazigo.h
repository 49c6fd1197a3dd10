#pragma once
// "Incluir Fatura": payment form, value, competence range and due day of plot-sale invoices. Shown
// modally with no input; on OK the opener reads the cmbFormaPagamento key, edtValor->Valor(),
// edtInicio, edtFinal ("MM/YYYY") and the cbbVencimento text (the due day).
#include "app/windows/ufrmSimples.h"
#include "platform/ui/FloatEdt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmIncluirFaturaJazigo;
}

class TfrmIncluirFaturaJazigo : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmIncluirFaturaJazigo(QWidget* parent = nullptr);
    ~TfrmIncluirFaturaJazigo() override;

    QComboBox* cmbFormaPagamento;
    TFloatEdt* edtValor;
    QLineEdit* edtInicio;
    QLineEdit* edtFinal;
    QComboBox* cbbVencimento;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void MontaFormaPagamento();

protected:
    void FormShow() override;

private:
    void btnOkClick();
    QString Recusa(QWidget*& foco) const;
    std::unique_ptr<Ui::TfrmIncluirFaturaJazigo> ui;
};
