#include "records/qrvItemVenda.h"

#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

#include <QStringList>

namespace qrv::contratos {

QString ItensDaVenda(qrv::db::Connection& con, qint64 idVenda) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT I.nmItem FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                            "WHERE IV.idVenda = :v ORDER BY IV.idItemVenda"));
    q.bind(QStringLiteral("v"), idVenda).open();
    QStringList nomes;
    for (; !q.eof(); q.next()) nomes << q.asString(QStringLiteral("nmItem")).trimmed();
    return nomes.join(QStringLiteral(", "));
}

bool TravaItemDaVenda(qrv::db::Connection& con, const QVariant& idItemVenda, const QVariant& idVenda) {
    qrv::db::Query q(con);
    return qrv::db::lockRow(q, QStringLiteral("qrvItemVenda"), QStringLiteral("idItemVenda"), idItemVenda,
                            QStringLiteral("idVenda")) &&
           !idVenda.isNull() && q.value(QStringLiteral("idVenda")).toLongLong() == idVenda.toLongLong();
}

}  // namespace qrv::contratos
