#pragma once
// "Advogado procurador": the lawyers acting as attorneys, whose name and bar registration (OAB) a
// contract's extrajudicial notices show. Searched by name or by registration, anywhere in the text.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

namespace Ui {
class FormAdvogadoProcurador;
}

class TfrmCadAdvogadoProcurador : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadAdvogadoProcurador(QWidget* parent = nullptr);
    ~TfrmCadAdvogadoProcurador() override;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    // A lawyer without a name is refused before the save.
    void tbtGravaClick() override;

private:
    std::unique_ptr<Ui::FormAdvogadoProcurador> ui;
};
