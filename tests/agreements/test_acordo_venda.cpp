// The sale-installment agreement without its window: due dates and installment values, the
// debt-age conditions named by the parameter's values, the early-payment band, each of the five kinds
// saved and read back, a save that fails half-way leaving everything as it was, and the slips of the
// new installments generated after the commit and printed with their bar codes read back; and its
// cancellation in the agreements made.
#include "AcordoDeVendaDeTeste.h"
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/ufrmAcordosFeitos.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "agreements/ImpressaoBoletoAcordoVenda.h"
#include "agreements/JurosMulta.h"
#include "banking/GeracaoDeBoleto.h"
#include "banking/ImpressaoDeBoleto.h"
#include "platform/report/DataSet.h"
#include "platform/report/Report.h"
#include "support/ArquivosLidos.h"

#include <QInputDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qrv::acordos;
using qrv::Money;

// Googletest finds PrintTo by argument-dependent lookup, so the declaration has to stay in
// QString's own namespace, the global one, ahead of the assertions. Moved into the unnamed
// namespace below it would no longer be found, and failures would show QStrings in the generic
// form.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// Literals take a dot for the cents ("333.34"), unlike the pt-BR strings with a comma that novas()
// returns. The parse result is unwrapped without a check, so pass well-formed amounts only.
Money reais(const char* t) { return Money::parse(QString::fromLatin1(t)).value(); }

TEST(VencimentosDoAcordoDeVenda, EachDueDateKeepsTheFirstDayOrTheMonthsLastDay) {
    struct Caso {
        QDate primeiro;
        std::vector<QDate> esperados;
    };
    // Each date is worked out from the first one, not from the one before it: 31/01 gives 28/02
    // and then 31/03 again, where a chained calculation would stay on the 28th. The other rows
    // cover a leap February, a first day of 30 that only February shortens, and the turn of the
    // year.
    const std::vector<Caso> casos{
        {QDate(2025, 1, 31), {QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 31), QDate(2025, 4, 30)}},
        {QDate(2028, 1, 31), {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 31)}},
        {QDate(2025, 11, 30), {QDate(2025, 11, 30), QDate(2025, 12, 30), QDate(2026, 1, 30), QDate(2026, 2, 28), QDate(2026, 3, 30)}},
        {QDate(2025, 12, 15), {QDate(2025, 12, 15), QDate(2026, 1, 15)}},
    };
    // The second argument counts months from the first due date, so index 0 must return that date
    // unchanged.
    for (const Caso& c : casos)
        for (size_t i = 0; i < c.esperados.size(); ++i)
            EXPECT_EQ(VencimentoDaParcela(c.primeiro, static_cast<int>(i)), c.esperados[i]) << c.primeiro.toString().toStdString() << " " << i;
}

TEST(VencimentosDoAcordoDeVenda, TheSeriesSumsToTheAmountLessTheDownPayment) {
    // quantidade leaves the down payment out: with entrada set, a quantity of 3 gives four rows,
    // and the down payment takes reference 001.
    struct Caso {
        const char* negociar;
        bool entrada;
        const char* vlEntrada;
        int quantidade;
        std::vector<std::pair<const char*, const char*>> parcelas;  // reference, value
    };
    // The division is cut to whole cents and the remainder goes to the first regular installment.
    // 1000 / 3 is 333.33, which leaves 0.01, so 001 is 333.34; 200 / 3 is 66.66, which leaves
    // 0.02, so 001 is 66.68. With a down payment the split starts from what remains: (1000 - 100)
    // / 3 = 300.
    const std::vector<Caso> casos{
        {"1000", true, "100", 3, {{"001", "100"}, {"002", "300"}, {"003", "300"}, {"004", "300"}}},
        {"1000", false, "0", 3, {{"001", "333.34"}, {"002", "333.33"}, {"003", "333.33"}}},
        {"200", false, "0", 3, {{"001", "66.68"}, {"002", "66.66"}, {"003", "66.66"}}},
        {"0.05", false, "0", 2, {{"001", "0.03"}, {"002", "0.02"}}},
        {"180", false, "0", 1, {{"001", "180"}}},
    };
    for (const Caso& c : casos) {
        // Field order matters in this aggregate: amount, down payment flag and value, down payment
        // date, first due date, quantity. The two dates sit next to each other and have the same
        // type, so the compiler would not notice them swapped.
        PlanoDoAcordo plano{reais(c.negociar), c.entrada, reais(c.vlEntrada), QDate(2025, 3, 1), QDate(2026, 1, 31), c.quantidade};
        const auto parcelas = ParcelasDoAcordo(plano);
        // A fatal check, because the loop below indexes the expected list by the positions of the
        // built one.
        ASSERT_EQ(parcelas.size(), c.parcelas.size()) << c.negociar;
        Money soma;
        for (size_t i = 0; i < parcelas.size(); ++i) {
            EXPECT_EQ(parcelas[i].cdReferencia, QString::fromLatin1(c.parcelas[i].first));
            EXPECT_EQ(parcelas[i].vlParcela, reais(c.parcelas[i].second)) << c.negociar << " " << i;
            EXPECT_EQ(parcelas[i].entrada, c.entrada && i == 0);
            soma += parcelas[i].vlParcela;
        }
        // With the exact total compared, a cent lost or gained in the rounding shows up even if
        // the expected rows above were edited wrongly.
        EXPECT_EQ(soma, reais(c.negociar));
        // The value the window shows is the first installment of the series the save writes.
        EXPECT_EQ(ValorDaParcela(plano), parcelas[c.entrada ? 1 : 0].vlParcela) << c.negociar;
        // The down payment falls due on its own date; the first due date belongs to the
        // installment after it.
        if (c.entrada) {
            EXPECT_EQ(parcelas[0].dtVencimento, QDate(2025, 3, 1));
        }
    }
    // Without a first due date only the down payment is built; the value shown is the first
    // installment's, with the cents the division left.
    EXPECT_EQ(ParcelasDoAcordo({reais("1000"), true, reais("100"), QDate(2025, 3, 1), QDate(), 3}).size(), 1u);
    // The amount does not depend on the due date, so it can be shown before one is chosen: (1000 -
    // 100) / 3 = 300, although the series above holds just the down payment.
    EXPECT_EQ(ValorDaParcela({reais("1000"), true, reais("100"), QDate(2025, 3, 1), QDate(), 3}), reais("300"));
    EXPECT_EQ(ValorDaParcela({reais("200"), false, Money(), QDate(2025, 3, 1), QDate(), 3}), reais("66.68"));
}

