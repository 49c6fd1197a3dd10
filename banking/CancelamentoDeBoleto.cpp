/*
 * Cancels one slip by counting its movements under lock and then deleting it, queueing a "02" or
 * leaving it alone. CancelaBoleto opens the transaction; inside it cancela locks the slip and then
 * its movements, leEstado counts them, decide chooses from the counts and the stored procedures
 * write the result. The counts hold only as long as the locks, so reading, deciding and writing
 * must stay in the same transaction. CancelaBoletoNoDM wraps this for the screens: it supplies the
 * data module's connection and turns exceptions into a message and false.
 */
#include "banking/CancelamentoDeBoleto.h"

#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "banking/ErrosDeBoleto.h"
#include "banking/RotasDeBoleto.h"
#include "platform/db/Query.h"
#include "platform/db/RowLock.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

namespace qrv::boleto {

namespace {

using qrv::db::Query;

// The slip's movements, read under the slip's lock.
struct Estado {
    // Has a meaning only while registrosNaFila is above 0, since MIN over no rows is NULL.
    int primeiroRegistroNaFila = 0;
    int registrosNaFila = 0;
    int registrosEnviados = 0;
    // Counts each "02", sent or waiting, so it is never below cancelamentosNaFila, which holds the
    // waiting ones alone.
    int cancelamentos = 0;
    int cancelamentosNaFila = 0;
};

// One SELECT of five subqueries, itself without a FROM, so it gives exactly one row even for a
// slip with no movements, whose counts are then 0.
Estado leEstado(qrv::db::Connection& con, const PedidoDeCancelamento& p) {
    const QString m = p.rota->tabelaDeRemessa();
    const QString enviados = p.regra == RegraDeCancelamento::Unificada ? QStringLiteral("('01', 'PX')")
                                                                       : QStringLiteral("('01')");
    Query q(con);
    q.add(QStringLiteral("SELECT (SELECT MIN(M.idBoletoArquivoRemessa) FROM %1 M WHERE M.idBoleto = :b "
                         "AND M.cdMovimento = '01' AND M.idArquivoRemessa IS NULL) AS idBoletoArquivoRemessa,")
              .arg(m));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idBoleto = :b AND M.cdMovimento = '01' "
                         "AND M.idArquivoRemessa IS NULL) AS qtdRegistrosNaoEnviados,")
              .arg(m));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idBoleto = :b AND M.cdMovimento IN %2 "
                         "AND M.idArquivoRemessa IS NOT NULL) AS qtdRegistrosEnviados,")
              .arg(m, enviados));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idBoleto = :b AND M.cdMovimento = '02') "
                         "AS qtdCancelamentos,")
              .arg(m));
    q.add(QStringLiteral("       (SELECT COUNT(*) FROM %1 M WHERE M.idBoleto = :b AND M.cdMovimento = '02' "
                         "AND M.idArquivoRemessa IS NULL) AS qtdCancelamentosNaFila")
              .arg(m));
    q.bind(QStringLiteral("b"), p.idBoleto);
    // Called after the bind and before the open, so the hook receives the complete query, and has
    // it even when the open then fails.
    if (p.antesDeLer) p.antesDeLer(q);
    q.open();
    // The values fill Estado by position. All five are integers, so the compiler would not notice
    // two of them swapped: keep this order equal to that of the fields.
    return {q.asInteger(QStringLiteral("idBoletoArquivoRemessa")), q.asInteger(QStringLiteral("qtdRegistrosNaoEnviados")),
            q.asInteger(QStringLiteral("qtdRegistrosEnviados")), q.asInteger(QStringLiteral("qtdCancelamentos")),
            q.asInteger(QStringLiteral("qtdCancelamentosNaFila"))};
}

