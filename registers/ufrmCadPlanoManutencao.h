#pragma once
// "Cadastro de Planos de Manutenção": what a concession contract pays for the upkeep of its plot,
// per periodicity, in three groups of values (current, old and new), each filled from its monthly
// value by its own button; to whom the plan may be sold; and the report files of its contract print.
// A master-detail register with the single page "Dados Principais". "Imprimir" exports the listed
// plans to a spreadsheet. The list shows only active plans while "Somente Ativos" is ticked.
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "platform/core/Money.h"

#include <memory>

class QCheckBox;
class TFloatEdt;

namespace Ui {
class FormPlanoManutencao;
}

class TfrmCadPlanoManutencao : public TfrmCad_SPMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadPlanoManutencao(QWidget* parent = nullptr);
    ~TfrmCadPlanoManutencao() override;

    // The annual factor 1 − p/100, p the percentage of parameter 9321 read when the window is shown
    // (no such row: 0 %).
    qrv::Money prDescontoAnual = qrv::Money::fromInt(1);
    QCheckBox* chkAtivos;
    QToolButton* btnImprimir;

    // The edits of one group of values, monthly first.
    struct TGrupo {
        TFloatEdt* mensal;
        TFloatEdt* bimestral;
        TFloatEdt* trimestral;
        TFloatEdt* semestral;
        TFloatEdt* anual;
    };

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
    void PassaValores(qrv::db::StoredProc& sp);
    bool DadosValidos();
    // Fills a group's other values from its monthly value (btnAtualClick, btnNovosClick, btnAntigoClick).
    void PreencheGrupo(const TGrupo& grupo);
    // The pick-one list of contract models into the box (edtModelo1/2RightButtonClick).
    void EscolheModelo(QLineEdit* modelo);
    void ExportaPlanosExcel();

    std::unique_ptr<Ui::FormPlanoManutencao> ui;
    TGrupo m_atuais, m_antigos, m_novos;
};
