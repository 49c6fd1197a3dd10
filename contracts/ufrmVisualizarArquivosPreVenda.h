#pragma once
// "Atendimento Pré-Venda": one pre-sale request (idContrato, idVenda, written by the opener): the
// holder's, sale's, plot's and addresses' data, the files attached to the contract (a double click
// downloads one, contracts/DownloadDaPreVenda.h), a clock of the time spent on the attendance, and
// "Ativar", which makes the contract and its sale active (SPUqrvAtivacaoContrato) and closes with OK.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"

#include <memory>

namespace Ui {
class TfrmVisualizarArquivosPreVenda;
}
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmVisualizarArquivosPreVenda : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmVisualizarArquivosPreVenda(QWidget* parent = nullptr);
    ~TfrmVisualizarArquivosPreVenda() override;

    int idContrato = 0;
    qint64 idVenda = 0;

    QLabel* lblTempo;
    QTabWidget* pgcDados;
    QTreeWidget* lvAnexos;
    QPushButton* btnAtiva;
    QPushButton* btnVisualizar;
    QTimer* Timer1;

    // The record shown (its first row).
    qrv::db::Query QRY;

    // Each tick of Timer1: one second more on the attendance clock.
    void Timer1Timer();

protected:
    void FormShow() override;

private:
    void MontaDados();
    void MontaAnexos();
    void btnAtivaClick();
    void btnVisualizarClick();
    void lvAnexosDblClick();

    std::unique_ptr<Ui::TfrmVisualizarArquivosPreVenda> ui;
};
