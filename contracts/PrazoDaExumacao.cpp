#include "contracts/PrazoDaExumacao.h"

namespace qrv::contratos {

QDate LimiteDaExumacao(const QDate& sepultamento, int nnQtdDiasExumacao) {
    if (!sepultamento.isValid()) return {};
    return nnQtdDiasExumacao > 0 ? sepultamento.addDays(nnQtdDiasExumacao) : sepultamento.addMonths(12 * kAnosAteExumacao);
}

QString LimiteDaExumacaoSql(const QString& dtSepultamento, const QString& nnQtdDiasExumacao) {
    // fnSomaMeses clips the day at the month's end as QDate::addMonths does.
    return QStringLiteral("CASE WHEN %2 > 0 THEN fnSomaDias(%1, %2) ELSE fnSomaMeses(%1, %3) END")
        .arg(dtSepultamento, nnQtdDiasExumacao)
        .arg(12 * kAnosAteExumacao);
}

}  // namespace qrv::contratos
