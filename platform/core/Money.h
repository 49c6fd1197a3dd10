#pragma once
// Fixed-point money: a count of ten-thousandths (four decimals, as NUMERIC(19,4) in the database).
// No binary floating point is involved in any operation here.
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace qrv {

class Money {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromCents(int64_t cents) { return fromUnits(cents * 100); }
    static constexpr Money fromInt(int64_t whole) { return fromUnits(whole * kScale); }

    // "1234.5", "-0.01", "1234,56" (a single comma counts as the decimal point); more than four
    // decimals are rounded half away from zero. Empty or malformed text gives nullopt.
    static std::optional<Money> parse(const QString& text);
    // pt-BR text as typed on screen: "1.234,56", "R$ 1.250,00", "12,555".
    static std::optional<Money> parsePtBr(const QString& text);
    // A value read from the database: NUMERIC text (PostgreSQL), integer or real (SQLite).
    // Reals are rounded to four decimals, which is exact for every amount the system stores.
    static Money fromVariant(const QVariant& v);

    constexpr int64_t units() const { return m_units; }
    int64_t cents() const;  // rounded half away from zero

    // Round to `decimals` (0..4) places, half away from zero.
    Money rounded(int decimals = 2) const;
    // value * numerator / denominator, rounded half away from zero to four decimals.
    Money mulDiv(int64_t numerator, int64_t denominator) const;
    // value * rate (both fixed point), rounded half away from zero to four decimals.
    Money times(Money rate) const;

    Money operator-() const { return fromUnits(-m_units); }
    Money operator+(Money o) const { return fromUnits(m_units + o.m_units); }
    Money operator-(Money o) const { return fromUnits(m_units - o.m_units); }
    Money operator*(int64_t n) const { return fromUnits(m_units * n); }
    Money& operator+=(Money o) { m_units += o.m_units; return *this; }
    Money& operator-=(Money o) { m_units -= o.m_units; return *this; }
    constexpr auto operator<=>(const Money&) const = default;
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // "1234.5600": the form bound to the database.
    QString toDbString() const;
    // "1.234,56" with `decimals` places and thousands separators (pt-BR, independent of locale).
    QString toPtBr(int decimals = 2, bool thousands = true) const;
    // "R$ 1.234,56"
    QString toReais() const;

private:
    int64_t m_units = 0;
};

}  // namespace qrv

Q_DECLARE_METATYPE(qrv::Money)
