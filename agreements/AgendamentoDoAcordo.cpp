/*
 * Checks new due dates for invoices at two moments: when one date is launched over the ticked
 * rows, and over the whole list before the agreement is saved. Both checks walk the rows from the
 * top, return the first refusal they meet and change no row. They share no state: the caller
 * passes today's date in, and the launch check hands the parsed date back through its last
 * parameter.
 */
#include "agreements/AgendamentoDoAcordo.h"

namespace qrv::acordos {

namespace {

const QString kFormatoDataDoAgendamento = QStringLiteral("dd/MM/yyyy");

QString QuebraDaSequencia(const QString& maiorOuMenor, const QDate& vencimento) {
    return QStringLiteral("Data de Vencimento quebrará a Sequência das Referências!\rInforme uma Nova Data de Vencimento ") +
           maiorOuMenor + QStringLiteral(" que a Data do último \"Novo Vencimento\" Informado.\r") +
           vencimento.toString(kFormatoDataDoAgendamento);
}

// Going to day 1 before adding the month keeps the result on a first day: 31/01 gives 01/02, and
// any day in December gives 01/01 of the next year.
QDate PrimeiroDiaDoProximoMes(const QDate& hoje) { return QDate(hoje.year(), hoje.month(), 1).addMonths(1); }

}  // namespace

std::optional<RecusaDoAgendamento> RecusaDoLancamento(const QList<LinhaDoAgendamento>& linhas, const QString& dataDigitada,
                                                       const QDate& hoje, const QDate& limite, QDate& data) {
    bool algumaMarcada = false;
    for (const LinhaDoAgendamento& l : linhas) algumaMarcada = algumaMarcada || l.marcada;
    if (!algumaMarcada) return RecusaDoAgendamento{QStringLiteral("Selecione pelo menos uma Fatura!")};
    // From here on `data` is overwritten even when the launch is refused, so it counts only on an
    // empty result.
    data = QDate::fromString(dataDigitada.trimmed(), kFormatoDataDoAgendamento);
    if (!data.isValid()) return RecusaDoAgendamento{QStringLiteral("A data Inicial digitada é inválida!")};
    if (data < hoje) return RecusaDoAgendamento{QStringLiteral("A data Final do Vencimento Informada Já é uma Data Vencida!")};
    if (data > limite)
        return RecusaDoAgendamento{QStringLiteral("A data Final do Vencimento Não Pode Ser Maior que o Limite Permitido!\rLimite:") +
                                   limite.toString(kFormatoDataDoAgendamento)};
    // Only the rows directly above and below a ticked one are compared, and those without a
    // launched date are skipped. Equal dates pass: with 10/05 above, 09/05 is refused and 10/05
    // accepted.
    for (int i = 0; i < linhas.size(); ++i) {
        if (!linhas[i].marcada) continue;
        if (i > 0 && linhas[i - 1].novoVencimento.isValid() && linhas[i - 1].novoVencimento > data)
            return RecusaDoAgendamento{QuebraDaSequencia(QStringLiteral("Maior"), linhas[i - 1].novoVencimento), i};
        if (i + 1 < linhas.size() && linhas[i + 1].novoVencimento.isValid() && linhas[i + 1].novoVencimento < data)
            return RecusaDoAgendamento{QuebraDaSequencia(QStringLiteral("Menor"), linhas[i + 1].novoVencimento), i};
    }
    return std::nullopt;
}

std::optional<RecusaDoAgendamento> RecusaDasLinhas(const QList<LinhaDoAgendamento>& linhas, const QDate& hoje) {
    const QDate proximoMes = PrimeiroDiaDoProximoMes(hoje);
    // The emptiness test guards last(); an empty list passes every check.
    const bool ultimaSemOperacao = !linhas.isEmpty() && !linhas.last().comOperacao;
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaDoAgendamento& l = linhas[i];
        if (!l.comOperacao && l.vencimentoAtual < hoje)
            return RecusaDoAgendamento{QStringLiteral("A faturas VENCIDAS PENDENTES para a Negociação!\rLEMBRETE: Todas as "
                                                      "Faturas Vencidas devem fazer parte do Acordo."),
                                       i};
        // Overdue rows have already returned, so with `hoje` at 15/03 this catches 15/03 to 31/03.
        if (!l.comOperacao && l.vencimentoAtual < proximoMes)
            return RecusaDoAgendamento{QStringLiteral("A faturas PENDENTES para a Negociação!\rLEMBRETE: Todas as Faturas Até "
                                                      "a Competência Atual Devem fazer parte do Acordo."),
                                       i};
        // The row returned is the one holding the new date, not the last row that lacks an
        // operation.
        if (l.novoVencimento.isValid() && l.novoVencimento >= proximoMes && ultimaSemOperacao)
            return RecusaDoAgendamento{QStringLiteral("A faturas PENDENTES para a Negociação!\rLEMBRETE: Faturas Lançadas para "
                                                      "Próxima Competência, com isso, a fatura da próxima competência se torna "
                                                      "Obrigatória no Acordo."),
                                       i};
    }
    return std::nullopt;
}

}  // namespace qrv::acordos
