// Calendar arithmetic: the complete months an invoice is overdue.
#include "platform/core/Calendar.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Calendar, CompleteMonthsOverdue) {
    struct Caso { QDate vencimento; QDate referencia; int meses; };
    // A month counts once the reference reaches the due day, or the month's last day where that
    // day is missing: due 31 January 2025, 27 February gives 0 and 28 February gives 1. A
    // reference before the due date gives 0, not a negative count.
    const std::vector<Caso> casos{
        {QDate(2025, 1, 10), QDate(2025, 1, 10), 0},  {QDate(2025, 1, 10), QDate(2025, 2, 9), 0},
        {QDate(2025, 1, 10), QDate(2025, 2, 10), 1},  {QDate(2025, 1, 10), QDate(2025, 4, 10), 3},
        {QDate(2025, 1, 31), QDate(2025, 2, 27), 0},  {QDate(2025, 1, 31), QDate(2025, 2, 28), 1},
        {QDate(2024, 1, 31), QDate(2024, 2, 29), 1},  {QDate(2025, 1, 31), QDate(2025, 4, 30), 3},
        {QDate(2024, 2, 29), QDate(2025, 2, 28), 12}, {QDate(2024, 12, 15), QDate(2025, 1, 14), 0},
        {QDate(2024, 12, 15), QDate(2025, 1, 15), 1}, {QDate(2025, 5, 1), QDate(2025, 3, 1), 0},
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, so the two dates are printed to
    // tell which one failed.
    for (const Caso& c : casos)
        EXPECT_EQ(qrv::monthsOverdue(c.vencimento, c.referencia), c.meses)
            << c.vencimento.toString().toStdString() << " " << c.referencia.toString().toStdString();
}
