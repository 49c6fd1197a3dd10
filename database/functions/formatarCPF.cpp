// formatarCPF: the CPF with its punctuation (000.000.000-00); other texts come back as they are.
// Its PostgreSQL twin is created by the schema.
#include "platform/core/DocumentosBr.h"
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("formatarCPF", 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    return qrv::formataCPF(a[0].toString());
});
}  // namespace
