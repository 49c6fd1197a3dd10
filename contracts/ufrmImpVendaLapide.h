#pragma once
// "Ficha do Pedido": the order sheet of one sale ("FichaPedido.fr3") sent to the supplier with the
// buyer, the contract and its plot, the ordered items with their values, the payment and the orders
// with their deceased and phrases (items bearing two deceased apart). The opener (the sale register's
// "Ficha Pedido") writes idVenda as text, also settable by name as a property, and shows it modally.
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <memory>

namespace Ui {
class TfrmImpVendaLapide;
}
class QListWidget;
class QPushButton;

class TfrmImpVendaLapide : public TfrmSimples {
    Q_OBJECT
    Q_PROPERTY(QString idVenda MEMBER idVenda)
public:
    explicit TfrmImpVendaLapide(QWidget* parent = nullptr);
    ~TfrmImpVendaLapide() override;

    QString idVenda;

    QListWidget* lsbItens;
    QPushButton* btnVisualizar;
    // The sheet as last shown (data sets "Dados", "Itens", "Pagamento", "Pedido", "PedidoDuplo").
    qrv::report::Report frxReport;

protected:
    void FormShow() override;

private:
    void btnVisualizarClick();
    qint64 Venda() const { return idVenda.trimmed().toLongLong(); }
    void MontaDados();
    void MontaPedidos(qrv::db::Query& qry, bool duplos);
    void MontaPagamento();
    void MontaItens();

    std::unique_ptr<Ui::TfrmImpVendaLapide> ui;
    qrv::db::Query qryDados, qryPedido, qryPedidoDuplo;
};
