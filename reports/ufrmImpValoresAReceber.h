#pragma once
// "Valores a receber": the receivables of a competence month per kind of business
// (reports/ValoresAReceber.h), a filter-then-view window: the competence on the filter page, the
// result in the list lsvRelatorio on the data page, and its sheet "Relatório" through "Excel".
#include "app/windows/ufrmImpPAI.h"
#include "platform/db/Query.h"

#include <QDate>
#include <memory>

namespace Ui {
class TfrmImpValoresAReceber;
}
namespace qrv::janelas {
class LeituraDoRelatorio;
}
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmImpValoresAReceber : public TfrmImpPAI {
    Q_OBJECT
public:
    explicit TfrmImpValoresAReceber(QWidget* parent = nullptr);
    ~TfrmImpValoresAReceber() override;

    QLineEdit* edtCompetencia;
    QTreeWidget* lsvRelatorio;
    QPushButton* btnExcel;
    qrv::db::Query qryDados;

protected:
    void FormShow() override;
    void btnVisualizarClick() override;

private:
    void MontaQry(qrv::janelas::LeituraDoRelatorio& leitura);
    void tbsFiltrosShow();
    void btnExcelClick();
    // The window grows so that every column of the list shows, as far as the main window's area (or
    // the screen) allows; beyond that the list scrolls.
    void MostraTodasAsColunas();

    QDate m_competencia;  // of the result shown
    std::unique_ptr<Ui::TfrmImpValoresAReceber> ui;
};
