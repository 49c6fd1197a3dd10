/*
 * Decides whether an event may still be edited and whether an exhumation must wait.
 * DataPermitidaDaExumacao and UsuarioLiberaExumacao query the database, and their results are what
 * ExumacaoRetida takes; it and EdicaoBloqueada work on their arguments alone.
 */
#include "events/RegrasDoEvento.h"

#include "contracts/PrazoDaExumacao.h"
#include "events/ChavesDoEvento.h"
#include "platform/db/Query.h"

namespace qrv::eventos {

bool EdicaoBloqueada(const QDateTime& agora, const QDateTime& dtEvento, bool flLiberacaoEditar, bool flLiberaEdicaoEvento) {
    if (flLiberacaoEditar || flLiberaEdicaoEvento) return false;
    // The last instant is still editable: were kHorasDeEdicao 2, an event at 10:00 would lock just
    // after 12:00.
    return agora > dtEvento.addSecs(qint64(kHorasDeEdicao) * 3600);
}

std::optional<QDate> DataPermitidaDaExumacao(qrv::db::Connection& con, int idFalecido) {
    qrv::db::Query q(con);
    // The latest burial counts, and the left joins keep it even without a contract or place.
    q.setSql(QStringLiteral("SELECT E.dtEvento, L.nnQtdDiasExumacao FROM qrvEvento E "
                            "LEFT JOIN qrvContrato C ON C.idContrato = E.idContrato LEFT JOIN qrvLocal L ON L.idLocal = C.idLocal "
                            "WHERE E.idTipoEvento = :t AND E.idFalecido = :f ORDER BY E.dtEvento DESC LIMIT 1"));
    q.bind(QStringLiteral("t"), kTipoEventoInumacao).bind(QStringLiteral("f"), idFalecido);
    q.open();
    // No dated burial gives no date, which ExumacaoRetida treats as no restriction.
    if (q.isEmpty() || q.isNull(QStringLiteral("dtEvento"))) return std::nullopt;
    return contratos::LimiteDaExumacao(q.asDateTime(QStringLiteral("dtEvento")).date(),
                                       q.asInteger(QStringLiteral("nnQtdDiasExumacao")));
}

bool UsuarioLiberaExumacao(qrv::db::Connection& con, int idUsuario) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM segUsuarioGrupo WHERE idGrupo = :g AND idPessoa = :u"));
    q.bind(QStringLiteral("g"), kGrupoLiberaExumacao).bind(QStringLiteral("u"), idUsuario);
    q.open();
    return q.value(0).toInt() > 0;
}

bool ExumacaoRetida(int idTipoEvento, const std::optional<QDate>& permitida, const QDate& dataDoEvento,
                    bool usuarioLibera) {
    if (idTipoEvento != kTipoEventoExumacao || usuarioLibera || !permitida) return false;
    // The limit day itself is still held: with 10 May, an event on the 10th is retained and one on
    // the 11th passes.
    return *permitida >= dataDoEvento;
}

}  // namespace qrv::eventos
