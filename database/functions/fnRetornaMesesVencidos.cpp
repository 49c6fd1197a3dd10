// fnRetornaMesesVencidos(due date, reference date): complete months overdue, for the embedded
// database; the server's twin is in the schema. NULL in, NULL out. Lists call it once per invoice,
// so it reads SQLite's ISO text straight from its bytes; any other form goes through sqlDate.
#include "platform/core/Calendar.h"
#include "platform/db/SqlFunctions.h"

#include <sqlite3.h>

namespace {

QDate dataDoArgumento(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const unsigned char* s = sqlite3_value_text(v);
        const auto digito = [s](int i) { return s[i] >= '0' && s[i] <= '9'; };
        const auto numero = [s](int de, int n) {
            int r = 0;
            for (int i = de; i < de + n; ++i) r = r * 10 + (s[i] - '0');
            return r;
        };
        if (sqlite3_value_bytes(v) >= 10 && s[4] == '-' && s[7] == '-' && digito(0) && digito(1) && digito(2) && digito(3) &&
            digito(5) && digito(6) && digito(8) && digito(9)) {
            const QDate d(numero(0, 4), numero(5, 2), numero(8, 2));
            if (d.isValid()) return d;
        }
    }
    return qrv::db::sqlDate(qrv::db::sqliteArgument(v));
}

void mesesVencidos(sqlite3_context* c, int, sqlite3_value** a) {
    if (sqlite3_value_type(a[0]) == SQLITE_NULL || sqlite3_value_type(a[1]) == SQLITE_NULL) {
        sqlite3_result_null(c);
        return;
    }
    sqlite3_result_int(c, qrv::monthsOverdue(dataDoArgumento(a[0]), dataDoArgumento(a[1])));
}

const bool registrada = qrv::db::registerRawSqliteFunction("fnRetornaMesesVencidos", 2, mesesVencidos);

}  // namespace