TEST(IdadeDaDividaDoAcordoDeVenda, EachKindsConditionNamesTheParametersValues) {
    using T = TipoAcordoVenda;
    struct Caso {
        T tipo;
        int idade;
        // Both limits are in months and come from the parameter; an empty pair stands for a
        // parameter without them, which refuses the redemption instead of letting it through.
        std::optional<int> minimo, maximo;
        const char* recusa;  // empty: accepted
    };
    // Redemption with paid amounts accepts both ends of the range: 18 and 60 pass, 17 and 61 do
    // not. Redemption without them starts above the same maximum: with 30 as the limit, 30 is
    // refused and 31 passes. At 11 months with limits 12 and 30 the minimum's message wins, so the
    // minimum is tested first. The texts follow the configured values, with 12 written as "1 ano"
    // and 60 as "5 anos". The other three kinds ignore the age.
    const std::vector<Caso> casos{
        {T::Acordo, 0, 18, 60, ""},
        {T::Antecipacao, 0, 18, 60, ""},
        {T::Migracao, 2, 18, 60, ""},
        {T::ResgateComValoresPagos, 17, 18, 60,
         "Contrato com Menos de 18 meses de vencimento! Não é Possivel utilizar este tipo de Acordo"},
        {T::ResgateComValoresPagos, 18, 18, 60, ""},
        {T::ResgateComValoresPagos, 60, 18, 60, ""},
        {T::ResgateComValoresPagos, 61, 18, 60,
         "Contrato com mais 5 anos a conta da data da venda até a data Atual! Não é Possivel utilizar este tipo de Acordo"},
        {T::ResgateComValoresPagos, 31, 12, 30,
         "Contrato com mais 30 meses a conta da data da venda até a data Atual! Não é Possivel utilizar este tipo de Acordo"},
        {T::ResgateSemValoresPagos, 11, 12, 30,
         "Contrato com Menos de 1 ano de vencimento! Não é Possivel utilizar este tipo de Acordo"},
        {T::ResgateSemValoresPagos, 30, 18, 30,
         "Contrato com menos de 30 meses a conta da data da venda até a data Atual! Não é Possivel utilizar este tipo de Acordo"},
        {T::ResgateSemValoresPagos, 31, 18, 30, ""},
        {T::ResgateSemValoresPagos, 40, std::nullopt, std::nullopt,
         "Os limites de tempo da dívida para resgate não estão configurados (parâmetro 9302). Não é Possivel utilizar "
         "este tipo de Acordo"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(RecusaPelaIdade(c.tipo, c.idade, c.minimo, c.maximo), QString::fromUtf8(c.recusa))
            << static_cast<int>(c.tipo) << " " << c.idade;
}

// Adds to the base fixture a builder for the agreement record and readers for what a save wrote.
// The tests call the save directly, so nothing here goes through the agreement's window.
class AcordoDeVendaGravado : public AcordoDeVendaDeTeste {
protected:
    // The agreement of the kind on the sale's open installments (or those given), as the window
    // builds it.
    AcordoDeVenda acordo(TipoAcordoVenda tipo, const Venda& v, const QList<int>& substituidas, const PlanoDoAcordo& plano) {
        AcordoDeVenda a;
        a.tipo = tipo;
        a.idVenda = v.idVenda;
        a.idContrato = v.idContrato;
        a.idStatusAnterior = 3;
        a.idTipoFatura = 11;
        a.idFilial = filial;
        a.dtAcordo = kAgora.date();
        a.dsAcordo = "Acordo de teste";
        a.idConsultor = consultor;
        a.idUsuarioCadastro = kUsuario;
        a.idUsuarioLogado = kUsuario;
        a.nmLogin = "maria";
        a.idFormaPagamento = boleto;
        // The plan and the list of replaced invoices are independent inputs: nothing here checks
        // that the negotiated amount matches the invoices being replaced, so each test chooses
        // both. Several tests simply negotiate 400.
        a.parcelas = ParcelasDoAcordo(plano);
        a.faturasSubstituidas = substituidas;
        return a;
    }
    // A table name cannot be a bound parameter, so it is put into the text; pass literals only.
    // The agreement id is bound.
    int contaDoAcordo(const char* tabela, int idAcordo) {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idAcordo = :a").arg(tabela), {{"a", idAcordo}});
    }
    // "ref|dd/MM/yyyy|value|type|contract|deleted" of the agreement's new invoices, by reference.
    QStringList novas(int idAcordo) {
        // The inner joins are part of the check: a new invoice that lacks its link to the
        // agreement or to the sale drops out of the list, and the comparison with the expected
        // rows fails.
        qrv::db::Query q(con());
        q.setSql("SELECT F.cdReferencia, F.dtVencimento, F.vlFatura, F.idTipoFatura, F.idContrato, F.flExcluida, "
                 "FA.dtVencimento AS dtAcordo, FA.dtCancela, FV.idVenda, FV.idFormaPagamento "
                 "FROM qrvFaturaAcordo FA JOIN cntFatura F ON F.idFatura = FA.idFatura "
                 "JOIN qrvFaturaVenda FV ON FV.idFatura = F.idFatura WHERE FA.idAcordo = :a ORDER BY F.cdReferencia");
        q.bind("a", idAcordo).open();
        QStringList l;
        for (; !q.eof(); q.next()) {
            // The cancellation limit is 72 hours after the due date, so an installment due on
            // 31/01/2026 carries 03/02/2026. These expectations run for each row wherever novas()
            // is called, so its callers check them without asking.
            EXPECT_EQ(q.asDateTime("dtCancela"), q.asDateTime("dtVencimento").addSecs(72 * 3600));
            EXPECT_EQ(q.asDate("dtAcordo"), q.asDate("dtVencimento"));
            EXPECT_EQ(q.asInteger("idFormaPagamento"), boleto);
            // A null contract is written as "-". The expected rows all have it, which fixes that
            // the new invoices carry no contract even when the sale has one.
            l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(q.asString("cdReferencia"), q.asDate("dtVencimento").toString("dd/MM/yyyy"),
                          q.asMoney("vlFatura").toPtBr(2, false))
                     .arg(q.asInteger("idTipoFatura"))
                     .arg(q.isNull("idContrato") ? QStringLiteral("-") : q.asString("idContrato"))
                     .arg(q.asInteger("flExcluida"));
        }
        return l;
    }
};

// Each kind on a sale with paid and open installments: whether its debt age allows it, the amount it
// negotiates, the new installments (down payment on the agreement's day, then 31/01 -> 28/02 -> 31/03),
// the replaced ones flagged deleted and recorded, the history line, the plan change of the migration
// and the commission of the redemption kinds only.
TEST_F(AcordoDeVendaGravado, EachKindSavesItsInstallmentsAndReadsBack) {
    using T = TipoAcordoVenda;
    // The rates are read from the database as the code under test reads them, and the literal
    // total below then pins the result, so a change in the rates fails there first and not in the
    // case table.
    const TaxasJurosMulta taxas = LeTaxasJurosMulta(con(), TipoJurosMulta::Venda);
    // Adds up vlTotal, which for an overdue installment already includes interest and fine, not
    // the face value.
    const auto totalDe = [&](const QList<ParcelaDaVenda>& ps) {
        Money t;
        for (const ParcelaDaVenda& p : ps) t += p.vlTotal;
        return t;
    };
    struct Caso {
        T tipo;
        int limiteMaximo;         // parameter 9302's vlInteger for the case
        const char* negociar;     // the amount the kind negotiates
        bool comEntrada;
        int quantidade;
        QStringList esperadas;
    };
    // Open installments: 003 (07/2023) and 004 (08/2023) 19 and 18 months overdue, 005 and 006 not overdue.
    const Money vencidas = CalculaJurosMulta(Money::fromInt(100), 19, false, taxas).vlTotal +
                           CalculaJurosMulta(Money::fromInt(100), 18, false, taxas).vlTotal;
    // The second addend is 2 % of the amount with interest: 119 x 0.02 = 2.38 and 118 x 0.02 =
    // 2.36, hence 121.38 + 120.36.
    ASSERT_EQ(vencidas, reais("241.74"));  // 100 + 19 + 2,38 and 100 + 18 + 2,36
    // All four open installments come to 241.74 + 2 x 100 = 441.74. Redemption with paid amounts
    // and migration take off the 200 already paid, leaving 241.74. Early payment takes just the
    // two that are not overdue, less 10 %: 180. In the first case 441.74 - 100 = 341.74, and a
    // third of it is 113.91 with one cent over, which makes 002 113.92. Redemption without paid
    // amounts needs a limit of 19, since a debt age of 20 has to exceed it.
    const std::vector<Caso> casos{
        {T::Acordo, 60, "441.74", true, 3,
         {"001|01/03/2025|100,00|11|-|0", "002|31/01/2026|113,92|11|-|0", "003|28/02/2026|113,91|11|-|0",
          "004|31/03/2026|113,91|11|-|0"}},
        {T::ResgateComValoresPagos, 60, "241.74", false, 3,
         {"001|31/01/2026|80,58|11|-|0", "002|28/02/2026|80,58|11|-|0", "003|31/03/2026|80,58|11|-|0"}},
        {T::ResgateSemValoresPagos, 19, "441.74", false, 2, {"001|31/01/2026|220,87|11|-|0", "002|28/02/2026|220,87|11|-|0"}},
        {T::Antecipacao, 60, "180", false, 1, {"001|31/01/2026|180,00|11|-|0"}},
        {T::Migracao, 60, "241.74", false, 3,
         {"001|31/01/2026|80,58|11|-|0", "002|28/02/2026|80,58|11|-|0", "003|31/03/2026|80,58|11|-|0"}},
    };
    // The early-payment bands of the plot: 1 installment 5 %, 2 to 3 10 %, from 4 on 15 %.
    const int itemFilial = insere("INSERT INTO qrvItemJazigoFilial (idItem, idFilial) VALUES (:i, :f) RETURNING IdItemFilial",
                                  {{"i", item}, {"f", filial}});
    // QtdParcela holds the lowest count of each band, so a count between two rows takes the lower
    // row. The early-payment case settles two installments and lands on the 10 % band.
    for (const auto& [qtd, pr] : {std::pair{1, 5}, {2, 10}, {4, 15}})
        insere("INSERT INTO qrvParcelamentoJazigo (idItemFilial, QtdParcela, VlParcela, prcJuros) VALUES (:i, :q, 0, :p) "
               "RETURNING idParcelamento",
               {{"i", itemFilial}, {"q", qtd}, {"p", pr}});
    // Each case gets a sale of its own, because a saved agreement stays active and would refuse
    // the next save on the same sale.
    int codigo = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(LegendaDoTipo(c.tipo).toStdString());
        // Has to come before the sale is read: the limits checked below are taken from the loaded
        // sale, not read again from the parameter.
        parametroPorId(kParametroIdadeDaDivida, "vlInteger", c.limiteMaximo);
        const Venda v = novaVenda(++codigo);
        const auto venda = LeVendaDoAcordo(con(), v.idVenda);
        ASSERT_TRUE(venda);
        // The debt age counts calendar months, while interest counts completed ones: from
        // 10/07/2023 to 01/03/2025 the age is 20, yet installment 003 is charged for 19 months.
        EXPECT_EQ(venda->IdadeTempoDivida, 20);  // 07/2023 to 03/2025
        EXPECT_EQ(venda->cpfCNPJBoleto, kCpfComprador);
        EXPECT_EQ(venda->idEmpresa, empresa);
        EXPECT_TRUE(RecusaPelaIdade(c.tipo, venda->IdadeTempoDivida, venda->nnTempoMinimo, venda->nnTempoMaximo).isEmpty());

        const auto parcelas = LeParcelasDaVenda(con(), v.idVenda, c.tipo == T::Antecipacao);
        Money negociar = totalDe(parcelas);
        // Only some kinds deduct what the customer already paid; here that is 200, which turns
        // 441.74 into 241.74.
        if (DescontaOPago(c.tipo)) negociar -= ValorPagoDaVenda(con(), v.idVenda);
        if (c.tipo == T::Antecipacao) {
            ASSERT_EQ(parcelas.size(), 2);  // due from yesterday on
            // The percentage is a scaled value like Money, so the divisor is 100 times the scale:
            // 200 x 10 % = 20, leaving 180. The band is chosen by the number of installments being
            // settled, not by the number of new ones.
            negociar -= negociar.mulDiv(PercentualDeAntecipacao(con(), filial, item, parcelas.size()).units(), 100 * Money::kScale);
        } else {
            ASSERT_EQ(parcelas.size(), 4);
        }
        EXPECT_EQ(negociar, reais(c.negociar));

        QList<int> substituidas;
        for (const ParcelaDaVenda& p : parcelas) substituidas << p.idFatura;
        // The down payment of 100 is passed in every case; without comEntrada it must be ignored,
        // as the expected rows show: 241.74 / 3 = 80.58 with nothing taken off.
        const auto a = acordo(c.tipo, v, substituidas,
                              {negociar, c.comEntrada, Money::fromInt(100), kAgora.date(), QDate(2026, 1, 31), c.quantidade});
        const ResultadoDoAcordoDeVenda r = GravaAcordoDeVenda(con(), a);
        ASSERT_TRUE(r.gravado) << r.erro.toStdString();
        EXPECT_EQ(r.novas.size(), static_cast<int>(c.esperadas.size()));
        EXPECT_EQ(novas(r.idAcordo), c.esperadas);
        // The column stores the enumerator's numeric value, so renumbering TipoAcordoVenda would
        // change the meaning of agreements already saved.
        EXPECT_EQ(valor("SELECT idTipoAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}).toInt(), static_cast<int>(c.tipo));
        EXPECT_EQ(valor("SELECT idVenda FROM qrvAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}).toInt(), v.idVenda);
        EXPECT_TRUE(VendaTemAcordoAtivo(con(), v.idVenda));
        // The replaced installments: deleted and recorded; the paid ones untouched.
        EXPECT_EQ(contaDoAcordo("qrvFaturaAcordoExcluida", r.idAcordo), substituidas.size());
        for (int f : substituidas)
            EXPECT_EQ(valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", f}}).toInt(), 1);
        for (int f : v.pagas) EXPECT_EQ(valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", f}}).toInt(), 0);
        // The text is matched whole: the kind's caption followed by " Jazigo". Changing a caption
        // therefore changes the history line too.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvHistorico WHERE idContrato = :c AND dsHistorico = :t AND cdOperacao = 'I'",
                        {{"c", v.idContrato}, {"t", LegendaDoTipo(c.tipo) + " Jazigo"}}),
                  1);
        EXPECT_EQ(valor("SELECT idPlanoManutencao FROM qrvContrato WHERE idContrato = :c", {{"c", v.idContrato}}).toInt(),
                  c.tipo == T::Migracao ? imediato : preventivo);
        qrv::db::Query comissao(con());
        comissao.setSql("SELECT vlAdesao, vlServico, idServico, idTipoVenda, idFuncionario, idCargoNivel, idVendaJazigo, "
                        "nnPontuacao, flVendaBalcao FROM comComissao WHERE idVendaJazigo = :v");
        comissao.bind("v", v.idVenda).open();
        // Fatal, because the fields read below need a current row; for the kinds without
        // commission the expected count is zero and the reading is skipped.
        ASSERT_EQ(comissao.recordCount(), GeraComissao(c.tipo) ? 1 : 0);
        if (GeraComissao(c.tipo)) {
            // The two redemption kinds pay different amounts, 60 and 60 with paid amounts against
            // 80 and 75 without; the remaining columns are the same for both.
            const bool comPagos = c.tipo == T::ResgateComValoresPagos;
            EXPECT_EQ(comissao.asMoney("vlAdesao"), Money::fromInt(comPagos ? 60 : 80));
            EXPECT_EQ(comissao.asMoney("vlServico"), Money::fromInt(comPagos ? 60 : 75));
            EXPECT_EQ(comissao.asInteger("idServico"), 1908);
            EXPECT_EQ(comissao.asInteger("idTipoVenda"), 130);
            EXPECT_EQ(comissao.asInteger("idFuncionario"), consultor);
            EXPECT_EQ(comissao.asInteger("idCargoNivel"), 4);
            EXPECT_EQ(comissao.asInteger("nnPontuacao"), 5000);
            EXPECT_EQ(comissao.asInteger("flVendaBalcao"), 1);
        }
    }
}

// A sale without contract gets no history line nor plan change; a consultant without a career row
// writes no commission.
TEST_F(AcordoDeVendaGravado, ASaleWithoutContractOrCareerWritesOnlyTheAgreement) {
    // The second argument creates the sale without a contract. The counts below have no filter, so
    // they also rely on the fixture starting with empty history and commission tables.
    const Venda v = novaVenda(700, false);
    // Has to run before the save, which should go on without the career row: its absence costs the
    // commission, not the agreement.
    executa("DELETE FROM dbFolha.folCarreira WHERE idFuncionario = :f", {{"f", consultor}});
    const auto a = acordo(TipoAcordoVenda::ResgateComValoresPagos, v, v.abertas,
                          {Money::fromInt(400), false, Money(), kAgora.date(), QDate(2025, 4, 5), 2});
    const auto r = GravaAcordoDeVenda(con(), a);
    ASSERT_TRUE(r.gravado) << r.erro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvHistorico"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM comComissao"), 0);
    EXPECT_EQ(novas(r.idAcordo), (QStringList{"001|05/04/2025|200,00|11|-|0", "002|05/05/2025|200,00|11|-|0"}));
}

// A failure half-way (an installment paid at another workstation meanwhile, an invoice the
// procedure refuses) leaves nothing: no agreement, no new invoice, the old installments live.
TEST_F(AcordoDeVendaGravado, AFailureHalfWayLeavesTheOldInstallmentsAsTheyWere) {
    const Venda v = novaVenda(800);
    // Taken after the sale is created, so its own installments are in the baseline. One sale
    // serves the three cases because each failure must leave it ready for the next attempt.
    const int faturasAntes = conta("SELECT COUNT(*) FROM cntFatura");
    struct Caso {
        const char* nome;
        std::function<void(AcordoDeVenda&)> prepara;
        const char* erro;
    };
    // The order of the cases tells something about the save. The payment made by the first one
    // stays, so 006 is still paid in the second, yet the error there is about new installment 001:
    // new invoices are tried before the replaced ones are refused. The third fails on the
    // agreement itself, with the general message.
    const std::vector<Caso> casos{
        {"paga em outra estação",
         [&](AcordoDeVenda&) {
             executa("UPDATE cntFatura SET dtPago = :d, vlPago = 100 WHERE idFatura = :f", {{"d", kAgora}, {"f", v.abertas.last()}});
         },
         "A parcela 006 não pode ser substituída: foi paga ou excluída por outra estação. Recarregue a venda."},
        {"tipo de fatura desconhecido", [](AcordoDeVenda& a) { a.idTipoFatura = 99; },
         "A parcela 001 (01/03/2025) foi recusada: fatura."},
        {"venda inexistente", [](AcordoDeVenda& a) { a.idVenda = 999999; }, "Tentativa de Gravar Acordo falhou!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto a = acordo(TipoAcordoVenda::Acordo, v, v.abertas,
                        {Money::fromInt(400), true, Money::fromInt(50), kAgora.date(), QDate(2026, 1, 31), 3});
        // Runs after the agreement is built, so the save works on a list of installments that was
        // right when read and has since gone out of date.
        c.prepara(a);
        const auto r = GravaAcordoDeVenda(con(), a);
        EXPECT_FALSE(r.gravado);
        EXPECT_EQ(r.erro, QString::fromUtf8(c.erro));
        // A refused save returns no agreement number, even if one was assigned before the
        // rollback.
        EXPECT_EQ(r.idAcordo, 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura"), faturasAntes);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordoExcluida"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE flExcluida = 1"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM comComissao"), 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvHistorico"), 0);
        // A transaction left open would swallow the next case's writes on this same connection,
        // and the counts above would still look right, since a connection sees its own uncommitted
        // rows.
        EXPECT_FALSE(con().inTransaction());
    }
}

// Two clerks on the same sale, each on its own connection: an installment the first clerk's
// agreement replaced refuses the second clerk's save, named, and that save leaves nothing, whether
// it comes after the first one's commit or at the same moment. So does the sale itself when the two
// agreements replace different installments: a sale holds one active agreement.
TEST_F(AcordoDeVendaGravado, AnInstallmentAnotherClerksAgreementReplacedRefusesTheSecondSave) {
    const PlanoDoAcordo plano{Money::fromInt(400), false, Money(), kAgora.date(), QDate(2025, 4, 5), 2};
    // Puts four counts over whole tables into one string, so a single comparison before and after
    // the refused save covers them all, and a failure shows which one moved.
    const auto estado = [this] {
        return QStringLiteral("acordos %1, faturas %2, excluídas %3, substituídas %4")
            .arg(conta("SELECT COUNT(*) FROM qrvAcordo"))
            .arg(conta("SELECT COUNT(*) FROM cntFatura"))
            .arg(conta("SELECT COUNT(*) FROM cntFatura WHERE flExcluida = 1"))
            .arg(conta("SELECT COUNT(*) FROM qrvFaturaAcordoExcluida"));
    };
    const QString vendaComAcordo = kRecusaVendaComAcordoAtivo + QStringLiteral("\rNada foi gravado.");
    struct Caso {
        const char* nome;
        int codigo;
        QList<int> daPrimeira, daSegunda;  // positions among the sale's open installments
        const char* recusa;                // %1: the first save's agreement; empty: the sale's refusal
    };
    // Positions 0 to 3 are installments 003 to 006. In the first case the lists share position 1,
    // which is why the message names 004. In the second they share nothing, so only the rule of
    // one active agreement per sale can refuse the save.
    const std::vector<Caso> casos{
        {"a mesma parcela", 810, {0, 1}, {1, 2}, "A fatura 004 (vencimento 10/08/2023) já está no acordo ativo nº %1!\rNada foi gravado."},
        {"parcelas diferentes", 830, {0, 1}, {2, 3}, ""},
    };
    // Invoice ids exist only once the sale is created, so the case tables hold positions and this
    // turns them into ids.
    const auto faturas = [](const Venda& v, const QList<int>& posicoes) {
        QList<int> l;
        for (int p : posicoes) l << v.abertas[p];
        return l;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string("depois do commit da outra estação: ") + c.nome);
        const Venda v = novaVenda(c.codigo);
        // Built before the first save, as a clerk's screen would hold it, with installments that
        // were still open at that moment.
        const AcordoDeVenda segundo = acordo(TipoAcordoVenda::Acordo, v, faturas(v, c.daSegunda), plano);
        qrv::db::Connection outra;
        ASSERT_TRUE(outra.open(banco->alvo()));
        const auto primeiro = GravaAcordoDeVenda(outra, acordo(TipoAcordoVenda::Acordo, v, faturas(v, c.daPrimeira), plano));
        ASSERT_TRUE(primeiro.gravado) << primeiro.erro.toStdString();
        const QString depoisDoPrimeiro = estado();
        const auto r = GravaAcordoDeVenda(con(), segundo);
        EXPECT_FALSE(r.gravado);
        // The leading character tells an empty text from a filled one. The number in the message
        // must be the first clerk's agreement, so the second can look it up.
        EXPECT_EQ(r.erro, *c.recusa ? QString::fromUtf8(c.recusa).arg(primeiro.idAcordo) : vendaComAcordo);
        EXPECT_EQ(estado(), depoisDoPrimeiro);
        EXPECT_FALSE(con().inTransaction());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo WHERE idVenda = :v AND idStatusAcordo = 1", {{"v", v.idVenda}}), 1);
    }
    // With all four installments in both lists, the refusal names 003, the first in the list,
    // whichever clerk wins.
    const std::vector<Caso> juntos{
        {"as mesmas parcelas", 820, {0, 1, 2, 3}, {0, 1, 2, 3}, "A fatura 003 (vencimento 10/07/2023) já está no acordo ativo nº %1!\rNada foi gravado."},
        {"parcelas diferentes", 840, {0, 1}, {2, 3}, ""},
    };
    for (const Caso& c : juntos) {
        SCOPED_TRACE(std::string("ao mesmo tempo: ") + c.nome);
        const Venda v = novaVenda(c.codigo);
        // Both agreements are complete before the two saves start, so the callback only reads them
        // and writes its own position of r; no assertion runs inside it.
        const AcordoDeVenda acordos[2] = {acordo(TipoAcordoVenda::Acordo, v, faturas(v, c.daPrimeira), plano),
                                          acordo(TipoAcordoVenda::Acordo, v, faturas(v, c.daSegunda), plano)};
        const int acordosAntes = conta("SELECT COUNT(*) FROM qrvAcordo");
        ResultadoDoAcordoDeVenda r[2];
        QString falhas[2];
        emDuasConexoes([&](qrv::db::Connection& conexao, int i) { r[i] = GravaAcordoDeVenda(conexao, acordos[i]); }, falhas);
        ASSERT_EQ(falhas[0], "");
        ASSERT_EQ(falhas[1], "");
        // Exactly one save must succeed. Which one is a matter of timing, so the checks below go
        // by winner and loser, never by index.
        ASSERT_NE(r[0].gravado, r[1].gravado) << r[0].erro.toStdString() << " / " << r[1].erro.toStdString();
        const ResultadoDoAcordoDeVenda& recusado = r[0].gravado ? r[1] : r[0];
        const ResultadoDoAcordoDeVenda& gravado = r[0].gravado ? r[0] : r[1];
        EXPECT_EQ(recusado.erro, *c.recusa ? QString::fromUtf8(c.recusa).arg(gravado.idAcordo) : vendaComAcordo);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), acordosAntes + 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordoExcluida WHERE idAcordo = :a", {{"a", gravado.idAcordo}}),
                  (r[0].gravado ? acordos[0] : acordos[1]).faturasSubstituidas.size());
        // Equal counts mean that no invoice is recorded as replaced twice, across the agreements
        // saved so far in this test.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordoExcluida"), conta("SELECT COUNT(DISTINCT idFatura) FROM qrvFaturaAcordoExcluida"));
    }
}

