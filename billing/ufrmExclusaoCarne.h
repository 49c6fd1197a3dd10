#pragma once
// "Exclusão de Carnê": a concession contract's yearly booklets; "Excluir Carnê" deletes the chosen
// booklet with its installments, after a question, when none of them is paid: in one transaction
// the single installment is cleared, each live installment's slip is cancelled through the slip
// dispatcher and the installment deleted, and the booklet goes.
#include "app/windows/ufrmSimples.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

namespace Ui {
class TfrmExclusaoCarne;
}

class TfrmExclusaoCarne : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmExclusaoCarne(QWidget* parent = nullptr);
    ~TfrmExclusaoCarne() override;

    QLabel* lblContrato;
    QLabel* lblTitular;
    QTreeWidget* lsvCarnes;
    QPushButton* btnExcluirCarne;
    QPushButton* btnOutroContrato;

    void btnOutroContratoClick();
    void btnExcluirCarneClick();

protected:
    void FormShow() override;

private:
    void MontaCarnes();
    void ExcluirCarne(int idCarne);
    int idContrato = 0;
    std::unique_ptr<Ui::TfrmExclusaoCarne> ui;
};
