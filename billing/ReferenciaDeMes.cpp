/*
 * Turns month references into dates and back, so that validity and month stepping rest on the
 * calendar; sale references are plain three-digit counters.
 */
#include "billing/ReferenciaDeMes.h"

#include "platform/core/DataHoraPtBr.h"

#include <QRegularExpression>

namespace qrv::faturas {

QDate PrimeiroDiaDaReferencia(const QString& texto) {
    const auto data = qrv::leDataHora(QStringLiteral("01/") + texto);
    return data ? data->date() : QDate();
}

QString AnoDaReferencia(const QString& texto) { return texto.mid(3, 4); }

bool ReferenciaValida(const QString& texto, bool manutencao) {
    static const QRegularExpression mes(QStringLiteral("^(0[1-9]|1[0-2])/[0-9]{4}$"));
    static const QRegularExpression numero(QStringLiteral("^[0-9]{3}$"));
    if (!manutencao) return numero.match(texto).hasMatch();
    // The pattern alone would accept "01/0000", but QDate has no year 0, hence the second test.
    return mes.match(texto).hasMatch() && PrimeiroDiaDaReferencia(texto).isValid();
}

QString ProximaReferencia(const QString& texto, bool manutencao) {
    if (!ReferenciaValida(texto, manutencao)) return {};
    if (manutencao) return PrimeiroDiaDaReferencia(texto).addMonths(1).toString(QStringLiteral("MM/yyyy"));
    // toInt reads base 10 despite leading zeros, and the width of 3 restores them: "009" becomes
    // 9, then "010".
    return QStringLiteral("%1").arg(texto.toInt() + 1, 3, 10, QLatin1Char('0'));
}

}  // namespace qrv::faturas
