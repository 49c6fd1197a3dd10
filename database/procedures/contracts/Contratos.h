#pragma once
// What the contract and sale procedures check and write alike.
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"

#include <QVariant>

namespace qrv::contratos {

// `sql` (with the parameter :id) finds a row for `id` (never for a Null id).
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id);
// A row of qrvContrato with this key exists (never for a Null key).
bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato);

// A parameter of a record's write procedure and the column it writes ("" when it is not a column),
// with its type and the width of a text.
struct ColunaDoRegistro {
    const char* parametro;
    const char* coluna;
    qrv::db::ParamType tipo;
    int tamanho = 0;
};

// The parameter `parametro` as its column stores it: a flag as 0 or 1 (Null as 0), a blank text as
// Null, a longer text cut to `tamanho` (when above 0).
QVariant ValorDaColuna(const qrv::db::ProcCall& c, const QString& parametro, qrv::db::ParamType tipo, int tamanho);

}  // namespace qrv::contratos
