// SPIqrvAnexoContrato: a contract's attachment rows (qrvAnexoContrato); the objects themselves are
// written to the storage by the attachment window before the row.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

QRV_PROCEDURE("SPIqrvAnexoContrato",
              {{"@idArquivo", Int, Out},
               {"@idTipoAnexo", Int},
               {"@idContrato", Int},
               {"@dsCaminho", Str, In, 150},
               {"@dtAnexo", DateTime},
               {"@nmFuncionario", Str, In, 150},
               {"@dsObservacao", Str, In, 300},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Appends one attachment row. Re-checks that the contract and the attachment type exist and that
    // a stored name is given, raising otherwise so the caller's transaction rolls back. Returns the
    // new key in @idArquivo and @Retorno.
    if (c.str("@dsCaminho").trimmed().isEmpty())
        throw qrv::db::DbError(QStringLiteral("O anexo não tem nome armazenado."));
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvContrato WHERE idContrato = :c) AS contratos, "
                                 "(SELECT COUNT(*) FROM qrvTipoAnexo WHERE idTipoAnexo = :t) AS tipos"));
    existe.bind(QStringLiteral("c"), c.value("@idContrato")).bind(QStringLiteral("t"), c.value("@idTipoAnexo")).open();
    if (existe.asInteger(QStringLiteral("contratos")) == 0)
        throw qrv::db::DbError(QStringLiteral("Contrato não encontrado para gravar o anexo."));
    if (existe.asInteger(QStringLiteral("tipos")) == 0)
        throw qrv::db::DbError(QStringLiteral("Tipo de anexo não encontrado."));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvAnexoContrato (idTipoAnexo, idContrato, dsCaminho, dtAnexo, nmFuncionario, "
                            "dsObservacao) VALUES (:t, :c, :caminho, :dt, :func, :obs) RETURNING idArquivo"));
    q.bind(QStringLiteral("t"), c.value("@idTipoAnexo"))
        .bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("caminho"), c.value("@dsCaminho"))
        .bind(QStringLiteral("dt"), c.value("@dtAnexo"))
        .bind(QStringLiteral("func"), c.value("@nmFuncionario"))
        .bind(QStringLiteral("obs"), c.value("@dsObservacao"))
        .open();
    const int id = q.asInteger(QStringLiteral("idArquivo"));
    c.setOutput("@idArquivo", id);
    c.setOutput("@Retorno", id);
});

}  // namespace
