#pragma once
// "Ordem de Sepultamento": the burial order printed before the event is recorded. The clerk picks a
// contract (its holder, CPF and plot are shown), types the deceased's name, birth, death and burial
// dates and the hour, chooses a drawer of the plot, and "Imprimir" shows OrdemSepultamento.fr3. Nothing
// is written to the database.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpOrdemSepultamento;
}

class TfrmImpOrdemSepultamento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpOrdemSepultamento(QWidget* parent = nullptr);
    ~TfrmImpOrdemSepultamento() override;

    std::unique_ptr<Ui::TfrmImpOrdemSepultamento> ui;
    qrv::report::Report frxReport1;

private:
    void btnContratoClick();
    void LimpaContrato();
    void MontaGaveta(int idJazigo);
    // The first check that fails says so and puts the focus on its field.
    bool VerificaCampos();
    void btnImprimirClick();
};
