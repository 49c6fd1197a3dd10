#pragma once
// "Visualização de Acordo": the arrangement of a maintenance-fee agreement being made, one line per
// installment (its references, due date and summed value), with the total below. Read-only.
#include "agreements/ArranjoDoAcordo.h"
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui { class TfrmVisualizaAcordoManutencao; }

class TfrmVisualizaAcordoManutencao : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVisualizaAcordoManutencao(QWidget* parent = nullptr);
    ~TfrmVisualizaAcordoManutencao() override;

    void MostraArranjo(const QList<qrv::acordos::LinhaDoArranjo>& arranjo);

private:
    std::unique_ptr<Ui::TfrmVisualizaAcordoManutencao> ui;
};
