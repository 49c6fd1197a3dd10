// The rules of the invoice corrections without a window: the references handed out one after
// another, and the spreading of a write-off's payments over its invoices in whole cents.
#include "billing/PagamentosDaBaixa.h"
#include "billing/ReferenciaDeMes.h"

#include <gtest/gtest.h>

using qrv::Money;
using namespace qrv::faturas;

namespace {

TEST(ReferenciaDaFatura, ValidAndNextReferenceTable) {
    struct Caso {
        const char* referencia;
        bool manutencao;
        const char* proxima;  // "" when the reference is refused
    };
    const Caso casos[] = {
        {"11/2024", true, "12/2024"}, {"12/2024", true, "01/2025"}, {"01/2025", true, "02/2025"},
        {"02/2024", true, "03/2024"}, {"13/2024", true, ""},        {"00/2025", true, ""},
        {"1/2025", true, ""},         {"12/24", true, ""},          {"ab/2025", true, ""},
        {"/", true, ""},              {"008", true, ""},            {"008", false, "009"},
        {"009", false, "010"},        {"099", false, "100"},        {"001", false, "002"},
        {"12/2024", false, ""},       {"99", false, ""},            {"0099", false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.referencia);
        EXPECT_EQ(ReferenciaValida(c.referencia, c.manutencao), *c.proxima != 0);
        EXPECT_EQ(ProximaReferencia(c.referencia, c.manutencao), QString::fromUtf8(c.proxima));
    }
    // 999 is followed by a number the three digits cannot hold.
    EXPECT_FALSE(ReferenciaValida(ProximaReferencia("999", false), false));
}

// A spreading as "invoice:payment:cents" parts, with the payments' types and values.
struct Esperado {
    const char* nome;
    std::vector<qint64> faturas;                        // cents
    std::vector<std::pair<int, qint64>> documentos;    // type, cents
    std::vector<std::pair<int, qint64>> pagamentos;    // after the cash rest was added
    std::vector<int> abertos;
    std::vector<std::tuple<int, int, qint64>> partes;
};

TEST(RateioDosPagamentos, WorkedExamplesInWholeCents) {
    const Esperado casos[] = {
        {"sem documentos: um pagamento em espécie", {5000, 3000}, {}, {{1, 8000}}, {0}, {{0, 0, 5000}, {1, 0, 3000}}},
        {"cartão de 60,00 e o resto em espécie", {5000, 3000}, {{3, 6000}}, {{3, 6000}, {1, 2000}}, {0, 1},
         {{0, 0, 5000}, {1, 0, 1000}, {1, 1, 2000}}},
        {"documentos acima do total: o último nunca é alcançado", {5000, 3000}, {{3, 6000}, {4, 4000}},
         {{3, 6000}, {4, 4000}}, {0, 1}, {{0, 0, 5000}, {1, 0, 1000}, {1, 1, 2000}}},
        {"documento igual à primeira fatura", {5000, 3000}, {{3, 5000}}, {{3, 5000}, {1, 3000}}, {0, 1},
         {{0, 0, 5000}, {1, 1, 3000}}},
        {"centavos que não se dividem", {3333, 3333, 3334}, {{3, 5000}}, {{3, 5000}, {1, 5000}}, {0, 1},
         {{0, 0, 3333}, {1, 0, 1667}, {1, 1, 1666}, {2, 1, 3334}}},
        {"documento de valor zero é passado", {1000}, {{3, 0}}, {{3, 0}, {1, 1000}}, {1}, {{0, 1, 1000}}},
    };
    for (const Esperado& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<TFatura> faturas;
        for (size_t i = 0; i < c.faturas.size(); ++i) faturas.push_back({int(i) + 10, Money::fromCents(c.faturas[i])});
        std::vector<TPagamento> docs;
        for (auto [tipo, v] : c.documentos) docs.push_back({tipo, Money::fromCents(v), "doc"});
        const RateioDosPagamentos r = RateiaPagamentos(faturas, docs);
        ASSERT_EQ(r.pagamentos.size(), c.pagamentos.size());
        for (size_t i = 0; i < r.pagamentos.size(); ++i) {
            EXPECT_EQ(r.pagamentos[i].idTipoPagamento, c.pagamentos[i].first);
            EXPECT_EQ(r.pagamentos[i].vlPagamento.cents(), c.pagamentos[i].second);
        }
        EXPECT_EQ(r.abertos, c.abertos);
        ASSERT_EQ(r.partes.size(), c.partes.size());
        for (size_t i = 0; i < r.partes.size(); ++i) {
            EXPECT_EQ(r.partes[i].fatura, std::get<0>(c.partes[i])) << i;
            EXPECT_EQ(r.partes[i].pagamento, std::get<1>(c.partes[i])) << i;
            EXPECT_EQ(r.partes[i].valor.cents(), std::get<2>(c.partes[i])) << i;
        }
    }
}

// Values held with four decimals are spread by their cents, so the shares always add up to the
// invoices' total.
TEST(RateioDosPagamentos, FourDecimalValuesAddUpInCents) {
    const std::vector<TFatura> faturas{{1, Money::fromUnits(100049)}, {2, Money::fromUnits(100051)}};  // 10,0049 e 10,0051
    const RateioDosPagamentos r = RateiaPagamentos(faturas, {{3, Money::fromCents(700), ""}});
    qint64 soma = 0;
    for (const ParteDoPagamento& p : r.partes) soma += p.valor.cents();
    EXPECT_EQ(soma, 2001);
    ASSERT_EQ(r.pagamentos.size(), 2u);
    EXPECT_EQ(r.pagamentos[1].vlPagamento.cents(), 1301);
}

}  // namespace
