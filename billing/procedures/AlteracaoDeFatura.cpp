// SP_AlteraValorFatura, SPUcntFaturaReferencia: a new value or reference for an open invoice.
#include "billing/ReferenciaDeMes.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kTipoManutencaoDaAlteracao = 10;

// Locks the invoice; its type when it is live and open, else nothing.
std::optional<int> TipoDaFaturaAbertaTravada(qrv::db::Connection& con, int id) {
    const auto estado = qrv::registros::faturas::TravaFatura(con, id);
    if (!estado || estado->excluida || estado->paga) return std::nullopt;
    Query q(con);
    q.setSql(QStringLiteral("SELECT idTipoFatura FROM cntFatura WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), id).open();
    return q.asInteger(QStringLiteral("idTipoFatura"));
}

QRV_PROCEDURE("SP_AlteraValorFatura",
              {{"@idFatura", Int}, {"@vlFatura", Money}, {"@nmLoginConectado", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes @vlFatura (0 included) as the value of the open invoice @idFatura and its change copy
    // "U". Locks the invoice and checks again that it is live and open; a negative or missing value
    // is refused. @Retorno 1, or -1 when refused.
    const int id = c.integer("@idFatura");
    if (c.isNull("@vlFatura") || c.money("@vlFatura") < qrv::Money() || !TipoDaFaturaAbertaTravada(c.con, id))
        return c.setOutput("@Retorno", -1);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET vlFatura = :v WHERE idFatura = :f"));
    u.bind(QStringLiteral("v"), QVariant::fromValue(c.money("@vlFatura"))).bind(QStringLiteral("f"), id).exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUcntFaturaReferencia",
              {{"@idFatura", Int}, {"@cdReferencia", Str, In, 7}, {"@nmLoginConectado", Str, In, 20}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes @cdReferencia as the reference of the open invoice @idFatura and its change copy "U".
    // Locks the invoice and checks again that it is live and open and that the reference is one of
    // its kind: "MM/YYYY" of a real month for a maintenance installment, three digits for a sale
    // installment. @Retorno 1, or -1 when refused.
    const int id = c.integer("@idFatura");
    const QString referencia = c.str("@cdReferencia");
    const auto tipo = TipoDaFaturaAbertaTravada(c.con, id);
    if (!tipo || !qrv::faturas::ReferenciaValida(referencia, *tipo == kTipoManutencaoDaAlteracao))
        return c.setOutput("@Retorno", -1);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET cdReferencia = :r WHERE idFatura = :f"));
    u.bind(QStringLiteral("r"), referencia).bind(QStringLiteral("f"), id).exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

}  // namespace
