#pragma once
// "Cadastro de Local": the cemetery places, each of one branch of the cemetery line of business;
// vertical, horizontal, both or neither, and possibly deactivated.
#include "registers/ufrmCadDaEstrutura.h"

#include <memory>

namespace Ui {
class TfrmCadLocal;
}

class TfrmCadLocal : public TfrmCadDaEstrutura {
    Q_OBJECT
public:
    explicit TfrmCadLocal(QWidget* parent = nullptr);
    ~TfrmCadLocal() override;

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
    void tbtGravaClick() override;

private:
    void MontaFilial();
    void PreencheProcedimento(qrv::db::StoredProc& sp);

    std::unique_ptr<Ui::TfrmCadLocal> ui;
};
