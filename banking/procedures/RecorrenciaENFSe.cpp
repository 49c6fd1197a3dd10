// The card recurrence's and the service invoices' procedures. Each fails only by raising an error.
//   SPUcntRecorrencia          writes the card data and dates given (a Null leaves the column as it is)
//                              of one recurrence; a recurrence already cancelled keeps its first date.
//   SPIcntRecorrenciaTransacao appends one exchange with the card gateway; returns its key.
//   SPIfisNFSe2                records an invoice asked of eNotas under its external id: the row of that
//                              id is written when new and completed when it exists (the row written
//                              before the request is so recognised after a failure); a second active
//                              row of one installment and competence is refused by the unique index.
//   SPDfisNFSe_Envio           deletes the row of an external id that is still being sent (the gateway
//                              refused it), and nothing else.
//   SPUfisNFSe_dsStatusNota    stores the gateway's status of one invoice (and what else is given).
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

// Null for an empty value, the value otherwise.
QVariant nfseOuNulo(const ProcCall& c, const char* nome) { return c.isNull(nome) ? QVariant() : c.value(nome); }

// The recurrence's card data and dates that SPUcntRecorrencia writes when given, each as the parameter
// holds it.
const std::vector<qrv::registros::Coluna>& colunasDaRecorrencia() {
    // This one list feeds both the signature and the update loop, so a column added here becomes a
    // parameter and is written without further changes. Being a local static, it is built on the
    // first call, however early that comes. The card number's parameter is declared with 4
    // characters, not the length of a whole number.
    static const std::vector<qrv::registros::Coluna> colunas = {
        {"@dsCustomerId", "dsCustomerId", Str, 30},         {"@dsTokenCartao", "dsTokenCartao", Str, 30},
        {"@cdNumeroCartao", "cdNumeroCartao", Str, 4},      {"@nmTitularCartao", "nmTitularCartao", Str, 30},
        {"@dtValidadeCartao", "dtValidadeCartao", DateTime}, {"@dtEnviado", "dtEnviado", DateTime},
        {"@dtAceitoCliente", "dtAceitoCliente", DateTime}};
    return colunas;
}

// @dtCancelado is added apart from the list because it follows another rule: the loop over the
// list would overwrite an earlier cancellation date.
qrv::db::Signature assinaturaDaRecorrencia() {
    qrv::db::Signature s{{"@idRecorrencia", Int, In}};
    qrv::registros::AcrescentaParametros(s, colunasDaRecorrencia());
    s.push_back({"@dtCancelado", DateTime, In});
    s.push_back({"@Retorno", Int, InOut});
    return s;
}

// Works in three steps: proves that the recurrence exists, writes each given column with an UPDATE
// of its own, then sets the cancellation date if there is none yet.
void alteraRecorrencia(ProcCall& c) {
    const int id = c.integer("@idRecorrencia");
    Query existe(c.con);
    // This check has to come first. The updates below do not look at their row counts, and a call
    // with only Null values runs no update at all, so an unknown key would otherwise go unnoticed.
    existe.setSql(QStringLiteral("SELECT idRecorrencia FROM cntRecorrencia WHERE idRecorrencia = :r"));
    existe.bind(QStringLiteral("r"), id).open();
    if (existe.isEmpty()) throw DbError(QStringLiteral("Recorrência %1 não encontrada.").arg(id));
    for (const qrv::registros::Coluna& col : colunasDaRecorrencia()) {
        // Null means "not given", so this procedure cannot empty a column. With only @dtEnviado
        // given, one UPDATE runs and the other six columns of the list are skipped.
        if (c.isNull(col.parametro)) continue;
        Query q(c.con);
        // The column name comes from the fixed list above, never from the caller, which is why it
        // may be put into the SQL text; the value is bound.
        q.setSql(QStringLiteral("UPDATE cntRecorrencia SET %1 = :v WHERE idRecorrencia = :r").arg(QLatin1String(col.coluna)));
        q.bind(QStringLiteral("v"), c.value(col.parametro)).bind(QStringLiteral("r"), id).exec();
    }
    if (!c.isNull("@dtCancelado")) {
        Query q(c.con);
        // The test for an earlier date is part of the UPDATE itself, so no other write can come
        // between test and change. If a recurrence was cancelled on the 10th and a second call
        // brings the 12th, no row matches, the 10th stays and the call still ends with @Retorno 1.
        q.setSql(QStringLiteral("UPDATE cntRecorrencia SET dtCancelado = :d WHERE idRecorrencia = :r AND dtCancelado IS NULL"));
        q.bind(QStringLiteral("d"), c.dateTime("@dtCancelado")).bind(QStringLiteral("r"), id).exec();
    }
    c.setOutput("@Retorno", 1);
}

