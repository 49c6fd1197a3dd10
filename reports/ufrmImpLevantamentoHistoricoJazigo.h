#pragma once
// "Levantamento Histórico de Ocupação Jazigos": the spreadsheet of plots built, defined per year and
// available, per place (reports/LevantamentoHistoricoJazigo.h). It prints no report: its only output
// is the sheet "Listagem", made by "Excel".
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmImpLevantamentoHistoricoJazigo;
}
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpLevantamentoHistoricoJazigo : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpLevantamentoHistoricoJazigo(QWidget* parent = nullptr);
    ~TfrmImpLevantamentoHistoricoJazigo() override;

    QListWidget* clbLocal;
    QCheckBox* chkLocal;
    QLineEdit* edtAnoIni;
    QLineEdit* edtAnoFim;
    QPushButton* btnExcel;
    qrv::db::Query qryDados;
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override { MontaLocais(); }
    bool FiltrosValidos() override;
    // The survey is read by "Excel" itself; the window has no report layout, data sets or variables.
    void MontaConsultas() override {}
    QString ArquivoDoRelatorio() const override { return {}; }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {}; }
    QList<Variavel> Variaveis() const override { return {}; }

private:
    void MontaLocais();
    void btnExcelClick();

    std::unique_ptr<Ui::TfrmImpLevantamentoHistoricoJazigo> ui;
};
