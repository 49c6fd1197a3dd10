#pragma once
// "Fator Comissionamento Coordenação": what the coordination of a Tulom branch earns per plot-sale
// commission recorded in the branch, for a period (both days whole). The procedures refuse a period
// that meets another of the same branch, so a month has at most one factor per branch.
#include "app/windows/ufrmCad_SP.h"

#include <memory>

class QComboBox;
class QLineEdit;
class TFloatEdt;
namespace Ui {
class TfrmCadFatorCoordenacao;
}

class TfrmCadFatorCoordenacao : public TfrmCad_SP {
    Q_OBJECT
public:
    explicit TfrmCadFatorCoordenacao(QWidget* parent = nullptr);
    ~TfrmCadFatorCoordenacao() override;

    QComboBox* cbbFilial;
    TFloatEdt* edtFator;
    QLineEdit* edtInicio;
    QLineEdit* edtFinal;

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
    void ValoresDoFator(qrv::db::StoredProc& sp);
    std::unique_ptr<Ui::TfrmCadFatorCoordenacao> ui;
};
