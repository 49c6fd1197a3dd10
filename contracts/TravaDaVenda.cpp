#include "contracts/TravaDaVenda.h"

#include "platform/db/Query.h"

using qrv::db::Query;

namespace qrv::vendas {

bool TravaVenda(qrv::db::Connection& con, const QVariant& idVenda) {
    // A write of the row takes its lock on PostgreSQL; SQLite holds the whole database already.
    if (idVenda.isNull()) return false;
    Query q(con);
    q.setSql(QStringLiteral("UPDATE qrvVenda SET idVenda = idVenda WHERE idVenda = :v"));
    return q.bind(QStringLiteral("v"), idVenda).exec() > 0;
}

bool VendaTemFaturas(qrv::db::Connection& con, const QVariant& idVenda) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM qrvFaturaVenda FV JOIN cntFatura F ON F.idFatura = FV.idFatura "
                            "WHERE FV.idVenda = :v AND F.flExcluida = 0 LIMIT 1"));
    q.bind(QStringLiteral("v"), idVenda).open();
    return !q.isEmpty();
}

}  // namespace qrv::vendas
