// Procedures of the internal messages: the reading of a message by a user (SPItbgMensagemLida).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPItbgMensagemLida",
              {{"@idMensagemLida", Int, Out},
               {"@idUsuario", Int},
               {"@idMensagem", Int},
               {"@dtLeitura", DateTime},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes the reading of the message by the user once: a second reading (another workstation of
    // the same user) keeps the first row. Returns that row's key in @idMensagemLida and @Retorno.
    Query ins(c.con);
    ins.setSql(QStringLiteral("INSERT INTO tbgMensagemLida (idMensagem, idUsuario, dtLeitura) VALUES (:m, :u, :d) "
                              "ON CONFLICT (idMensagem, idUsuario) DO NOTHING"));
    ins.bind("m", c.value("@idMensagem")).bind("u", c.value("@idUsuario")).bind("d", c.value("@dtLeitura")).exec();
    Query id(c.con);
    id.setSql(QStringLiteral("SELECT idMensagemLida FROM tbgMensagemLida WHERE idMensagem = :m AND idUsuario = :u"));
    id.bind("m", c.value("@idMensagem")).bind("u", c.value("@idUsuario")).open();
    c.setOutput("@idMensagemLida", id.asInteger("idMensagemLida"));
    c.setOutput("@Retorno", id.asInteger("idMensagemLida"));
});

}  // namespace
