#pragma once
// "Comissões dos Cobradores": the rates the collector award pays per written-off invoice. A
// maintenance rate ("MANUTENÇÃO") per kind of plan (associate or private), installment (yearly single
// or monthly) and collector (Tulom or agency); a plot-sale rate ("JAZIGO") per collector kind and band
// of the paid value; each with the manager's percentage. The procedures refuse a rate that would make
// the award find two rates for one invoice.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class TFloatEdt;
class TIntegerEdt;

namespace Ui {
class TfrmCadComissaoCobrador;
}

class TfrmCadComissaoCobrador : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadComissaoCobrador(QWidget* parent = nullptr);
    ~TfrmCadComissaoCobrador() override;

    QComboBox* cbbTipoComissao;
    QCheckBox* chkTipoCobrador;
    QCheckBox* chkAnual;
    QCheckBox* chkAssociado;
    QLabel* lblQtdDe;
    TIntegerEdt* edtQtdDe;
    QLabel* lblQtdAte;
    TIntegerEdt* edtQtdAte;
    TFloatEdt* edtVlComissao;
    TFloatEdt* edtPorcentagem;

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
    // Shows the controls of the chosen kind: the band for "JAZIGO", the plan flags for "MANUTENÇÃO".
    void cbbTipoComissaoChange();
    bool Jazigo() const;
    void ParametrosDaTaxa(qrv::db::StoredProc& sp);

    std::unique_ptr<Ui::TfrmCadComissaoCobrador> ui;
};
