#pragma once
// The concession contract (qrvContrato): the statuses it and the sale take, its existence and its
// row lock.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QString>
#include <QVariant>

namespace qrv::chaves {

// Statuses of contracts and sales (qrvStatus), written by the first run.
inline constexpr int kStatusAtivo = 2;       // every new contract and sale
inline constexpr int kStatusInativo = 3;     // written by the inactivation of overdue contracts and sales
inline constexpr int kStatusCancelado = 4;   // termination and manual cancellation; only it may be deleted
inline constexpr int kStatusEmVigor = 5;     // counted with 2 as in force by the reports
inline constexpr int kStatusPreVenda = 6;    // pre-sale awaiting attendance

}  // namespace qrv::chaves

namespace qrv::contratos {

// A row of qrvContrato with this key exists (never for a Null key).
bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato);

// Locks the contract's row for the rest of the transaction (a second workstation writing for the
// same contract waits here for the first one's commit) and reads its `colunas` into `linha`; false
// when there is no such contract.
bool TravaContrato(qrv::db::Query& linha, const QVariant& idContrato, const QString& colunas);

}  // namespace qrv::contratos
