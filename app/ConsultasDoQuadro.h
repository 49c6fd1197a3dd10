#pragma once
// The few reads the main frame and its clock make on DM's connection.
// The server clock and the parameter reads are to be folded onto the shared service object's
// DataServidor and parameter operations once those exist.
#include <QDateTime>
#include <QString>
#include <optional>

namespace qrv::app {

// "Now" on the database server.
QDateTime AgoraNoServidor();
// vlTexto / vlInteger of a parameter row of cntParametro; empty / 0 when the row is missing.
QString ParametroTexto(int idParametro);
int ParametroInteiro(int idParametro);
// The latest requested end of work approved (state 3) today for the user, when there is one.
std::optional<QDateTime> TempoExtraAprovadoHoje(int idUsuario);

}  // namespace qrv::app
