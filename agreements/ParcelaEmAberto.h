#pragma once
// The new open installment an agreement or a negotiation writes in place of those it replaces: one
// call of SPIcntFatura, nothing paid, no discount, not a plan invoice, inside the caller's transaction.
#include "platform/core/Money.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace qrv::db {
class Connection;
}

namespace qrv::acordos {

struct ParcelaEmAberto {
    QVariant idContrato;  // the contract's key, or null for an installment of a booklet or of a sale
    QString cdReferencia;
    QDate dtVencimento;
    qrv::Money vlFatura;
    int idTipoFatura = 0;
    QString nmLogin;
};

// The key of the installment written; 0 or less when the procedure refused it.
int InsereParcelaEmAberto(qrv::db::Connection& con, const ParcelaEmAberto& p);

}  // namespace qrv::acordos
