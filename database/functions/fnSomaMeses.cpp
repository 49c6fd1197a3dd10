// fnSomaMeses(date, months): the date-time `months` calendar months later (earlier when negative),
// the day clipped to the last day of a shorter month (29/02/2020 plus 60 months is 28/02/2025), for
// the embedded database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fnSomaMeses", 2, [](const QVariantList& a) {
    if (a[0].isNull() || a[1].isNull()) return QVariant();
    const QDateTime data = qrv::db::sqlDateTime(a[0]);
    return data.isValid() ? QVariant(data.addMonths(static_cast<int>(a[1].toLongLong()))) : QVariant();
});
}  // namespace
