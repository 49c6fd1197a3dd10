#pragma once
// "Relatório de Pedidos" (main menu "Lista de Pedidos"): the orders not yet sent to the supplier of
// the sales of a branch and period ("Pedidos.fr3"; items bearing two deceased apart), optionally of
// some items and salesmen; after the preview the listed orders may be marked as sent, all or none.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>
#include <vector>

namespace Ui {
class TfrmImpPedidos;
}
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmImpPedidos : public TfrmSimples {
    Q_OBJECT
public:
    explicit TfrmImpPedidos(QWidget* parent = nullptr);
    ~TfrmImpPedidos() override;

    QComboBox* cbbFilial;
    QLineEdit* edtDataIni;
    QLineEdit* edtDataFim;
    QCheckBox* chkMarcarItens;
    QListWidget* clbItens;
    QCheckBox* chkMarcarFuncionarios;
    QListWidget* clbFuncionarios;
    QPushButton* btnVisualiza;
    // The list as last shown (data sets "Pedidos" and "PedidosDuplo").
    qrv::report::Report frxReport;
    qrv::db::Query qryPedidos, qryPedidosDuplo;

protected:
    void FormShow() override;

private:
    void btnVisualizaClick();
    bool FiltrosValidos();
    void MontaPedidos(qrv::db::Query& qry, bool duplos);
    void MarcaComoEnviados();

    std::unique_ptr<Ui::TfrmImpPedidos> ui;
};
