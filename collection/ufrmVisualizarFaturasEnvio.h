#pragma once
// "Visualiza Faturas": the open installments of one customer's contract (maintenance, type 10, or plot
// sale, type 11) with their latest slip; the collector ticks some and mails the customer the slip
// page's link to them, or copies a short text with it. Nothing is written. The opener sets the labels,
// the e-mail and idTipoFatura, calls MontaFaturas and shows it modally; OK means the customer was charged.
#include "app/windows/ufrmSimples.h"

#include <memory>

namespace Ui {
class TfrmVisualizarFaturasEnvio;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmVisualizarFaturasEnvio : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVisualizarFaturasEnvio(QWidget* parent = nullptr);
    ~TfrmVisualizarFaturasEnvio() override;

    int idTipoFatura = 10;
    QString nmEmpresa;
    QString Faturas;

    QTreeWidget* LsvFaturas;
    QLabel* lblContrato;
    QLabel* lblCliente;
    QLineEdit* edtEmail;
    QPushButton* btnEnviar;
    QPushButton* btnCopia;

    void MontaFaturas(qint64 idContrato, int idTipoFatura);

private:
    // The ticked invoices' keys in list order into Faturas; false (with its message) when none.
    bool ColetaFaturas(QList<qint64>& chaves);
    void btnEnviarClick();
    void btnCopiaClick();

    std::unique_ptr<Ui::TfrmVisualizarFaturasEnvio> ui;
};
