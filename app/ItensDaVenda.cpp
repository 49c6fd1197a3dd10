/*
 * Builds the text by walking the sale's rows in idItemVenda order and joining the trimmed item
 * names with ", "; a sale without rows gives an empty string.
 */
#include "app/ItensDaVenda.h"

#include "platform/db/Query.h"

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

}  // namespace qrv::contratos
