#pragma once
// Values of procedure parameters: how an empty value becomes the database Null.
#include <QVariant>

namespace qrv {

// The database Null (binds as NULL; isNull() is true).
QVariant nulo();
// True for the database Null and for a value never assigned.
inline bool ehNulo(const QVariant& v) { return v.isNull(); }
// True for integers, floating-point numbers and Money.
bool ehNumero(const QVariant& v);
// For an optional procedure parameter: a number 0 (integer, floating-point or Money) gives Null and
// another number itself; a text gives its trimmed form, or Null when that is empty; a value of any
// other kind gives an unassigned value (QVariant()).
QVariant retornaNulo(const QVariant& valor);

}  // namespace qrv
