// SPIqrvLiberacaoLancamentoManutencao: a release that lets a contract without a plot launch its
// maintenance booklet (qrvLiberacaoLancamentoManutencao).
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPIqrvLiberacaoLancamentoManutencao",
              {{"@idLiberacao", Int, Out}, {"@idContrato", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes an open release (flLancado 0) of the contract by the user. Re-checks that the contract
    // exists. Returns the release's key in @idLiberacao and @Retorno, -1 when refused.
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT 1 FROM qrvContrato WHERE idContrato = :c"));
    existe.bind(QStringLiteral("c"), c.integer("@idContrato")).open();
    if (existe.isEmpty()) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvLiberacaoLancamentoManutencao (idContrato, idUsuario, dtCadastro, flLancado) "
                            "VALUES (:c, :u, GETDATE(), 0) RETURNING idLiberacao"));
    q.bind(QStringLiteral("c"), c.integer("@idContrato")).bind(QStringLiteral("u"), c.value("@idUsuario")).open();
    c.setOutput("@idLiberacao", q.asInteger(QStringLiteral("idLiberacao")));
    c.setOutput("@Retorno", q.asInteger(QStringLiteral("idLiberacao")));
});

}  // namespace
