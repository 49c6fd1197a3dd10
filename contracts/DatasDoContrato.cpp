/*
 * Reads the masked acquisition date and derives from it the grace date, by either of two rules,
 * and the due day; it also compares a grace date with a given day. Both grace rules call
 * DataDigitada first, so an invalid date throws even where the result would be empty. The colour
 * and due-day functions answer Nenhuma or 0 instead.
 */
#include "contracts/DatasDoContrato.h"

#include "contracts/ChavesDoContrato.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace qrv::contratos {

namespace {

QString texto(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

bool planoDeNoveMeses(int idPlano) {
    return std::find(std::begin(kPlanosCarenciaNoveMeses), std::end(kPlanosCarenciaNoveMeses), idPlano) !=
           std::end(kPlanosCarenciaNoveMeses);
}

}  // namespace

QDate DataDigitada(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw std::runtime_error(QStringLiteral("'%1' não é uma data válida.").arg(texto.trimmed()).toStdString());
    return d;
}

QString CarenciaPeloPlano(int idLocal, int idPlano, const QString& aquisicao) {
    const QDate d = DataDigitada(aquisicao);
    if (!planoDeNoveMeses(idPlano)) return {};
    // addMonths stays inside the target month: 31/05/2023 plus 9 months gives 29/02/2024.
    return texto(idLocal == kLocalCarenciaDeHoras ? d.addDays(3) : d.addMonths(9));
}

QString CarenciaPelaAquisicao(int idLocal, bool planoEscolhido, bool flPreventivo, const QString& aquisicao) {
    const QDate d = DataDigitada(aquisicao);
    if (idLocal == kLocalCarenciaDeHoras) return planoEscolhido ? texto(d.addDays(3)) : QString();
    return planoEscolhido && flPreventivo ? texto(d.addMonths(12)) : QString();
}

CorDaCarencia CorDaCarenciaEm(const QString& carencia, const QDate& hoje) {
    QString digitos;
    for (const QChar c : carencia)
        if (c.isDigit()) digitos += c;
    // A half-filled mask has fewer than 8 digits and gets no colour.
    if (digitos.size() != 8) return CorDaCarencia::Nenhuma;
    const QDate d = QDate::fromString(digitos, QStringLiteral("ddMMyyyy"));
    if (!d.isValid()) return CorDaCarencia::Nenhuma;
    return d > hoje ? CorDaCarencia::Futura : d == hoje ? CorDaCarencia::Hoje : CorDaCarencia::Passada;
}

int DiaDeVencimento(const QString& aquisicao) {
    bool ok = false;
    // "05/03/2024" gives 5, but "5/3/2024" reads "5/" and gives 0.
    const int dia = aquisicao.left(2).toInt(&ok);
    return ok && dia >= 1 && dia <= 31 ? dia : 0;
}

}  // namespace qrv::contratos
