#pragma once
// "Propriedades do Acordo": the details of one agreement (date, employee, manager, status,
// description, invoice counts) and its invoices with their new and original due dates and values.
// Read-only; the caller sets idAcordo, shows it modally and releases it.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmAcordoPropriedades; }

class TfrmAcordoPropriedades : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAcordoPropriedades(QWidget* parent = nullptr);
    ~TfrmAcordoPropriedades() override;

    int idAcordo = 0;
    bool flVenda = false;  // worked out on show: the agreement has no contract

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::TfrmAcordoPropriedades> ui;
};
