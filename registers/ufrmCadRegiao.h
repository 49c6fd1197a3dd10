#pragma once
// "Cadastro de Regiao": the regions states belong to. A row fixed by the system (flSistema) cannot be
// altered or deleted here; a new region is never fixed.
#include "app/windows/ufrmCad_SP.h"
#include <memory>

namespace Ui {
class FormRegiao;
}

class TfrmCadRegiao : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadRegiao(QWidget* parent = nullptr);
    ~TfrmCadRegiao() override;
    // Of the row shown.
    bool flSistema = false;

protected:
    void MontaQry(bool PreencherCampos) override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void tbtAlteraClick() override;
    void tbtExcluiClick() override;

private:
    std::unique_ptr<Ui::FormRegiao> ui;
    // True (refusal shown) when the selected row is fixed by the system.
    bool FixoDoSistema();
};
