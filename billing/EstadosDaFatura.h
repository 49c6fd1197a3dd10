#pragma once
// The states of an invoice as every read derives them: there is no status column, only the payment
// date, the deletion flag and the links. Each function gives the SQL condition for the invoice
// columns under `alias` (a table alias such as "F", never typed text).
#include <QString>

namespace qrv::faturas {

// Not deleted: every list shows only live invoices.
QString FaturaViva(const QString& alias);
// Live and without a payment date.
QString FaturaAberta(const QString& alias);
// Open and at least one whole month past due, by the server's clock.
QString FaturaVencida(const QString& alias);
// Live with a payment date (the lists of paid invoices).
QString FaturaPaga(const QString& alias);
// Paid as the booklet deletion counts it: a paid value above 0.
QString FaturaComValorPago(const QString& alias);
// Covered by a debt agreement.
QString FaturaEmAcordo(const QString& alias);
// Audited.
QString FaturaAuditada(const QString& alias);

}  // namespace qrv::faturas
