// The installment list of a product sale as the user builds it: totals, the discount against its
// limit, the checks in their order, the monthly due dates and the removal of a row.
#include "contracts/ParcelamentoDaVenda.h"

#include <gtest/gtest.h>

using qrv::Money;
using namespace qrv::contratos;

namespace {

// Builds installment groups in memory and compares the answers of ParcelamentoDaVenda with amounts
// and dates worked out by hand; no database takes part. The two helpers turn decimal literals into
// whole cents and fill a valid group, and a case then spoils one field of it. Confere judges a
// group and returns a reason, while Inclui adds it and moves the totals, so the tests call Confere
// both before and after an Inclui. Half a cent is added away from zero before the cast, because a
// product such as 100.01 * 100 can land just under the whole number and be truncated.
Money reais(double v) { return Money::fromCents(static_cast<int64_t>(v * 100 + (v >= 0 ? 0.5 : -0.5))); }

// The group passes the payment-method check as it comes, so a case that expects another refusal
// has to set just the field it is about.
GrupoDeParcelas grupo(int qt, double valor, QDate venc, double desconto = 0) {
    GrupoDeParcelas g;
    g.idFormaPagamento = 3;
    g.nmFormaPagamento = "Boleto";
    g.qtParcelas = qt;
    g.vlParcela = reais(valor);
    g.vlDesconto = reais(desconto);
    g.dtVencimento = venc;
    return g;
}

}  // namespace

// The typed day travels beside the previous date because a short month loses it: 28/02/2025 with
// day 31 must give 31/03, where the date alone would lead to 28/03.
TEST(ParcelamentoDaVenda, NextDueDateKeepsTheTypedDay) {
    struct Caso {
        QDate anterior;
        int dia;
        QDate esperado;
    };
    for (const Caso& c : {Caso{{2025, 1, 31}, 31, {2025, 2, 28}}, Caso{{2024, 1, 31}, 31, {2024, 2, 29}},
                          Caso{{2025, 2, 28}, 31, {2025, 3, 31}}, Caso{{2025, 3, 31}, 31, {2025, 4, 30}},
                          Caso{{2025, 4, 30}, 31, {2025, 5, 31}}, Caso{{2025, 1, 15}, 15, {2025, 2, 15}},
                          Caso{{2025, 12, 10}, 10, {2026, 1, 10}}})
        EXPECT_EQ(ProximoVencimento(c.anterior, c.dia), c.esperado) << c.anterior.toString().toStdString();
}

TEST(ParcelamentoDaVenda, GroupsAreCheckedInOrder) {
    // 300.00 to launch, limit 10% = 30.00; one group already listed, due 10/03 to 10/04.
    ParcelamentoDaVenda p(reais(300), LimiteDeDesconto(Money::fromInt(10), reais(300)));
    EXPECT_EQ(p.limiteDeDesconto(), reais(30));
    struct Caso {
        const char* nome;
        GrupoDeParcelas g;
        RecusaDoGrupo esperado;
    };
    GrupoDeParcelas semForma = grupo(1, 10, {2025, 3, 10});
    semForma.idFormaPagamento = 0;
    // The empty braces give a null QDate, and reset() then takes the date out of the group
    // altogether.
    GrupoDeParcelas semData = grupo(1, 10, {});
    semData.dtVencimento.reset();
    // Amounts sit one cent either side of a boundary: a discount of 30.00 passes and 30.01 does
    // not; 3 x 100.00 fills the 300.00 exactly, while 3 x 100.01 makes 300.03.
    const std::vector<Caso> antes = {
        {"sem forma", semForma, RecusaDoGrupo::SemFormaDePagamento},
        {"sem prazo", grupo(0, 10, {2025, 3, 10}), RecusaDoGrupo::SemPrazo},
        {"desconto 30.01", grupo(1, 10, {2025, 3, 10}, 30.01), RecusaDoGrupo::DescontoAcimaDoLimite},
        {"valor 0", grupo(1, 0, {2025, 3, 10}), RecusaDoGrupo::SemValor},
        {"3 x 100.01", grupo(3, 100.01, {2025, 3, 10}), RecusaDoGrupo::AcimaDoTotal},
        {"data inválida", semData, RecusaDoGrupo::VencimentoInvalido},
        {"desconto no limite", grupo(2, 100, {2025, 3, 10}, 30), RecusaDoGrupo::Nenhuma},
        {"3 x 100.00", grupo(3, 100, {2025, 3, 10}), RecusaDoGrupo::Nenhuma},
    };
    for (const Caso& c : antes) EXPECT_EQ(p.Confere(c.g), c.esperado) << c.nome;

    // The discount uses up the total along with the installments: 300 - 2 x 100 - 30 leaves 70. It
    // also exhausts the limit of 30, so one more cent of discount exceeds it.
    p.Inclui(grupo(2, 100, {2025, 3, 10}, 30));
    EXPECT_EQ(p.aLancar(), reais(70));
    EXPECT_EQ(p.lancado(), reais(200));
    EXPECT_EQ(p.descontoAplicado(), reais(30));
    EXPECT_TRUE(p.DescontoExcede(reais(0.01)));
    // Equal dates count as not after, with a separate answer for the first and the last due date.
    // The accepted group starts one day after the last and takes exactly the 70.00 still open.
    const std::vector<Caso> depois = {
        {"no primeiro vencimento", grupo(1, 10, {2025, 3, 10}), RecusaDoGrupo::VencimentoNaoDepoisDoPrimeiro},
        {"no último vencimento", grupo(1, 10, {2025, 4, 10}), RecusaDoGrupo::VencimentoNaoDepoisDoUltimo},
        {"depois do último", grupo(1, 70, {2025, 4, 11}), RecusaDoGrupo::Nenhuma},
    };
    for (const Caso& c : depois) EXPECT_EQ(p.Confere(c.g), c.esperado) << c.nome;
}

TEST(ParcelamentoDaVenda, BuildsDueDatesAndGivesBackARemovedInstallment) {
    ParcelamentoDaVenda p(reais(400), Money());
    EXPECT_FALSE(p.Completo());
    p.Inclui(grupo(4, 100, {2025, 1, 31}));
    ASSERT_EQ(p.parcelas().size(), 4u);
    EXPECT_EQ(p.parcelas()[1].dtVencimento, QDate(2025, 2, 28));
    EXPECT_EQ(p.parcelas()[2].dtVencimento, QDate(2025, 3, 31));
    EXPECT_EQ(p.parcelas()[3].dtVencimento, QDate(2025, 4, 30));
    EXPECT_TRUE(p.Completo());
    EXPECT_EQ(ReferenciaDaParcela(1), "001");
    EXPECT_EQ(ReferenciaDaParcela(12), "012");

    // The removed installment's 100.00 returns to the open amount, so a list that was complete
    // becomes incomplete again.
    p.Remove(1);
    EXPECT_EQ(p.aLancar(), reais(100));
    EXPECT_EQ(p.lancado(), reais(300));
    EXPECT_FALSE(p.Completo());
    // The first and last due dates stay as they were.
    EXPECT_EQ(*p.vencMin(), QDate(2025, 1, 31));
    EXPECT_EQ(*p.vencMax(), QDate(2025, 4, 30));
}
