/*
 * Posts up to two dated messages about an event's deceased to a branch. InsereMensagemNotificacao
 * reads the parameter row and the event's data in one query, fills the text with
 * TextoDaNotificacao for each number of days that is set, and hands it to
 * PostaNotificacaoDoEvento, which writes the message and then its recipient through stored
 * procedures. No transaction is opened here: a failure leaves as an exception, and undoing a
 * message already written is up to the caller.
 */
#include "events/NotificacaoDoEvento.h"

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDateTime>
#include <cmath>
#include <stdexcept>

namespace qrv::eventos {

QString TextoDaNotificacao(const QString& modelo, int dias, const DadosDaNotificacao& d) {
    QString t = modelo.trimmed();
    t.replace(QStringLiteral("@Dias"), QString::number(dias));
    t.replace(QStringLiteral("@Falecido"), d.falecido.trimmed());
    t.replace(QStringLiteral("@Contrato"), d.contrato.trimmed());
    t.replace(QStringLiteral("@Jazigo"), d.jazigo.trimmed());
    t.replace(QStringLiteral("@Quadra"), d.quadra.trimmed());
    t.replace(QStringLiteral("@Setor"), d.setor.trimmed());
    return t;
}

namespace {

void PostaNotificacaoDoEvento(qrv::db::Connection& con, const QString& texto, int tipo, const QDateTime& dia, int idFilial,
                              int idUsuario) {
    qrv::db::StoredProc m(con, QStringLiteral("SPItbgMensagem"));
    m.setValue(QStringLiteral("@dsTitulo"), kTituloNotificacaoInumacao);
    m.setValue(QStringLiteral("@dsMensagem"), texto);
    m.setValue(QStringLiteral("@nnTipoMensagem"), tipo);
    m.setValue(QStringLiteral("@dtInicioCirculacao"), dia);
    m.setValue(QStringLiteral("@dtFimCirculacao"), dia);
    m.setValue(QStringLiteral("@flAtiva"), false);
    m.setValue(QStringLiteral("@dtCadastro"), con.serverNow());
    m.setValue(QStringLiteral("@idUsuarioCadastro"), idUsuario);
    m.execProc();
    // The recipient row needs the id the procedure gives back, so zero or less stops here, before
    // a recipient without a message is written.
    const int idMensagem = m.asInteger(QStringLiteral("@idMensagem"));
    if (idMensagem <= 0) throw std::runtime_error("notice not written");
    qrv::db::StoredProc d(con, QStringLiteral("SPItbgDestinatarioMensagem2"));
    d.setValue(QStringLiteral("@idMensagem"), idMensagem);
    // User and group go as NULL, which leaves the branch as the only addressee set.
    d.setValue(QStringLiteral("@idUsuario"), QVariant());
    d.setValue(QStringLiteral("@idGrupo"), QVariant());
    d.setValue(QStringLiteral("@idFilial"), idFilial);
    d.execProc();
}

}  // namespace

int InsereMensagemNotificacao(qrv::db::Connection& con, int idEvento, int idUsuario) {
    qrv::db::Query q(con);
    // The parameter row is paired with the event by a cross join and the other joins are inner, so
    // there is also no row when the event lacks a drawer, or its plot has no contract.
    q.setSql(QStringLiteral("SELECT P.vlTexto, P.vlReal, P.vlInteger, F.nmFalecido, F.dtFalecimento, J.cdJazigo, J.cdQuadra, "
                            "J.cdSetor, C.cdContrato, C.idFilial FROM cntParametro P, qrvEvento E "
                            "JOIN qrvFalecido F ON F.idFalecido = E.idFalecido JOIN qrvGaveta G ON G.idGaveta = E.idGaveta "
                            "JOIN vwJazigo J ON J.idJazigo = G.idJazigo JOIN qrvContrato C ON C.idContrato = J.idContrato "
                            "WHERE P.idParametro = :p AND E.idEvento = :e"));
    q.bind(QStringLiteral("p"), kParametroNotificacaoInumacao).bind(QStringLiteral("e"), idEvento).open();
    if (q.isEmpty()) return 0;
    const DadosDaNotificacao d{q.asString(QStringLiteral("nmFalecido")), q.asString(QStringLiteral("cdContrato")),
                               q.asString(QStringLiteral("cdJazigo")), q.asString(QStringLiteral("cdQuadra")),
                               q.asString(QStringLiteral("cdSetor"))};
    const QString modelo = q.asString(QStringLiteral("vlTexto"));
    const QDateTime falecimento = q.asDateTime(QStringLiteral("dtFalecimento"));
    const int idFilial = q.asInteger(QStringLiteral("idFilial"));
    int postadas = 0;
    // The first notice after vlReal days (whole days), the second after vlInteger days.
    const struct {
        const char* coluna;
        int tipo;
    } avisos[] = {{"vlReal", 2}, {"vlInteger", 1}};
    for (const auto& a : avisos) {
        // A NULL number drops only its own notice; the other one is still posted and counted.
        if (q.isNull(QLatin1String(a.coluna))) continue;
        // The fraction is cut: vlReal 2.75 gives dias 2, so the text says 3 and the message is
        // dated two days after the death.
        const int dias = static_cast<int>(std::trunc(q.value(QLatin1String(a.coluna)).toDouble()));
        PostaNotificacaoDoEvento(con, TextoDaNotificacao(modelo, dias + 1, d), a.tipo, falecimento.addDays(dias), idFilial, idUsuario);
        ++postadas;
    }
    return postadas;
}

}  // namespace qrv::eventos
