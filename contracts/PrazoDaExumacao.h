#pragma once
// The wait between a burial and the exhumation of its body, one rule for the event register's save,
// the event prints (the attendance sheet and the burial order print the date) and the events report:
// the number of days of the contract's place (qrvLocal.nnQtdDiasExumacao) when it has one, else five
// years. The limit it gives is the last day the exhumation is still held back: an exhumation dated on
// it is refused by the save, one dated the day after is not.
#include <QDate>
#include <QString>

namespace qrv::contratos {

// Years of the wait in a place without its own number of days.
inline constexpr int kAnosAteExumacao = 5;

// The limit for a burial on `sepultamento` in a place of `nnQtdDiasExumacao` days (0 or less: the
// place has none). Five years from 29 February end on 28 February.
QDate LimiteDaExumacao(const QDate& sepultamento, int nnQtdDiasExumacao);

// The same limit in SQL, on both databases: a date-time `dtSepultamento` (a column or expression of
// the query, never typed text) moved by the place's days column `nnQtdDiasExumacao` (Null or 0 or
// less: five years). The result is a date-time with the burial's time of day.
QString LimiteDaExumacaoSql(const QString& dtSepultamento, const QString& nnQtdDiasExumacao);

}  // namespace qrv::contratos
