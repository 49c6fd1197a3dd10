// fnItensVenda(sale key): the items of a sale as one text, "NAME" or "2 x NAME" per item in the
// order they were sold, separated by ", "; NULL for a sale without items. Its PostgreSQL twin is
// created by the schema.
#include "platform/db/SqlFunctions.h"

#include <QStringList>
#include <sqlite3.h>

namespace {
QRV_SQLITE_FUNCTION("fnItensVenda", 1, [](const QVariantList& a, const qrv::db::SqlFunctionContext& ctx) -> QVariant {
    if (a[0].isNull()) return {};
    sqlite3_stmt* consulta = nullptr;
    const char* sql =
        "SELECT IV.qtItem, I.nmItem FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
        "WHERE IV.idVenda = ? ORDER BY IV.idItemVenda";
    if (sqlite3_prepare_v2(ctx.database(), sql, -1, &consulta, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(ctx.database()));
    sqlite3_bind_int64(consulta, 1, a[0].toLongLong());
    QStringList itens;
    while (sqlite3_step(consulta) == SQLITE_ROW) {
        const int quantidade = sqlite3_column_int(consulta, 0);
        const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(consulta, 1))).trimmed();
        itens << (quantidade > 1 ? QStringLiteral("%1 x %2").arg(quantidade).arg(nome) : nome);
    }
    sqlite3_finalize(consulta);
    if (itens.isEmpty()) return {};
    return itens.join(QStringLiteral(", "));
});
}  // namespace
