#pragma once
// "Cadastro de Estados": states with their code (UF) and region, chosen from the list cmbRegiao or
// through the region register (btnRegiao). A state may change its region while altered.
#include "registers/ufrmCadEndereco.h"
#include <memory>

namespace Ui {
class FormEstado;
}

class TfrmCadEstado : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCadEstado(QWidget* parent = nullptr);
    ~TfrmCadEstado() override;
    int idRegiao = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override { MontaRegiao(); }
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;
    void ZeraPai() override { idRegiao = 0; }

private:
    std::unique_ptr<Ui::FormEstado> ui;
    // Fills cmbRegiao ("-- Selecione uma Região --" first) and selects idRegiao.
    void MontaRegiao();
    void btnRegiaoClick();
};
