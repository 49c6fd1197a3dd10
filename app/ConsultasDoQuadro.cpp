/*
 * Runs short reads on DM's connection, each through its own local Query, and takes "today" from
 * the database server's clock, not the workstation's.
 */
#include "app/ConsultasDoQuadro.h"

#include "app/uDM.h"
#include "platform/db/Query.h"

namespace qrv::app {

using qrv::db::Query;

QDateTime AgoraNoServidor() {
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT GETDATE() AS Data"));
    q.open();
    return q.asDateTime(QStringLiteral("Data"));
}

namespace {
QVariant parametro(int idParametro, const char* coluna) {
    Query q(DM->ADOConnection1);
    // A column name cannot be a bound parameter, so it is spliced into the text; pass only fixed
    // literals, as both callers do.
    q.setSql(QStringLiteral("SELECT %1 AS Valor FROM cntParametro WHERE idParametro = :id").arg(QLatin1String(coluna)));
    q.bind(QStringLiteral("id"), idParametro);
    q.open();
    return q.eof() ? QVariant() : q.value(QStringLiteral("Valor"));
}
}  // namespace

QString ParametroTexto(int idParametro) { return parametro(idParametro, "vlTexto").toString(); }
int ParametroInteiro(int idParametro) { return parametro(idParametro, "vlInteger").toInt(); }

std::optional<QDateTime> TempoExtraAprovadoHoje(int idUsuario) {
    const QDate hoje = AgoraNoServidor().date();
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT MAX(tempoSolicitado) AS dtHoraFim FROM tbgSolicitacaoHoraExtra "
                            "WHERE idStatus = 3 AND idUsuarioSolicita = :usuario "
                            "AND tempoSolicitado >= :inicio AND tempoSolicitado < :fim"));
    q.bind(QStringLiteral("usuario"), idUsuario);
    // Half-open range: a request for 23:59:59.9 today still counts, one for 00:00 tomorrow does
    // not.
    q.bind(QStringLiteral("inicio"), hoje.startOfDay());
    q.bind(QStringLiteral("fim"), hoje.addDays(1).startOfDay());
    q.open();
    // MAX without GROUP BY yields one row even when nothing matches, so the NULL test is what
    // detects a day without approval.
    if (q.eof() || q.isNull(QStringLiteral("dtHoraFim"))) return std::nullopt;
    return q.asDateTime(QStringLiteral("dtHoraFim"));
}

}  // namespace qrv::app
