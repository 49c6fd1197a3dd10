// SPIqrvMensagem2, SPUqrvMensagem2: the messages of a contract (qrvMensagem).
#include "records/qrvContrato.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPIqrvMensagem2",
              {{"@idMensagem", Int, Out},
               {"@idContrato", Int},
               {"@dsMensagem", Memo},
               {"@flAvisar", Bool},
               {"@idPessoa", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a new message of an existing contract at the server's time, by @idPessoa; refuses an
    // empty text. Returns the key in @idMensagem and @Retorno (-1: refused).
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")) || c.str("@dsMensagem").trimmed().isEmpty())
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvMensagem (idContrato, dsMensagem, dtMensagem, flAvisar, idPessoa) "
                            "VALUES (:c, :d, GETDATE(), :a, :p) RETURNING idMensagem"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("d"), c.str("@dsMensagem"))
        .bind(QStringLiteral("a"), c.flag("@flAvisar") ? 1 : 0)
        .bind(QStringLiteral("p"), c.value("@idPessoa"))
        .open();
    const int id = q.asInteger(QStringLiteral("idMensagem"));
    c.setOutput("@idMensagem", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPUqrvMensagem2",
              {{"@idMensagem", Int},
               {"@dsMensagem", Memo},
               {"@flAvisar", Bool},
               {"@idPessoa", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Rewrites the text, the reminder flag and the author of message @idMensagem; refuses an empty
    // text. @Retorno 1, or -1 when refused or the message no longer exists.
    if (c.str("@dsMensagem").trimmed().isEmpty()) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE qrvMensagem SET dsMensagem = :d, flAvisar = :a, idPessoa = :p WHERE idMensagem = :m"));
    q.bind(QStringLiteral("d"), c.str("@dsMensagem"))
        .bind(QStringLiteral("a"), c.flag("@flAvisar") ? 1 : 0)
        .bind(QStringLiteral("p"), c.value("@idPessoa"))
        .bind(QStringLiteral("m"), c.value("@idMensagem"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace
