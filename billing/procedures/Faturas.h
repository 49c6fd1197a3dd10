#pragma once
// What the invoice procedures share: the change copy every invoice write leaves (the row lock that
// makes a write wait for another workstation's write of the same invoice is the record's,
// records/cntFatura.h).
#include "platform/db/Connection.h"
#include "records/cntFatura.h"

#include <QList>
#include <QString>

namespace qrv::faturas {

// One change-copy row with the invoice's current values: cdOperacao "I", "U" or "D".
void GravaCopiaDaFatura(qrv::db::Connection& con, int idFatura, const QString& cdOperacao, const QString& login);
// The same for several invoices in one statement.
void GravaCopiaDasFaturas(qrv::db::Connection& con, const QList<int>& idFaturas, const QString& cdOperacao,
                          const QString& login);

}  // namespace qrv::faturas
