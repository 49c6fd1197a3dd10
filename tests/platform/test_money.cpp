/*
 * Checks a money type that counts whole ten-thousandths, so 1 is 10000 units, through parsing,
 * display text, database text and rounding.
 */
#include "platform/core/Money.h"

#include <gtest/gtest.h>

using qrv::Money;

TEST(Money, ParseAndFormat) {
    struct Caso { const char* texto; int64_t unidades; const char* ptbr; };
    // Parsing rounds past the fourth decimal: 1.00005 is 10000.5 units and gives 10001, where
    // half-to-even would give 10000. toPtBr rounds again, to cents, without changing the units.
    const Caso casos[] = {
        {"1234.56", 12345600, "1.234,56"}, {"0,5", 5000, "0,50"}, {"-0.01", -100, "-0,01"},
        {"12.555", 125550, "12,56"}, {"1.00005", 10001, "1,00"}, {"99999999.99", 999999999900, "99.999.999,99"},
        {"7", 70000, "7,00"},
    };
    for (const Caso& c : casos) {
        const auto m = Money::parse(c.texto);
        ASSERT_TRUE(m) << c.texto;
        EXPECT_EQ(m->units(), c.unidades) << c.texto;
        EXPECT_EQ(m->toPtBr(), QString::fromUtf8(c.ptbr)) << c.texto;
    }
    // Either a dot or a comma may mark the decimals, but only once; grouped text such as 1.250,00
    // goes through parsePtBr.
    for (const char* ruim : {"", "abc", "1.2.3", "1,2,3", "--1", "1e5"}) EXPECT_FALSE(Money::parse(ruim)) << ruim;
    EXPECT_EQ(Money::parsePtBr("R$ 1.250,00")->toReais(), "R$ 1.250,00");
    EXPECT_EQ(Money::fromUnits(12345).toDbString(), "1.2345");
    EXPECT_EQ(Money::fromUnits(-5).toDbString(), "-0.0005");
}

TEST(Money, RoundingIsHalfAwayFromZero) {
    EXPECT_EQ(Money::fromUnits(125).rounded(2).units(), 100);
    EXPECT_EQ(Money::fromUnits(150).rounded(2).units(), 200);
    // A tie at -1.5 cents goes to -2; rounding halves upward would give -100 units.
    EXPECT_EQ(Money::fromUnits(-150).rounded(2).units(), -200);
    EXPECT_EQ(Money::fromInt(100).mulDiv(3, 100).toPtBr(), "3,00");
    EXPECT_EQ(Money::parse("103")->times(*Money::parse("0.02")).toPtBr(), "2,06");
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).toDbString(), "0.3000");
    EXPECT_EQ(Money::fromVariant(QVariant(QString("12.3400"))).cents(), 1234);
}
