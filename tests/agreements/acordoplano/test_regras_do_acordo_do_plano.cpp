// The rules of the plan-contract agreements without a window: the gap between operations, the launch
// of new due dates (dates at the edges of the allowed range, the order of the new due dates) and the
// rows an agreement must take in.
#include "agreements/AcordoDoPlano.h"
#include "agreements/AgendamentoDoAcordo.h"

#include <gtest/gtest.h>

using namespace qrv::acordos;

namespace {

// The input has one flag per row, true where the row has an operation; the result is the index of
// the missing row, or -1 when there is no gap. With {true, false, true, false, true} the first
// gap, 1, is reported and not 3. A row without operation at the start is no gap, since nothing
// comes before it.
TEST(LacunaDoAcordoDoPlano, OnlyOneRowWithoutOperationBetweenTwoWithOneIsAGap) {
    const struct {
        QList<bool> linhas;
        int lacuna;
    } casos[] = {
        {{true, false, true}, 1},
        {{true, false, false, true}, -1},  // two rows apart: the check lets it pass
        {{false, true, true}, -1},
        {{true, true, false, true}, 2},
        {{true, false, true, false, true}, 1},
        {{}, -1},
        {{true}, -1},
    };
    for (const auto& c : casos) EXPECT_EQ(LacunaEntreOperacoes(c.linhas), c.lacuna) << c.linhas.size();
}

// A row counts as launched exactly when a valid new date is given. Leaving out `novo` yields a
// null QDate and so a row still to be launched.
LinhaDoAgendamento linha(bool marcada, QDate atual, QDate novo = {}) {
    return LinhaDoAgendamento{marcada, atual, novo, novo.isValid()};
}

TEST(LancamentoDoAcordoDoPlano, AcceptsTodayUpToTheLastDayOfTheNextMonth) {
    const QDate hoje(2026, 3, 10);
    const QDate limite = LimiteDoVencimento(QDateTime(hoje, QTime(14, 30))).date();
    EXPECT_EQ(limite, QDate(2026, 4, 30));
    // December must roll over into January of the next year, and the limit reaches the last
    // millisecond of its day.
    EXPECT_EQ(LimiteDoVencimento(QDateTime(QDate(2026, 12, 31), QTime(23, 0))), QDateTime(QDate(2027, 1, 31), QTime(23, 59, 59, 999)));
    // From 31 January the next month has no day 31; in the leap year 2028 its last day is the
    // 29th.
    EXPECT_EQ(LimiteDoVencimento(QDateTime(QDate(2028, 1, 31), QTime(8, 0))).date(), QDate(2028, 2, 29));
    // A single ticked row with no launched neighbour, so the order of the references cannot refuse
    // a date and only the range is tested.
    const QList<LinhaDoAgendamento> linhas = {linha(true, QDate(2026, 2, 10))};
    const struct {
        QString data;
        QString recusa;
    } casos[] = {
        {"10/03/2026", {}},
        {"09/03/2026", "A data Final do Vencimento Informada Já é uma Data Vencida!"},
        {"30/04/2026", {}},
        {"01/05/2026", "A data Final do Vencimento Não Pode Ser Maior que o Limite Permitido!\rLimite:30/04/2026"},
        {"31/02/2026", "A data Inicial digitada é inválida!"},
        {"//", "A data Inicial digitada é inválida!"},
    };
    for (const auto& c : casos) {
        QDate data;
        // The typed text is parsed into `data`, which is compared only when the launch is
        // accepted. Both ends of the range, 10/03 and 30/04, are accepted.
        const auto r = RecusaDoLancamento(linhas, c.data, hoje, limite, data);
        EXPECT_EQ(r ? r->texto : QString(), c.recusa) << c.data.toStdString();
        if (!r) {
            EXPECT_EQ(data, QDate::fromString(c.data, "dd/MM/yyyy"));
        }
    }
    QDate data;
    // The date is a good one, so the refusal comes from having no row ticked.
    const auto nenhuma = RecusaDoLancamento({linha(false, QDate(2026, 2, 10))}, "15/03/2026", hoje, limite, data);
    ASSERT_TRUE(nenhuma);
    EXPECT_EQ(nenhuma->texto, "Selecione pelo menos uma Fatura!");
}

TEST(LancamentoDoAcordoDoPlano, ANewDueDateMayNotBreakTheOrderOfTheReferences) {
    const QDate hoje(2026, 3, 10), limite(2026, 4, 30);
    QDate data;
    // The fourth ticked below a third launched for 25/03: an earlier date is refused, the same one is not.
    QList<LinhaDoAgendamento> linhas = {linha(false, QDate(2026, 1, 10), QDate(2026, 3, 20)),
                                        linha(false, QDate(2026, 2, 10), QDate(2026, 3, 20)),
                                        linha(false, QDate(2026, 3, 10), QDate(2026, 3, 25)), linha(true, QDate(2026, 4, 10))};
    auto r = RecusaDoLancamento(linhas, "24/03/2026", hoje, limite, data);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->texto, "Data de Vencimento quebrará a Sequência das Referências!\rInforme uma Nova Data de Vencimento Maior "
                        "que a Data do último \"Novo Vencimento\" Informado.\r25/03/2026");
    // The refusal points at the ticked row, index 3, while the date at the end of the message is
    // that of the launched row above it.
    EXPECT_EQ(r->linha, 3);
    EXPECT_FALSE(RecusaDoLancamento(linhas, "25/03/2026", hoje, limite, data));
    // A row ticked above one already launched for 20/03: a later date is refused with "Menor".
    linhas = {linha(true, QDate(2026, 1, 10)), linha(false, QDate(2026, 2, 10), QDate(2026, 3, 20))};
    // Here the conflict is with the row below: 21/03 for January would pass the 20/03 already
    // given to February. The message ends with that date as the bound.
    r = RecusaDoLancamento(linhas, "21/03/2026", hoje, limite, data);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->texto.contains("Nova Data de Vencimento Menor que")) << r->texto.toStdString();
    EXPECT_TRUE(r->texto.endsWith("\r20/03/2026"));
}

