// The agreements-made procedures: the cancellation of an agreement (SPUqrvAcordoCancela), the sale
// installments it replaced brought back (SPUReativaFaturasAcordo), the payment status of its contract
// or sale recomputed afterwards, and the removal of the annual single installment a maintenance-fee
// agreement replaces (SPDqrvFaturaCarneAnual).
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"

using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kAcordoAtivoCancelavel = 1;
constexpr int kAcordoCancelado = 2;

QRV_PROCEDURE("SPUqrvAcordoCancela",
              {{"@idAcordo", Int}, {"@idUsuario", Int}, {"@dsMotivo", Str, In, 500}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Cancels the active agreement with who, when and why, and frees its invoices: each live invoice
    // whose current agreement is this one reads again its own due date and value. Locks the
    // agreement; @Retorno 0 (nothing written) when it is missing or no longer active, else 1.
    Query a(c.con);
    if (!qrv::db::lockRow(a, QStringLiteral("qrvAcordo"), QStringLiteral("idAcordo"), c.value("@idAcordo"),
                          QStringLiteral("idStatusAcordo")) ||
        a.asInteger(QStringLiteral("idStatusAcordo")) != kAcordoAtivoCancelavel)
        return c.setOutput("@Retorno", 0);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE qrvAcordo SET idStatusAcordo = :st, dtCancelamento = GETDATE(), "
                            "idUsuarioCancela = :u, dsMotivoCancelamento = :m WHERE idAcordo = :a"));
    u.bind(QStringLiteral("st"), kAcordoCancelado)
        .bind(QStringLiteral("u"), c.value("@idUsuario"))
        .bind(QStringLiteral("m"), c.str("@dsMotivo").left(500))
        .bind(QStringLiteral("a"), c.value("@idAcordo"))
        .exec();
    Query f(c.con);
    f.setSql(QStringLiteral("UPDATE cntFatura SET idAcordo = NULL WHERE idAcordo = :a AND dtPago IS NULL"));
    f.bind(QStringLiteral("a"), c.value("@idAcordo")).exec();
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUReativaFaturasAcordo", {{"@idAcordo", Int}, {"@nmLogin", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Brings back the sale installments the agreement replaced (qrvFaturaAcordoExcluida), each with
    // its change copy; installments deleted for another reason stay deleted. @Retorno the number
    // brought back.
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT DISTINCT idFatura FROM qrvFaturaAcordoExcluida WHERE idAcordo = :a"));
    q.bind(QStringLiteral("a"), c.value("@idAcordo")).open();
    int reativadas = 0;
    for (; !q.eof(); q.next()) {
        const int id = q.asInteger(QStringLiteral("idFatura"));
        const auto estado = qrv::registros::faturas::TravaFatura(c.con, id);
        if (!estado || !estado->excluida) continue;
        Query u(c.con);
        u.setSql(QStringLiteral("UPDATE cntFatura SET flExcluida = 0 WHERE idFatura = :f"));
        u.bind(QStringLiteral("f"), id).exec();
        qrv::registros::faturas::GravaCopiaDaFatura(c.con, id, QStringLiteral("U"), c.str("@nmLogin"));
        ++reativadas;
    }
    c.setOutput("@Retorno", reativadas);
});

// The payment status after an agreement of `coluna` (idContrato or idVenda) was cancelled: while
// another agreement stays active nothing changes; otherwise the status the contract or sale had
// when its last cancelled agreement was made comes back. @Retorno 1 when a status was written.
void RecalculaStatusAposAcordo(ProcCall& c, const QString& tabela, const QString& coluna, const QString& parametro) {
    Query ativo(c.con);
    ativo.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvAcordo WHERE %1 = :id AND idStatusAcordo = 1").arg(coluna));
    ativo.bind(QStringLiteral("id"), c.value(parametro)).open();
    if (ativo.asInteger(QStringLiteral("n")) > 0) return c.setOutput("@Retorno", 0);
    Query anterior(c.con);
    anterior.setSql(QStringLiteral("SELECT idStatusAnterior FROM qrvAcordo WHERE %1 = :id AND idStatusAcordo = 2 "
                                   "AND idStatusAnterior IS NOT NULL ORDER BY dtCancelamento DESC, idAcordo DESC LIMIT 1")
                        .arg(coluna));
    anterior.bind(QStringLiteral("id"), c.value(parametro)).open();
    if (anterior.eof()) return c.setOutput("@Retorno", 0);
    Query u(c.con);
    u.setSql(QStringLiteral("UPDATE %1 SET idStatusAdimplencia = :st WHERE %2 = :id").arg(tabela, coluna));
    u.bind(QStringLiteral("st"), anterior.value(QStringLiteral("idStatusAnterior")))
        .bind(QStringLiteral("id"), c.value(parametro))
        .exec();
    c.setOutput("@Retorno", 1);
}

QRV_PROCEDURE("prAlteraStatusAdimplenciaQuorvanelManutencao_Acordo", {{"@idContrato", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    RecalculaStatusAposAcordo(c, QStringLiteral("qrvContrato"), QStringLiteral("idContrato"), QStringLiteral("@idContrato"));
});

QRV_PROCEDURE("prAlteraStatusAdimplenciaQuorvanelVenda_Acordo", {{"@idVenda", Int}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    RecalculaStatusAposAcordo(c, QStringLiteral("qrvVenda"), QStringLiteral("idVenda"), QStringLiteral("@idVenda"));
});

QRV_PROCEDURE("SPDqrvFaturaCarneAnual",
              {{"@nnAno", Int}, {"@idContrato", Int}, {"@nmLoginConectado", Str, In, 50}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Deletes (as SPDcntFatura does) the single annual installment of the contract's booklet of that
    // year while it is open. @Retorno 1 when one was deleted, 0 when there was none to delete.
    Query q(c.con);
    q.setSql(QStringLiteral("SELECT FC.idFatura FROM qrvCarne CA "
                            "INNER JOIN qrvFaturaCarne FC ON FC.idFaturaCarne = CA.idParcelaUnica "
                            "WHERE CA.idContrato = :c AND CA.nnAnoCompetencia = :a"));
    q.bind(QStringLiteral("c"), c.value("@idContrato")).bind(QStringLiteral("a"), c.value("@nnAno")).open();
    int excluidas = 0;
    for (; !q.eof(); q.next()) {
        qrv::db::StoredProc d(c.con, QStringLiteral("SPDcntFatura"));
        d.setValue(QStringLiteral("@idFatura"), q.asInteger(QStringLiteral("idFatura")))
            .setValue(QStringLiteral("@nmLoginConectado"), c.str("@nmLoginConectado"));
        d.execProc();
        if (d.asInteger(QStringLiteral("@Retorno")) == 1) ++excluidas;
    }
    c.setOutput("@Retorno", excluidas > 0 ? 1 : 0);
});

}  // namespace
