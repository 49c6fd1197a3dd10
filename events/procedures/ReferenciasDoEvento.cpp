// The funeral homes and the event document types: SPIqrvFunerariaPrestadora, SPUqrvFunerariaPrestadora,
// SPDqrvFunerariaPrestadora, SPIqrvTipoDocumentoEvento, SPUqrvTipoDocumentoEvento,
// SPDqrvTipoDocumentoEvento. -1 when a name is empty or the row is not there; a row that events still
// name is not deleted (Recusa).
#include "registers/procedures/ApoioEstrutura.h"

using namespace qrv::db;
using namespace qrv::registers::estrutura;
using namespace qrv::db::sig;

namespace {

// Keeps two lookup tables, funeral homes and event document types, each with insert, update and
// delete. Inserts and updates first get a name through codigo and leave by recusa without one; the
// query is then bound and handed to insereComChave or altera. Deletes take another path:
// RecusaEmUso counts the events that name the row and throws if there are some, so excluiLinha is
// reached only for an unused row. The funeral home insert and update share one signature builder
// and one binder, which keeps their parameters in step.
constexpr int kLarguraDaFuneraria = 150;
// Used both in the signatures and in the codigo calls, so the declared width and the one applied
// to the name cannot drift apart.
constexpr int kLarguraDoDocumento = 100;

// Insert and update differ only in the direction of the key: Out when the database makes it, In
// when the caller picks the row. A parameter added here appears in both procedures, so it also
// needs a place in LigaFuneraria and in both SQL texts.
Signature AssinaturaDaFuneraria(ParamDir chave) {
    return {{"@idFunerariaPrestadora", Int, chave}, {"@nmFunerariaPrestadora", Str, In, kLarguraDaFuneraria},
            {"@cdTelefones", Str, In, 50},          {"@dsEmail", Str, In, 50},
            {"@idLogradouro", Int, In},             {"@nnNumero", Str, In, 10},
            {"@Retorno", Int, Out}};
}

// Binds the five placeholders that the INSERT and the UPDATE have in common, so both statements
// must keep the names n, tel, mail, lg and nn. The name comes in already checked by the caller.
// The key is not bound here, since only the UPDATE has an :id.
void LigaFuneraria(Query& q, const ProcCall& c, const QString& nome) {
    q.bind(QStringLiteral("n"), nome)
        .bind(QStringLiteral("tel"), texto(c, QStringLiteral("@cdTelefones"), 50))
        .bind(QStringLiteral("mail"), texto(c, QStringLiteral("@dsEmail"), 50))
        .bind(QStringLiteral("lg"), c.value(QStringLiteral("@idLogradouro")))
        .bind(QStringLiteral("nn"), texto(c, QStringLiteral("@nnNumero"), 10));
}

// Throws Recusa when at least one event points at the row, which ends the calling procedure before
// its delete. A column name cannot be a bound value, so coluna is joined into the SQL text and
// must stay a literal from the code, as in both calls here; the id itself is bound. For example,
// with coluna idTipoDocumentoEvento and an id of 7, the condition reads WHERE
// idTipoDocumentoEvento = :id with 7 bound, and a count of 2 throws.
void RecusaEmUso(ProcCall& c, const char* coluna, const QString& parametro, const QString& mensagem) {
    if (existe(c.con, QStringLiteral("SELECT COUNT(*) FROM qrvEvento WHERE ") + QLatin1String(coluna) + QStringLiteral(" = :id"),
               {{QStringLiteral("id"), c.integer(parametro)}}))
        throw Recusa(mensagem);
}

}  // namespace

QRV_PROCEDURE("SPIqrvFunerariaPrestadora", AssinaturaDaFuneraria(Out), [](ProcCall& c) {
    const auto nome = codigo(c, QStringLiteral("@nmFunerariaPrestadora"), kLarguraDaFuneraria);
    if (!nome) return recusa(c);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvFunerariaPrestadora (nmFunerariaPrestadora, cdTelefones, dsEmail, idLogradouro, "
                            "nnNumero) VALUES (:n, :tel, :mail, :lg, :nn) RETURNING idFunerariaPrestadora"));
    LigaFuneraria(q, c, *nome);
    insereComChave(c, q, QStringLiteral("idFunerariaPrestadora"), {}, {});
});

