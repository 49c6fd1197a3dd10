// formatarCNPJ: the CNPJ with its punctuation (00.000.000/0000-00, also the alphanumeric one); other
// texts come back as they are. The rule is qrv::formataCNPJ; its PostgreSQL twin is created by the schema.
#include "platform/core/DocumentosBr.h"
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("formatarCNPJ", 1, [](const QVariantList& a, const qrv::db::SqlFunctionContext&) -> QVariant {
    if (a[0].isNull()) return {};
    return qrv::formataCNPJ(a[0].toString());
});
}  // namespace
