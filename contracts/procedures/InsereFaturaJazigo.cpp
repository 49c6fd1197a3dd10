// spInsereFaturaJazigo: an invoice added to a contract's plot sale after its installments were
// written, numbered as the plot sale numbers them ("001", "002", ...), so that the sale booklet
// prints its bar code.
#include "contracts/ParcelamentoDaVenda.h"
#include "records/qrvVenda.h"
#include "records/cntFatura.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <algorithm>

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kTipoVendaJazigo = 11;
// Three digits hold the installment numbers up to this one.
constexpr int kUltimaParcela = 999;

// The number after the highest the sale ever gave an installment, deleted ones included, so that
// no two invoices of a sale carry the same reference and bar code. References in another form
// are not numbers.
int ProximaParcela(Connection& con, qint64 idVenda) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT F.cdReferencia FROM qrvFaturaVenda FV INNER JOIN cntFatura F ON F.idFatura = FV.idFatura "
                            "WHERE FV.idVenda = :v"));
    q.bind(QStringLiteral("v"), idVenda).open();
    int maior = 0;
    for (; !q.eof(); q.next())
        maior = std::max(maior, qrv::contratos::PosicaoDaParcela(q.asString(QStringLiteral("cdReferencia"))).value_or(0));
    return maior + 1;
}

const qrv::db::Signature kInsereFaturaJazigo = {
    {"@idVenda", Int, In},          {"@dtVencimento", DateTime, In},  {"@vlFatura", Money, In},
    {"@idFormaPagamento", Int, In}, {"@nmLoginConectado", Str, In, 20}, {"@Retorno", Int, Out},
};

QRV_PROCEDURE("spInsereFaturaJazigo", kInsereFaturaJazigo, [](ProcCall& c) {
    // Writes a plot-sale installment (type 11) for the sale's contract with the sale's next
    // installment number as its reference, its change copy "I" and its link to the sale with the
    // payment form. Locks the sale (a second workstation adding to it waits, then takes the next
    // number) and re-checks that it is a live plot sale, the due date is given, the value is positive
    // and a number is left. Returns the invoice's key, -1 when refused.
    const qint64 idVenda = c.value("@idVenda").toLongLong();
    if (!qrv::registros::vendas::TravaVenda(c.con, idVenda)) return c.setOutput("@Retorno", -1);
    Query v(c.con);
    v.setSql(QStringLiteral("SELECT idContrato FROM vwqrvVendaJazigo WHERE idVenda = :v"));
    v.bind(QStringLiteral("v"), idVenda).open();
    if (v.isEmpty() || c.isNull("@dtVencimento") || c.isNull("@vlFatura") || c.money("@vlFatura") <= qrv::Money())
        return c.setOutput("@Retorno", -1);
    const int parcela = ProximaParcela(c.con, idVenda);
    if (parcela > kUltimaParcela) return c.setOutput("@Retorno", -1);
    const QDate vencimento = c.dateTime("@dtVencimento").date();
    const int idFatura = qrv::registros::faturas::InsereFatura(c.con,
                                                    qrv::registros::faturas::NovaFatura()
                                                        .define("idContrato", v.value(QStringLiteral("idContrato")))
                                                        .define("cdReferencia", qrv::contratos::ReferenciaDaParcela(parcela))
                                                        .define("dtVencimento", QDateTime(vencimento, QTime(0, 0)))
                                                        .define("vlFatura", QVariant::fromValue(c.money("@vlFatura")))
                                                        .define("vlDesconto", QVariant::fromValue(qrv::Money()))
                                                        .define("flPlano", 0)
                                                        .define("idTipoFatura", kTipoVendaJazigo),
                                                    c.str("@nmLoginConectado"));
    qrv::registros::vendas::VinculaFaturaVenda(c.con, idFatura, idVenda,
                                    c.isNull("@idFormaPagamento") ? QVariant() : c.value("@idFormaPagamento"), QVariant());
    c.setOutput("@Retorno", idFatura);
});

}  // namespace
