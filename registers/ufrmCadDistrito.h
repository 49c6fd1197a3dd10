#pragma once
// "Cadastro de Distritos": districts of a city picked through the city register; the city cannot
// change while a district is altered. No name checks before a save.
#include "registers/ufrmCadEndereco.h"
#include <memory>

namespace Ui {
class FormDistrito;
}

class TfrmCadDistrito : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCadDistrito(QWidget* parent = nullptr);
    ~TfrmCadDistrito() override;
    int idCidade = 0;

protected:
    void MontaQry(bool PreencherCampos) override;
    void RetornaDados() override;
    void SetVisible() override;
    void SetInsert() override;
    void SetUpdate() override;
    void SetDelete() override;
    void SetKey() override;
    void SetFields() override;
    void Foco() override;

    QAbstractButton* BotaoDoPai() const override;
    void ZeraPai() override { idCidade = 0; }

private:
    std::unique_ptr<Ui::FormDistrito> ui;
};