// Only ever inserts: a repeated exchange becomes another row, and earlier rows are not touched.
void incluiTransacaoDeRecorrencia(ProcCall& c) {
    Query q(c.con);
    q.setSql(QStringLiteral(
        "INSERT INTO cntRecorrenciaTransacao (idRecorrencia, command, authCode, orderID, transactionID, transactionTimestamp, "
        "responseCode, returnCode, responseMessage, errorMessage, processorTransactionID, processorReferenceNumber, "
        "dtTransacao, dtGerado, idUsuario, flCancelamento) VALUES (:rec, :cmd, :auth, :ord, :tid, :tts, :resp, :ret, :rmsg, "
        ":err, :ptid, :pref, :dtt, :dtg, :u, :canc) RETURNING idRecorrenciaTransacao"));
    // Values that are Null in the call are stored as NULL, so an answer lacking a field can be
    // told from one that brought it. The cancellation flag is the exception: it is written as 1 or
    // 0, never NULL.
    q.bind(QStringLiteral("rec"), c.integer("@idRecorrencia"))
        .bind(QStringLiteral("cmd"), nfseOuNulo(c, "@command"))
        .bind(QStringLiteral("auth"), nfseOuNulo(c, "@authCode"))
        .bind(QStringLiteral("ord"), nfseOuNulo(c, "@orderID"))
        .bind(QStringLiteral("tid"), nfseOuNulo(c, "@transactionID"))
        .bind(QStringLiteral("tts"), nfseOuNulo(c, "@transactionTimestamp"))
        .bind(QStringLiteral("resp"), nfseOuNulo(c, "@responseCode"))
        .bind(QStringLiteral("ret"), nfseOuNulo(c, "@returnCode"))
        .bind(QStringLiteral("rmsg"), nfseOuNulo(c, "@responseMessage"))
        .bind(QStringLiteral("err"), nfseOuNulo(c, "@errorMessage"))
        .bind(QStringLiteral("ptid"), nfseOuNulo(c, "@processorTransactionID"))
        .bind(QStringLiteral("pref"), nfseOuNulo(c, "@processorReferenceNumber"))
        .bind(QStringLiteral("dtt"), c.isNull("@dtTransacao") ? QVariant() : QVariant(c.dateTime("@dtTransacao")))
        .bind(QStringLiteral("dtg"), c.isNull("@dtGerado") ? QVariant() : QVariant(c.dateTime("@dtGerado")))
        .bind(QStringLiteral("u"), nfseOuNulo(c, "@idUsuario"))
        .bind(QStringLiteral("canc"), c.flag("@flCancelamento") ? 1 : 0);
    q.open();
    c.setOutput("@idRecorrenciaTransacao", q.asInteger(QStringLiteral("idRecorrenciaTransacao")));
    c.setOutput("@Retorno", 1);
}