// The route's own procedures for the Bradesco rule, the dispatcher's (by @idBanco) otherwise.
qrv::db::StoredProc procedimento(qrv::db::Connection& con, const PedidoDeCancelamento& p, const char* unificado,
                                 const char* daRota) {
    const bool proprio = p.regra == RegraDeCancelamento::Bradesco;
    // With the Bradesco rule the route's prefix takes the place of %1: a prefix "Abc" turns
    // "SPD%1ArquivoRemessa" into "SPDAbcArquivoRemessa". The shared procedures have fixed names
    // and learn the bank from @idBanco instead.
    qrv::db::StoredProc sp(con, proprio ? QString::fromLatin1(daRota).arg(p.rota->prefixoDosProcedimentos)
                                        : QString::fromLatin1(unificado));
    if (!proprio) sp.setValue(QStringLiteral("@idBanco"), p.rota->idBanco).setValue(QStringLiteral("@idContaBancaria"), 0);
    return sp;
}

constexpr int kArquivoOnline = 1;  // the file id of a movement that went to the bank online

void enfileiraCancelamento(qrv::db::Connection& con, const PedidoDeCancelamento& p) {
    qrv::db::StoredProc sp = procedimento(con, p, "SPI_BoletoArquivoRemessa", "SPI%1ArquivoRemessa");
    // A null file id is what leEstado counts as waiting, and it blocks a second "02" later. File 1
    // makes an online "02" count as sent from the start, so it never appears among the waiting
    // ones. The time is the database server's, not the workstation's.
    sp.setValue(QStringLiteral("@idBoleto"), p.idBoleto)
        .setValue(QStringLiteral("@idArquivoRemessa"), p.cancelamentoOnline ? QVariant(kArquivoOnline) : QVariant())
        .setValue(QStringLiteral("@cdMovimento"), QStringLiteral("02"))
        .setValue(QStringLiteral("@dtMovimento"), con.serverNow())
        .setValue(QStringLiteral("@idUsuarioMovimento"), p.idUsuario)
        .execProc();
    // The key comes back in the procedure's parameter, so it can be read only after execProc. The
    // online route needs it to remove this "02" if the bank does not confirm.
    if (p.idCancelamento) *p.idCancelamento = sp.asInteger(QStringLiteral("@idBoletoArquivoRemessa"));
}

// The movement goes first because it refers to the slip by idBoleto. Both deletions run in the
// transaction of CancelaBoleto, so an error in the second also brings the movement back.
void excluiNaoEnviado(qrv::db::Connection& con, const PedidoDeCancelamento& p, int idMovimento) {
    qrv::db::StoredProc mov = procedimento(con, p, "SPD_BoletoArquivoRemessa", "SPD%1ArquivoRemessa");
    mov.setValue(QStringLiteral("@idBoletoArquivoRemessa"), idMovimento).execProc();
    qrv::db::StoredProc boleto = procedimento(con, p, "SPD_Boleto", "SPD%1");
    boleto.setValue(QStringLiteral("@idBoleto"), p.idBoleto).execProc();
}

enum class Decisao { Nada, Exclui, Cancela };

// The first test that fits decides, so their order is part of the rule.
Decisao decide(const PedidoDeCancelamento& p, bool impresso, const Estado& e) {
    // The routes whose slips this program does not make: the cancellation is queued as asked.
    if (p.rota->gerador == Gerador::Nenhum) return Decisao::Cancela;
    // Comes before the counts: a printed slip is not deleted even with its "01" still waiting, and
    // the Bradesco comparison below does not apply to it. Only the check for a waiting "02" in
    // cancela can still stop the request.
    if (impresso) return Decisao::Cancela;
    if (e.registrosEnviados > 0) {
        // With one registration sent and one "02", the Bradesco rule stops here (1 >= 1), while
        // the unified rule cancels again. With two sent and one "02", both rules cancel.
        if (p.regra == RegraDeCancelamento::Bradesco && e.cancelamentos >= e.registrosEnviados) return Decisao::Nada;
        return Decisao::Cancela;
    }
    return e.registrosNaFila > 0 ? Decisao::Exclui : Decisao::Nada;
}

