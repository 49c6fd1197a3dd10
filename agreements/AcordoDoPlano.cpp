/*
 * Decides whether a plan contract may receive an agreement and saves that agreement with all its
 * effects in one transaction. A row of the locator becomes a ContratoDoPlano, which
 * VerificaContrato tests; MontaTipoDeAcordo loads the kind, whose settings then steer what
 * GravaAcordo changes. GravaAcordo locks the chosen invoices first, then writes the event, the
 * agreement and the collection history, and after them the invoices, contract, dependants and
 * telephone. The private helpers throw on a refusal and have no transaction of their own, so they
 * depend on the one GravaAcordo opens.
 */
#include "agreements/AcordoDoPlano.h"

#include "agreements/FaturaEmAcordoAtivo.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "records/cntFatura.h"

#include <stdexcept>

namespace qrv::acordos {

namespace {

const QString kFormatoDataDoPlano = QStringLiteral("dd/MM/yyyy");

// Contract statuses of a cancelled plan contract.
constexpr int kContratoCancelado = -2;
constexpr int kContratoCanceladoPorInadimplencia = -5;

// An unset date must reach the procedures as NULL; a valid one goes as midnight of that day.
QVariant DataOuNuloDoPlano(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); }

// The invoice written off on `data` with `vlPago` paid, by the user at the user's branch; its own
// stored columns are written back as they are. A refusal (the invoice is no longer open) throws.
void BaixaFaturaDoPlano(qrv::db::Connection& con, int idFatura, const QDateTime& data, qrv::Money vlPago,
                        const UsuarioDoAcordo& usuario) {
    // The whole row is read because the update procedure takes the invoice's columns as
    // parameters: whatever is not meant to change has to be sent back as it was.
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT * FROM cntFatura WHERE idFatura = :f"));
    q.bind(QStringLiteral("f"), idFatura).open();
    if (q.isEmpty()) throw std::runtime_error("A fatura a dispensar não existe mais.");
    qrv::db::StoredProc sp(con, QStringLiteral("SPUcntFatura"));
    // Must run before the explicit values below. The loop fills the parameters with what is
    // stored, and the calls after it replace those of the payment; in the reverse order the old
    // values would overwrite the write-off.
    for (const qrv::registros::Coluna& c : qrv::registros::faturas::ColunasDaFatura())
        sp.setValue(QLatin1String(c.parametro), q.value(QLatin1String(c.coluna)));
    // Clears the discount and the agreement id and records who wrote the invoice off and at which
    // branch. `data` is the agreement's date, so the payment date can differ from the day of the
    // save.
    sp.setValue(QStringLiteral("@idFatura"), idFatura)
        .setValue(QStringLiteral("@cdReferencia"), q.asString(QStringLiteral("cdReferencia")).trimmed())
        .setValue(QStringLiteral("@dtPago"), data)
        .setValue(QStringLiteral("@vlDesconto"), QVariant::fromValue(qrv::Money()))
        .setValue(QStringLiteral("@vlPago"), QVariant::fromValue(vlPago))
        .setValue(QStringLiteral("@idAcordo"), QVariant())
        .setValue(QStringLiteral("@idPessoaBaixa"), usuario.idUsuario)
        .setValue(QStringLiteral("@idFilialBaixa"), usuario.idFilialUsuario)
        .setValue(QStringLiteral("@nmLoginConectado"), usuario.nmLogin)
        .setValue(QStringLiteral("@Retorno"), 0)
        .execProc();
    // The write-off is refused when the invoice is no longer open: the agreement is not saved then.
    if (sp.retorno() != 1)
        throw std::runtime_error(QStringLiteral("A fatura %1 não está mais em aberto e não pôde ser dispensada.")
                                     .arg(q.asString(QStringLiteral("cdReferencia")).trimmed())
                                     .toStdString());
    // Its services, the irreducible ones first: waived when nothing was paid, else settled whole.
    qrv::db::Query s(con);
    // The service id at the end of the ordering makes the sequence of updates fixed when priority
    // and irreducibility are equal.
    s.setSql(QStringLiteral("SELECT SF.idServico, SF.vlServico FROM cntServicoFatura SF JOIN cntServico S ON S.idServico = SF.idServico "
                            "WHERE SF.idFatura = :f ORDER BY S.flIrredutivel DESC, S.nnPrioridade, SF.idServico"));
    s.bind(QStringLiteral("f"), idFatura).open();
    // GravaAcordo passes zero, which waives each service with 0 paid. For any other amount a
    // service is marked paid at its full value: vlPago is not shared out among them.
    const bool dispensar = vlPago.isZero();
    for (; !s.eof(); s.next()) {
        // The service's value is written back unchanged in both cases; only its paid amount
        // depends on the waiver.
        const qrv::Money valor = s.asMoney(QStringLiteral("vlServico"));
        qrv::db::StoredProc servico(con, QStringLiteral("SPUcntServicoFatura"));
        servico.setValue(QStringLiteral("@idFatura"), idFatura)
            .setValue(QStringLiteral("@idServico"), s.asInteger(QStringLiteral("idServico")))
            .setValue(QStringLiteral("@vlServico"), QVariant::fromValue(valor))
            .setValue(QStringLiteral("@vlPago"), QVariant::fromValue(dispensar ? qrv::Money() : valor))
            .execProc();
    }
}

// Records an invoice in the agreement, whether negotiated or waived. A waived one is stored with
// amount zero and without last deadline or commission date, but keeps its new due date. The
// commission's payment date and amount start as NULL for both.
void InsereFaturaAcordoDoPlano(qrv::db::Connection& con, int idAcordo, const FaturaDoAcordoDoPlano& f, const QString& login) {
    // Only the waiver is recognized by name; any other operation is stored as a negotiation, with
    // its amount and dates.
    const bool dispensada = f.operacao == kOperacaoDispensar;
    qrv::db::StoredProc sp(con, QStringLiteral("SPIcntFaturaAcordo"));
    sp.setValue(QStringLiteral("@idFaturaAcordo"), QVariant())
        .setValue(QStringLiteral("@dtVencimento"), DataOuNuloDoPlano(f.novoVencimento))
        .setValue(QStringLiteral("@dtUltVencimento"), dispensada ? QVariant() : DataOuNuloDoPlano(f.ultimoPrazo))
        .setValue(QStringLiteral("@dtUltComissao"), dispensada ? QVariant() : DataOuNuloDoPlano(f.vencimentoComissao))
        .setValue(QStringLiteral("@vlFaturaAcordo"), QVariant::fromValue(dispensada ? qrv::Money() : f.valor))
        .setValue(QStringLiteral("@dtPagoComissao"), QVariant())
        .setValue(QStringLiteral("@vlComissao"), QVariant())
        .setValue(QStringLiteral("@idFatura"), f.idFatura)
        .setValue(QStringLiteral("@idAcordo"), idAcordo)
        .setValue(QStringLiteral("@nmLoginConectado"), login)
        .execProc();
}

// The contract's status, employee, waiting date and type as the agreement's event sets them;
// nothing when the event sets neither waiting days, nor a status, nor a contract type.
void AlteraContratoDoPlano(qrv::db::Connection& con, const AcordoDoPlano& a, const QDateTime& dtEvento, const QString& login) {
    const TipoDeAcordoDoPlano& t = a.tipo;
    if (t.qtDiasCarencia <= 0 && t.idStatus <= 0 && t.idTipoContrato <= 0) return;
    qrv::db::Query c(con);
    // The current values are needed because the procedure takes all four fields at once: those the
    // event does not set are sent back as they stand.
    c.setSql(QStringLiteral("SELECT idStatus, idTipo, dtCarencia, idFuncionario FROM cntContrato WHERE idContrato = :c"));
    c.bind(QStringLiteral("c"), a.idContrato).open();
    if (c.isEmpty()) throw std::runtime_error("O contrato do acordo não existe mais.");
    qrv::db::StoredProc sp(con, QStringLiteral("SPUcntContrato_Acordo"));
    // Zero in the event's settings means "keep". With 30 waiting days, no status and no contract
    // type, an event on 10/03 at 14:00 moves the waiting date to 09/04 at 14:00 and leaves status
    // and type alone. The employee follows its own flag on the agreement kind.
    sp.setValue(QStringLiteral("@idContrato"), a.idContrato)
        .setValue(QStringLiteral("@idStatus"), t.idStatus != 0 ? QVariant(t.idStatus) : c.value(QStringLiteral("idStatus")))
        .setValue(QStringLiteral("@idFuncionario"),
                  t.flAlteraFuncionario ? QVariant(a.idPessoaAcordo) : c.value(QStringLiteral("idFuncionario")))
        .setValue(QStringLiteral("@dtCarencia"), t.qtDiasCarencia != 0 ? QVariant(dtEvento.addDays(t.qtDiasCarencia))
                                                                      : c.value(QStringLiteral("dtCarencia")))
        .setValue(QStringLiteral("@idTipoContrato"),
                  t.idTipoContrato != 0 ? QVariant(t.idTipoContrato) : c.value(QStringLiteral("idTipo")))
        .setValue(QStringLiteral("@nmLoginConectado"), login)
        .execProc();
}

// Every living dependant of the contract gets the waiting date `dtCarencia`.
void AlteraCarenciaDependentesDoPlano(qrv::db::Connection& con, int idContrato, const QDateTime& dtCarencia) {
    // The outer join keeps dependants without a tbgPessoaFisica row: they have no date of death
    // and so count as living. An inner join would leave them with their old waiting date.
    qrv::db::Query d(con);
    d.setSql(QStringLiteral("SELECT D.idPessoa, D.sqDependente, D.dtInclusao, D.idParentesco, D.flAdicional FROM cntDependente D "
                            "LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = D.idPessoa "
                            "WHERE D.idContrato = :c AND PF.dtFalecimento IS NULL ORDER BY D.idDependente"));
    d.bind(QStringLiteral("c"), idContrato).open();
    for (; !d.eof(); d.next()) {
        // Everything except the waiting date is sent back as read, because the procedure receives
        // the dependant's other columns as well.
        qrv::db::StoredProc sp(con, QStringLiteral("SPUcntDependente"));
        sp.setValue(QStringLiteral("@idContrato"), idContrato)
            .setValue(QStringLiteral("@idPessoa"), d.value(QStringLiteral("idPessoa")))
            .setValue(QStringLiteral("@sqDependente"), d.value(QStringLiteral("sqDependente")))
            .setValue(QStringLiteral("@dtInclusao"), d.value(QStringLiteral("dtInclusao")))
            .setValue(QStringLiteral("@idParentesco"), d.value(QStringLiteral("idParentesco")))
            .setValue(QStringLiteral("@flAdicional"), d.asFlag(QStringLiteral("flAdicional")))
            .setValue(QStringLiteral("@dtCarencia"), dtCarencia)
            .execProc();
    }
}

}  // namespace

