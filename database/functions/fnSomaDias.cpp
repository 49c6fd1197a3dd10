// fnSomaDias(date, days): the date-time `days` days later (earlier when negative), for the embedded
// database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fnSomaDias", 2, [](const QVariantList& a) {
    if (a[0].isNull() || a[1].isNull()) return QVariant();
    const QDateTime data = qrv::db::sqlDateTime(a[0]);
    return data.isValid() ? QVariant(data.addDays(a[1].toLongLong())) : QVariant();
});
}  // namespace
