// Procedures of the contract events of the plan system: a new event (SPIcntEventoContrato2).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// The key is absent from the column list because the database assigns it, which is why it is an
// output here.
QRV_PROCEDURE("SPIcntEventoContrato2",
              {{"@idEventoContrato", Int, Out},
               {"@dtEvento", DateTime},
               {"@dsSuma", Memo},
               {"@flAvisar", Bool},
               {"@idTipoEvento", Int},
               {"@idContrato", Int},
               {"@idPessoa", Int},
               {"@idMotivoCancelamento", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends one event row; returns its key in @idEventoContrato and @Retorno.
    Query q(c.con);
    // RETURNING makes the insert yield a row holding the new key, so the statement is run with
    // open and read like a select.
    q.setSql(QStringLiteral("INSERT INTO cntEventoContrato (dtEvento, dsSuma, flAvisar, idTipoEvento, idContrato, idPessoa, "
                            "idMotivoCancelamento) VALUES (:dt, :suma, :avisar, :tipo, :contrato, :pessoa, :motivo) "
                            "RETURNING idEventoContrato"));
    // The flag is written as the number 1 or 0, while the other values are bound as they were
    // received. Each placeholder in the SQL needs its bind before the query is opened.
    q.bind("dt", c.value("@dtEvento")).bind("suma", c.value("@dsSuma")).bind("avisar", c.flag("@flAvisar") ? 1 : 0);
    q.bind("tipo", c.value("@idTipoEvento")).bind("contrato", c.value("@idContrato")).bind("pessoa", c.value("@idPessoa"));
    q.bind("motivo", c.value("@idMotivoCancelamento"));
    q.open();
    c.setOutput("@idEventoContrato", q.asInteger("idEventoContrato"));
    c.setOutput("@Retorno", q.asInteger("idEventoContrato"));
});

}  // namespace