// Copies the row the query stands on and does not move it, so the caller must have it open and
// positioned. The query has to supply the payment status and the overdue count too, since
// VerificaContrato decides on them without reading them again.
ContratoDoPlano LeContratoDoLocalizador(const qrv::db::Query& qry) {
    ContratoDoPlano c;
    c.idContrato = qry.asInteger(QStringLiteral("idContrato"));
    c.idPessoa = qry.asInteger(QStringLiteral("idPessoa"));
    c.cdContrato = qry.asString(QStringLiteral("cdContrato")).trimmed();
    c.idFilial = qry.asInteger(QStringLiteral("idFilial"));
    c.idStatus = qry.asInteger(QStringLiteral("idStatus"));
    c.idStatusAdimplenciaComercial = qry.asInteger(QStringLiteral("idStatusAdimplenciaComercial"));
    c.nmStatusAdimplencia = qry.asString(QStringLiteral("nmStatusAdimplencia")).trimmed();
    c.QtdVencidaCompetencia = qry.asInteger(QStringLiteral("QtdVencidaCompetencia"));
    return c;
}

// Maps the branches the user may not see, with their names for the refusal text. Visibility is
// granted by a row in segVisibilidadeFilial, so a user without any row there gets every branch in
// the map, and an empty map means no restriction.
QMap<int, QString> FiliaisSemPermissao(qrv::db::Connection& con, int idUsuario) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT F.idFilial, F.nmFilial FROM tbgFilial F WHERE NOT EXISTS "
                            "(SELECT 1 FROM segVisibilidadeFilial V WHERE V.idFilial = F.idFilial AND V.idUsuario = :u)"));
    q.bind(QStringLiteral("u"), idUsuario).open();
    QMap<int, QString> filiais;
    for (; !q.eof(); q.next()) filiais.insert(q.asInteger(QStringLiteral("idFilial")), q.asString(QStringLiteral("nmFilial")).trimmed());
    return filiais;
}

