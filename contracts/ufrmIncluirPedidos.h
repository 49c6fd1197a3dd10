#pragma once
// "Gerar Pedidos": writes and removes the orders of one sale. The opener (the sale register's
// "Gerar Pedido") writes idVenda and idContrato (0 for a private sale), also settable by name as
// properties, and shows it modally. An item of the sale ordered from a supplier takes exactly as
// many ticked deceased of the contract's burial events as it bears, or typed ones ("Incluir
// Manualmente"); an item leaves the list as soon as it has its order.
#include "app/windows/ufrmSimples.h"
#include "contracts/PedidosDaVenda.h"
#include "platform/db/Query.h"

#include <memory>
#include <vector>

namespace Ui {
class TfrmIncluirPedidos;
}
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class TfrmIncluirPedidos : public TfrmSimples {
    Q_OBJECT
    Q_PROPERTY(qint64 idVenda MEMBER idVenda)
    Q_PROPERTY(int idContrato MEMBER idContrato)
public:
    explicit TfrmIncluirPedidos(QWidget* parent = nullptr);
    ~TfrmIncluirPedidos() override;

    qint64 idVenda = 0;
    int idContrato = 0;
    // Deceased ticked for the order being written.
    int QtdFalecido = 0;

    QTreeWidget* lsvFalecidos;
    QComboBox* cbbItem;
    QLineEdit* edtFrase;
    QPushButton* btnInclui;
    QPushButton* btnremove;
    QPushButton* btnExterna;
    QTreeWidget* lsvPedidos;
    // The items still to be ordered (idItemVenda, nmItem, qtdFalecido, flObgFrase), open while shown.
    qrv::db::Query qryItem;

protected:
    void FormShow() override;

private:
    void AtualizaListas();
    void MontaItensPedido();
    void MontaFalecidos();
    void MontaPedidos();
    // Positions qryItem on the chosen item; false (with the message) when none is chosen.
    bool ItemEscolhido();
    void btnIncluiClick();
    void btnExternaClick();
    void btnremoveClick();
    void IncluiPedido();
    void IncluiPedidoManual(const class TfrmIncluirPedidoManual& frm);
    void Grava(std::vector<qrv::contratos::NovoPedido> pedidos);

    std::unique_ptr<Ui::TfrmIncluirPedidos> ui;
};
