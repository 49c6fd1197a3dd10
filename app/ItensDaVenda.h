#pragma once
// The items of a sale as one text (the names of its items, in the order they were written), as the
// contract's history and the payment receipts show a sale.
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::contratos {

QString ItensDaVenda(qrv::db::Connection& con, qint64 idVenda);

}  // namespace qrv::contratos