// True blocks the agreement: the holder's CPF has an active block in comGestaoCPFsVendas. Blank
// CPFs are left out because the join would otherwise match one blank with another and block
// unrelated people. A holder without a tbgPessoaFisica row is not blocked.
bool VerificaPreVenda(qrv::db::Connection& con, int idContrato) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT 1 FROM cntContrato C JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
                            "JOIN comGestaoCPFsVendas G ON G.cdCPF = PF.cdCPF "
                            "WHERE C.idContrato = :c AND G.flBloqueioAtivo = 1 AND PF.cdCPF <> '' LIMIT 1"));
    q.bind(QStringLiteral("c"), idContrato).open();
    return !q.isEmpty();
}

// Finds the first rule for the payment status that fits the overdue count and asks whether the
// user holds its operation. A rule that does not check the count fits any; one from 3 to 6 fits 3
// and 6 but not 7. Only that first rule by id decides: when the user lacks its operation, later
// ones are not tried.
bool VerificaStatusAdimplencia(qrv::db::Connection& con, int idStatusAdimplencia, int QtdVencidaCompetencia,
                               const std::function<bool(int)>& permitido) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT O.cdOperacao FROM comStatusAdimplenciaPermissaoAcordo R "
                            "JOIN segOperacao O ON O.idOperacao = R.idOperacao "
                            "WHERE R.idStatusAdimplencia = :s AND (R.flVerificaQtdFatura <> 1 "
                            "OR (R.qtFatura <= :qtd1 AND R.qtFaturaMAx >= :qtd2)) "
                            "ORDER BY R.idStatusAdimplenciaPermissaoAcordo LIMIT 1"));
    q.bind(QStringLiteral("s"), idStatusAdimplencia)
        .bind(QStringLiteral("qtd1"), QtdVencidaCompetencia)
        .bind(QStringLiteral("qtd2"), QtdVencidaCompetencia)
        .open();
    // Without a matching rule the answer is no, and the permission callback is not called at all.
    return !q.isEmpty() && permitido(q.asInteger(QStringLiteral("cdOperacao")));
}