// After the commit: the new installments' slips (not the down payment's) through the Bradesco
// route with the company's own settings, printed with "BoletoBradescoVenda" and their bar codes read
// back from the page; the replaced installment's slip cancelled; an agreement without slips prints
// nothing and says so.
TEST_F(AcordoDeVendaGravado, NewInstallmentsSlipsAreGeneratedAfterTheCommitAndPrinted) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Set to a recognisable value because the slip prints the version, and the text read back from
    // the PDF is searched for it at the end.
    local->Versao = "4.2.1";
    const Venda v = novaVenda(900);
    // The replaced 005 had a slip of the route, still waiting for its remittance file.
    QString erro;
    // Index 2 of the open installments is 005, and the same index finds it in the list read below.
    // The slip must exist before that reading, which is where its id for the later cancellation
    // comes from.
    ASSERT_TRUE(qrv::boleto::GeraBoletoBradesco(v.abertas[2], idLogradouro, true, "Maria José da Silva", kCpfComprador, "45",
                                                filial, QStringLiteral("BOLETO QUORVANEL BRADESCO %1").arg(empresa), erro))
        << erro.toStdString();
    const auto parcelas = LeParcelasDaVenda(con(), v.idVenda, false);
    ASSERT_EQ(parcelas.size(), 4);
    EXPECT_GT(parcelas[2].idBoleto, 0);
    EXPECT_FALSE(parcelas[2].dsNossoNumero.isEmpty());
    EXPECT_TRUE(TemParametrosDeBoletoDaEmpresa(con(), empresa));
    EXPECT_FALSE(TemParametrosDeBoletoDaEmpresa(con(), empresa * 10 + 1));  // company 11 is not company 1

    const auto a = acordo(TipoAcordoVenda::Acordo, v, v.abertas,
                          {Money::fromInt(400), true, Money::fromInt(100), kAgora.date(), QDate(2026, 1, 31), 2});
    const auto r = GravaAcordoDeVenda(con(), a);
    ASSERT_TRUE(r.gravado) << r.erro.toStdString();
    // Cancelling is a separate call after the commit, since the save receives invoice ids and not
    // slips. It returns the failures, so an empty result means all were cancelled; a slip that has
    // not gone out is removed from the table, not flagged.
    EXPECT_TRUE(CancelaBoletosSubstituidos({{"005", parcelas[2].idBoleto}}).isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto WHERE idBoleto = :b", {{"b", parcelas[2].idBoleto}}), 0);

    EXPECT_EQ(LinhasDoBoletoAcordoVenda(con(), r.idAcordo)->rowCount(), 0);
    // Clears earlier messages, so the one checked next can only come from this attempt to print.
    dialogos->limpa();
    EXPECT_FALSE(ImprimeBoletoAcordoVenda(r.idAcordo));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há boletos gerados para este acordo.");

    const PagadorDoAcordo pagador{idLogradouro, true, "Maria José da Silva", kCpfComprador, "45", filial, empresa};
    // Receives the whole list of new installments, down payment included, and leaves that one out
    // itself; callers need not filter it.
    EXPECT_TRUE(GeraBoletosDoAcordoDeVenda(pagador, r.novas).isEmpty());
    ASSERT_EQ(r.novas.size(), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoleto WHERE idFatura = :f", {{"f", r.novas[0].idFatura}}), 0);  // down payment
    const auto linhas = LinhasDoBoletoAcordoVenda(con(), r.idAcordo);
    // Two rows for three installments: (400 - 100) / 2 gives 150 on each slip, and the down
    // payment has none.
    ASSERT_EQ(linhas->rowCount(), 2);
    QStringList codigos, referencias;
    for (int i = 0; i < 2; ++i) {
        codigos << linhas->value(i, linhas->fieldIndex("cdCodBarras")).toString();
        referencias << linhas->value(i, linhas->fieldIndex("cdReferencia")).toString();
        EXPECT_EQ(linhas->value(i, linhas->fieldIndex("TipoDoc")).toString(), "CPF");
        EXPECT_EQ(linhas->value(i, linhas->fieldIndex("nmRazaoSocial")).toString(), "Cemitério Norte Ltda");
        EXPECT_EQ(linhas->value(i, linhas->fieldIndex("cdVenda")).toInt(), 900);
        EXPECT_EQ(linhas->value(i, linhas->fieldIndex("nmFilial")).toString(), "Unidade Campinas - SP");
        EXPECT_EQ(Money::fromVariant(linhas->value(i, linhas->fieldIndex("vlBoleto"))), Money::fromInt(150));
        EXPECT_EQ(codigos.last().left(3), "237");
    }
    EXPECT_EQ(referencias, (QStringList{"002", "003"}));
    qrv::report::Report rel;
    // Prepares the report without printing it, so the page can be exported to a file and read
    // back.
    PreparaBoletoAcordoVenda(rel, linhas, qrv::boleto::AplicacaoDoBoleto());
    const QString pdf = pasta.filePath("boletos.pdf");
    rel.exportPdf(pdf);
    const teste::PdfLido lido = teste::lePdf(pdf, pasta.filePath("pagina"));
    // The codes read from the page are compared in sorted order. After this line codigos no longer
    // follows the rows of linhas, so checks per row belong above it.
    codigos.sort();
    EXPECT_EQ(lido.codigos, codigos);
    EXPECT_TRUE(lido.texto.contains("Venda 900 - Parcela 002")) << lido.texto.toStdString();
    EXPECT_TRUE(lido.texto.contains("Maria José da Silva"));
    EXPECT_TRUE(lido.texto.contains("52998224725"));
    EXPECT_TRUE(lido.texto.contains("4.2.1"));
}

}  // namespace

