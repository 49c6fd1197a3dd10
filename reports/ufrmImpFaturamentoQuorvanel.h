#pragma once
// "Faturamento Quorvanel": the workbook of the amounts billed per due-date year by the cemetery
// branches: plot sales, maintenance fees, the cemetery taxes and services of the plan contracts,
// headstone sales and cremation sales; as a general summary by type and year ("ResumoGeral") and as
// a summary by branch with a coloured block of year columns per type ("ResumoFilial"). It has no
// report: its only output is the workbook. The year columns are a cross-tab made here over one
// grouped query, so they follow the years typed.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/Money.h"
#include "platform/db/CancellableRead.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <QList>
#include <QMap>
#include <memory>

namespace Ui {
class TfrmImpFaturamentoQuorvanel;
}
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qrv::relatorios {

// One row of a summary: the branch (empty in the general one), the type's order (1 plot sales ... 5
// cremation) and the amount of each year that has any; `anos` in the same order as the years typed.
struct LinhaDoFaturamento {
    QString nmFilial;
    int Ordem = 0;
    QMap<int, qrv::Money> valores;  // year -> amount rounded to cents
};

// The amounts billed by type and year (and branch when `porFilial`), for the branches `idFilial`
// (keys as ChavesClb gives them; empty: every branch) and the years anoIni..anoFim. The general
// summary counts an invoice once even when its service is rendered at two branches; the branch
// summary gives it to each of them. Rows in the order of the sheets: the general one by type name,
// the branch one by branch name and type. The statement is opened through `abre` when given.
QList<LinhaDoFaturamento> ResumoDoFaturamento(qrv::db::Query& qry, bool porFilial, const QString& idFilial, int anoIni, int anoFim,
                                              const qrv::db::OpenQuery& abre = {});

// The sheets "ResumoGeral" and "ResumoFilial" of the rows above.
qrv::sheet::Planilha PlanilhaResumoGeral(const QList<LinhaDoFaturamento>& linhas, int anoIni, int anoFim);
qrv::sheet::Planilha PlanilhaResumoFilial(const QList<LinhaDoFaturamento>& linhas, int anoIni, int anoFim);

}  // namespace qrv::relatorios

class TfrmImpFaturamentoQuorvanel : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpFaturamentoQuorvanel(QWidget* parent = nullptr);
    ~TfrmImpFaturamentoQuorvanel() override;

    QListWidget* clbFilial;
    QCheckBox* chkFilial;
    QLineEdit* edtAnoIni;
    QLineEdit* edtAnoFim;
    QGroupBox* rgTipo;
    QPushButton* btnExcel;
    qrv::db::Query qryResumoTipo;
    qrv::db::Query qryResumoTipoFilial;

protected:
    void MontaFiltros() override { MontaFilial(); }
    bool FiltrosValidos() override { return qrv::janelas::AnosValidos(edtAnoIni, edtAnoFim); }
    // The workbook is made by "Excel" itself; the window has no report layout, data sets or variables.
    void MontaConsultas() override {}
    QString ArquivoDoRelatorio() const override { return {}; }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override { return {}; }

private:
    void MontaFilial();
    void btnExcelClick();

    std::unique_ptr<Ui::TfrmImpFaturamentoQuorvanel> ui;
};
