#pragma once
// Dates and times as the workstation shows them (Brazilian Portuguese: dd/mm/yyyy, hh:mm:ss), read
// and written by fixed rules, whatever the machine's locale.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace qrv {

// The date that a time alone stands on (the day count 0 of the system's dates).
inline const QDate kDataZero{1899, 12, 30};

// A screen date-time: "dd/mm/yyyy", "dd/mm/yyyy hh:mm[:ss]" or a time alone "hh:mm[:ss]" (on
// kDataZero). Day and month take one or two digits; a two-digit year lies within fifty years of
// the current one. Blanks around the text are ignored. Nothing else converts. The result is a plain
// wall-clock value (UTC spec), so no daylight-saving gap of the machine's zone can touch it.
std::optional<QDateTime> leDataHora(const QString& texto);
// A screen time "hh:mm[:ss]".
std::optional<QTime> leHora(const QString& texto);

// True when the text converts to a date-time; when not obrigatoria, also when it holds no digit at
// all (an empty masked date such as "  /  /    ").
bool validaData(const QString& texto, bool obrigatoria);
// The same for a time alone.
bool validaHora(const QString& texto, bool obrigatoria);

// The screen date `dias` days later as "yyyy-MM-dd" (for SQL texts). Throws std::invalid_argument
// when the text is no date.
QString formataDataSql(const QString& texto, int dias);

// A date-time written with a Qt date format (dd/MM/yyyy, MMMM, ...) and Brazilian Portuguese names.
QString formataDataHora(const QDateTime& dataHora, const QString& formato);

// The date written with the month's name, as on documents: "5 de março de 2024" (empty for an
// invalid date). The server's SQL twin is fnRetornaDataComNomeDoMes.
QString dataComNomeDoMes(const QDate& data);

// Whole years from `nascimento` to `referencia`: one less while that year's birthday is still to
// come (a birthday on 29 February comes on 1 March in other years).
int calcularIdade(const QDate& nascimento, const QDate& referencia);

}  // namespace qrv
