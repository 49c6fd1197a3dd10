/*
 * Holds the user's period rights as flags read once by DoUsuario; the other methods derive end
 * date, limit and message from them, with the one-day right tested first.
 */
#include "reports/PeriodoDoCaixa.h"

#include "app/windows/RegrasDeRelatorio.h"

#include <cstdlib>

using namespace qrv::janelas;

namespace qrv::relatorios {

PeriodoDoCaixa PeriodoDoCaixa::DoUsuario(const std::function<bool(int)>& permitido) {
    PeriodoDoCaixa p;
    p.UsuarioLimitado = permitido(kUsuarioLimitado);
    p.RelatorioUmDia = permitido(kRelatorioUmDia);
    p.RelatorioTrintaDia = permitido(kRelatorioTrintaDia);
    return p;
}

std::optional<QString> PeriodoDoCaixa::EspelharData(const QString& dataInicial) const {
    // Returned unparsed, even if it is not a date.
    if (RelatorioUmDia) return dataInicial;
    const QDate inicio = DataDoFiltro(dataInicial);
    if (!inicio.isValid()) return std::nullopt;
    // 01/03/2024 gives 31/03/2024.
    return inicio.addDays(30).toString(QStringLiteral("dd/MM/yyyy"));
}

bool PeriodoDoCaixa::ChecarLimiteData(const QDate& inicio, const QDate& fim) const {
    // Reversed dates give a negative count, hence the absolute value. Exactly 30 days pass a limit
    // of 30; 31 exceed it.
    return std::llabs(inicio.daysTo(fim)) > DiasDoLimite();
}

QString PeriodoDoCaixa::MensagemDoLimite() const {
    return RelatorioUmDia ? QStringLiteral("Você está limitado a visualização do período de 1 dia.")
                          : QStringLiteral("Você está limitado a visualização do período de 30 dia.");
}

}  // namespace qrv::relatorios
