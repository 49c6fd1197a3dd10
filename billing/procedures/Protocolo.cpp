// SPIqrvProtocolo: the delivery protocol of a printed booklet (qrvProtocolo).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPIqrvProtocolo",
              {{"@idProtocolo", Int, InOut},
               {"@idTipoProtocolo", Int},
               {"@dtEntrega", DateTime},
               {"@nmRecebedor", Str, In, 50},
               {"@dtInicio", DateTime},
               {"@dtFim", DateTime},
               {"@dsObservacoes", Str, In, 200},
               {"@idCarne", Int},
               {"@idVenda", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends one protocol row for a booklet or a sale. Refuses (@Retorno -1, nothing written) an
    // unknown protocol type or a protocol of neither a booklet nor a sale. Returns the new key in
    // @idProtocolo and 1 in @Retorno.
    c.setOutput("@Retorno", -1);
    if (c.isNull("@idCarne") && c.isNull("@idVenda")) return;
    Query tipo(c.con);
    tipo.setSql(QStringLiteral("SELECT COUNT(*) FROM qrvTipoProtocolo WHERE idTipoProtocolo = :t"));
    tipo.bind(QStringLiteral("t"), c.value("@idTipoProtocolo")).open();
    if (tipo.value(0).toInt() == 0) return;
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvProtocolo (idTipoProtocolo, dtEntrega, nmRecebedor, dtInicio, dtFim, "
                            "dsObservacoes, idCarne, idVenda) VALUES (:t, :e, :r, :i, :f, :o, :c, :v) RETURNING idProtocolo"));
    q.bind(QStringLiteral("t"), c.value("@idTipoProtocolo"))
        .bind(QStringLiteral("e"), c.value("@dtEntrega"))
        .bind(QStringLiteral("r"), c.value("@nmRecebedor"))
        .bind(QStringLiteral("i"), c.value("@dtInicio"))
        .bind(QStringLiteral("f"), c.value("@dtFim"))
        .bind(QStringLiteral("o"), c.value("@dsObservacoes"))
        .bind(QStringLiteral("c"), c.value("@idCarne"))
        .bind(QStringLiteral("v"), c.value("@idVenda"))
        .open();
    c.setOutput("@idProtocolo", q.asInteger(QStringLiteral("idProtocolo")));
    c.setOutput("@Retorno", 1);
});

}  // namespace
