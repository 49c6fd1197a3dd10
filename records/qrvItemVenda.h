#pragma once
// The items of a sale (qrvItemVenda): their one list of columns and their writer, their names as one
// text (in the order they were written), as the contract's history and the payment receipts show a
// sale, and an item's row lock.
#include "platform/db/Connection.h"
#include "records/Coluna.h"

#include <QString>
#include <QVariant>

namespace qrv::registros::vendas {

// The item's columns in its insert procedure's order (SPIqrvItemVenda2): each parameter writes the
// column of its name.
const std::vector<qrv::registros::Coluna>& ColunasDoItemDaVenda();
// An empty row of those columns, for a writer to fill (a column it leaves is written Null).
qrv::registros::Linha NovoItemDaVenda();
// Writes the item; its key.
int InsereItemDaVenda(qrv::db::Connection& con, const qrv::registros::Linha& item);

}  // namespace qrv::registros::vendas

namespace qrv::registros::contratos {

QString ItensDaVenda(qrv::db::Connection& con, qint64 idVenda);

// Locks the row of the item `idItemVenda` for the rest of the transaction (two workstations writing
// for the same item are served one after the other); false when it is not an item of the sale `idVenda`.
bool TravaItemDaVenda(qrv::db::Connection& con, const QVariant& idItemVenda, const QVariant& idVenda);

}  // namespace qrv::registros::contratos
