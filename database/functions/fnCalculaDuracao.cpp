// fnCalculaDuracao(start, end): the time from `start` to `end` as "hh:mm" (whole minutes, hours past 24
// kept), for the embedded database; the server's twin is in the schema. NULL when either is NULL or the
// end comes before the start.
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fnCalculaDuracao", 2, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull() || a[1].isNull()) return {};
    const QDateTime inicio = qrv::db::sqlDateTime(a[0]);
    const QDateTime fim = qrv::db::sqlDateTime(a[1]);
    if (!inicio.isValid() || !fim.isValid() || fim < inicio) return {};
    const qint64 minutos = inicio.secsTo(fim) / 60;
    return QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0')).arg(minutos % 60, 2, 10, QLatin1Char('0'));
});
}  // namespace
