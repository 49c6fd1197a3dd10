#pragma once
// The dates the contract register derives while a contract is typed: the grace date by the plan
// click and by the acquisition date (two different rules), the colour of the grace date against the
// server's day, and the due day taken from the acquisition date. Dates are the masked texts
// "dd/mm/yyyy"; an empty result means an empty grace.
#include <QDate>
#include <QString>

namespace qrv::contratos {

// On a click of the plan list: plans 9 and 14 give acquisition + 72 hours at the place of hours
// and acquisition + 9 months elsewhere; any other plan an empty grace. Throws on an invalid date.
QString CarenciaPeloPlano(int idLocal, int idPlano, const QString& aquisicao);

// On leaving the acquisition date: at the place of hours any chosen plan gives + 72 hours; elsewhere
// a chosen preventive plan gives + 12 months; otherwise an empty grace. Throws on an invalid date.
QString CarenciaPelaAquisicao(int idLocal, bool planoEscolhido, bool flPreventivo, const QString& aquisicao);

// The colour of the grace date: after the server's day, the same day, before it; none unless the
// text holds exactly 8 digits.
enum class CorDaCarencia { Nenhuma, Futura, Hoje, Passada };
CorDaCarencia CorDaCarenciaEm(const QString& carencia, const QDate& hoje);

// The due day the acquisition date chooses (its first two characters); 0 when they are no day.
int DiaDeVencimento(const QString& aquisicao);

// The masked date as a date; throws std::runtime_error with the system's message when it is none.
QDate DataDigitada(const QString& texto);

}  // namespace qrv::contratos
