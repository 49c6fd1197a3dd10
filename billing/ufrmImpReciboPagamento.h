#pragma once
// "Recibo de Pagamento": the receipt of the paid invoices of one maintenance contract, plot or
// product sale, or debt agreement, optionally within a payment period: the payer, the total paid in
// figures and in words, the first and last reference, the issuing branch and the employee.
#include "app/windows/ufrmSimples.h"
#include "platform/report/Report.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace Ui {
class TfrmImpReciboPagamento;
}

class TfrmImpReciboPagamento : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpReciboPagamento(QWidget* parent = nullptr);
    ~TfrmImpReciboPagamento() override;

    int idContrato = 0;
    int idVenda = 0;
    int idAcordo = 0;
    int rgSelecao = 0;  // 0 maintenance, 1 plot sale, 2 product sale, 3 agreement
    QString Faturas;    // the keys of the invoices in the receipt, "12,15"
    QString DtDe;       // the last full valid dates typed, "dd/MM/yyyy"; empty when none
    QString DtAte;

    void btnOutraContratoClick();
    void MontaFaturas();
    void EdtIniChange();
    void edtFimChange();
    void btnReciboClick();
    void MontaDadosEmpresa();
    void MontaRecibo();

    QLabel* lblTitular;
    QLabel* lblTipo;
    QLineEdit* EdtIni;
    QLineEdit* edtFim;
    QTreeWidget* LvFaturas;
    QLabel* lblqtd;
    QPushButton* btnRecibo;
    QPushButton* btnOutraContrato;

    // The report as last shown (tests export it).
    qrv::report::Report frxReport;

protected:
    void FormShow() override;

private:
    // The period field's check: a full date becomes the stored date (and the list is read again);
    // a full text that is no date empties it with the message.
    void ConfereData(QLineEdit* campo, QString& guardada, const QString& mensagem);
    std::shared_ptr<qrv::report::DataSet> m_empresa;
    std::shared_ptr<qrv::report::DataSet> m_recibo;
    std::unique_ptr<Ui::TfrmImpReciboPagamento> ui;
};
