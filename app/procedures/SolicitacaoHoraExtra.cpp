// SPItbgSolicitacaoHoraExtra: the extra-time request of the working schedule.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

// Stores a request for a new end of work; @idSolicitacao returns its key, @Retorno 1 when stored.
QRV_PROCEDURE("SPItbgSolicitacaoHoraExtra",
              {{"@idSolicitacao", Int, Out},
               {"@tempoSolicitado", DateTime},
               {"@idUsuarioSolicita", Int},
               {"@idFilialSolicita", Int},
               {"@dsJustificativa", Str, In, 300},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    Query q(c.con);
    // Each request starts in status 1, and its dtCadastro comes from the database clock; the
    // caller can choose neither, as no parameter carries them.
    q.setSql(QStringLiteral("INSERT INTO tbgSolicitacaoHoraExtra "
                            "(tempoSolicitado, idUsuarioSolicita, idFilialSolicita, dsJustificativa, idStatus, dtCadastro) "
                            "VALUES (:tempo, :usuario, :filial, :justificativa, 1, GETDATE())"));
    q.bind(QStringLiteral("tempo"), c.dateTime(QStringLiteral("@tempoSolicitado")));
    q.bind(QStringLiteral("usuario"), c.value(QStringLiteral("@idUsuarioSolicita")));
    q.bind(QStringLiteral("filial"), c.value(QStringLiteral("@idFilialSolicita")));
    q.bind(QStringLiteral("justificativa"), c.value(QStringLiteral("@dsJustificativa")));
    q.exec();
    // The insert hands back no key, so a second query looks it up. This rests on idSolicitacao
    // growing with each insert: the user's newest request is then the one with the highest key.
    // The filter on the user keeps other people's requests out: if user 7 has just stored 52 and
    // user 9 stores 53 before this query runs, user 7 still gets 52.
    Query id(c.con);
    id.setSql(QStringLiteral("SELECT MAX(idSolicitacao) AS id FROM tbgSolicitacaoHoraExtra WHERE idUsuarioSolicita = :usuario"));
    id.bind(QStringLiteral("usuario"), c.value(QStringLiteral("@idUsuarioSolicita")));
    id.open();
    c.setOutput(QStringLiteral("@idSolicitacao"), id.asInteger(QStringLiteral("id")));
    c.setOutput(QStringLiteral("@Retorno"), 1);
});