// The external id decides between insert and update, so a caller may call twice with the same id:
// the first call writes the row, the second completes it, and both return the same idNFSe.
void gravaNFSe(ProcCall& c) {
    const int idExterno = c.integer("@idExterno");
    // Zero and negative ids stop here, before anything is read or written, since the id is what a
    // later call finds the row by.
    if (idExterno <= 0) throw DbError(QStringLiteral("Informe o ID externo da nota."));
    // Both statements below bind this same map, and each uses all fourteen names. A new column
    // needs an entry here and a place in both the INSERT and the UPDATE. The amount is wrapped
    // with QVariant::fromValue so that it keeps the type that money() returns.
    const QVariantMap valores = {
        {QStringLiteral("cp"), nfseOuNulo(c, "@idContratoPlano")},
        {QStringLiteral("vp"), nfseOuNulo(c, "@idVendaPlano")},
        {QStringLiteral("fat"), c.integer("@idFatura")},
        {QStringLiteral("comp"), c.str("@cdCompetencia").trimmed()},
        {QStringLiteral("dte"), c.isNull("@dtEmissao") ? QVariant() : QVariant(c.dateTime("@dtEmissao"))},
        {QStringLiteral("u"), nfseOuNulo(c, "@idUsuarioEmitiu")},
        {QStringLiteral("ext"), idExterno},
        {QStringLiteral("fil"), nfseOuNulo(c, "@idFilial")},
        {QStringLiteral("serv"), nfseOuNulo(c, "@dsServicos")},
        {QStringLiteral("vl"), c.isNull("@vlServicos") ? QVariant() : QVariant::fromValue(c.money("@vlServicos"))},
        {QStringLiteral("nfse"), nfseOuNulo(c, "@cdNFSe")},
        {QStringLiteral("texto"), nfseOuNulo(c, "@dsTextoNota")},
        {QStringLiteral("st"), nfseOuNulo(c, "@dsStatusNota")},
        {QStringLiteral("ctr"), nfseOuNulo(c, "@idContratoQuorvanelManutencao")},
    };
    Query existe(c.con);
    // The invoice and competence are read along with the key so that the branch for an existing
    // row can tell whether it belongs to the same installment.
    existe.setSql(QStringLiteral("SELECT idNFSe, idFatura, cdCompetencia FROM fisNFSe WHERE idExterno = :e"));
    existe.bind(QStringLiteral("e"), idExterno).open();
    Query q(c.con);
    if (existe.isEmpty()) {
        q.setSql(QStringLiteral(
            "INSERT INTO fisNFSe (idContratoPlano, idVendaPlano, idFatura, cdCompetencia, dtEmissao, idUsuarioEmitiu, idExterno, "
            "idFilial, dsServicos, vlServicos, cdNFSe, dsTextoNota, dsStatusNota, idContratoQuorvanelManutencao) VALUES (:cp, "
            ":vp, :fat, :comp, :dte, :u, :ext, :fil, :serv, :vl, :nfse, :texto, :st, :ctr) RETURNING idNFSe"));
        // Opened rather than executed, because RETURNING hands back the key of the new row.
        q.bind(valores).open();
        c.setOutput("@idNFSe", q.asInteger(QStringLiteral("idNFSe")));
    } else {
        // An external id stays with the installment and competence it was first written for. If
        // its row holds invoice 10 and the call brings invoice 11, the call is refused and the row
        // is left as it was. Both competences are trimmed, so padding alone does not count as a
        // difference.
        if (existe.asInteger(QStringLiteral("idFatura")) != c.integer("@idFatura") ||
            existe.asString(QStringLiteral("cdCompetencia")).trimmed() != c.str("@cdCompetencia").trimmed())
            throw DbError(QStringLiteral("O ID externo %1 já pertence a outra parcela.").arg(idExterno));
        // Here a Null overwrites what the column held, unlike in SPUcntRecorrencia, so the caller
        // has to pass the complete set of values again. The invoice and competence are not among
        // the columns set; they only help to select the row.
        q.setSql(QStringLiteral(
            "UPDATE fisNFSe SET idContratoPlano = :cp, idVendaPlano = :vp, dtEmissao = :dte, idUsuarioEmitiu = :u, "
            "idFilial = :fil, dsServicos = :serv, vlServicos = :vl, cdNFSe = :nfse, dsTextoNota = :texto, dsStatusNota = :st, "
            "idContratoQuorvanelManutencao = :ctr WHERE idExterno = :ext AND idFatura = :fat AND cdCompetencia = :comp"));
        q.bind(valores).exec();
        // This UPDATE returns no row, so the key comes from the lookup made before it.
        c.setOutput("@idNFSe", existe.asInteger(QStringLiteral("idNFSe")));
    }
    c.setOutput("@Retorno", 1);
}

void excluiNFSeEmEnvio(ProcCall& c) {
    Query q(c.con);
    // All three conditions must hold. Once the row has a cdNFSe or another status, nothing matches
    // and the invoice stays. The literal has to equal the status that the caller stored through
    // SPIfisNFSe2, or the row would not be found.
    q.setSql(QStringLiteral("DELETE FROM fisNFSe WHERE idExterno = :e AND cdNFSe IS NULL AND dsStatusNota = 'Enviando'"));
    q.bind(QStringLiteral("e"), c.integer("@idExterno")).exec();
    // Reported whether or not a row was deleted, so finding nothing to withdraw is no error.
    c.setOutput("@Retorno", 1);
}

