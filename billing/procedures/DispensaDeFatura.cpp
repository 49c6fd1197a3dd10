// SPUcntDispensaQrv, spCancelaManutencaoQuorvanel: invoices settled without payment, one by one
// (the waiver) or every open maintenance installment of a contract from a due date on (the
// maintenance cancellation, qrvCancelamentoManutencao).
//
// What a waived invoice is: the invoice gets the waiver's date as payment date, a paid value of 0
// and the waiving user and branch as write-off user and branch, so that no read takes it for open
// or overdue, no interest is priced on it and no slip run charges it; cntFaturaDispensa keeps who
// waived it, when and why. The invoice records tell it apart from a paid one (FaturaDispensada) and
// the invoice lists show it as "Dispensada". A waived invoice is not reversed.
#include "platform/core/DataHoraPtBr.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/cntFatura.h"
#include "records/qrvContrato.h"

using qrv::db::Connection;
using qrv::db::ProcCall;
using qrv::db::Query;
using namespace qrv::db::sig;

namespace {

constexpr int kMinimoDoMotivoDaDispensa = 20;

struct DadosDaDispensa {
    QDateTime quando;
    QVariant idUsuario;
    QVariant idFilial;
    QString login;
    QString motivo;
    QVariant idCancelamento;
};

// Settles the open invoice `id` as waived; false (nothing written) when it is missing, deleted or
// not open. Locks the invoice first.
bool DispensaFatura(Connection& con, int id, const DadosDaDispensa& d) {
    const auto estado = qrv::registros::faturas::TravaFatura(con, id);
    if (!estado || estado->excluida || estado->paga) return false;
    Query u(con);
    u.setSql(QStringLiteral("UPDATE cntFatura SET dtPago = :d, vlPago = 0, idPessoaBaixa = :u, idFilialBaixa = :fi "
                            "WHERE idFatura = :f"));
    u.bind(QStringLiteral("d"), d.quando)
        .bind(QStringLiteral("u"), d.idUsuario)
        .bind(QStringLiteral("fi"), d.idFilial)
        .bind(QStringLiteral("f"), id)
        .exec();
    Query i(con);
    i.setSql(QStringLiteral("INSERT INTO cntFaturaDispensa (idFatura, dtDispensa, idUsuario, nmLogin, dsDispensa, "
                            "idCancelamentoManutencao) VALUES (:f, :d, :u, :l, :m, :c)"));
    i.bind(QStringLiteral("f"), id)
        .bind(QStringLiteral("d"), d.quando)
        .bind(QStringLiteral("u"), d.idUsuario)
        .bind(QStringLiteral("l"), d.login.trimmed().left(50))
        .bind(QStringLiteral("m"), d.motivo)
        .bind(QStringLiteral("c"), d.idCancelamento)
        .exec();
    qrv::registros::faturas::GravaCopiaDaFatura(con, id, QStringLiteral("U"), d.login);
    return true;
}

// The branch of the user whose key is `idUsuario` (Null when none is set).
QVariant FilialDoUsuarioDaDispensa(Connection& con, const QVariant& idUsuario) {
    Query q(con);
    q.setSql(QStringLiteral("SELECT idFilial FROM segUsuario WHERE idPessoa = :u"));
    q.bind(QStringLiteral("u"), idUsuario).open();
    return q.isEmpty() ? QVariant() : q.value(QStringLiteral("idFilial"));
}

QRV_PROCEDURE("SPUcntDispensaQrv",
              {{"@idFatura", Int},
               {"@nmLoginConectado", Str, In, 20},
               {"@idUsuario", Int},
               {"@dtDispensa", DateTime},
               {"@dsDispensa", Memo},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Waives the open invoice @idFatura: payment date @dtDispensa, paid value 0, write-off user
    // @idUsuario at that user's branch; cntFaturaDispensa keeps who, when and why; change copy "U".
    // Locks the invoice and checks again that it is live and open and that the reason has at least
    // 20 characters. @Retorno 1, or -1 when refused (nothing written).
    const QString motivo = c.str("@dsDispensa");
    if (motivo.trimmed().size() < kMinimoDoMotivoDaDispensa || c.isNull("@dtDispensa") || c.isNull("@idUsuario"))
        return c.setOutput("@Retorno", -1);
    const DadosDaDispensa d{c.dateTime("@dtDispensa"), c.value("@idUsuario"), FilialDoUsuarioDaDispensa(c.con, c.value("@idUsuario")),
                     c.str("@nmLoginConectado"), motivo, QVariant()};
    c.setOutput("@Retorno", DispensaFatura(c.con, c.integer("@idFatura"), d) ? 1 : -1);
});

QRV_PROCEDURE("spCancelaManutencaoQuorvanel",
              {{"@idContrato", Int},
               {"@dtVencimento", DateTime},
               {"@idFilialBaixa", Int},
               {"@idPessoaBaixa", Int},
               {"@nmLoginConectado", Str, In, 20},
               {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    // Cancels the contract's maintenance from @dtVencimento on: writes qrvCancelamentoManutencao
    // and waives every open maintenance installment of the contract due on or after that day (the
    // date alone: an installment due on the event's own day is waived whatever the event's time), with
    // @idPessoaBaixa and @idFilialBaixa as write-off user and branch. Locks the contract, then checks
    // again that vwCancelaManutencao still offers the contract from that minute (a second
    // workstation's cancellation removes the offer). @Retorno the cancellation's key, or -1 when
    // refused (nothing written). A cancellation of the contract from that date or an earlier one,
    // already made, covers it: its key is returned and nothing more is written.
    const int idContrato = c.integer("@idContrato");
    const QDateTime desde = c.dateTime("@dtVencimento");
    Query contrato(c.con);
    if (!desde.isValid() || !qrv::registros::contratos::TravaContrato(contrato, idContrato, QStringLiteral("cdContrato")))
        return c.setOutput("@Retorno", -1);
    Query oferta(c.con);
    oferta.setSql(QStringLiteral("SELECT 1 FROM vwCancelaManutencao WHERE idContrato = :c AND dt >= :d AND dt < :ate"));
    oferta.bind(QStringLiteral("c"), idContrato)
        .bind(QStringLiteral("d"), desde)
        .bind(QStringLiteral("ate"), desde.addSecs(60))
        .open();
    if (oferta.isEmpty()) {
        Query feito(c.con);
        feito.setSql(QStringLiteral("SELECT idCancelamentoManutencao FROM qrvCancelamentoManutencao "
                                    "WHERE idContrato = :c AND dtVencimento <= :d ORDER BY dtVencimento LIMIT 1"));
        feito.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("d"), desde).open();
        return c.setOutput("@Retorno", feito.isEmpty() ? -1 : feito.asInteger(QStringLiteral("idCancelamentoManutencao")));
    }

    const QDateTime agora = c.con.serverNow();
    Query cancela(c.con);
    cancela.setSql(QStringLiteral("INSERT INTO qrvCancelamentoManutencao (idContrato, dtVencimento, dtCancelamento, "
                                  "idPessoaBaixa, idFilialBaixa, nmLogin) VALUES (:c, :d, :agora, :u, :fi, :l) "
                                  "RETURNING idCancelamentoManutencao"));
    cancela.bind(QStringLiteral("c"), idContrato)
        .bind(QStringLiteral("d"), desde)
        .bind(QStringLiteral("agora"), agora)
        .bind(QStringLiteral("u"), c.value("@idPessoaBaixa"))
        .bind(QStringLiteral("fi"), c.value("@idFilialBaixa"))
        .bind(QStringLiteral("l"), c.str("@nmLoginConectado").trimmed().left(50))
        .open();
    const int idCancelamento = cancela.asInteger(QStringLiteral("idCancelamentoManutencao"));

    Query abertas(c.con);
    abertas.setSql(QStringLiteral("SELECT F.idFatura FROM vwFaturaComAcordoQuorvanel F WHERE F.ID = :c AND ") +
                   qrv::registros::faturas::FaturaAberta(QStringLiteral("F")) +
                   QStringLiteral(" AND F.dtVencimentoOriginal >= :d ORDER BY F.dtVencimentoOriginal, F.idFatura"));
    abertas.bind(QStringLiteral("c"), idContrato).bind(QStringLiteral("d"), QDateTime(desde.date(), QTime(0, 0))).open();
    QList<int> faturas;
    for (; !abertas.eof(); abertas.next()) faturas << abertas.asInteger(QStringLiteral("idFatura"));
    const DadosDaDispensa d{agora, c.value("@idPessoaBaixa"), c.value("@idFilialBaixa"), c.str("@nmLoginConectado"),
                     QStringLiteral("Cancelamento da taxa de manutenção a partir de ") +
                         qrv::formataDataHora(desde, QStringLiteral("dd/MM/yyyy hh:mm")),
                     idCancelamento};
    for (int id : faturas)
        if (!DispensaFatura(c.con, id, d)) throw std::runtime_error("fatura em aberto alterada durante o cancelamento");
    c.setOutput("@Retorno", idCancelamento);
});

}  // namespace
