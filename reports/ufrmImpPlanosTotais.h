#pragma once
// "Lista dos Planos Totais": the plan contracts of the sibling plan organisation that subscribed in
// a period to a service the cemetery renders (a total plan), with the concession contract registered
// here for each and its plot, by service; in a preview ("PlanosTotais.fr3") or in a sheet with a
// block per service, its count and the general total.
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"

#include <memory>

namespace Ui {
class TfrmImpPlanosTotais;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qrv::relatorios {

// The texts of the sheet's heading: the period, services, status and branches as the window shows them.
struct CabecalhoDosPlanosTotais {
    QString de, ate, servicos, status, filiais;
};
// The sheet of the rows of `qry` (open, ordered by service): from row 6, per service a title row, a
// header row, the data rows and a "TOTAL SERVIÇO" row counting the contract codes of the block, two
// blank rows; then "TOTAL GERAL" with the number of data rows.
qrv::sheet::Planilha PlanilhaDosPlanosTotais(qrv::db::Query& qry, const CabecalhoDosPlanosTotais& cabecalho);

}  // namespace qrv::relatorios

class TfrmImpPlanosTotais : public TfrmRelatorioPai {
    Q_OBJECT
public:
    explicit TfrmImpPlanosTotais(QWidget* parent = nullptr);
    ~TfrmImpPlanosTotais() override;

    QListWidget* clbServicos;
    QCheckBox* chkTodosServicos;
    QListWidget* clbFilial;
    QCheckBox* chkTodoFilial;
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QComboBox* cbbStatus;
    QPushButton* btnVisualiza;
    QPushButton* btnExcel;

    // Keys of the ticked services and branches (", "), and their texts ("all" when none or all).
    QString idServico, nmServico, idFilial, nmFilial;
    // Data set "Relatorio": one row per plan contract, service and plot of its linked contract.
    qrv::db::Query qryRelatorio;

protected:
    void MontaFiltros() override;
    bool FiltrosValidos() override;
    void MontaConsultas() override { MontaRelatorio(); }
    QString ArquivoDoRelatorio() const override { return QStringLiteral("PlanosTotais.fr3"); }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override;
    QList<Variavel> Variaveis() const override;

private:
    void MontaServicos();
    void MontaFiliais();
    void MontaRelatorio();
    void btnExcelClick();
    void MontaExcel();

    std::unique_ptr<Ui::TfrmImpPlanosTotais> ui;
};
