// SPUcntFatura_Auditoria, SPIaudFaturaOcorrencia, SPDaudFaturaOcorrencia: the audit mark of a paid
// invoice and its occurrence rows.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

bool FaturaDaOcorrenciaExiste(qrv::db::Connection& con, int idFatura) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM cntFatura WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), idFatura).open();
    return !q.isEmpty();
}

}  // namespace

QRV_PROCEDURE("SPUcntFatura_Auditoria",
              {{"@idFatura", Int},
               {"@dtAuditada", DateTime},
               {"@idUsuarioAudita", Int},
               {"@nmLoginConectado", Str, In, 50},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Marks the invoice audited (@dtAuditada and @idUsuarioAudita, the auditor) or, with both null,
    // not audited, and writes the change copy "U". Locks the invoice and checks again that it is live
    // and paid, and that a mark does not overwrite another auditor's (an invoice audited meanwhile
    // from another workstation). @Retorno 1, or -1 when refused (nothing written).
    const int id = c.integer("@idFatura");
    const bool marca = !c.isNull("@dtAuditada");
    if (marca == c.isNull("@idUsuarioAudita")) return c.setOutput("@Retorno", -1);
    const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
    if (!estado || estado->excluida || !estado->paga) return c.setOutput("@Retorno", -1);
    if (marca) {
        Query a(c.con);
        a.setSql(QStringLiteral("SELECT 1 FROM cntFatura F WHERE F.idFatura = :f AND ") +
                 qrv::registros::faturas::FaturaAuditada(QStringLiteral("F")));
        a.bind(QStringLiteral("f"), id).open();
        if (!a.isEmpty()) return c.setOutput("@Retorno", -1);
    }
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET dtAuditada = :d, idUsuarioAudita = :u WHERE idFatura = :f"));
    u.bind(QStringLiteral("d"), c.value("@dtAuditada"))
        .bind(QStringLiteral("u"), c.value("@idUsuarioAudita"))
        .bind(QStringLiteral("f"), id)
        .exec();
    qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLoginConectado"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIaudFaturaOcorrencia",
              {{"@idFaturaOcorrencia", Int, Out}, {"@idFatura", Int}, {"@dsMotivo", Str, In, 250}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Adds an occurrence row to the invoice. No lock: rows of several auditors may coexist, and the
    // invoice counts as flagged while one exists. @Retorno the new key, or -1 when the invoice is not
    // there.
    const int id = c.integer("@idFatura");
    if (!FaturaDaOcorrenciaExiste(c.con, id)) return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO audFaturaOcorrencia (idFatura, dsMotivo) VALUES (:f, :m) RETURNING idFaturaOcorrencia"));
    q.bind(QStringLiteral("f"), id).bind(QStringLiteral("m"), c.value("@dsMotivo")).open();
    const int chave = q.asInteger(QStringLiteral("idFaturaOcorrencia"));
    c.setOutput("@idFaturaOcorrencia", chave);
    c.setOutput("@Retorno", chave);
});

QRV_PROCEDURE("SPDaudFaturaOcorrencia", {{"@idFatura", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Removes every occurrence row of the invoice. @Retorno the number of rows removed (0 when none).
    Query q(c.con);
    q.setSql(QStringLiteral("DELETE FROM audFaturaOcorrencia WHERE idFatura = :f"));
    c.setOutput("@Retorno", q.bind(QStringLiteral("f"), c.integer("@idFatura")).exec());
});