ResultadoDoCancelamento cancela(qrv::db::Connection& con, const PedidoDeCancelamento& p) {
    Query boleto(con);
    // A second workstation waits here for the first. It then reads what the first committed, or
    // finds no row if the slip was deleted, and does nothing.
    if (!qrv::db::lockRow(boleto, p.rota->tabela, QStringLiteral("idBoleto"), p.idBoleto, QStringLiteral("flImpresso")))
        return ResultadoDoCancelamento::NadaFeito;
    const bool impresso = boleto.asFlag(QStringLiteral("flImpresso"));
    // Its movements too: the remittance run, outside this program, takes a waiting registration into
    // its file without touching the slip. Once they are locked, a file that took the registration
    // meanwhile was committed and is read below (the slip is then cancelled, never deleted), or it
    // waits for this cancellation.
    Query movimentos(con);
    // The result is not tested: a slip without movements has no rows to lock, and its counts
    // simply come out as 0.
    qrv::db::lockRow(movimentos, p.rota->tabelaDeRemessa(), QStringLiteral("idBoleto"), p.idBoleto, QStringLiteral("idBoleto"));
    const Estado e = leEstado(con, p);
    switch (decide(p, impresso, e)) {
    case Decisao::Nada: return ResultadoDoCancelamento::NadaFeito;
    case Decisao::Exclui:
        excluiNaoEnviado(con, p, e.primeiroRegistroNaFila);
        return ResultadoDoCancelamento::Excluido;
    case Decisao::Cancela:
        // Another workstation's cancellation still waiting for its file already asks the bank. An online
        // write-off asks the bank itself, whatever a file may still carry.
        if (e.cancelamentosNaFila > 0 && !p.cancelamentoOnline) return ResultadoDoCancelamento::NadaFeito;
        enfileiraCancelamento(con, p);
        return ResultadoDoCancelamento::CancelamentoNaFila;
    }
    return ResultadoDoCancelamento::NadaFeito;
}

}  // namespace

ResultadoDoCancelamento CancelaBoleto(qrv::db::Connection& con, const PedidoDeCancelamento& pedido) {
    // Cleared first, so that a call that deletes the slip or does nothing does not leave the key
    // of an earlier "02" behind.
    if (pedido.idCancelamento) *pedido.idCancelamento = 0;
    return qrv::db::inTransaction(con, [&] { return cancela(con, pedido); });
}

// Builds a request whose "02" goes by remittance file: cancelamentoOnline keeps its false and no
// key is handed back. An empty file name leaves the hook unset.
bool CancelaBoletoNoDM(const RotaDeBoleto& rota, int idBoleto, RegraDeCancelamento regra,
                       const QString& arquivoDoTextoSQL, ResultadoDoCancelamento* resultado) {
    PedidoDeCancelamento p{.rota = &rota, .idBoleto = idBoleto, .idUsuario = objLocal->idUsuario, .regra = regra};
    if (!arquivoDoTextoSQL.isEmpty())
        p.antesDeLer = [arquivoDoTextoSQL](const Query& q) { objLocal->SalvaTextoSQL(q, arquivoDoTextoSQL); };
    return CancelaBoletoNoDM(p, resultado);
}

bool CancelaBoletoNoDM(const PedidoDeCancelamento& p, ResultadoDoCancelamento* resultado) {
    try {
        const ResultadoDoCancelamento r = CancelaBoleto(DM->ADOConnection1, p);
        // Written only when the call succeeds. After an error the caller's variable keeps its old
        // value, so it should start as NadaFeito.
        if (resultado) *resultado = r;
        return r != ResultadoDoCancelamento::NadaFeito;
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("ERRO: ") + MensagemDoErro(e), true);
        return false;
    }
}

bool CancelaBoletoBradesco(int idBoleto) {
    // The route is dereferenced without a test, so bank 2 must stay in the route table.
    return CancelaBoletoNoDM(*RotaPorId(2), idBoleto, RegraDeCancelamento::Bradesco);
}

}  // namespace qrv::boleto
