#pragma once
// "Extrato de Pagamento Por Período": what a maintenance contract or a sale paid in a period, the
// invoices in order of due date with the total paid on every row, printed from "ExtratoPagamento.fr3".
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qrv::janelas {
class LeituraDoRelatorio;
}
namespace Ui {
class TfrmExtratoPagamento;
}

class TfrmExtratoPagamento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmExtratoPagamento(QWidget* parent = nullptr);
    ~TfrmExtratoPagamento() override;

    int idContrato = 0;
    int idVenda = 0;
    bool ExtratoDeManutencao = true;

    void BtnOutroContratoClick();
    void MontaQRY();
    // The statement's rows, read through `leitura`, into the report's data set.
    void MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura);
    void btnVisualizaClick();

    QLabel* lblContrato;
    QLabel* lblTitular;
    QLabel* lblFilial;
    QLabel* lblTipo;
    QLineEdit* edtDataInicial;
    QLineEdit* edtDataFinal;
    QPushButton* BtnOutroContrato;
    QPushButton* btnVisualiza;

    qrv::report::Report frxReport;

protected:
    void FormShow() override;

private:
    std::shared_ptr<qrv::report::MemoryDataSet> m_relatorio;
    std::unique_ptr<Ui::TfrmExtratoPagamento> ui;
};
