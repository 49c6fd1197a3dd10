#pragma once
// "Cadastro de Tipo de Pagamento": which payment forms this program offers as payment types, each at
// most once, and whether the type counts as cash.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

class QCheckBox;
class QComboBox;

namespace Ui {
class TfrmCadTipoPagamento;
}

class TfrmCadTipoPagamento : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadTipoPagamento(QWidget* parent = nullptr);
    ~TfrmCadTipoPagamento() override;

    std::unique_ptr<Ui::TfrmCadTipoPagamento> ui;

    void MontaFormaPagamento();

    QComboBox* cbbFormaPagamento;
    QCheckBox* chkAVista;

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
};
