#pragma once
// Month references typed as "MM/YYYY": checked as the date "01/" + the text.
#include <QDate>
#include <QString>

namespace qrv::faturas {

// The first day of the reference's month; an invalid date when "01/" + texto is not a date.
QDate PrimeiroDiaDaReferencia(const QString& texto);
// The year of a reference (its characters 4 to 7), as typed.
QString AnoDaReferencia(const QString& texto);

}  // namespace qrv::faturas
