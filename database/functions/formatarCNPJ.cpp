// formatarCNPJ: the CNPJ with its punctuation (00.000.000/0000-00); other texts come back as they
// are. Its PostgreSQL twin is created by the schema.
#include "platform/db/SqlFunctions.h"

#include <QRegularExpression>

namespace {
QRV_SQLITE_FUNCTION("formatarCNPJ", 1, [](const QVariantList& a, const qrv::db::SqlFunctionContext&) -> QVariant {
    if (a[0].isNull()) return {};
    const QString c = a[0].toString();
    static const QRegularExpression quatorzeDigitos(QStringLiteral("^[0-9]{14}$"));
    if (!quatorzeDigitos.match(c).hasMatch()) return c;
    return c.mid(0, 2) + '.' + c.mid(2, 3) + '.' + c.mid(5, 3) + '/' + c.mid(8, 4) + '-' + c.mid(12, 2);
});
}  // namespace
