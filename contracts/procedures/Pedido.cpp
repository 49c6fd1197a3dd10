// SPIqrvPedido2, SPDqrvPedido, SPUqrvPedido: the orders of a sale's items to their suppliers
// (qrvPedido).
#include "platform/db/Query.h"
#include "records/qrvItemVenda.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// How many orders the sale item may have (one per deceased it bears, one when it bears none), or -1
// when it is not an item of the sale ordered from a supplier. The item's row lock is taken first, so
// two workstations ordering the same item are served one after the other.
int OrdensPermitidas(ProcCall& c) {
    if (!qrv::registros::contratos::TravaItemDaVenda(c.con, c.value("@idItemVenda"), c.value("@idVenda"))) return -1;
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT I.qtdFalecido FROM qrvItemVenda IV JOIN qrvItem I ON I.idItem = IV.idItem "
                            "WHERE IV.idItemVenda = :i AND I.flGeraPedido = 1 AND I.flJazigo = 0"));
    q.bind(QStringLiteral("i"), c.value("@idItemVenda")).open();
    if (q.isEmpty()) return -1;
    return qMax(1, q.asInteger(QStringLiteral("qtdFalecido")));
}

int ContaPedidos(ProcCall& c, const QString& condicao, const QVariantMap& params) {
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS Qtd FROM qrvPedido WHERE idItemVenda = :i ") + condicao);
    q.bind(QStringLiteral("i"), c.value("@idItemVenda")).bind(params).open();
    return q.asInteger(QStringLiteral("Qtd"));
}

QRV_PROCEDURE("SPIqrvPedido2",
              {{"@idPedido", Int, Out},
               {"@idVenda", Int},
               {"@idItemVenda", Int},
               {"@idFalecido", Int},
               {"@dsFrase", Str, In, 200},
               {"@idUsuarioRegistro", Int},
               {"@flManual", Bool},
               {"@nmFalecido", Str, In, 150},
               {"@dtNascimento", DateTime},
               {"@dtFalecimento", DateTime},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes one unsent order of sale item @idItemVenda, locking the item's row; re-checks that the
    // item belongs to @idVenda and is ordered from a supplier, that it has room for one more order,
    // that a picked deceased is not ordered twice on it and that a typed one has a name. Returns the
    // key in @idPedido and @Retorno (-1: refused).
    const bool manual = c.flag("@flManual");
    const int permitidas = OrdensPermitidas(c);
    if (permitidas < 0 || ContaPedidos(c, {}, {}) >= permitidas) return c.setOutput("@Retorno", -1);
    if (manual && c.str("@nmFalecido").trimmed().isEmpty()) return c.setOutput("@Retorno", -1);
    if (!manual && !c.isNull("@idFalecido") &&
        ContaPedidos(c, QStringLiteral("AND idFalecido = :f"), {{QStringLiteral("f"), c.value("@idFalecido")}}) > 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO qrvPedido (idVenda, idItemVenda, idFalecido, dsFrase, idUsuarioRegistro, flManual, nmFalecido, "
        "dtNascimento, dtFalecimento) VALUES (:v, :i, :f, :frase, :u, :m, :n, :nasc, :fal) RETURNING idPedido"));
    q.bind({{QStringLiteral("v"), c.value("@idVenda")},
            {QStringLiteral("i"), c.value("@idItemVenda")},
            {QStringLiteral("f"), manual ? QVariant() : c.value("@idFalecido")},
            {QStringLiteral("frase"), c.value("@dsFrase")},
            {QStringLiteral("u"), c.value("@idUsuarioRegistro")},
            {QStringLiteral("m"), manual ? 1 : 0},
            {QStringLiteral("n"), manual ? c.value("@nmFalecido") : QVariant()},
            {QStringLiteral("nasc"), manual ? c.value("@dtNascimento") : QVariant()},
            {QStringLiteral("fal"), manual ? c.value("@dtFalecimento") : QVariant()}})
        .open();
    const int id = q.asInteger(QStringLiteral("idPedido"));
    c.setOutput("@idPedido", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPDqrvPedido", {{"@idPedido", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Removes order @idPedido while it has not been sent to the supplier. @Retorno 1, or -1 when
    // the order was sent or no longer exists.
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvPedido WHERE idPedido = :p AND dtEnvioPedido IS NULL"));
    q.bind(QStringLiteral("p"), c.value("@idPedido"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPUqrvPedido", {{"@idPedido", Int}, {"@idUsuarioEnvia", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Marks order @idPedido as sent to the supplier at the server's time by @idUsuarioEnvia, once.
    // @Retorno 1, or -1 when it was already sent or no longer exists.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvPedido SET dtEnvioPedido = GETDATE(), idUsuarioEnvia = :u "
                            "WHERE idPedido = :p AND dtEnvioPedido IS NULL"));
    q.bind(QStringLiteral("u"), c.value("@idUsuarioEnvia")).bind(QStringLiteral("p"), c.value("@idPedido"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace
