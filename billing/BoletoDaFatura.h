#pragma once
// The live slip of an open invoice as a deletion finds it once the invoice is locked: the slip the
// invoice has when it is deleted, not the one a list read earlier (another workstation may have
// cancelled that one and generated another, or generated one for an invoice listed without one).
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace qrv::faturas {

// The invoice's live slip (vwUltimoBoletoUnificado): its key, bank route, number and bank name; key 0
// when it has none.
struct BoletoVivo {
    int idBoleto = 0;
    int idBanco = 0;
    QString nnNossoNumero;
    QString nmBanco;
};

// Locks the invoice for the caller's transaction (a slip generated for it meanwhile waits for the
// lock, as every slip insert takes it) and reads its live slip; nothing when the invoice is missing,
// deleted or no longer open.
std::optional<BoletoVivo> TravaFaturaAbertaComBoleto(qrv::db::Connection& con, int idFatura);

}  // namespace qrv::faturas
