/*
 * Locks and reads a row in one statement: a self-assigning UPDATE whose RETURNING rows become the
 * query's result.
 */
#include "platform/db/RowLock.h"

namespace qrv::db {

bool lockRow(Query& row, const QString& table, const QString& keyColumn, const QVariant& key, const QString& columns) {
    row.setSql(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = :key RETURNING %3").arg(table, keyColumn, columns));
    row.bind(QStringLiteral("key"), key).open();
    return !row.isEmpty();
}

}  // namespace qrv::db
