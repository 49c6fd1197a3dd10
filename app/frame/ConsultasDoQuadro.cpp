/*
 * Reads parameter values by row number and the end of today's approved extra time. Missing data
 * comes back as an empty value, not as an error.
 */
#include "app/frame/ConsultasDoQuadro.h"

#include "app/GeralConsultas.h"
#include "app/uDM.h"
#include "platform/db/Query.h"

namespace qrv::app {

using qrv::db::Query;

namespace {
// A value column of the parameter row with that number; Null when the row is missing.
QVariant parametro(int idParametro, const QString& coluna) {
    // A column name cannot be a bound parameter, so it is joined to the text; the callers here
    // pass only literals.
    return Volte(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM cntParametro WHERE idParametro = :id"),
                 coluna, {{QStringLiteral("id"), idParametro}});
}
}  // namespace

QString ParametroTexto(int idParametro) { return parametro(idParametro, QStringLiteral("vlTexto")).toString(); }
// A Null becomes 0, so a missing row looks the same as a stored 0.
int ParametroInteiro(int idParametro) { return parametro(idParametro, QStringLiteral("vlInteger")).toInt(); }

std::optional<QDateTime> TempoExtraAprovadoHoje(int idUsuario) {
    const QDate hoje = DataServidor().date();
    Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT MAX(tempoSolicitado) AS dtHoraFim FROM tbgSolicitacaoHoraExtra "
                            "WHERE idStatus = 3 AND idUsuarioSolicita = :usuario "
                            "AND tempoSolicitado >= :inicio AND tempoSolicitado < :fim"));
    q.bind(QStringLiteral("usuario"), idUsuario);
    q.bind(QStringLiteral("inicio"), hoje.startOfDay());
    q.bind(QStringLiteral("fim"), hoje.addDays(1).startOfDay());
    q.open();
    // MAX without GROUP BY returns one row even when nothing matches, so the Null test is what
    // detects "none approved".
    if (q.eof() || q.isNull(QStringLiteral("dtHoraFim"))) return std::nullopt;
    return q.asDateTime(QStringLiteral("dtHoraFim"));
}

}  // namespace qrv::app
