#pragma once
// What the contract procedures check alike.
#include "platform/db/Connection.h"

#include <QVariant>

namespace qrv::contratos {

// `sql` (with the parameter :id) finds a row for `id` (never for a Null id).
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id);
// A row of qrvContrato with this key exists (never for a Null key).
bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato);

}  // namespace qrv::contratos
