// The contract's satellite rows: its attorneys (qrvProcuradorContrato), the plots lent to it
// (qrvJazigoAlugado and the plot's contract link), its notes (qrvMensagemContrato) and the removal of
// an attachment row (qrvAnexoContrato). Each writes inside the caller's transaction, where the caller
// also writes the contract's history row.
#include "records/qrvContrato.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

int executa(qrv::db::Connection& con, const QString& sql, const QVariantMap& parametros) {
    Query q(con);
    q.setSql(sql);
    q.bind(parametros);
    return q.exec();
}

QRV_PROCEDURE("SPIqrvProcuradorContrato2",
              {{"@idRegistro", Int, Out},
               {"@idContrato", Int},
               {"@idProcurador", Int},
               {"@flSubstitutoContrato", Bool},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Links attorney @idProcurador to contract @idContrato, as its substitute when the flag is set.
    // Re-checks that both exist and that the contract has no other substitute; raises otherwise.
    // Returns the new key in @idRegistro and @Retorno.
    if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")))
        throw qrv::db::DbError(QStringLiteral("Contrato não encontrado."));
    Query existe(c.con);
    existe.setSql(QStringLiteral("SELECT (SELECT COUNT(*) FROM qrvProcurador WHERE idProcurador = :p) AS procuradores, "
                                 "(SELECT COUNT(*) FROM qrvProcuradorContrato WHERE idContrato = :c "
                                 "AND flSubstitutoContrato = 1) AS substitutos"));
    existe.bind(QStringLiteral("p"), c.value("@idProcurador")).bind(QStringLiteral("c"), c.value("@idContrato")).open();
    if (existe.asInteger(QStringLiteral("procuradores")) == 0)
        throw qrv::db::DbError(QStringLiteral("Procurador não encontrado."));
    const bool substituto = c.flag("@flSubstitutoContrato");
    if (substituto && existe.asInteger(QStringLiteral("substitutos")) > 0)
        throw qrv::db::DbError(QStringLiteral("Contrato Já possui um Substituto Cadastrado!"));
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvProcuradorContrato (idContrato, idProcurador, flSubstitutoContrato) "
                            "VALUES (:c, :p, :s) RETURNING idProcuradorContrato"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("p"), c.value("@idProcurador"))
        .bind(QStringLiteral("s"), substituto ? 1 : 0)
        .open();
    const int id = q.asInteger(QStringLiteral("idProcuradorContrato"));
    c.setOutput("@idRegistro", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPDqrvProcuradorContrato", {{"@idRegistro", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes the attorney link @idRegistro. @Retorno 1, or -1 when it no longer exists.
    const int n = executa(c.con, QStringLiteral("DELETE FROM qrvProcuradorContrato WHERE idProcuradorContrato = :r"),
                          {{QStringLiteral("r"), c.value("@idRegistro")}});
    c.setOutput("@Retorno", n > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPUqrvJazigo_contrato_Alugado",
              {{"@idJazigo", Int}, {"@idContrato", Int}, {"@flAluguel", Bool}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Lends plot @idJazigo to @idContrato (flAluguel set): the plot takes the contract and a loan row
    // dated today; a plot held by another contract is refused. Returning (flAluguel clear) takes the
    // contract off the plot (Null) and deletes its loan rows; a plot that is not on loan is refused.
    // The plot is checked under its row's lock, so a second workstation giving it away meanwhile waits
    // and then finds it taken. Raises when refused; @Retorno 1.
    Query trava(c.con);
    if (!qrv::db::lockRow(trava, QStringLiteral("qrvJazigo"), QStringLiteral("idJazigo"), c.value("@idJazigo"),
                          QStringLiteral("idJazigo")))
        throw qrv::db::DbError(QStringLiteral("Jazigo não encontrado."));
    Query jazigo(c.con);
    jazigo.setSql(QStringLiteral("SELECT idContrato, flEmEmprestimo FROM vwJazigo WHERE idJazigo = :j"));
    jazigo.bind(QStringLiteral("j"), c.value("@idJazigo")).open();
    if (jazigo.isEmpty()) throw qrv::db::DbError(QStringLiteral("Jazigo não encontrado."));
    const QVariantMap j{{QStringLiteral("j"), c.value("@idJazigo")}};
    if (c.flag("@flAluguel")) {
        if (!qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")))
            throw qrv::db::DbError(QStringLiteral("Contrato não encontrado."));
        if (!jazigo.value(QStringLiteral("idContrato")).isNull())
            throw qrv::db::DbError(QStringLiteral("O jazigo já pertence a um contrato."));
        executa(c.con, QStringLiteral("UPDATE qrvJazigo SET idContrato = :c WHERE idJazigo = :j"),
                {{QStringLiteral("c"), c.value("@idContrato")}, {QStringLiteral("j"), c.value("@idJazigo")}});
        executa(c.con, QStringLiteral("DELETE FROM qrvJazigoAlugado WHERE idJazigo = :j"), j);
        executa(c.con, QStringLiteral("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato, dtDefinicao) "
                                      "VALUES (:j, :c, GETDATE())"),
                {{QStringLiteral("c"), c.value("@idContrato")}, {QStringLiteral("j"), c.value("@idJazigo")}});
    } else {
        if (jazigo.asInteger(QStringLiteral("flEmEmprestimo")) != 1)
            throw qrv::db::DbError(QStringLiteral("O jazigo não está emprestado."));
        executa(c.con, QStringLiteral("UPDATE qrvJazigo SET idContrato = NULL WHERE idJazigo = :j"), j);
        executa(c.con, QStringLiteral("DELETE FROM qrvJazigoAlugado WHERE idJazigo = :j"), j);
    }
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPIqrvMensagemContrato2",
              {{"@idMensagemContrato", Int, Out},
               {"@cdMsg", Str, In, 200},
               {"@idContrato", Int},
               {"@idUsuario", Int},
               {"@idTipoMensagem", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes a note of an existing contract at the server's time. Refuses (@Retorno -1) an empty
    // text, a missing contract or an unknown note type; otherwise returns the key in both outputs.
    Query tipo(c.con);
    tipo.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvTipoMensagem WHERE idTipoMensagem = :t"));
    tipo.bind(QStringLiteral("t"), c.value("@idTipoMensagem")).open();
    if (c.str("@cdMsg").trimmed().isEmpty() || !qrv::registros::contratos::ContratoExiste(c.con, c.value("@idContrato")) ||
        tipo.asInteger(QStringLiteral("n")) == 0)
        return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql(QStringLiteral("INSERT INTO qrvMensagemContrato (idContrato, cdMSG, idUsuario, idTipoMensagem, dtRegistro) "
                            "VALUES (:c, :m, :u, :t, GETDATE()) RETURNING idMensagemContrato"));
    q.bind(QStringLiteral("c"), c.value("@idContrato"))
        .bind(QStringLiteral("m"), c.str("@cdMsg").left(200))
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("t"), c.value("@idTipoMensagem"))
        .open();
    const int id = q.asInteger(QStringLiteral("idMensagemContrato"));
    c.setOutput("@idMensagemContrato", id);
    c.setOutput("@Retorno", id);
});

QRV_PROCEDURE("SPDqrvMensagemContrato", {{"@idMensagemContrato", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes note @idMensagemContrato. @Retorno 1, or -1 when it no longer exists.
    const int n = executa(c.con, QStringLiteral("DELETE FROM qrvMensagemContrato WHERE idMensagemContrato = :m"),
                          {{QStringLiteral("m"), c.value("@idMensagemContrato")}});
    c.setOutput("@Retorno", n > 0 ? 1 : -1);
});

QRV_PROCEDURE("SPDqrvAnexoContrato", {{"@idArquivo", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Deletes attachment row @idArquivo (the object is removed from the storage by the caller after
    // the commit). Raises when the row no longer exists; @Retorno 1.
    const int n = executa(c.con, QStringLiteral("DELETE FROM qrvAnexoContrato WHERE idArquivo = :a"),
                          {{QStringLiteral("a"), c.value("@idArquivo")}});
    if (n == 0) throw qrv::db::DbError(QStringLiteral("Anexo não encontrado."));
    c.setOutput("@Retorno", 1);
});

}  // namespace
