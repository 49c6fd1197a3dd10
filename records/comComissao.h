#pragma once
// The commercial commission row (comComissao): its columns, listed once, and its insert from the
// parameters of a commission procedure (SPIcomComissao of the plot sale, SPIcomComissao2 of the
// sale-installment agreement), dated now.
#include "platform/db/StoredProc.h"

#include <QStringList>

namespace qrv::registros::comissao {

// The columns a commission procedure writes; each comes from the parameter of the same name.
const QStringList& ColunasDaComissao();
// The procedures' parameters for those columns, in order, typed by their prefixes (dates, money,
// flags; the rest integers), leaving out `semParametro`.
std::vector<qrv::db::ParamSpec> ParametrosDaComissao(const QStringList& semParametro = {});

// Inserts the row from the procedure's parameters (a column whose parameter the procedure does not
// declare is written Null); flags as 0/1 (flPremiaTaxaVendaAditivo may stay Null), money fixed point.
// Returns the new key.
int InsereComissao(qrv::db::ProcCall& c, const QStringList& semParametro = {});

}  // namespace qrv::registros::comissao