// Returns the first refusal, or nullopt when the contract may have an agreement, so the order of
// the tests decides which message a contract with several obstacles shows. `codigoRecebido` alters
// just the wording of two messages, not the outcome.
std::optional<RecusaDoContrato> VerificaContrato(qrv::db::Connection& con, const ContratoDoPlano& contrato,
                                                 const QMap<int, QString>& filiaisSemPermissao,
                                                 const std::function<bool(int)>& permitido, bool codigoRecebido) {
    // The one refusal that carries true in the result; the three below carry false, so a caller
    // can tell this case apart without comparing texts.
    if (VerificaPreVenda(con, contrato.idContrato))
        return RecusaDoContrato{QStringLiteral("Contrato em negociação, não permitido o lançamento de acordo."), true};
    if (filiaisSemPermissao.contains(contrato.idFilial))
        return RecusaDoContrato{(codigoRecebido ? QStringLiteral("Sem Permissão para contratos da filial '")
                                                : QStringLiteral("Sem permissão para contratos da filial '")) +
                                    filiaisSemPermissao.value(contrato.idFilial) + QStringLiteral("'    "),
                                false};
    if (contrato.idStatus == kContratoCancelado || contrato.idStatus == kContratoCanceladoPorInadimplencia)
        return RecusaDoContrato{QStringLiteral("Contrato CANCELADO! Sem Permissão para Fazer Acordo."), false};
    if (!VerificaStatusAdimplencia(con, contrato.idStatusAdimplenciaComercial, contrato.QtdVencidaCompetencia, permitido))
        return RecusaDoContrato{(codigoRecebido ? QStringLiteral(" Usuário") : QStringLiteral("Usuário")) +
                                    QStringLiteral(" sem permissão para negociar nesse status de adimplência.\rStatus: ") +
                                    contrato.nmStatusAdimplencia,
                                false};
    return std::nullopt;
}

