// SPNcntEstorno, SPDTbgFaturaPagamento, SPDTbgPagamentoDoc, SPDTbgPagamento: the reversal of a paid
// invoice and the removal of the payment records its write-off left (tbgPagamento, its documents
// tbgPagamentoDoc and its links tbgFaturaPagamento).
//
// How a reversal treats a payment shared by several invoices (one write-off of several invoices
// writes one payment with its documents and one link per invoice):
//  * the reversed invoice loses its own link (SPDTbgFaturaPagamento);
//  * the payment's documents and the payment itself go only once no invoice links to the payment
//    any more (SPDTbgPagamentoDoc, SPDTbgPagamento answer 0, "kept", while one still does): the
//    invoices that stay paid keep the payment and documents they were paid with;
//  * the typed payments (finPagamento, finFaturaPagamento) stay as written; the reversed invoice's
//    shares are marked with the reversal's key (idEstorno).
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kMinimoDoMotivoDoEstorno = 20;

bool PagamentoAindaPagaFaturas(Connection& con, int idPagamento) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM tbgFaturaPagamento WHERE idPagamento = :p LIMIT 1"));
    q.bind(QStringLiteral("p"), idPagamento).open();
    return !q.isEmpty();
}

QRV_PROCEDURE("SPNcntEstorno",
              {{"@idEstorno", Int, Out},
               {"@dtEstorno", DateTime},
               {"@dsComentario", Str, In, 255},
               {"@idAutorizado", Int},
               {"@idFatura", Int},
               {"@nmLoginConectado", Str, In, 50},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the reversal (cntEstorno: who, when, why) and makes the paid invoice @idFatura open
    // again: no payment date, paid value, write-off user and branch, nor audit; marks its typed
    // payment shares with the reversal's key; writes the change copy "U". Locks the invoice and
    // checks again that it is live, paid and not waived, and that the reason has at least 20
    // characters. @Retorno the reversal's key, or -1 when refused (nothing written).
    const int id = c.integer("@idFatura");
    const QString motivo = c.str("@dsComentario");
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || !estado->paga || motivo.trimmed().size() < kMinimoDoMotivoDoEstorno ||
        motivo.size() > 255 || c.isNull("@dtEstorno"))
        return c.setOutput("@Retorno", -1);
    Query dispensada(c.con);
    dispensada.setSql(QStringLiteral("SELECT 1 FROM cntFatura F WHERE F.idFatura = :f AND ") +
                      qrv::registros::faturas::FaturaDispensada(QStringLiteral("F")));
    dispensada.bind(QStringLiteral("f"), id).open();
    if (!dispensada.isEmpty()) return c.setOutput("@Retorno", -1);

    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO cntEstorno (dtEstorno, dsComentario, idAutorizado, idFatura) "
                            "VALUES (:d, :m, :a, :f) RETURNING idEstorno"));
    q.bind(QStringLiteral("d"), c.value("@dtEstorno"))
        .bind(QStringLiteral("m"), motivo)
        .bind(QStringLiteral("a"), c.value("@idAutorizado"))
        .bind(QStringLiteral("f"), id)
        .open();
    const int idEstorno = q.asInteger(QStringLiteral("idEstorno"));
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET dtPago = NULL, vlPago = NULL, idPessoaBaixa = NULL, "
                            "idFilialBaixa = NULL, dtAuditada = NULL, idUsuarioAudita = NULL WHERE idFatura = :f"));
    u.bind(QStringLiteral("f"), id).exec();
    Query t(c.con);
    t.setSql(QStringLiteral("UPDATE finFaturaPagamento SET idEstorno = :e WHERE idFatura = :f AND idEstorno IS NULL"));
    t.bind(QStringLiteral("e"), idEstorno).bind(QStringLiteral("f"), id).exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@idEstorno", idEstorno);
    c.setOutput("@Retorno", idEstorno);
});

QRV_PROCEDURE("SPDTbgFaturaPagamento", {{"@idFatura", Int}, {"@idPagamento", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Deletes the link of the invoice to the payment. @Retorno 1, or -1 when there is no such link.
    // Locks the payment first: of two workstations reversing invoices of one payment, the second
    // waits here for the first, and so sees the links that remain once the first has committed
    // (otherwise each would see the other's link and both would keep the payment, left paying
    // nothing).
    Query trava(c.con);
    qrv::db::lockRow(trava, QStringLiteral("tbgPagamento"), QStringLiteral("idPagamento"), c.integer("@idPagamento"),
                     QStringLiteral("idPagamento"));
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM tbgFaturaPagamento WHERE idFatura = :f AND idPagamento = :p RETURNING idFatura"));
    q.bind(QStringLiteral("f"), c.integer("@idFatura")).bind(QStringLiteral("p"), c.integer("@idPagamento")).open();
    c.setOutput("@Retorno", q.isEmpty() ? -1 : 1);
});

QRV_PROCEDURE("SPDTbgPagamentoDoc", {{"@idPagamentoDoc", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes the document once its payment pays no invoice any more; while one still links to the
    // payment the document stays (@Retorno 0). @Retorno 1 when deleted, -1 when there is no such
    // document.
    Query d(c.con);
    d.setSql(QStringLiteral("SELECT idPagamento FROM tbgPagamentoDoc WHERE idPagamentoDoc = :d"));
    d.bind(QStringLiteral("d"), c.integer("@idPagamentoDoc")).open();
    if (d.isEmpty()) return c.setOutput("@Retorno", -1);
    if (PagamentoAindaPagaFaturas(c.con, d.asInteger(QStringLiteral("idPagamento")))) return c.setOutput("@Retorno", 0);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM tbgPagamentoDoc WHERE idPagamentoDoc = :d"));
    q.bind(QStringLiteral("d"), c.integer("@idPagamentoDoc")).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDTbgPagamento", {{"@idPagamento", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes the payment once no invoice links to it (@Retorno 1); kept while one does (0).
    // Refused (-1) while documents of it remain, or when there is no such payment.
    const int id = c.integer("@idPagamento");
    if (PagamentoAindaPagaFaturas(c.con, id)) return c.setOutput("@Retorno", 0);
    Query docs(c.con);
    docs.setSql(QStringLiteral("SELECT 1 FROM tbgPagamentoDoc WHERE idPagamento = :p LIMIT 1"));
    docs.bind(QStringLiteral("p"), id).open();
    if (!docs.isEmpty()) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM tbgPagamento WHERE idPagamento = :p RETURNING idPagamento"));
    q.bind(QStringLiteral("p"), id).open();
    c.setOutput("@Retorno", q.isEmpty() ? -1 : 1);
});

}  // namespace
