// fnRetornaDataComNomeDoMes(date): the date written with the month's name ("5 de março de 2024"), for
// the embedded database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/core/DataHoraPtBr.h"
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fnRetornaDataComNomeDoMes", 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    const QDateTime data = qrv::db::sqlDateTime(a[0]);
    if (!data.isValid()) return {};
    return qrv::dataComNomeDoMes(data.date());
});
}  // namespace
