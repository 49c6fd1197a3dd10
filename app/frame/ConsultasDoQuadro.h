#pragma once
// The few reads the main frame and its clock make on DM's connection that the shared service object
// does not offer: parameter rows found by their number, and today's approved extra time.
#include <QDateTime>
#include <QString>
#include <optional>

namespace qrv::app {

// vlTexto / vlInteger of a parameter row of cntParametro found by its number; empty / 0 when the
// row is missing.
QString ParametroTexto(int idParametro);
int ParametroInteiro(int idParametro);
// The latest requested end of work approved (state 3) today for the user, when there is one.
std::optional<QDateTime> TempoExtraAprovadoHoje(int idUsuario);

}  // namespace qrv::app
