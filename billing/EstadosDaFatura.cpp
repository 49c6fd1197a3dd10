/*
 * Composes SQL conditions on an invoice alias from one another: the open and paid conditions
 * extend the live one, and the overdue condition extends the open one.
 */
#include "billing/EstadosDaFatura.h"

namespace qrv::faturas {

QString FaturaViva(const QString& a) { return QStringLiteral("%1.flExcluida = 0").arg(a); }

QString FaturaAberta(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.dtPago IS NULL").arg(a); }

QString FaturaVencida(const QString& a) {
    return FaturaAberta(a) + QStringLiteral(" AND fnRetornaMesesVencidos(%1.dtVencimento, GETDATE()) > 0").arg(a);
}

QString FaturaPaga(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.dtPago IS NOT NULL").arg(a); }

QString FaturaComValorPago(const QString& a) { return FaturaViva(a) + QStringLiteral(" AND %1.vlPago > 0").arg(a); }

// Neither this condition nor the audited one tests the deletion flag; a caller that wants live
// invoices adds FaturaViva.
QString FaturaEmAcordo(const QString& a) { return QStringLiteral("%1.idAcordo IS NOT NULL").arg(a); }

QString FaturaAuditada(const QString& a) { return QStringLiteral("%1.dtAuditada IS NOT NULL").arg(a); }

}  // namespace qrv::faturas
