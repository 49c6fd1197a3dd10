// formatarCPF: the CPF with its punctuation (000.000.000-00); other texts come back as they are.
// Its PostgreSQL twin is created by the schema.
#include "platform/db/SqlFunctions.h"

#include <QRegularExpression>

namespace {
QRV_SQLITE_FUNCTION("formatarCPF", 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    const QString c = a[0].toString();
    static const QRegularExpression onzeDigitos(QStringLiteral("^[0-9]{11}$"));
    if (!onzeDigitos.match(c).hasMatch()) return c;
    return c.mid(0, 3) + '.' + c.mid(3, 3) + '.' + c.mid(6, 3) + '-' + c.mid(9, 2);
});
}  // namespace
