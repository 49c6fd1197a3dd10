#pragma once
// The sale as the writers of its items and invoices lock and test it, inside their transaction.
#include "platform/db/Connection.h"

#include <QVariant>

namespace qrv::vendas {

// Locks the sale's row for the rest of the transaction; false when there is no such sale.
bool TravaVenda(qrv::db::Connection& con, const QVariant& idVenda);
// The sale has at least one invoice link whose invoice is not deleted.
bool VendaTemFaturas(qrv::db::Connection& con, const QVariant& idVenda);

}  // namespace qrv::vendas
