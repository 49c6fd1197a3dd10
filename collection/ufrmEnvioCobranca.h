#pragma once
// "Inadimplência Em Tela": per contract, what the customer owes in maintenance fees or plot-sale
// installments, listed on screen from the filters (collection/InadimplenciaEmTela.h), printed as a
// sorted copy of the list ("InadimplenciaTela.fr3"), and the selected customer's invoices sent
// through TfrmVisualizarFaturasEnvio.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableView;

namespace Ui {
class TfrmEnvioCobranca;
}

class TfrmEnvioCobranca : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmEnvioCobranca(QWidget* parent = nullptr);
    ~TfrmEnvioCobranca() override;

    // The filters as "Listar" read them.
    QString idStatusAdimplencia, idArea, idBairro;
    int idRegional = 0, idFilialAdm = 0, idFilial = 0;

    void PreparaTela();
    void MontaTiposFatura();
    void MontaStatusAdimplencia();
    void MontaRegionais();
    void MontaFiliaisAdministrativas();
    void MontaFiliais();
    void MontaAreas();
    void MontaCidades();
    void MontaBairros();
    void MontaColunasGrade();
    void MontaLista();
    void btnImprimirClick();
    void btnEnviarFaturasClick();

    QScrollArea* scrFiltros;
    QComboBox* cbbTipoFatura;
    QLineEdit* edtContrato;
    QListWidget* clbStatus;
    QComboBox* cbbRegional;
    QComboBox* cbbFilialAdm;
    QComboBox* cbbFiliais;
    QComboBox* CmbCidades;
    QListWidget* clbBairros;
    QCheckBox* chkTodosBairros;
    QListWidget* clbAreas;
    QCheckBox* chkMarcaTodasNenhumaArea;
    QPushButton* btnBuscar;
    QTableView* dbg;
    QPushButton* btnImprimir;
    QPushButton* btnEnviarFaturas;
    QPushButton* btnExcelMonest;
    QPushButton* btnCPFEnriquecimento;

    qrv::db::Query qryLista;
    qrv::report::Report frxReport;

protected:
    void FormShow() override;
    void changeEvent(QEvent* evento) override;

private:
    void MontaChecks(QListWidget* lista, bool marcado);
    bool m_listou = false;
    // The invoice type of the list on screen (10 maintenance, 11 plot sale): what "Enviar Faturas" sends.
    int m_tipoListado = 10;
    std::unique_ptr<Ui::TfrmEnvioCobranca> ui;
};
