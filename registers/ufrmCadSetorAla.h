#pragma once
// "Cadastro de Setor/ Ala": the sectors of a place, called wings ("Ala") in a vertical place; a code
// is unique within its place.
#include "registers/ufrmCadDaEstrutura.h"

#include <memory>

namespace Ui {
class TfrmCadSetorAla;
}

class TfrmCadSetorAla : public TfrmCadDaEstrutura {
    Q_OBJECT
public:
    explicit TfrmCadSetorAla(QWidget* parent = nullptr);
    ~TfrmCadSetorAla() override;

    // Every place with its flVertical, open while the window is shown.
    qrv::db::Query qryLocal;

protected:
    void FormShow() override;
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
    void cbbLocalChange();
    // Another sector of the chosen place has the code typed.
    bool VerificaDuplicidade();

    std::unique_ptr<Ui::TfrmCadSetorAla> ui;
};
