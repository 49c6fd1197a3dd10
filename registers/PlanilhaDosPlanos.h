#pragma once
// The spreadsheet of the maintenance plans as listed ("Planos_manutencao"): a two-row header from
// row 3 (name and "Desativado" merged down, then the groups ATUAL, NOVO and ANTIGO merged across
// their five periodicities, columns H and N left empty), then one row per plan with its values in
// the money format.
#include "platform/sheet/Planilha.h"

#include <QColor>

namespace qrv::db {
class Query;
}

namespace qrv::registers {

// Every row of `planos` (the plan register's list query: its columns and the text column
// "Desativado"), in its order; the query's current row is kept.
qrv::sheet::Planilha PlanilhaDosPlanos(qrv::db::Query& planos, const QColor& corSistema);

}  // namespace qrv::registers
