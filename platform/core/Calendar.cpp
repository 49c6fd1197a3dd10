/*
 * Counts the months between two dates from their year and month fields, then corrects by the day.
 */
#include "platform/core/Calendar.h"

#include <algorithm>

namespace qrv {

int monthsOverdue(const QDate& due, const QDate& reference) {
    if (!due.isValid() || !reference.isValid() || reference <= due) return 0;
    int months = (reference.year() - due.year()) * 12 + reference.month() - due.month();
    // From 31 January 2024, 29 February gives 1 month because min(31, 29) is 29, while 28 February
    // gives 0.
    if (reference.day() < std::min(due.day(), reference.daysInMonth())) --months;
    return std::max(0, months);
}

}  // namespace qrv