namespace {

// The plot-sale agreement cancelled in the agreements made after one of its installments was paid at
// another workstation, the list being read before: the paid installment is counted when cancelling,
// so the installments the agreement replaced stay replaced. Without a paid one they come back.
TEST_F(AcordoDeVendaGravado, CancellingCountsThePaymentsMadeAfterTheListWasRead) {
    local->Permissoes = {"23235", "23239", "103040000"};
    for (const bool pagaDepois : {true, false}) {
        SCOPED_TRACE(pagaDepois ? "paga depois da lista" : "nenhuma paga");
        const int codigo = pagaDepois ? 910 : 920;
        const Venda v = novaVenda(codigo);
        const auto r = GravaAcordoDeVenda(con(), acordo(TipoAcordoVenda::Acordo, v, v.abertas,
                                                        {Money::fromInt(400), false, Money(), kAgora.date(), QDate(2025, 4, 5), 2}));
        ASSERT_TRUE(r.gravado) << r.erro.toStdString();
        // Registered before the window is created, because its search dialog opens while the
        // window is coming up. The handler looks for the sale by its code and confirms only if a
        // row was found. The cast is to a reference, so a different dialog throws instead of being
        // filled in by mistake.
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaQuorvanel&>(d);
            l.findChild<QRadioButton*>("rbJazigo")->setChecked(true);
            l.cmbLocalizaPor->setCurrentText("Cod. Venda");
            l.EdtLocaliza->setText(QString::number(codigo));
            QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
            return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
        TfrmAcordosFeitos janela;
        janela.show();
        // Must come after show(), when the window already holds its list with the installment
        // unpaid. The invoice with the lowest id is one of the two new ones of 400 / 2 = 200.
        if (pagaDepois)
            executa("UPDATE cntFatura SET dtPago = :d, vlPago = 200 WHERE idFatura = "
                    "(SELECT MIN(idFatura) FROM qrvFaturaAcordo WHERE idAcordo = :a)",
                    {{"d", kAgora}, {"a", r.idAcordo}});
        // The answer and the handler for the reason are set before the click, since click()
        // returns only after the dialogs it opens are closed.
        dialogos->responde(qrv::ui::Resposta::Sim);
        dialogos->aoAbrirModal([](QDialog& d) {
            dynamic_cast<QInputDialog&>(d).setTextValue("Cliente pediu o cancelamento do acordo");
            return QDialog::Accepted;
        });
        janela.findChild<QPushButton*>("btnCancelarAcordo")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Cancelado com Sucesso!");
        // The agreement is cancelled in both cases; the payment decides only what happens to the
        // old installments.
        EXPECT_EQ(conta("SELECT idStatusAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}), 2);
        // With one new installment paid, the replaced ones stay deleted, otherwise the customer
        // would owe again what that payment already covered in part. Without a payment all four
        // become live again.
        for (int f : v.abertas)
            EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", f}}), pagaDepois ? 1 : 0) << f;
    }
}

}  // namespace
