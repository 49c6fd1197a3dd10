#pragma once
// "Extrato de Pagamento Por Período" of a plan contract of the sibling organisation: the amounts of
// the cemetery's services in the invoices the contract paid in a period, each split in its two
// shares, printed from "ExtratoPagamentoObrimTotal.fr3".
#include "app/windows/ufrmSimples.h"
#include "platform/core/Money.h"
#include "platform/report/Report.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qrv::janelas {
class LeituraDoRelatorio;
}
namespace Ui {
class TfrmExtratoPagamentoObrimTotal;
}

class TfrmExtratoPagamentoObrimTotal : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmExtratoPagamentoObrimTotal(QWidget* parent = nullptr);
    ~TfrmExtratoPagamentoObrimTotal() override;

    int idContrato = 0;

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
    std::unique_ptr<Ui::TfrmExtratoPagamentoObrimTotal> ui;
};
