#include "contracts/PedidosDaVenda.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <functional>

namespace qrv::contratos {

namespace {

// Runs `chamada` for each of `n` rows inside one transaction; the first -1 rolls everything back.
bool TodosOuNenhum(qrv::db::Connection& con, size_t n, const std::function<int(size_t)>& chamada) {
    // An empty batch runs no call, commits and returns true.
    qrv::db::Transaction transacao(con);
    try {
        for (size_t i = 0; i < n; ++i) {
            // The first refusal ends the loop, so the later rows are not even tried.
            if (chamada(i) == -1) {
                transacao.rollback();
                return false;
            }
        }
        transacao.commit();
        return true;
    } catch (...) {
        // The exception goes on to the caller after the rollback, so false always means a refusal
        // and not a database error.
        transacao.rollbackAndRethrow();
    }
}

// An invalid date stands for "not known" and is sent as null; a valid one is sent as the start of
// that day.
QVariant DataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); }

}  // namespace

// The choice hangs on idFalecido and not on each column being null. A picked deceased without a
// birth date therefore shows none, rather than mixing in the typed one.
QString ColunasDoFalecidoDoPedido() {
    return QStringLiteral(
        "CASE WHEN P.idFalecido IS NULL THEN P.nmFalecido ELSE F.nmFalecido END AS nmFalecido, "
        "CASE WHEN P.idFalecido IS NULL THEN P.dtNascimento ELSE F.dtNascimento END AS dtNascimento, "
        "CASE WHEN P.idFalecido IS NULL THEN P.dtFalecimento ELSE F.dtFalecimento END AS dtFalecimento");
}

bool IncluiPedidos(qrv::db::Connection& con, const std::vector<NovoPedido>& pedidos, int idUsuario) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvPedido2"));
    sp.setAtomic(false);
    return TodosOuNenhum(con, pedidos.size(), [&](size_t i) {
        const NovoPedido& p = pedidos[i];
        // One procedure object serves all rows, so every parameter is set again for each, nulls
        // included, and no row depends on the values of the one before. An idFalecido of 0 goes as
        // null, and the typed name is sent only with flManual.
        sp.setValue(QStringLiteral("@idVenda"), p.idVenda)
            .setValue(QStringLiteral("@idItemVenda"), p.idItemVenda)
            .setValue(QStringLiteral("@idFalecido"), p.idFalecido > 0 ? QVariant(p.idFalecido) : QVariant())
            .setValue(QStringLiteral("@dsFrase"), p.dsFrase)
            .setValue(QStringLiteral("@idUsuarioRegistro"), idUsuario)
            .setValue(QStringLiteral("@flManual"), p.flManual)
            .setValue(QStringLiteral("@nmFalecido"), p.flManual ? QVariant(p.nmFalecido.trimmed()) : QVariant())
            .setValue(QStringLiteral("@dtNascimento"), DataOuNulo(p.dtNascimento))
            .setValue(QStringLiteral("@dtFalecimento"), DataOuNulo(p.dtFalecimento));
        sp.execProc();
        return sp.retorno();
    });
}

QStringList PedidosJaEnviados(qrv::db::Connection& con, const std::vector<int>& idPedidos) {
    QStringList nomes;
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT I.nmItem FROM qrvPedido P JOIN qrvItemVenda IV ON IV.idItemVenda = P.idItemVenda "
                            "JOIN qrvItem I ON I.idItem = IV.idItem WHERE P.idPedido = :p AND P.dtEnvioPedido IS NOT NULL"));
    // The same query runs once per order, so names follow the order of `idPedidos`, and two sent
    // orders of the same item give its name twice. An order not yet sent, or not found, adds
    // nothing.
    for (const int id : idPedidos) {
        q.bind(QStringLiteral("p"), id).open();
        if (!q.isEmpty()) nomes << q.asString(QStringLiteral("nmItem")).trimmed();
    }
    return nomes;
}

bool RemovePedidos(qrv::db::Connection& con, const std::vector<int>& idPedidos) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvPedido"));
    sp.setAtomic(false);
    return TodosOuNenhum(con, idPedidos.size(), [&](size_t i) {
        // The procedure's -1 for one order also brings back those removed earlier in the batch.
        sp.setValue(QStringLiteral("@idPedido"), idPedidos[i]).execProc();
        return sp.retorno();
    });
}

bool MarcaPedidosEnviados(qrv::db::Connection& con, const std::vector<int>& idPedidos, int idUsuario) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvPedido"));
    sp.setAtomic(false);
    return TodosOuNenhum(con, idPedidos.size(), [&](size_t i) {
        // idUsuarioEnvia is the same for the whole batch, but it is set with each order so that
        // every call is complete in itself.
        sp.setValue(QStringLiteral("@idPedido"), idPedidos[i]).setValue(QStringLiteral("@idUsuarioEnvia"), idUsuario).execProc();
        return sp.retorno();
    });
}

}  // namespace qrv::contratos
