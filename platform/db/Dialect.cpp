#include "platform/db/Dialect.h"

namespace qrv::db {

QString Dialect::outerApplyAggregate(const QString& aggregates, const QString& from, const QString& where,
                                     const QString& innerKey, const QString& outerKey, const QString& alias) const {
    const QString condicao = where.trimmed().isEmpty() ? QStringLiteral("1 = 1") : where;
    if (m_backend == Backend::PostgreSQL)
        return QStringLiteral(" LEFT JOIN LATERAL (SELECT %1 FROM %2 WHERE (%3) AND %4 = %5 GROUP BY %4) %6 ON TRUE ")
            .arg(aggregates, from, condicao, innerKey, outerKey, alias);
    return QStringLiteral(" LEFT JOIN (SELECT %4 AS ChaveAplicada, %1 FROM %2 WHERE (%3) GROUP BY %4) %6 "
                          "ON %6.ChaveAplicada = %5 ")
        .arg(aggregates, from, condicao, innerKey, outerKey, alias);
}

}  // namespace qrv::db
