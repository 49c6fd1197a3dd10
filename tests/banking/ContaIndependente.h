#pragma once
// The slip arithmetic written again for the tests from the collection layout alone (nothing of
// banking/ is used): check digits, factor, bar code and printed line, so a slip the program wrote is
// compared with figures it did not compute.
#include <QDate>
#include <QString>

namespace conta {

inline int digito(QChar c) { return c.unicode() - '0'; }

inline QString modulo10(const QString& s) {
    int soma = 0;
    bool dois = true;
    for (int i = s.size() - 1; i >= 0; --i, dois = !dois) {
        int p = digito(s[i]) * (dois ? 2 : 1);
        soma += p > 9 ? p - 9 : p;
    }
    return QString::number((10 - soma % 10) % 10);
}

// Weights 2..`maximo` from the right; the remainder of 11.
inline int resto11(const QString& s, int maximo) {
    int soma = 0, peso = 2;
    for (int i = s.size() - 1; i >= 0; --i) {
        soma += digito(s[i]) * peso;
        peso = peso == maximo ? 2 : peso + 1;
    }
    return soma % 11;
}

// Nosso-número digit: "P" (or "0" when `pVira0`) for a remainder of 1.
inline QString modulo11NossoNumero(const QString& s, bool pVira0 = false) {
    const int r = resto11(s, 7);
    if (r == 0) return "0";
    if (r == 1) return pVira0 ? "0" : "P";
    return QString::number(11 - r);
}

inline QString fator(const QDate& d) {
    const QDate corte(2025, 2, 21);
    const qint64 f = d > corte ? corte.daysTo(d) + 999 : QDate(1997, 10, 7).daysTo(d);
    return QString::number(f).rightJustified(4, '0');
}

inline QString zeros(const QString& s, int n) { return s.rightJustified(n, '0', true); }

// 44 digits: bank, "9", general digit, factor, value in cents (10), free field (25).
inline QString codigoBarras(const QString& banco, const QDate& vencimento, qint64 centavos, const QString& livre) {
    const QString sem = banco + "9" + fator(vencimento) + zeros(QString::number(centavos), 10) + livre;
    const int r = resto11(sem, 9);
    const QString dv = QString::number(r <= 1 ? 1 : 11 - r);
    return sem.left(4) + dv + sem.mid(4);
}

inline QString linhaDigitavel(const QString& cb) {
    const QString c1 = cb.mid(0, 4) + cb.mid(19, 5), c2 = cb.mid(24, 10), c3 = cb.mid(34, 10);
    const QString f1 = c1 + modulo10(c1), f2 = c2 + modulo10(c2), f3 = c3 + modulo10(c3);
    return f1.left(5) + "." + f1.mid(5) + " " + f2.left(5) + "." + f2.mid(5) + " " + f3.left(5) + "." + f3.mid(5) + " " +
           cb.mid(4, 1) + " " + cb.mid(5, 14);
}

}  // namespace conta
