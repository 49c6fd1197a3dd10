#pragma once
// "Cadastro de Gavetas": the drawers or spaces of a plot (ordinary plots and vertical drawers alike),
// the plot picked in the plot locator. A code is unique within its plot.
#include "registers/ufrmCadDaEstrutura.h"

#include <memory>

namespace Ui {
class TfrmCadGaveta;
}

class TfrmCadGaveta : public TfrmCadDaEstrutura {
    Q_OBJECT
public:
    explicit TfrmCadGaveta(QWidget* parent = nullptr);
    ~TfrmCadGaveta() override;

    // The picked plot, 0 = none.
    int idJazigo = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtIncluiClick() override;
    void tbtGravaClick() override;

private:
    void RetornaJazigo();
    void edtJazigoRightButtonClick();

    std::unique_ptr<Ui::TfrmCadGaveta> ui;
};
