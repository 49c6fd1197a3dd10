#pragma once
// "Cadastro de Distritos": districts of a city picked through the city register; the city cannot
// change while a district is altered. No name checks before a save.
#include "registers/ufrmCadEndereco.h"
#include "ui_ufrmCadDistrito.h"

class TfrmCadDistrito : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCadDistrito(QWidget* parent = nullptr);
    Ui::FormDistrito ui;
    int idCidade = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override { MostraCidade(idCidade, ui.edtNmCidade, ui.edtNmEstado, ui.edtSgEstado); }
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;

    QAbstractButton* BotaoDoPai() const override { return ui.BtnCidade; }
    void ZeraPai() override { idCidade = 0; }
};
