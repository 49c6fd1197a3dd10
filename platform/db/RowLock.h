#pragma once
// One row locked for the rest of the caller's transaction, read as it stands once the lock is held.
// The same text on both backends: the row is updated to itself, as SQL without FOR UPDATE allows.
//   PostgreSQL: a second session locking the row waits for the first one's commit or rollback, and
//               then reads the row as that transaction left it.
//   SQLite:     the writers are already one at a time (a transaction begins IMMEDIATE), so the row
//               read is the committed one.
// Check-then-write rules that two workstations may race for (a free plot, a contract's holder) read
// what they check through it.
#include "platform/db/Query.h"

#include <QString>
#include <QVariant>

namespace qrv::db {

// Locks the row of `table` whose `keyColumn` is `key` (every such row, when the column is not the
// table's key: a slip's movements by the slip) and reads its `columns` ("a, b") into `row` (a query on
// the connection whose transaction holds the lock). False, with `row` empty, when no row has that key. The names come from the code, never from what a user typed; `key` is bound.
bool lockRow(Query& row, const QString& table, const QString& keyColumn, const QVariant& key, const QString& columns);

}  // namespace qrv::db
