#pragma once
// "Competência": the result of a competence month on the window itself, from the competence
// warehouse: a coloured list with one row per delinquency status (or "Em Dias" and "Inadimplente"
// when "Resumo  Em Dias / Inadimplente" is ticked) and a totals row, and a bar chart of the rows with
// each bar's percentage. The branches, services and statuses of the month, listed at each view,
// narrow the list and the chart while ticked; every view starts without them. The window is
// resizable and loads no report layout.
#include "app/windows/ufrmSimples.h"
#include "reports/ResultadoCompetencia.h"

#include <memory>

namespace Ui {
class TfrmImpCompetencia;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
namespace qrv::relatorios {
class TGraficoCompetencia;
}

class TfrmImpCompetencia : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpCompetencia(QWidget* parent = nullptr);
    ~TfrmImpCompetencia() override;

    QLineEdit* edtCompetencia;
    QComboBox* cbbTipo;
    QCheckBox* chkResumo;
    QPushButton* btnVisualizar;
    QListWidget* clbFilial;
    QListWidget* clbServico;
    QListWidget* clbStatus;
    QTreeWidget* LSV;
    qrv::relatorios::TGraficoCompetencia* Grafico;

    // The ticked names of the three lists (empty: no condition).
    QStringList nmFiliais, nmStatus, nmServicos;

    // The columns of LSV.
    enum Coluna { ColCor, ColStatus, ColQtd, ColQtdVencida, ColDivida, ColQtdPaga, ColPago };
    // Where each row keeps its order (99 on the totals row) and its colour text.
    static constexpr int kPapelDaOrdem = Qt::UserRole;
    static constexpr int kPapelDaCor = Qt::UserRole + 1;

protected:
    void FormShow() override;

private:
    void btnVisualizarClick();
    void MontaFiliais();
    void MontaStatusAdimplencia();
    void MontaServicos();
    void MontaResumoStatus();
    void MontaResumoEmDiasInadimplente();
    // The summary of the current state of the check box.
    void MontaResumo();
    void MostraResumo(const std::vector<qrv::relatorios::LinhaDaCompetencia>& linhas);
    void AdicionaLinha(const qrv::relatorios::LinhaDaCompetencia& linha);
    qrv::relatorios::FiltroDaCompetencia Filtro() const;
    void PreencheLista(QListWidget* lista, qrv::relatorios::ListaDaCompetencia qual);
    // A tick in a list: its names into `campo`, and the summary again.
    void ListaMarcada(QListWidget* lista, QStringList& campo);

    std::unique_ptr<Ui::TfrmImpCompetencia> ui;
};
