#pragma once
// "Extrato Geral": every paid invoice of a contract whose code is typed, by kind of invoice and due
// date, printed from "Extrato.fr3".
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QLineEdit;
class QPushButton;

namespace qrv::janelas {
class LeituraDoRelatorio;
}
namespace Ui {
class TfrmImpExtratoGeral;
}

class TfrmImpExtratoGeral : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpExtratoGeral(QWidget* parent = nullptr);
    ~TfrmImpExtratoGeral() override;

    int idContrato = 0;

    // The statement's rows, read through `leitura`, into the report's data set.
    void MontaRelatorio(qrv::janelas::LeituraDoRelatorio& leitura);
    void btnVisualizaClick();

    QLineEdit* edtContrato;
    QPushButton* btnVisualiza;

    qrv::report::Report frxReport;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::shared_ptr<qrv::report::MemoryDataSet> m_extrato;
    std::unique_ptr<Ui::TfrmImpExtratoGeral> ui;
};
