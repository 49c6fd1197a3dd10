#pragma once
// The contract's status changes: the manual activation and cancellation with their reason, and the
// rescission (history row, status 4, the plot freed). Each runs whole in one transaction and reads
// every procedure's @Retorno: a refusal rolls everything back and throws qrv::db::DbError.
#include "contracts/ChavesDoContrato.h"
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::contratos {

// Sets status 2 (ativar) or 4 and writes "Ativação Manual Contrato |" or "Cancelamento Manual
// Contrato |" followed by the reason.
void MudaStatusManual(qrv::db::Connection& con, int idContrato, int idUsuario, bool ativar, const QString& motivo);

// Writes "Distrato de Contrato", sets status 4 and, when the contract holds a plot (idJazigo above
// 0), frees it.
void FazDistrato(qrv::db::Connection& con, int idContrato, int idJazigo, int idUsuario);

}  // namespace qrv::contratos
