#pragma once
// "Extrato de Débitos": the open invoices of a maintenance contract or a sale, those overdue or all
// of them, with the interest and fine of the agreements' rule, printed from "ExtratoDebitos.fr3".
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qrv::janelas {
class LeituraDoRelatorio;
}
namespace Ui {
class TfrmImpDebitos;
}

class TfrmImpDebitos : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpDebitos(QWidget* parent = nullptr);
    ~TfrmImpDebitos() override;

    int idContrato = 0;
    int idVenda = 0;
    bool pesquisaManutencao = true;

    void BtnOutroContratoClick();
    void MontaQRY();
    // The statement's rows, read through `leitura`, into the report's data set.
    void MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura);
    void btnVisualizaClick();

    QLabel* lblContrato;
    QLabel* lblTitular;
    QLabel* lblFilial;
    QLabel* lblTipo;
    QRadioButton* rbVencidas;
    QRadioButton* rbEmAberto;
    QPushButton* BtnOutroContrato;
    QPushButton* btnVisualiza;

    qrv::report::Report frxReport;

protected:
    void FormShow() override;

private:
    std::shared_ptr<qrv::report::DataSet> m_relatorio;
    std::unique_ptr<Ui::TfrmImpDebitos> ui;
};