// A person who does not exist and one without telephones both give an empty text.
QString TelefonesDaPessoa(qrv::db::Connection& con, int idPessoa) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p"));
    q.bind(QStringLiteral("p"), idPessoa).open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("cdTelefones")).trimmed();
}

// Gives the last instant of the month after the current one. From 15/01/2025 it goes to 01/01, two
// months on to 01/03 and one day back to 28/02/2025 23:59:59.999. Starting at day 1 lets the month
// lengths and the turn of the year work themselves out: any day of December gives 31/01.
QDateTime LimiteDoVencimento(const QDateTime& agora) {
    const QDate d = agora.date();
    const QDate ultimoDia = QDate(d.year(), d.month(), 1).addMonths(2).addDays(-1);
    return QDateTime(ultimoDia, QTime(23, 59, 59, 999));
}

// Returns the index of the first row without an operation that sits directly between two rows with
// one: true, false, true gives 1. Lists of fewer than three rows give -1, and so does true, false,
// false, true, since the pattern is a gap of exactly one row.
int LacunaEntreOperacoes(const QList<bool>& comOperacao) {
    for (int i = 2; i < comOperacao.size(); ++i)
        if (comOperacao[i - 2] && !comOperacao[i - 1] && comOperacao[i]) return i - 1;
    return -1;
}

// Merges the kind's permissions with the effects of its event: waiting days, status and contract
// type. The inner join means that a kind whose event is missing gives nullopt, just like an
// unknown kind.
std::optional<TipoDeAcordoDoPlano> MontaTipoDeAcordo(qrv::db::Connection& con, int idTipoAcordo) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT T.idTipoAcordo, E.idTipoEvento, E.dsEvento, E.qtDiasCarencia, E.idStatus, E.idTipoContrato, "
                            "T.flPermiteComissao, T.flPermiteNegociar, T.flPermiteDispensar, T.flPodeSerCancelada, "
                            "T.flNovaAdesao, T.flAlteraFuncionario FROM cntTipoAcordo T "
                            "JOIN cntEvento E ON E.idTipoEvento = T.idTipoEvento WHERE T.idTipoAcordo = :t"));
    q.bind(QStringLiteral("t"), idTipoAcordo).open();
    if (q.isEmpty()) return std::nullopt;
    TipoDeAcordoDoPlano t;
    t.idTipoAcordo = q.asInteger(QStringLiteral("idTipoAcordo"));
    t.idTipoEvento = q.asInteger(QStringLiteral("idTipoEvento"));
    t.dsEvento = q.asString(QStringLiteral("dsEvento")).trimmed();
    t.qtDiasCarencia = q.asInteger(QStringLiteral("qtDiasCarencia"));
    t.idStatus = q.asInteger(QStringLiteral("idStatus"));
    t.idTipoContrato = q.asInteger(QStringLiteral("idTipoContrato"));
    t.flPermiteComissao = q.asFlag(QStringLiteral("flPermiteComissao"));
    t.flPermiteNegociar = q.asFlag(QStringLiteral("flPermiteNegociar"));
    t.flPermiteDispensar = q.asFlag(QStringLiteral("flPermiteDispensar"));
    t.flPodeSerCancelada = q.asFlag(QStringLiteral("flPodeSerCancelada"));
    t.flNovaAdesao = q.asFlag(QStringLiteral("flNovaAdesao"));
    t.flAlteraFuncionario = q.asFlag(QStringLiteral("flAlteraFuncionario"));
    return t;
}

