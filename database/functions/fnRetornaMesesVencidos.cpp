// fnRetornaMesesVencidos(due date, reference date): complete months overdue, for the embedded
// database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/core/Calendar.h"
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fnRetornaMesesVencidos", 2, [](const QVariantList& a) {
    if (a[0].isNull() || a[1].isNull()) return QVariant();
    return QVariant(qrv::monthsOverdue(qrv::db::sqlDate(a[0]), qrv::db::sqlDate(a[1])));
});
}  // namespace
