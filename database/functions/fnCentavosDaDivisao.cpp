// fnCentavosDaDivisao(valor, divisor): valor ÷ divisor in whole cents, rounded half away from zero,
// in fixed point, for the embedded database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/core/Money.h"
#include "platform/db/SqlFunctions.h"

#include <stdexcept>

namespace {
QRV_SQLITE_FUNCTION("fnCentavosDaDivisao", 2, [](const QVariantList& a) {
    if (a[0].isNull() || a[1].isNull()) return QVariant();
    const qint64 divisor = a[1].toLongLong();
    if (divisor == 0) throw std::runtime_error("fnCentavosDaDivisao: divisão por zero");
    // Units are ten-thousandths: a cent is 100 of them.
    const qint64 unidades = qrv::Money::fromVariant(a[0]).units();
    const qint64 base = 100 * (divisor < 0 ? -divisor : divisor);
    const qint64 absoluto = unidades < 0 ? -unidades : unidades;
    qint64 centavos = absoluto / base;
    if (2 * (absoluto % base) >= base) ++centavos;
    const bool negativo = (unidades < 0) != (divisor < 0);
    return QVariant(static_cast<qlonglong>(negativo ? -centavos : centavos));
});
}  // namespace
