#pragma once
// What the invoice procedures share: the row lock that makes a write wait for another
// workstation's write of the same invoice, and the change copy every invoice write leaves.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qrv::faturas {

// The invoice as it stands once its row is locked for this transaction (a second workstation
// writing it waits here until the first one commits or rolls back, and then reads its result).
struct EstadoDaFatura {
    bool excluida = false;
    bool paga = false;  // a payment date is set
};
// Empty when the invoice does not exist.
std::optional<EstadoDaFatura> TravaFatura(qrv::db::Connection& con, int idFatura);

// One change-copy row with the invoice's current values: cdOperacao "I", "U" or "D".
void GravaCopiaDaFatura(qrv::db::Connection& con, int idFatura, const QString& cdOperacao, const QString& login);
// The same for several invoices in one statement.
void GravaCopiaDasFaturas(qrv::db::Connection& con, const QList<int>& idFaturas, const QString& cdOperacao,
                          const QString& login);

}  // namespace qrv::faturas