// Answers with the lowest id when several active agreements hold the invoice; `exceto` takes one
// agreement out of the search. MIN returns a row even when nothing matches, which is why there is
// no empty test.
int AcordoDoPlanoAtivoDaFatura(qrv::db::Connection& con, int idFatura, int exceto) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT MIN(A.idAcordo) AS idAcordo FROM cntFaturaAcordo FA JOIN cntAcordo A ON A.idAcordo = FA.idAcordo "
                            "WHERE FA.idFatura = :f AND A.idStatusAcordo = :ativo AND A.idAcordo <> :exceto"));
    q.bind(QStringLiteral("f"), idFatura)
        .bind(QStringLiteral("ativo"), kStatusAcordoAtivoDoPlano)
        .bind(QStringLiteral("exceto"), exceto)
        .open();
    return q.asInteger(QStringLiteral("idAcordo"));
}

// Success returns the new ids; failure throws after the rollback. A refusal over an invoice held
// by another agreement keeps its type, AcordoDoPlanoRecusado, while any other error arrives as a
// runtime_error with a text ready to show, so callers can treat the two differently.
AcordoDoPlanoGravado GravaAcordo(qrv::db::Connection& con, const AcordoDoPlano& a, const UsuarioDoAcordo& usuario) {
    AcordoDoPlanoGravado r;
    // Joins the typed day with the current time: 10/03 typed on 12/03 at 14:30 gives 10/03 14:30.
    // The agreement, the write-offs and the dependants' waiting date use this value; the event,
    // the history and the contract use the actual moment.
    const QDateTime dtAcordo(a.data, usuario.agora.time());
    const QString dataDigitada = a.data.toString(kFormatoDataDoPlano);
    // The trimmed copy mainly decides whether a description exists; when one does, the text is
    // stored as typed.
    const QString descricao = a.dsAcordo.trimmed();
    qrv::db::Transaction transacao(con);
    try {
        // Rows without an operation are not part of the agreement, so they are neither locked nor
        // refused for being in another one.
        QList<int> tomadas;
        for (const FaturaDoAcordoDoPlano& f : a.faturas)
            if (!f.operacao.isEmpty()) tomadas << f.idFatura;
        // Comes before any write: with the invoices locked, a second workstation cannot put them
        // in an agreement between this check and the commit. The lambda makes the shared search
        // look for active plan agreements too.
        const auto emAcordo = qrv::acordos::TravaEProcuraFaturaEmAcordo(
            con, tomadas, [&con](int idFatura) { return AcordoDoPlanoAtivoDaFatura(con, idFatura); });
        if (emAcordo) throw AcordoDoPlanoRecusado(qrv::acordos::RecusaPorAcordoAtivo(*emAcordo).toStdString());

        // The event goes first because the agreement row stores its id. A blank description
        // becomes a standard sentence, for example "Acordo cadastrado sem descrição. Data:
        // 10/03/2025".
        qrv::db::StoredProc evento(con, QStringLiteral("SPIcntEventoContrato2"));
        evento.setValue(QStringLiteral("@dtEvento"), usuario.agora)
            .setValue(QStringLiteral("@dsSuma"), descricao.isEmpty()
                                                     ? QStringLiteral("Acordo cadastrado sem descrição. Data: ") + dataDigitada
                                                     : a.dsAcordo + QStringLiteral(" Data: ") + dataDigitada)
            .setValue(QStringLiteral("@flAvisar"), false)
            .setValue(QStringLiteral("@idTipoEvento"), a.tipo.idTipoEvento)
            .setValue(QStringLiteral("@idContrato"), a.idContrato)
            .setValue(QStringLiteral("@idPessoa"), usuario.idUsuario)
            .setValue(QStringLiteral("@idMotivoCancelamento"), QVariant())
            .execProc();
        r.idEventoContrato = evento.asInteger(QStringLiteral("@idEventoContrato"));

        // The description is cut to 250 characters here, while the event above and the collection
        // history below receive it whole.
        qrv::db::StoredProc acordo(con, QStringLiteral("SPIcntAcordo2"));
        acordo.setValue(QStringLiteral("@dtAcordo"), dtAcordo)
            .setValue(QStringLiteral("@dsAcordo"), a.dsAcordo.left(250))
            .setValue(QStringLiteral("@idStatusAcordo"), a.idStatusAcordo)
            .setValue(QStringLiteral("@idEventoContrato"), r.idEventoContrato)
            .setValue(QStringLiteral("@idFuncionario"), a.idPessoaAcordo)
            .setValue(QStringLiteral("@idComissaoAcordo"), a.idComissaoAcordo > 0 ? QVariant(a.idComissaoAcordo) : QVariant())
            .setValue(QStringLiteral("@idTipoAcordo"), a.tipo.idTipoAcordo)
            .setValue(QStringLiteral("@idContrato"), a.idContrato)
            .setValue(QStringLiteral("@nmLoginConectado"), usuario.nmLogin)
            .setValue(QStringLiteral("@idStatusAdimplencia"), a.idStatusAdimplencia)
            .execProc();
        // Read before the loop below, since each invoice row points to this id.
        r.idAcordo = acordo.asInteger(QStringLiteral("@idAcordo"));

        qrv::db::StoredProc historico(con, QStringLiteral("SPIcomHistoricoCobranca"));
        historico.setValue(QStringLiteral("@idContrato"), a.idContrato)
            .setValue(QStringLiteral("@dsHistoricoCobranca"),
                      descricao.isEmpty() ? QStringLiteral("Acordo cadastrado sem descrição.") : a.dsAcordo)
            .setValue(QStringLiteral("@dtHistoricoCobranca"), usuario.agora)
            .setValue(QStringLiteral("@idUsuario"), usuario.idUsuario)
            .execProc();

        for (const FaturaDoAcordoDoPlano& f : a.faturas) {
            if (f.operacao.isEmpty()) continue;
            // A waived invoice is written off and then also recorded in the agreement; a
            // negotiated one is only recorded and stays open. If the write-off is refused, the
            // exception undoes the event and the agreement written above as well.
            if (f.operacao == kOperacaoDispensar) BaixaFaturaDoPlano(con, f.idFatura, dtAcordo, qrv::Money(), usuario);
            InsereFaturaAcordoDoPlano(con, r.idAcordo, f, usuario.nmLogin);
        }

        // This kind skips the contract update, but the dependants' step below has its own test and
        // still runs when the event sets waiting days.
        if (a.tipo.idTipoAcordo != kTipoAcordoSemAlteracaoDoContrato)
            AlteraContratoDoPlano(con, a, usuario.agora, usuario.nmLogin);
        if (a.tipo.qtDiasCarencia > 0)
            AlteraCarenciaDependentesDoPlano(con, a.idContrato, dtAcordo.addDays(a.tipo.qtDiasCarencia));
        // Any difference counts, so a telephone that was cleared is written as empty. The
        // comparison uses the full text; the cut to 200 characters applies only to what is stored.
        if (a.NovoTelefone != a.Telefone) {
            qrv::db::StoredProc telefone(con, QStringLiteral("SPUtbgPessoaTelefoneAcordo"));
            telefone.setValue(QStringLiteral("@idPessoa"), a.idPessoa)
                .setValue(QStringLiteral("@cdTelefones"), a.NovoTelefone.left(200))
                .setValue(QStringLiteral("@nmUsuarioConectado"), usuario.nmLogin)
                .execProc();
        }
        transacao.commit();
    } catch (const AcordoDoPlanoRecusado&) {
        // Handled apart from the next block so that the refusal leaves with its own type and text,
        // without the prefix about the agreement not being saved.
        transacao.rollbackAndRethrow();
    } catch (const std::exception& e) {
        // Database errors carry their text in message(); for any other exception the cast gives
        // null and what() is used instead.
        const auto* banco = dynamic_cast<const qrv::db::DbError*>(&e);
        throw std::runtime_error(
            (QStringLiteral("O acordo não foi gravado e nada foi alterado.\n") +
             transacao.rollbackAndTell(banco ? banco->message() : QString::fromUtf8(e.what())))
                .toStdString());
    }
    return r;
}

}  // namespace qrv::acordos
