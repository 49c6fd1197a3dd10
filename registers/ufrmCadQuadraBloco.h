#pragma once
// "Cadastro de Quara / Bloco": the blocks of a sector, called "Bloco" in a vertical place; a code is
// unique within its sector. The place only narrows the sector picker: choosing another place drops
// the sector picked before.
#include "registers/ufrmCadDaEstrutura.h"

#include <memory>

namespace Ui {
class TfrmCadQuadraBloco;
}

class TfrmCadQuadraBloco : public TfrmCadDaEstrutura {
    Q_OBJECT
public:
    explicit TfrmCadQuadraBloco(QWidget* parent = nullptr);
    ~TfrmCadQuadraBloco() override;

    // Key of the picked sector, 0 = none.
    int idSetor = 0;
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
    void Rotula();
    void edtSetorSalaRightButtonClick();
    // Another block of the picked sector has the code typed.
    bool VerificaDuplicidade();

    std::unique_ptr<Ui::TfrmCadQuadraBloco> ui;
};
