// formatarCelular: a mobile number of 11 digits as (00)00000-0000, of 10 digits as (00)0000-0000;
// other texts come back as they are. The rule is qrv::formataCelular; its PostgreSQL twin is created
// by the schema.
#include "platform/core/DocumentosBr.h"
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("formatarCelular", 1, [](const QVariantList& a, const qrv::db::SqlFunctionContext&) -> QVariant {
    if (a[0].isNull()) return {};
    return qrv::formataCelular(a[0].toString());
});
}  // namespace
