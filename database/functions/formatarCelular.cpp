// formatarCelular: a mobile number of 11 digits as (00)00000-0000, of 10 digits as (00)0000-0000;
// other texts come back as they are. Its PostgreSQL twin is created by the schema.
#include "platform/db/SqlFunctions.h"

#include <QRegularExpression>

namespace {
QRV_SQLITE_FUNCTION("formatarCelular", 1, [](const QVariantList& a, const qrv::db::SqlFunctionContext&) -> QVariant {
    if (a[0].isNull()) return {};
    const QString c = a[0].toString();
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{10,11}$"));
    if (!digitos.match(c).hasMatch()) return c;
    const int prefixo = c.size() - 6;  // 5 digits before the dash for 11, 4 for 10
    return '(' + c.left(2) + ')' + c.mid(2, prefixo) + '-' + c.right(4);
});
}  // namespace