// Three checks with today at 10/03. An unlaunched row due before today gives the overdue message,
// and one due today gives the one about the current competence. A new date in the following month
// also makes the next competence's invoice obligatory.
TEST(LinhasDoAcordoDoPlano, OverdueAndCurrentInvoicesAndTheNextCompetenceMustBeTakenIn) {
    const QDate hoje(2026, 3, 10);
    const QString vencidas = "A faturas VENCIDAS PENDENTES para a Negociação!\rLEMBRETE: Todas as Faturas Vencidas devem fazer "
                             "parte do Acordo.";
    const QString competencia = "A faturas PENDENTES para a Negociação!\rLEMBRETE: Todas as Faturas Até a Competência Atual "
                                "Devem fazer parte do Acordo.";
    const QString proxima = "A faturas PENDENTES para a Negociação!\rLEMBRETE: Faturas Lançadas para Próxima Competência, com "
                            "isso, a fatura da próxima competência se torna Obrigatória no Acordo.";
    const QDate jan(2026, 1, 10), fev(2026, 2, 10), mar(2026, 3, 10), abr(2026, 4, 10);
    // The two new dates lie on either side of the month's end: 20/03 stays in today's month, while
    // 01/04 falls in the next one and sets off the third rule.
    const QDate novo(2026, 3, 20), noProximoMes(2026, 4, 1);
    const struct {
        const char* caso;
        QList<LinhaDoAgendamento> linhas;
        QString recusa;
        // Index of the row the refusal points at, -1 when accepted. For the next competence it is
        // 2, the March row launched for 01/04, and not 3, the April row left out.
        int linha;
    } casos[] = {
        {"every due one launched", {linha(false, jan, novo), linha(false, fev, novo), linha(false, mar, novo), linha(false, abr)}, {}, -1},
        {"an overdue one left out, later ones launched",
         {linha(false, jan, novo), linha(false, fev), linha(false, mar, novo), linha(false, abr, novo)}, vencidas, 1},
        {"the one due today left out", {linha(false, jan, novo), linha(false, fev, novo), linha(false, mar), linha(false, abr)},
         competencia, 2},
        {"a launch into the next competence without the last one",
         {linha(false, jan, novo), linha(false, fev, novo), linha(false, mar, noProximoMes), linha(false, abr)}, proxima, 2},
        {"a launch into the next competence with the last one",
         {linha(false, jan, novo), linha(false, fev, novo), linha(false, mar, noProximoMes), linha(false, abr, noProximoMes)}, {}, -1},
    };
    for (const auto& c : casos) {
        const auto r = RecusaDasLinhas(c.linhas, hoje);
        EXPECT_EQ(r ? r->texto : QString(), c.recusa) << c.caso;
        EXPECT_EQ(r ? r->linha : -1, c.linha) << c.caso;
    }
}

}  // namespace
