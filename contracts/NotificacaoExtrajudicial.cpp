/*
 * Decides which of a contract's three notices applies on a given day and stores its date. The
 * usual path is LeNotificacoes, then NotificacaoDoDia on the row read, then GravaNotificacao with
 * that same row and decision, since the update sends the earlier dates back. Only the reading and
 * writing functions touch the database; the decision depends on its arguments alone.
 */
#include "contracts/NotificacaoExtrajudicial.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

namespace qrv::contratos {

namespace {

constexpr int kDiasEntreNotificacoes = 10;

QVariant dataOuNulo(const QDateTime& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// A return value of -1 means the procedure refused the write, and it is turned into an exception
// so that callers need not test a result.
void executa(qrv::db::StoredProc& sp) {
    sp.execProc();
    if (sp.retorno() == -1) throw qrv::db::DbError(QStringLiteral("A data da notificação não pôde ser gravada."));
}

}  // namespace

NotificacoesDoContrato LeNotificacoes(qrv::db::Connection& con, int idContrato) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT idNotificacao, dtPrimeiraNotificacao, dtSegundaNotificacao, dtTerceiraNotificacao "
                            "FROM qrvNotificacaoExtrajudicial WHERE idContrato = :c"));
    q.bind(QStringLiteral("c"), idContrato).open();
    NotificacoesDoContrato n;
    if (q.isEmpty()) return n;
    n.idNotificacao = q.asInteger(QStringLiteral("idNotificacao"));
    n.primeira = q.asDateTime(QStringLiteral("dtPrimeiraNotificacao"));
    n.segunda = q.asDateTime(QStringLiteral("dtSegundaNotificacao"));
    n.terceira = q.asDateTime(QStringLiteral("dtTerceiraNotificacao"));
    return n;
}

// The first missing date decides the step. With the first notice on 1 March, 10 March still gives
// {1, false}, and from 11 March on the answer is {2, true}.
NotificacaoDevida NotificacaoDoDia(const NotificacoesDoContrato& n, const QDate& hoje) {
    if (n.idNotificacao == 0) return {1, true};
    // Without a row the first notice is due at once, with no waiting time.
    if (!n.segunda.isValid()) {
        if (hoje < n.primeira.date().addDays(kDiasEntreNotificacoes)) return {1, false};
        return {2, true};
    }
    if (!n.terceira.isValid()) {
        if (hoje < n.segunda.date().addDays(kDiasEntreNotificacoes)) return {2, false};
        return {3, true};
    }
    return {3, false};
}

void GravaNotificacao(qrv::db::Connection& con, int idContrato, const NotificacoesDoContrato& n,
                      const NotificacaoDevida& devida, const QDate& hoje) {
    if (!devida.grava) return;
    // The date is stored at midnight, while IncluiContratoNasNotificacoes keeps the time of day.
    // Both count alike, because NotificacaoDoDia compares only the date part.
    const QDateTime dia(hoje, QTime(0, 0));
    if (devida.etapa == 1) {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvNotificacaoExtrajudicial"));
        sp.setValue(QStringLiteral("@idContrato"), idContrato);
        sp.setValue(QStringLiteral("@dtPrimeiraNotificacao"), dia);
        executa(sp);
        return;
    }
    // The update passes all three dates, not just the new one, so `n` must be the row as last
    // read.
    qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvNotificacaoExtrajudicial"));
    sp.setValue(QStringLiteral("@idNotificacao"), n.idNotificacao);
    sp.setValue(QStringLiteral("@idContrato"), idContrato);
    sp.setValue(QStringLiteral("@dtPrimeiraNotificacao"), dataOuNulo(n.primeira));
    sp.setValue(QStringLiteral("@dtSegundaNotificacao"), devida.etapa == 2 ? QVariant(dia) : dataOuNulo(n.segunda));
    // When the second notice is recorded the third date goes as null, as it has not been issued
    // yet.
    sp.setValue(QStringLiteral("@dtTerceiraNotificacao"), devida.etapa == 3 ? QVariant(dia) : QVariant());
    executa(sp);
}

bool IncluiContratoNasNotificacoes(qrv::db::Connection& con, int idContrato, const QDateTime& agora) {
    // An existing row is left untouched, so repeating the call does not move the first date.
    if (LeNotificacoes(con, idContrato).idNotificacao != 0) return false;
    qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvNotificacaoExtrajudicial"));
    sp.setValue(QStringLiteral("@idContrato"), idContrato);
    sp.setValue(QStringLiteral("@dtPrimeiraNotificacao"), agora);
    executa(sp);
    return true;
}

// Code "4512 " with step 2 gives "4512/02". The zero is fixed text, which suits steps of one
// digit.
QString CodigoDaNotificacao(const QString& cdContrato, int etapa) {
    return cdContrato.trimmed() + QStringLiteral("/0") + QString::number(etapa);
}

QString ArquivoDaNotificacao(int etapa) {
    return etapa < 3 ? QStringLiteral("NotificacaoExtrajudicial_1_e_2.fr3") : QStringLiteral("NotificacaoExtrajudicial_3.fr3");
}

}  // namespace qrv::contratos
