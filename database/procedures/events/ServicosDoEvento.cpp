// The services rendered at an event and their employees: SPIqrvServicoPrestadoEvento,
// SPIqrvServicoFuncionarioEvento, SPDqrvServicoPrestadoEvento (the service with its employees) and
// SPDqrvServicoFuncionarioEvento (the employees of a service), and the event's notes of extra
// information. -1 when the service or the event is not there.
#include "database/procedures/events/ApoioDoEvento.h"
#include "database/procedures/registers/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::db::estrutura;
using namespace qrv::db::sig;

namespace {

// Deletes by service key, so every employee row of the service goes at once: a service with three
// employees loses all three. Finding no rows is not an error here, because the count from exec()
// is not looked at. Both service delete procedures go through this function.
void ExcluiFuncionariosDoServicoDoEvento(ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM qrvServicoFuncionarioEvento WHERE idServicoEvento = :id"));
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idServicoEvento"))).exec();
}

}  // namespace

// The event is checked before anything is written, while the service and employee keys go into the
// INSERT as received, with no lookup here. The new key comes back through RETURNING rather than a
// second query.
QRV_PROCEDURE("SPIqrvServicoPrestadoEvento",
              {{"@idServicoEvento", Int, Out},
               {"@idEvento", Int, In},
               {"@idServico", Int, In},
               {"@idFuncionario", Int, In},
               {"@idUsuario", Int, In},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  if (!qrv::db::eventos::EventoExiste(c)) return recusa(c);
                  Query q(c.con);
                  // dtRegistro is the database's own time from GETDATE(), so callers cannot supply
                  // it.
                  q.setSql(QStringLiteral("INSERT INTO qrvServicoPrestadoEvento (idEvento, idServico, idFuncionario, idUsuario, "
                                          "dtRegistro) VALUES (:e, :s, :f, :u, GETDATE()) RETURNING idServicoEvento"));
                  q.bind(QStringLiteral("e"), c.value(QStringLiteral("@idEvento")))
                      .bind(QStringLiteral("s"), c.value(QStringLiteral("@idServico")))
                      .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")));
                  // Up to here the statement is only prepared and bound. The name passed must
                  // match the RETURNING column, and it is also the output parameter's name without
                  // the "@".
                  insereComChave(c, q, QStringLiteral("idServicoEvento"), {}, {});
              });

// On success @Retorno carries the key of the new link row, not a plain 1: if the row gets key 57,
// the caller reads 57. Only the service is looked up first; the employee key is bound as given.
QRV_PROCEDURE("SPIqrvServicoFuncionarioEvento",
              {{"@idServicoEvento", Int, In}, {"@idFuncionario", Int, In}, {"@Retorno", Int, InOut}}, [](ProcCall& c) {
                  if (!existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvServicoPrestadoEvento WHERE idServicoEvento = :s"),
                              {{QStringLiteral("s"), c.integer(QStringLiteral("@idServicoEvento"))}}))
                      return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvServicoFuncionarioEvento (idServicoEvento, idFuncionario) VALUES (:s, :f) "
                                          "RETURNING idServicoFuncionarioEvento"));
                  q.bind(QStringLiteral("s"), c.value(QStringLiteral("@idServicoEvento")))
                      .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")));
                  // open() rather than exec(), because RETURNING yields a row that the next line
                  // reads.
                  q.open();
                  c.setOutput(QStringLiteral("@Retorno"), q.asInteger(QStringLiteral("idServicoFuncionarioEvento")));
              });

QRV_PROCEDURE("SPDqrvServicoPrestadoEvento", {{"@idServicoEvento", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // The employee rows carry this service's key, so they go first; removing the service before
    // them would leave them pointing at a missing row, or fail under a foreign key.
    ExcluiFuncionariosDoServicoDoEvento(c);
    excluiLinha(c, QStringLiteral("qrvServicoPrestadoEvento"), QStringLiteral("idServicoEvento"));
});

// Empties the service's employee list and keeps the service itself. The signature takes no
// employee, so a single one cannot be removed through it.
QRV_PROCEDURE("SPDqrvServicoFuncionarioEvento", {{"@idServicoEvento", Int, In}, {"@Retorno", Int, InOut}},
              [](ProcCall& c) {
                  ExcluiFuncionariosDoServicoDoEvento(c);
                  // Set to 1 whether or not there were rows to delete.
                  c.setOutput(QStringLiteral("@Retorno"), 1);
              });

// The notes of extra information: SPIqrvEventoInformacaoExtra and SPDqrvEventoInformacaoExtra.
QRV_PROCEDURE("SPIqrvEventoInformacaoExtra",
              {{"@idInformacaoExtra", Int, Out},
               {"@idEvento", Int, In},
               {"@idFuncionario", Int, In},
               {"@idUsuarioRegistro", Int, In},
               {"@dtInformacao", DateTime, In},
               {"@dsObservacao", Str, In, 250},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  if (!qrv::db::eventos::EventoExiste(c)) return recusa(c);
                  Query q(c.con);
                  // Unlike dtRegistro of a rendered service, dtInformacao is the caller's date,
                  // not the database's time.
                  q.setSql(QStringLiteral("INSERT INTO qrvEventoInformacaoExtra (idEvento, idFuncionario, idUsuarioRegistro, "
                                          "dtInformacao, dsObservacao) VALUES (:e, :f, :u, :d, :o) RETURNING idInformacaoExtra"));
                  // The 250 given to texto for the note repeats the width declared in the
                  // signature; change both together with the column.
                  q.bind(QStringLiteral("e"), c.value(QStringLiteral("@idEvento")))
                      .bind(QStringLiteral("f"), c.value(QStringLiteral("@idFuncionario")))
                      .bind(QStringLiteral("u"), c.value(QStringLiteral("@idUsuarioRegistro")))
                      .bind(QStringLiteral("d"), c.value(QStringLiteral("@dtInformacao")))
                      .bind(QStringLiteral("o"), texto(c, QStringLiteral("@dsObservacao"), 250));
                  insereComChave(c, q, QStringLiteral("idInformacaoExtra"), {}, {});
              });

// Works on the note's own key alone, without consulting the event.
QRV_PROCEDURE("SPDqrvEventoInformacaoExtra", {{"@idInformacaoExtra", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    excluiLinha(c, QStringLiteral("qrvEventoInformacaoExtra"), QStringLiteral("idInformacaoExtra"));
});
