// fnRetornaMesesVencidos(due date, reference date): complete months overdue, for the embedded
// database; the server's twin is in the schema. NULL in, NULL out. Lists call it once per invoice,
// so it reads its arguments as SQLite hands them (sqliteDate), without building QVariants.
#include "platform/core/Calendar.h"
#include "platform/db/SqlFunctions.h"

#include <sqlite3.h>

namespace {

void mesesVencidos(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_int(c, qrv::monthsOverdue(qrv::db::sqliteDate(a[0]), qrv::db::sqliteDate(a[1])));
}

const bool registrada = qrv::db::registerRawSqliteFunction("fnRetornaMesesVencidos", 2, mesesVencidos);

}  // namespace
