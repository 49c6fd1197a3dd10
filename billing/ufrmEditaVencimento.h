#pragma once
// "Vencimento": the new due date of the first ticked invoice. Shown modally with no input; on OK the
// opener reads edtDtVencimento as a date and releases the window.
#include "app/windows/ufrmSimples.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace Ui {
class TfrmEditaVencimento;
}

class TfrmEditaVencimento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEditaVencimento(QWidget* parent = nullptr);
    ~TfrmEditaVencimento() override;

    QLineEdit* edtDtVencimento;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void FormShow() override;

private:
    void btnOkClick();
    std::unique_ptr<Ui::TfrmEditaVencimento> ui;
};
