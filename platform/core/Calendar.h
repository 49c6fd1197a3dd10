#pragma once
// Calendar arithmetic that the database functions and the business rules share.
#include <QDate>

namespace qrv {

// Complete months by which `due` lies before `reference`: a month counts once the due day is
// reached in the later month (the month's last day when it is shorter). 0 when the reference is not
// after the due date, or either date is invalid.
int monthsOverdue(const QDate& due, const QDate& reference);

}  // namespace qrv
