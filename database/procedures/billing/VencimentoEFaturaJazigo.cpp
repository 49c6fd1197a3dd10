// spInsereFaturaJazigo, SPUcntFatura_dtVencimento: an invoice added to a contract's plot sale, and
// a new due date of an invoice.
#include "database/procedures/billing/Faturas.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kTipoVendaJazigo = 11;

const qrv::db::Signature kInsereFaturaJazigo = {
    {"@idVenda", Int, In},          {"@dtVencimento", DateTime, In},  {"@vlFatura", Money, In},
    {"@idFormaPagamento", Int, In}, {"@nmLoginConectado", Str, In, 20}, {"@Retorno", Int, Out},
};

QRV_PROCEDURE("spInsereFaturaJazigo", kInsereFaturaJazigo, [](ProcCall& c) {
    // Writes a plot-sale installment (type 11, reference "MM/YYYY" of its due date) for the sale's
    // contract, its change copy "I" and its link to the sale with the payment form. Re-checks that
    // the sale is a live plot sale, the due date is given and the value is positive. Returns the
    // invoice's key, -1 when refused.
    Query v(c.con);
    v.setSql(QStringLiteral("SELECT idContrato FROM vwqrvVendaJazigo WHERE idVenda = :v"));
    v.bind(QStringLiteral("v"), c.integer("@idVenda")).open();
    if (v.isEmpty() || c.isNull("@dtVencimento") || c.isNull("@vlFatura") || c.money("@vlFatura") <= qrv::Money())
        return c.setOutput("@Retorno", -1);
    const QDate vencimento = c.dateTime("@dtVencimento").date();
    Query f(c.con);
    f.setSql(QStringLiteral("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, vlDesconto, "
                            "flPlano, idTipoFatura, flExcluida) VALUES (:c, :r, :d, :vl, 0, 0, :t, 0) "
                            "RETURNING idFatura"));
    f.bind(QStringLiteral("c"), v.value(QStringLiteral("idContrato")))
        .bind(QStringLiteral("r"), vencimento.toString(QStringLiteral("MM/yyyy")))
        .bind(QStringLiteral("d"), QDateTime(vencimento, QTime(0, 0)))
        .bind(QStringLiteral("vl"), QVariant::fromValue(c.money("@vlFatura")))
        .bind(QStringLiteral("t"), kTipoVendaJazigo)
        .open();
    const int idFatura = f.asInteger(QStringLiteral("idFatura"));
    qrv::faturas::GravaCopiaDaFatura(c.con, idFatura, QStringLiteral("I"), c.str("@nmLoginConectado"));
    Query l(c.con);
    l.setSql(QStringLiteral("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :p)"));
    l.bind(QStringLiteral("f"), idFatura)
        .bind(QStringLiteral("v"), c.integer("@idVenda"))
        .bind(QStringLiteral("p"), c.isNull("@idFormaPagamento") ? QVariant() : c.value("@idFormaPagamento"))
        .exec();
    c.setOutput("@Retorno", idFatura);
});

const qrv::db::Signature kVencimento = {
    {"@idFatura", Int, In}, {"@dtVencimento", DateTime, In}, {"@nmLoginConectado", Str, In, 20}, {"@Retorno", Int, Out}};

QRV_PROCEDURE("SPUcntFatura_dtVencimento", kVencimento, [](ProcCall& c) {
    // Writes the invoice's new due date (date only) and its change copy "U". Locks the invoice and
    // re-checks that it is live and unpaid. Returns the invoice's key, -1 when refused.
    const int idFatura = c.integer("@idFatura");
    const auto estado = qrv::faturas::TravaFatura(c.con, idFatura);
    if (!estado || estado->excluida || estado->paga || c.isNull("@dtVencimento")) return c.setOutput("@Retorno", -1);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET dtVencimento = :d WHERE idFatura = :f"));
    u.bind(QStringLiteral("d"), QDateTime(c.dateTime("@dtVencimento").date(), QTime(0, 0)))
        .bind(QStringLiteral("f"), idFatura)
        .exec();
    qrv::faturas::GravaCopiaDaFatura(c.con, idFatura, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", idFatura);
});

}  // namespace
