#pragma once
// "Remoção de Jazigo do Contrato": the user picks a concession contract, sees the drawers of its plot
// and, after confirming, detaches the plot from the contract (sp_remove_jazigo_contrato).
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmExclusaoJazigoContrato;
}
class QLabel;
class QPushButton;
class QTreeWidget;

class TfrmExclusaoJazigoContrato : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmExclusaoJazigoContrato(QWidget* parent = nullptr);
    ~TfrmExclusaoJazigoContrato() override;

    // The plot of the chosen contract; 0 when it has none or after its removal.
    int idJazigo = 0;

    QLabel* lblContrato;
    QLabel* lblTitular;
    QTreeWidget* lsvGavetas;
    QPushButton* btnOutroContrato;
    QPushButton* btnExcluir;

protected:
    void FormShow() override;

private:
    void btnOutroContratoClick();
    void btnExcluirClick();
    void MontaJazigos();
    // True when the procedure detached the plot.
    bool RemoveJazigoContrato();

    std::unique_ptr<Ui::TfrmExclusaoJazigoContrato> ui;
};
