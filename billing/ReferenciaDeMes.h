#pragma once
// Month references typed as "MM/YYYY": checked as the date "01/" + the text.
#include <QDate>
#include <QString>

namespace qrv::faturas {

// The first day of the reference's month; an invalid date when "01/" + texto is not a date.
QDate PrimeiroDiaDaReferencia(const QString& texto);
// The year of a reference (its characters 4 to 7), as typed.
QString AnoDaReferencia(const QString& texto);

// A reference as an invoice keeps it: "MM/YYYY" of a real month for a maintenance installment, three
// digits ("001") for a sale installment.
bool ReferenciaValida(const QString& texto, bool manutencao);
// The reference handed out after `texto`: the next month ("12/2024" -> "01/2025") or the next number
// padded to three digits ("099" -> "100"). Empty when `texto` is not a valid reference of its kind.
QString ProximaReferencia(const QString& texto, bool manutencao);

}  // namespace qrv::faturas
