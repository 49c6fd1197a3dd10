/*
 * Reads, rounds and writes amounts held as an integer count of ten-thousandths. cents, rounded,
 * mulDiv and times go through roundDiv, which works in 128 bits and rounds once, half away from
 * zero. Text takes its own path: parsePtBr rewrites the screen form for parse, and parse rounds on
 * the digits. The writers split off the sign first and then divide the magnitude into whole and
 * decimal parts.
 */
#include "platform/core/Money.h"

namespace qrv {

namespace {
__extension__ typedef __int128 int128;

// den must not be 0. Division truncates toward zero, so a remainder of half or more moves q one
// step away from zero: -15 / 10 gives q = -1, r = 5, and the result is -2.
int64_t roundDiv(int128 num, int128 den) {
    if (den < 0) { num = -num; den = -den; }
    int128 q = num / den;
    int128 r = num % den;
    if (r < 0) r = -r;
    if (r * 2 >= den) q += (num < 0 ? -1 : 1);
    return static_cast<int64_t>(q);
}
}  // namespace

std::optional<Money> Money::parse(const QString& input) {
    QString t = input.trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool neg = false;
    if (t.startsWith('-')) { neg = true; t = t.mid(1); }
    else if (t.startsWith('+')) t = t.mid(1);
    if (t.count(',') == 1 && !t.contains('.')) t.replace(',', '.');
    const qsizetype dot = t.indexOf('.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    for (QChar c : whole + frac) if (!c.isDigit() || c.unicode() > 127) return std::nullopt;
    // Fourteen digits times kScale come to at most 10^18, which int64_t holds.
    if (whole.size() > 14) return std::nullopt;
    int128 units = whole.isEmpty() ? 0 : whole.toLongLong();
    units *= kScale;
    // Keep one digit beyond the fourth decimal to round.
    QString f = frac.left(5).leftJustified(5, '0');
    int64_t f5 = f.toLongLong();
    int64_t f4 = f5 / 10;
    int64_t extra = f5 % 10;
    bool roundUp = extra >= 5;
    // The carry may run into the whole part: "0.99999" gives f4 = 9999 and extra = 9, so units is
    // 10000, that is 1.0000.
    units += f4 + (roundUp ? 1 : 0);
    int64_t u = static_cast<int64_t>(units);
    return fromUnits(neg ? -u : u);
}

std::optional<Money> Money::parsePtBr(const QString& input) {
    QString t = input.trimmed();
    if (t.startsWith("R$")) t = t.mid(2).trimmed();
    t.remove('.');
    t.replace(',', '.');
    return parse(t);
}

Money Money::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return Money();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: {
        const double d = v.toDouble();
        return fromUnits(static_cast<int64_t>(d * kScale + (d < 0 ? -0.5 : 0.5)));
    }
    default:
        if (v.canConvert<Money>() && v.userType() == qMetaTypeId<Money>()) return v.value<Money>();
        return parse(v.toString()).value_or(Money());
    }
}

int64_t Money::cents() const { return roundDiv(m_units, 100); }

Money Money::rounded(int decimals) const {
    if (decimals >= 4) return *this;
    int64_t step = 1;
    for (int i = decimals; i < 4; ++i) step *= 10;
    return fromUnits(roundDiv(m_units, step) * step);
}

Money Money::mulDiv(int64_t numerator, int64_t denominator) const {
    return fromUnits(roundDiv(static_cast<int128>(m_units) * numerator, denominator));
}

Money Money::times(Money rate) const {
    // Both factors carry kScale, so one is divided out: 200 times 0.015 is 2000000 * 150 / 10000 =
    // 30000 units, or 3.
    return fromUnits(roundDiv(static_cast<int128>(m_units) * rate.m_units, kScale));
}

QString Money::toDbString() const {
    const int64_t a = m_units < 0 ? -m_units : m_units;
    return QStringLiteral("%1%2.%3").arg(m_units < 0 ? "-" : "").arg(a / kScale)
        .arg(a % kScale, 4, 10, QChar('0'));
}

QString Money::toPtBr(int decimals, bool thousands) const {
    const Money r = rounded(decimals);
    const int64_t a = r.m_units < 0 ? -r.m_units : r.m_units;
    QString whole = QString::number(a / kScale);
    if (thousands)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    QString out = (r.m_units < 0 ? "-" : "") + whole;
    if (decimals > 0) {
        int64_t frac = a % kScale;
        // Rounding already made the digits dropped here zero: 1.05 with two decimals has frac 500,
        // cut to 5 and padded to "05".
        for (int i = decimals; i < 4; ++i) frac /= 10;
        out += ',' + QString::number(frac).rightJustified(decimals, '0');
    }
    return out;
}

QString Money::toReais() const { return "R$ " + toPtBr(2); }

}  // namespace qrv
