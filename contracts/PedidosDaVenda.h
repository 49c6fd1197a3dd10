#pragma once
// The writes of a sale's orders, each batch all or nothing: the orders of one item (one per deceased
// it bears), the removal of ticked orders and the marking of listed orders as sent to the supplier.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qrv::contratos {

// One order row as SPIqrvPedido2 takes it: a picked deceased (idFalecido), a typed one (flManual
// with its name and dates) or none.
struct NovoPedido {
    qint64 idVenda = 0;
    qint64 idItemVenda = 0;
    int idFalecido = 0;
    QVariant dsFrase;
    bool flManual = false;
    QString nmFalecido;
    QDate dtNascimento, dtFalecimento;
};

// The order's deceased as every list and print shows it, over qrvPedido P left joined to
// qrvFalecido F on P.idFalecido: the picked deceased's name and dates, else the typed ones
// (columns nmFalecido, dtNascimento, dtFalecimento).
QString ColunasDoFalecidoDoPedido();

// Writes the rows in one transaction; false (nothing written) when any call answers -1.
bool IncluiPedidos(qrv::db::Connection& con, const std::vector<NovoPedido>& pedidos, int idUsuario);

// The item names of the orders among `idPedidos` already sent to the supplier, by name.
QStringList PedidosJaEnviados(qrv::db::Connection& con, const std::vector<int>& idPedidos);
// Removes the orders in one transaction; false (nothing removed) when any is sent or gone.
bool RemovePedidos(qrv::db::Connection& con, const std::vector<int>& idPedidos);
// Marks the orders as sent by idUsuario in one transaction; false (nothing marked) when any was
// already sent or is gone. Database errors roll back too and are thrown on.
bool MarcaPedidosEnviados(qrv::db::Connection& con, const std::vector<int>& idPedidos, int idUsuario);

}  // namespace qrv::contratos
