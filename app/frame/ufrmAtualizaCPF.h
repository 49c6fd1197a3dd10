#pragma once
// TfrmAtualizaCPF: asks a person's CPF (the logged-in user without one, at the main window's first
// activation). It has no close button and ignores Esc and Alt+F4: "Confirma" with a valid CPF is the
// only way out.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmAtualizaCPF;
}
class QLabel;

class TfrmAtualizaCPF : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmAtualizaCPF(QWidget* parent = nullptr);
    ~TfrmAtualizaCPF() override;

    int idPessoa = 0;                  // the person whose CPF is set
    int idContrato = 0;                // the contract of the event row (0: none)
    bool AtualizaFuncionario = false;  // the person is the logged-in user: the payroll's record too

    QLabel* lblPessoa() const;
    // The typed CPF, digits only.
    QString CPF() const;

protected:
    void FormShow() override;
    void FormKeyDown(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void btnConfirmaClick();

    std::unique_ptr<Ui::TfrmAtualizaCPF> ui;
};
