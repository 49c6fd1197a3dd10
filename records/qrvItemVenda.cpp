/*
 * One column list shapes the blank item row, and the filled row then goes to the insert. A caller
 * takes it from NovoItemDaVenda, sets its values and hands it to InsereItemDaVenda. Two further
 * helpers work on saved items: one joins their names into a text, the other locks an item and
 * checks which sale owns it.
 */
#include "records/qrvItemVenda.h"

#include "platform/db/Query.h"
#include "platform/db/RowLock.h"

#include <QStringList>

namespace qrv::registros::vendas {

const std::vector<qrv::registros::Coluna>& ColunasDoItemDaVenda() {
    using qrv::db::sig::DateTime, qrv::db::sig::Int;
    constexpr auto Dinheiro = qrv::db::ParamType::Money;
    static const std::vector<qrv::registros::Coluna> colunas = {
        {"@qtItem", "qtItem", Int},   {"@vlDesconto", "vlDesconto", Dinheiro}, {"@idItem", "idItem", Int},
        {"@idVenda", "idVenda", Int}, {"@vlItem", "vlItem", Dinheiro},         {"@dtPrevisaoEntrega", "dtPrevisaoEntrega", DateTime},
    };
    return colunas;
}

qrv::registros::Linha NovoItemDaVenda() { return qrv::registros::Linha(ColunasDoItemDaVenda()); }

int InsereItemDaVenda(qrv::db::Connection& con, const qrv::registros::Linha& item) {
    return static_cast<int>(qrv::registros::InsereLinha(con, QStringLiteral("qrvItemVenda"), item, QStringLiteral("idItemVenda")));
}

}  // namespace qrv::registros::vendas

namespace qrv::registros::contratos {

// Names are trimmed and repeats kept, so rows "Vaso ", "Placa" and "Vaso" give "Vaso, Placa,
// Vaso"; a sale without items gives an empty text.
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
    // The order matters: `q` holds the row's idVenda only once lockRow has succeeded. A Null
    // `idVenda` is refused before the comparison, because toLongLong would turn it into 0 and
    // could match a row that has no sale. The lock is taken before the sale is compared, so a
    // false answer can still leave the row locked.
    return qrv::db::lockRow(q, QStringLiteral("qrvItemVenda"), QStringLiteral("idItemVenda"), idItemVenda,
                            QStringLiteral("idVenda")) &&
           !idVenda.isNull() && q.value(QStringLiteral("idVenda")).toLongLong() == idVenda.toLongLong();
}

}  // namespace qrv::registros::contratos