QRV_PROCEDURE("SPUqrvFunerariaPrestadora", AssinaturaDaFuneraria(In), [](ProcCall& c) {
    const auto nome = codigo(c, QStringLiteral("@nmFunerariaPrestadora"), kLarguraDaFuneraria);
    if (!nome) return recusa(c);
    Query q(c.con);
    // All five columns are set on each call, so the caller has to send the complete row and not
    // just the fields that changed.
    q.setSql(QStringLiteral("UPDATE qrvFunerariaPrestadora SET nmFunerariaPrestadora = :n, cdTelefones = :tel, dsEmail = :mail, "
                            "idLogradouro = :lg, nnNumero = :nn WHERE idFunerariaPrestadora = :id"));
    LigaFuneraria(q, c, *nome);
    // LigaFuneraria leaves :id open, so it must be bound here before altera receives the query.
    q.bind(QStringLiteral("id"), c.integer(QStringLiteral("@idFunerariaPrestadora")));
    altera(c, q);
});

QRV_PROCEDURE("SPDqrvFunerariaPrestadora", {{"@idFunerariaPrestadora", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // This has to come before excluiLinha: the throw is what keeps a funeral home that events
    // still name from being deleted.
    RecusaEmUso(c, "idFunerariaPrestadora", QStringLiteral("@idFunerariaPrestadora"),
                QStringLiteral("Esta funerária não pode ser excluída: há eventos que a citam."));
    excluiLinha(c, QStringLiteral("qrvFunerariaPrestadora"), QStringLiteral("idFunerariaPrestadora"));
});

QRV_PROCEDURE("SPIqrvTipoDocumentoEvento",
              {{"@idTipoDocumentoEvento", Int, Out}, {"@nmTipoDocumento", Str, In, kLarguraDoDocumento}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  const auto nome = codigo(c, QStringLiteral("@nmTipoDocumento"), kLarguraDoDocumento);
                  if (!nome) return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("INSERT INTO qrvTipoDocumentoEvento (nmTipoDocumento) VALUES (:n) "
                                          "RETURNING idTipoDocumentoEvento"));
                  q.bind(QStringLiteral("n"), *nome);
                  insereComChave(c, q, QStringLiteral("idTipoDocumentoEvento"), {}, {});
              });

QRV_PROCEDURE("SPUqrvTipoDocumentoEvento",
              {{"@idTipoDocumentoEvento", Int, In}, {"@nmTipoDocumento", Str, In, kLarguraDoDocumento}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
                  const auto nome = codigo(c, QStringLiteral("@nmTipoDocumento"), kLarguraDoDocumento);
                  if (!nome) return recusa(c);
                  Query q(c.con);
                  q.setSql(QStringLiteral("UPDATE qrvTipoDocumentoEvento SET nmTipoDocumento = :n WHERE idTipoDocumentoEvento = :id"));
                  q.bind(QStringLiteral("n"), *nome).bind(QStringLiteral("id"), c.integer(QStringLiteral("@idTipoDocumentoEvento")));
                  altera(c, q);
              });

QRV_PROCEDURE("SPDqrvTipoDocumentoEvento", {{"@idTipoDocumentoEvento", Int, In}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // The column has the same name in qrvEvento as in the document type table, so one name serves
    // both the usage check and the delete.
    RecusaEmUso(c, "idTipoDocumentoEvento", QStringLiteral("@idTipoDocumentoEvento"),
                QStringLiteral("Este tipo de documento não pode ser excluído: há eventos que o citam."));
    excluiLinha(c, QStringLiteral("qrvTipoDocumentoEvento"), QStringLiteral("idTipoDocumentoEvento"));
});