void alteraStatusDaNFSe(ProcCall& c) {
    Query q(c.con);
    // COALESCE keeps the stored value where the call brings Null: a row with note number 15 still
    // has it after a call that gives only a status and a reason. The status has no such protection
    // and is replaced each time, even by Null.
    q.setSql(QStringLiteral(
        "UPDATE fisNFSe SET dsStatusNota = :st, dsMotivoStatus = COALESCE(:mot, dsMotivoStatus), "
        "dsJSONRetorno = COALESCE(:js, dsJSONRetorno), nrNota = COALESCE(:nr, nrNota), "
        "dtAutorizacao = COALESCE(:aut, dtAutorizacao) WHERE idNFSe = :id"));
    q.bind(QStringLiteral("st"), nfseOuNulo(c, "@dsStatusNota"))
        .bind(QStringLiteral("mot"), nfseOuNulo(c, "@dsMotivoStatus"))
        .bind(QStringLiteral("js"), nfseOuNulo(c, "@dsJSONRetorno"))
        .bind(QStringLiteral("nr"), nfseOuNulo(c, "@nrNota"))
        .bind(QStringLiteral("aut"), c.isNull("@dtAutorizacao") ? QVariant() : QVariant(c.dateTime("@dtAutorizacao")))
        .bind(QStringLiteral("id"), c.integer("@idNFSe"))
        .exec();
    c.setOutput("@Retorno", 1);
}

}  // namespace

// The signature is built from colunasDaRecorrencia(), the list the body loops over, so each
// parameter the loop asks for is declared.
QRV_PROCEDURE("SPUcntRecorrencia", assinaturaDaRecorrencia(), alteraRecorrencia);

// @idRecorrenciaTransacao is there to carry the new key out; the body never reads what the caller
// put in it.
QRV_PROCEDURE("SPIcntRecorrenciaTransacao",
              {{"@idRecorrenciaTransacao", Int, InOut}, {"@idRecorrencia", Int, In}, {"@command", Str, In, 30},
               {"@authCode", Str, In, 30}, {"@orderID", Str, In, 50}, {"@transactionID", Str, In, 30},
               {"@transactionTimestamp", Str, In, 23}, {"@responseCode", Str, In, 30}, {"@returnCode", Str, In, 30},
               {"@responseMessage", Str, In, 30}, {"@errorMessage", Str, In, 300}, {"@processorTransactionID", Str, In, 30},
               {"@processorReferenceNumber", Str, In, 30}, {"@dtTransacao", DateTime, In}, {"@dtGerado", DateTime, In},
               {"@idUsuario", Int, In}, {"@flCancelamento", Bool, In}, {"@Retorno", Int, InOut}},
              incluiTransacaoDeRecorrencia);

// The value passed in @idNFSe plays no part in choosing the row, which is found by @idExterno
// alone; the parameter only returns the key.
QRV_PROCEDURE("SPIfisNFSe2",
              {{"@idNFSe", Int, InOut}, {"@idContratoPlano", Int, In}, {"@idVendaPlano", Int, In}, {"@idFatura", Int, In},
               {"@cdCompetencia", Str, In, 7}, {"@dtEmissao", DateTime, In}, {"@idUsuarioEmitiu", Int, In},
               {"@idExterno", Int, In}, {"@idFilial", Int, In}, {"@dsServicos", Str, In, 200}, {"@vlServicos", Money, In},
               {"@cdNFSe", Str, In, 100}, {"@dsTextoNota", Memo, In}, {"@dsStatusNota", Str, In, 100},
               {"@idContratoQuorvanelManutencao", Int, In}, {"@Retorno", Int, InOut}},
              gravaNFSe);

// Takes the external id instead of idNFSe, so a caller can withdraw an invoice with the id it sent
// to the gateway.
QRV_PROCEDURE("SPDfisNFSe_Envio", {{"@idExterno", Int, In}, {"@Retorno", Int, InOut}}, excluiNFSeEmEnvio);

// Here the row is addressed by idNFSe, the key that SPIfisNFSe2 returned, and not by the external
// id.
QRV_PROCEDURE("SPUfisNFSe_dsStatusNota",
              {{"@idNFSe", Int, In}, {"@dsStatusNota", Str, In, 100}, {"@dsMotivoStatus", Str, In, 500},
               {"@dsJSONRetorno", Memo, In}, {"@nrNota", Str, In, 50}, {"@dtAutorizacao", DateTime, In},
               {"@Retorno", Int, InOut}},
              alteraStatusDaNFSe);
