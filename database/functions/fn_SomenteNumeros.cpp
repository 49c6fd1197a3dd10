// fn_SomenteNumeros(text): the digits of a text, in their order ("Q-12a3" gives "123", a text
// without digits ""), for the embedded database; the server's twin is in the schema. NULL in, NULL
// out.
#include "platform/db/SqlFunctions.h"

namespace {
QRV_SQLITE_FUNCTION("fn_SomenteNumeros", 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    QString digitos;
    for (const QChar c : a[0].toString())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digitos += c;
    return digitos;
});
}  // namespace
