// Procedures of the warning counters of the pending acceptances: the counts of a counter row
// (SPUsegUsuarioBloqueioAvisos_Quantidades).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPUsegUsuarioBloqueioAvisos_Quantidades",
              {{"@idBloqueio", Int}, {"@qtVisto", Int}, {"@qtBloqueia", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes both counts of the row; @Retorno 1, or -1 when the row does not exist.
    Query q(c.con);
    q.setSql(QStringLiteral("UPDATE segUsuarioBloqueioAvisos SET qtVisto = :visto, qtBloqueia = :bloqueia "
                            "WHERE idBloqueio = :id"));
    q.bind("visto", c.integer("@qtVisto")).bind("bloqueia", c.integer("@qtBloqueia")).bind("id", c.value("@idBloqueio"));
    c.setOutput("@Retorno", q.exec() > 0 ? 1 : -1);
});

}  // namespace
