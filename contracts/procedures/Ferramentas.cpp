// sp_remove_jazigo_contrato, SPUqrvAtivacaoContrato, SPUcntParametro_InativarContratoQuorvanel,
// SPUInativaContratoVenda: the contract tools (qrvJazigo, qrvContrato, qrvJazigoAlugado, qrvVenda,
// cntParametro). Each checks again, in the statement that writes, what its window checked, so a row
// another workstation changed meanwhile is refused rather than overwritten.
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

int executa(ProcCall& c, const QString& sql, const QVariantMap& valores) {
    Query q(c.con);
    q.setSql(sql);
    q.bind(valores);
    return q.exec();
}

// The status rows that count as active (qrvStatus.flAtivo), for a condition on idStatus.
const QString kStatusAtivo = QStringLiteral("idStatus IN (SELECT S.idStatus FROM qrvStatus S WHERE S.flAtivo = 1)");

QRV_PROCEDURE("sp_remove_jazigo_contrato", {{"@idJazigo", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    // Detaches the plot from the contract that holds it: the plot's contract, the contract's plot and
    // a loan of it to that contract. Refuses (-1) a plot that no contract holds, so a second removal
    // of the same plot fails. @Retorno 1 otherwise.
    const QVariantMap j{{QStringLiteral("j"), c.value(QStringLiteral("@idJazigo"))}};
    Query dono(c.con);
    dono.setSql(QStringLiteral("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j AND idContrato IS NOT NULL"));
    dono.bind(j).open();
    const QVariant contrato = dono.isEmpty() ? QVariant() : dono.value(QStringLiteral("idContrato"));
    dono.close();
    const int soltos = executa(c, QStringLiteral("UPDATE qrvJazigo SET idContrato = NULL WHERE idJazigo = :j AND idContrato IS NOT NULL"), j);
    const int contratos = executa(c, QStringLiteral("UPDATE qrvContrato SET idJazigo = NULL WHERE idJazigo = :j"), j);
    if (soltos + contratos == 0) return c.setOutput(QStringLiteral("@Retorno"), -1);
    if (!contrato.isNull())
        executa(c, QStringLiteral("DELETE FROM qrvJazigoAlugado WHERE idJazigo = :j AND idContrato = :c"),
                {{QStringLiteral("j"), j.value(QStringLiteral("j"))}, {QStringLiteral("c"), contrato}});
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPUqrvAtivacaoContrato",
              {{"@idContrato", Int}, {"@idVenda", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Activates a pre-sale: the contract from status 6 to 2 (active) and the given sale of that
    // contract to 2, stamped with the user and the server's time. A contract no longer in pre-sale,
    // or a sale of another contract, is refused with 0 and nothing is written. @Retorno 1 otherwise.
    const QVariantMap v{{QStringLiteral("c"), c.value(QStringLiteral("@idContrato"))},
                        {QStringLiteral("v"), c.value(QStringLiteral("@idVenda"))},
                        {QStringLiteral("u"), c.value(QStringLiteral("@idUsuario"))}};
    const int contratos = executa(
        c,
        QStringLiteral("UPDATE qrvContrato SET idStatus = 2, dtAlteracao = GETDATE(), idUsuarioAlteracao = :u "
                       "WHERE idContrato = :c AND idStatus = 6 "
                       "AND EXISTS (SELECT 1 FROM qrvVenda V WHERE V.idVenda = :v AND V.idContrato = :c)"),
        v);
    if (contratos != 1) return c.setOutput(QStringLiteral("@Retorno"), 0);
    executa(c, QStringLiteral("UPDATE qrvVenda SET idStatus = 2 WHERE idVenda = :v AND idContrato = :c"),
            {{QStringLiteral("v"), v.value(QStringLiteral("v"))}, {QStringLiteral("c"), v.value(QStringLiteral("c"))}});
    c.setOutput(QStringLiteral("@Retorno"), 1);
});

QRV_PROCEDURE("SPUcntParametro_InativarContratoQuorvanel",
              {{"@idParametro", Int}, {"@vlInteger", Int}, {"@idUsuario", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Writes one of the two inactivation limits (9048, 9049) with the user and the server's time.
    // Another key, or a limit not above 0, is refused with -1. @Retorno 1 otherwise.
    const int id = c.integer(QStringLiteral("@idParametro"));
    if ((id != 9048 && id != 9049) || c.integer(QStringLiteral("@vlInteger")) <= 0)
        return c.setOutput(QStringLiteral("@Retorno"), -1);
    const int linhas = executa(c,
                               QStringLiteral("UPDATE cntParametro SET vlInteger = :v, idUsuario = :u, vlData = GETDATE() "
                                              "WHERE idParametro = :id"),
                               {{QStringLiteral("v"), c.value(QStringLiteral("@vlInteger"))},
                                {QStringLiteral("u"), c.value(QStringLiteral("@idUsuario"))},
                                {QStringLiteral("id"), id}});
    c.setOutput(QStringLiteral("@Retorno"), linhas == 1 ? 1 : -1);
});

QRV_PROCEDURE("SPUInativaContratoVenda",
              {{"@idChave", Int},
               {"@idTipo", Int},
               {"@idStatus", Int},
               {"@idStatusAdimplencia", Int},
               {"@idUsuario", Int},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Sets the status and the payment standing of a contract (@idTipo 1) or a sale (2) that is still
    // active (its qrvStatus row flAtivo); a cancelled or already inactive one is refused with -1 and
    // left as it is, as is an unknown type. @Retorno 1 otherwise.
    const int tipo = c.integer(QStringLiteral("@idTipo"));
    const QVariantMap v{{QStringLiteral("id"), c.value(QStringLiteral("@idChave"))},
                        {QStringLiteral("s"), c.value(QStringLiteral("@idStatus"))},
                        {QStringLiteral("a"), c.value(QStringLiteral("@idStatusAdimplencia"))}};
    int linhas = 0;
    if (tipo == 1) {
        QVariantMap comUsuario = v;
        comUsuario.insert(QStringLiteral("u"), c.value(QStringLiteral("@idUsuario")));
        linhas = executa(c,
                         QStringLiteral("UPDATE qrvContrato SET idStatus = :s, idStatusAdimplencia = :a, "
                                        "dtAlteracao = GETDATE(), idUsuarioAlteracao = :u WHERE idContrato = :id AND ") +
                             kStatusAtivo,
                         comUsuario);
    } else if (tipo == 2) {
        linhas = executa(c,
                         QStringLiteral("UPDATE qrvVenda SET idStatus = :s, idStatusAdimplencia = :a WHERE idVenda = :id AND ") +
                             kStatusAtivo,
                         v);
    }
    c.setOutput(QStringLiteral("@Retorno"), linhas == 1 ? 1 : -1);
});

}  // namespace
