#pragma once
// TfrmFilialDesteComputador: asks, once per workstation, for the workstation's branch.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmFilialDesteComputador; }
class QComboBox;

class TfrmFilialDesteComputador : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmFilialDesteComputador(QWidget* parent = nullptr);
    ~TfrmFilialDesteComputador() override;

    int idRegistroComputador = 0;
    // The chosen branch (after OK).
    QComboBox* cmbFilial() const;

protected:
    void FormShow() override;

private:
    void btnOKClick();
    std::unique_ptr<Ui::TfrmFilialDesteComputador> ui;
};
