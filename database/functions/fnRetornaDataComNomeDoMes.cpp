// fnRetornaDataComNomeDoMes(date): the date written with the month's name ("5 de março de 2024"), for
// the embedded database; the server's twin is in the schema. NULL in, NULL out.
#include "platform/db/SqlFunctions.h"

#include <QStringList>

namespace {
QRV_SQLITE_FUNCTION("fnRetornaDataComNomeDoMes", 1, [](const QVariantList& a) -> QVariant {
    if (a[0].isNull()) return {};
    const QDateTime data = qrv::db::sqlDateTime(a[0]);
    if (!data.isValid()) return {};
    static const QStringList meses{"janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};
    const QDate d = data.date();
    return QString::number(d.day()) + QStringLiteral(" de ") + meses.at(d.month() - 1) + QStringLiteral(" de ") +
           QString::number(d.year());
});
}  // namespace
