// The event's attorneys, history and certificate row: SPIqrvProcuradorEvento, SPDqrvProcuradorEvento,
// SPIqrvHistoricoEvento, SPIqrvArquivoEvento, SPDqrvArquivoEvento. -1 when the event or the attorney is
// not there.
#include "events/procedures/ApoioDoEvento.h"
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

// Links attorneys, history entries and a file row to an event, and removes the attorney links and
// file rows again. The three inserts call this check before writing, so a child row is not
// attempted for an event that the count does not find. It reads the id from the call itself, so a
// procedure that uses it must declare a parameter named exactly @idEvento. The two deletes skip it
// and work straight from the id they receive.
bool qrv::eventos::EventoExiste(ProcCall& c) {
    return existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvEvento WHERE idEvento = :e"),
                  {{QStringLiteral("e"), c.integer(QStringLiteral("@idEvento"))}});
}

QRV_PROCEDURE("SPIqrvProcuradorEvento",
              {{"@idRegistro", Int, Out}, {"@idProcurador", Int, In}, {"@idEvento", Int, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  // The || stops at the first failure, so the attorney is looked up only once the
                  // event has been found. Either miss leaves by the same recusa, and the caller
                  // cannot tell from this branch which of the two ids was wrong.
                  if (!qrv::eventos::EventoExiste(c) ||
                      !existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvProcurador WHERE idProcurador = :p"),
                              {{QStringLiteral("p"), c.integer(QStringLiteral("@idProcurador"))}}))
                      return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvProcuradorEvento (idProcurador, idEvento) VALUES (:p, :e) RETURNING idRegistro"));
                  q.bind(QStringLiteral("p"), c.value(QStringLiteral("@idProcurador"))).bind(QStringLiteral("e"), c.value(QStringLiteral("@idEvento")));
                  insereComChave(c, q, QStringLiteral("idRegistro"), {}, {});
              });

QRV_PROCEDURE("SPDqrvProcuradorEvento", {{"@idRegistro", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // The table named here is the link table, keyed by idRegistro, so the statement is aimed at
    // the link and not at the attorney or the event.
    excluiLinha(c, QStringLiteral("qrvProcuradorEvento"), QStringLiteral("idRegistro"));
});

QRV_PROCEDURE("SPIqrvHistoricoEvento",
              {{"@idHistoricoEvento", Int, Out}, {"@idEvento", Int, In}, {"@idUsuario", Int, In}, {"@dsHistorico", Memo, In}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  if (!qrv::eventos::EventoExiste(c)) return recusa(c);
                  Query q(c.con);
                  // The entry's date comes from GETDATE() in the statement, not from a parameter,
                  // so a caller cannot choose it.
                  q.setSql(QStringLiteral("INSERT INTO qrvHistoricoEvento (idEvento, dtHistorico, idUsuario, dsHistorico) "
                                          "VALUES (:e, GETDATE(), :u, :h) RETURNING idHistoricoEvento"));
                  // @dsHistorico is declared Memo with no width, which makes the 500 given to
                  // texto the only limit stated in this procedure.
                  q.bind(QStringLiteral("e"), c.value(QStringLiteral("@idEvento")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")))
                      .bind(QStringLiteral("h"), texto(c, QStringLiteral("@dsHistorico"), 500));
                  insereComChave(c, q, QStringLiteral("idHistoricoEvento"), {}, {});
              });

// The event's certificate row: SPIqrvArquivoEvento and SPDqrvArquivoEvento (by event).
QRV_PROCEDURE("SPIqrvArquivoEvento",
              {{"@idArquivoEvento", Int, InOut}, {"@idEvento", Int, In}, {"@nmArquivo", Str, In, 100}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  const auto nome = codigo(c, QStringLiteral("@nmArquivo"), 100);
                  // The name is tested first, so a call without one is refused before any query
                  // runs, and *nome below is reached only when it holds a value.
                  if (!nome || !qrv::eventos::EventoExiste(c)) return recusa(c);
                  Query q(c.con);
                  // The column list leaves out idArquivoEvento, so although @idArquivoEvento is
                  // InOut, a value sent in does not become the key of the new row.
                  q.setSql(QStringLiteral("INSERT INTO qrvArquivoEvento (idEvento, nmArquivo) VALUES (:e, :n) RETURNING idArquivoEvento"));
                  q.bind(QStringLiteral("e"), c.value(QStringLiteral("@idEvento"))).bind(QStringLiteral("n"), *nome);
                  insereComChave(c, q, QStringLiteral("idArquivoEvento"), {}, {});
              });

QRV_PROCEDURE("SPDqrvArquivoEvento", {{"@idEvento", Int, In}, {"@Retorno", Int, InOut}}, [](ProcCall& c) {
    Query q(c.con);
    // The filter is the event and not the row's own key, so if an event has several rows, one call
    // removes them all.
    q.setSql(QStringLiteral("DELETE FROM qrvArquivoEvento WHERE idEvento = :e"));
    q.bind(QStringLiteral("e"), c.integer(QStringLiteral("@idEvento"))).exec();
    // The result is 1 once exec() has returned, whatever the number of rows deleted: an event with
    // no file row also gives 1.
    c.setOutput(QStringLiteral("@Retorno"), 1);
});
