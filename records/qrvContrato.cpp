#include "records/qrvContrato.h"

#include "platform/db/RowLock.h"
#include "records/Coluna.h"

namespace qrv::contratos {

bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato) {
    return qrv::registros::ExisteLinha(con, QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :id"), idContrato);
}

bool TravaContrato(qrv::db::Query& linha, const QVariant& idContrato, const QString& colunas) {
    return qrv::db::lockRow(linha, QStringLiteral("qrvContrato"), QStringLiteral("idContrato"), idContrato, colunas);
}

}  // namespace qrv::contratos
