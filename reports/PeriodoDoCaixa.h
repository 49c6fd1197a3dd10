#pragma once
// The period rights of the cash reports, as plain rules without widgets: which of the three
// operations the user holds (only his own write-offs, one day, at most 30 days), the end date that
// follows the start date under a period right, and the check of the period's length.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace qrv::relatorios {

class PeriodoDoCaixa {
public:
    // The operation codes of the rights.
    static constexpr int kUsuarioLimitado = 105010004;
    static constexpr int kRelatorioUmDia = 105340010;
    static constexpr int kRelatorioTrintaDia = 107051032;

    // The rights as `permitido` grants them (TGeral::Permitido: granted and not denied).
    static PeriodoDoCaixa DoUsuario(const std::function<bool(int)>& permitido);

    bool UsuarioLimitado = false;
    bool RelatorioUmDia = false;
    bool RelatorioTrintaDia = false;

    // Under a period right the end date is not typed: it follows the start date.
    bool DataFinalSegueInicial() const { return RelatorioUmDia || RelatorioTrintaDia; }

    // The end date's text for the start date's text: the same text with the one-day right, else the
    // start date plus 30 days ("dd/mm/yyyy"). No value when the start text is no date there (the end
    // date then stays as it was).
    std::optional<QString> EspelharData(const QString& dataInicial) const;

    // The days the period may span: 1 with the one-day right (which wins), else 30.
    int DiasDoLimite() const { return RelatorioUmDia ? 1 : 30; }
    // True when the whole days between the two dates, in either order, exceed the limit.
    bool ChecarLimiteData(const QDate& inicio, const QDate& fim) const;
    // The message of a period over the limit.
    QString MensagemDoLimite() const;
};

}  // namespace qrv::relatorios
