#pragma once
// "Fator Ajuda de Custo - Acordo Recebido": the bands of the agreement-received allowance: in a period,
// for the amount paid on one agreement of a maintenance contract or of a plot sale, the percentage
// the consultant receives. The procedures refuse a band that would make the report find two bands
// for one agreement.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

class QLineEdit;
class QRadioButton;
class TFloatEdt;

namespace Ui {
class TfrmCadFatorComissaoAcordoRecebido;
}

class TfrmCadFatorComissaoAcordoRecebido : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadFatorComissaoAcordoRecebido(QWidget* parent = nullptr);
    ~TfrmCadFatorComissaoAcordoRecebido() override;

    QLineEdit* edtInicio;
    QLineEdit* edtFinal;
    TFloatEdt* edtValorInicial;
    TFloatEdt* edtValorAte;
    TFloatEdt* edtFator;
    QRadioButton* rbManutencao;
    QRadioButton* rbJazigo;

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
    void ParametrosDaFaixa(qrv::db::StoredProc& sp);
    std::unique_ptr<Ui::TfrmCadFatorComissaoAcordoRecebido> ui;
};
