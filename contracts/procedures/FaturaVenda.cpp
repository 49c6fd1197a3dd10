// spGeraFaturaVendaJazigo: the plot-sale installments of a sale (cntFatura type 11 with their links to
// the sale, qrvFaturaVenda).
#include "contracts/CalculoDaVendaJazigo.h"
#include "contracts/ParcelamentoDaVenda.h"
#include "records/qrvVenda.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// One type-11 invoice of the sale through the invoice insert, with its link; throws when refused so
// the whole set rolls back.
int lancaParcela(ProcCall& c, const QString& referencia, const QDate& vencimento, qrv::Money valor) {
    qrv::db::StoredProc sp(c.con, QStringLiteral("SPIcntFatura"));
    sp.setAtomic(false);
    sp.setValue("@cdReferencia", referencia)
        .setValue("@dtVencimento", QDateTime(vencimento, QTime(0, 0)))
        .setValue("@vlFatura", QVariant::fromValue(valor))
        .setValue("@flPlano", false)
        .setValue("@idTipoFatura", 11)
        .setValue("@nmLoginConectado", c.str("@nmLoginConectado"));
    sp.execProc();
    if (sp.retorno() == -1) throw qrv::db::DbError(QStringLiteral("Parcela da venda de jazigo recusada."));
    const int idFatura = sp.asInteger("@idFatura");
    qrv::registros::vendas::VinculaFaturaVenda(c.con, idFatura, c.value("@idVenda"), c.value("@idFormaPagamento"), QVariant());
    return idFatura;
}

QRV_PROCEDURE("spGeraFaturaVendaJazigo",
              {{"@idVenda", Int}, {"@vlVenda", Money}, {"@vlDesconto", Money}, {"@idFatura", Int, InOut},
               {"@comEntrada", Bool}, {"@qtFaturas", Int}, {"@vlEntrada", Money}, {"@vlParcela", Money},
               {"@vlParcelaDesconto", Money}, {"@nmLoginConectado", Str, In, 50}, {"@dtVencimento", DateTime},
               {"@dtVencimentoEntrada", DateTime}, {"@idFormaPagamento", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the plot-sale installments of the sale: the down payment "000" when there is one, then
    // @qtFaturas installments "001", "002", ... of @vlParcela less @vlParcelaDesconto, a month apart
    // from @dtVencimento (on its day, or the month's last day), each linked to the sale with the
    // payment form. Locks the sale and refuses (-1, nothing written) a missing sale, one that already
    // has live invoices, no installments, or a missing due date; raises with its message more
    // installments than a plot sale holds. Returns the first invoice's key in @idFatura and @Retorno.
    const QVariant venda = c.value("@idVenda");
    const int quantidade = c.integer("@qtFaturas");
    if (const auto recusa = qrv::contratos::RecusaDaVenda(quantidade, c.money("@vlVenda") + c.money("@vlDesconto"),
                                                            c.money("@vlDesconto")))
        throw qrv::db::DbError(*recusa);
    const bool entrada = c.flag("@comEntrada") && !c.isNull("@vlEntrada") && c.money("@vlEntrada") > qrv::Money();
    if (!qrv::registros::vendas::TravaVenda(c.con, venda) || qrv::registros::vendas::VendaTemFaturas(c.con, venda) || quantidade < 1 ||
        c.isNull("@dtVencimento") || (entrada && c.isNull("@dtVencimentoEntrada")))
        return c.setOutput("@Retorno", -1);
    qrv::Money parcela = c.money("@vlParcela");
    if (!c.isNull("@vlParcelaDesconto")) parcela -= c.money("@vlParcelaDesconto");
    if (parcela <= qrv::Money()) return c.setOutput("@Retorno", -1);
    int primeira = 0;
    if (entrada)
        primeira = lancaParcela(c, qrv::contratos::ReferenciaDaParcela(0), c.dateTime("@dtVencimentoEntrada").date(),
                                c.money("@vlEntrada"));
    const QDate inicio = c.dateTime("@dtVencimento").date();
    QDate vencimento = inicio;
    for (int i = 1; i <= quantidade; ++i) {
        if (i > 1) vencimento = qrv::contratos::ProximoVencimento(vencimento, inicio.day());
        const int id = lancaParcela(c, qrv::contratos::ReferenciaDaParcela(i), vencimento, parcela);
        if (primeira == 0) primeira = id;
    }
    c.setOutput("@idFatura", primeira);
    c.setOutput("@Retorno", primeira);
});

}  // namespace
