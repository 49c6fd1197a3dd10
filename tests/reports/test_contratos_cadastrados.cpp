// Plot sales of a period: the payment form of each sale from its invoices, the plot and cremation
// rows, the summaries over the same rows, and the printed list in branch, plan and contract order
// with the distinct contracts of each group.
#include "reports/ContratosDeTeste.h"
#include "reports/ufrmImpContratosCadastrados.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QDateTime diaCC(int d, int m, int a, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// Fixture that creates the lookup records once per test and keeps their ids in the fields below,
// so each test only adds contracts, sales and invoices. No sale exists until a test creates one.
class ContratosCadastrados : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        defineAgora(diaCC(20, 1, 2024));
        status(1, "ATIVO");
        status(2, "CANCELADO");
        norte = filial("NORTE");
        sul = filial("SUL");
        ouro = plano("Plano Ouro");
        prata = plano("Plano Prata");
        jazigo = item("Jazigo Simples", {{"flJazigo", 1}});
        cremacao = item("Cremação Simples", {{"flCremacao", 1}});
        boleto = formaDePagamento("Boleto");
        cartao = formaDePagamento("Cartão");
        dinheiro = formaDePagamento("Dinheiro");
    }

    // A contract of `plano` in `filial` whose plot was acquired on `aquisicao`, with a plot sale on the
    // same day; returns the sale.
    int vendaDeJazigo(int codigo, const QString& titular, int idFilial, int idPlano, const QDateTime& aquisicao, int idStatus = 1,
                      int* idContrato = nullptr) {
        const int c = contrato(codigo, pessoa(titular), idFilial, ruaPadrao,
                               {{"idPlanoManutencao", idPlano}, {"dtAquisicaoJazigo", aquisicao}, {"idStatus", idStatus}});
        if (idContrato) *idContrato = c;
        // The sale number is the contract number times ten, so contract 201 gets sale 2010 and a
        // row in an expected list can be traced back to its contract.
        return vendaDoContrato(c, codigo * 10, idFilial, aquisicao, jazigo);
    }
    // Adds a sale to an existing contract, or to none when idContrato is 0. The date, branch and
    // status are written after the sale is created, and the item added last decides whether it
    // counts as a plot sale, a cremation or neither. The sale's own status is fixed at 1, so a
    // cancelled case can only come from the contract.
    int vendaDoContrato(int idContrato, int codigo, int idFilial, const QDateTime& quando, int idItem) {
        const int v = venda(codigo, idContrato, pessoa("Comprador " + QString::number(codigo)));
        altera("qrvVenda", "idVenda", v, {{"dtVenda", quando}, {"idFilial", idFilial}, {"idStatus", 1}, {"cdNFe", codigo + 5000}});
        itemDaVenda(v, idItem);
        return v;
    }
    std::unique_ptr<TfrmImpContratosCadastrados> janela() {
        return abre<TfrmImpContratosCadastrados>(QStringLiteral("TfrmImpContratosCadastrados"));
    }
    QStringList listados(TfrmImpContratosCadastrados& j, QString* texto = nullptr) {
        QString t;
        // The reader has to be attached before the click, because the click is what produces the
        // report whose text it collects. The rows returned come from the query behind the report,
        // not from that text.
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
        return linhas(j.qryRelatorio, {"cdContrato", "cdVenda", "nmPlanoManutencao", "nmFilial", "nmFormaPagamento", "QtdParcela", "vlTotalVenda"});
    }

    int norte = 0, sul = 0, ouro = 0, prata = 0, jazigo = 0, cremacao = 0, boleto = 0, cartao = 0, dinheiro = 0;
};

}  // namespace

// Each case adds one sale with its invoices to the same period and then looks up its own row. With
// cash first and two boletos after it, the second invoice decides and gives Boleto; a deleted
// invoice is skipped in choosing the form, in the count and in the total.
TEST_F(ContratosCadastrados, PaymentFormIsTheSecondInvoicesElseTheFirstsElseNone) {
    struct Caso {
        const char* caso;
        QList<std::pair<int, int>> faturas;  // (form: 1 boleto, 2 cartão, 3 dinheiro; deleted)
        const char* forma;
        const char* parcelas;
        const char* total;
    };
    const Caso casos[] = {
        {"entrada e parcelas", {{3, 0}, {1, 0}, {1, 0}}, "Boleto", "3", "300,00"},
        {"entrada em cartão e uma parcela em dinheiro", {{2, 0}, {3, 0}}, "Dinheiro", "2", "200,00"},
        {"uma fatura", {{2, 0}}, "Cartão", "1", "100,00"},
        {"a primeira excluída", {{3, 1}, {2, 0}}, "Cartão", "1", "100,00"},
        {"sem fatura", {}, "Sem Fatura Lançada", "0", ""},
    };
    auto j = janela();
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");
    int codigo = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int v = vendaDeJazigo(++codigo, "Titular", norte, ouro, diaCC(5, 1, 2024));
        // The database ids are known only at run time, so the cases name forms by position. Entry
        // 0 is a filler that makes 1, 2 and 3 match the numbering in Caso.
        const int formas[] = {0, boleto, cartao, dinheiro};
        for (const auto& [forma, excluida] : c.faturas) parcela(v, formas[forma], "100", excluida);
        listados(*j);
        ASSERT_TRUE(j->qryRelatorio.isOpen());
        bool achou = false;
        for (j->qryRelatorio.first(); !j->qryRelatorio.eof(); j->qryRelatorio.next()) {
            // Sales of earlier cases stay in the period and are listed too, so only the row with
            // this case's contract number is compared.
            if (j->qryRelatorio.asString("cdContrato") != QString::number(codigo)) continue;
            achou = true;
            EXPECT_EQ(j->qryRelatorio.asString("nmFormaPagamento"), c.forma);
            EXPECT_EQ(j->qryRelatorio.asString("QtdParcela"), c.parcelas);
            // A sale without invoices must have a null total, not a zero one, so null is turned
            // into an empty text before comparing. The rows built by listados show the same sale
            // as 0,00.
            EXPECT_EQ(j->qryRelatorio.value("vlTotalVenda").isNull() ? QString() : j->qryRelatorio.asMoney("vlTotalVenda").toPtBr(), c.total);
        }
        // Without this check a missing row would pass unnoticed, since the comparisons in the loop
        // would simply not run.
        EXPECT_TRUE(achou);
    }
}

// The data puts one sale on each side of every condition: last hour of the end day against the
// next day, listed against unlisted branch, plot against other item, contract against none. The
// unfiltered list is checked first, then each filter alone.
TEST_F(ContratosCadastrados, PlotAndCremationSalesOfThePeriodWithTheFilters) {
    int comJazigo = 0, semJazigo = 0;
    vendaDeJazigo(201, "Ana", norte, ouro, diaCC(31, 1, 2024, 23), 1, &comJazigo);  // the end day's last hour
    jazigoDo(comJazigo, "A-1");
    vendaDeJazigo(202, "Bia", sul, prata, diaCC(2, 1, 2024), 2, &semJazigo);
    vendaDeJazigo(203, "Caio", sul, prata, diaCC(1, 2, 2024));                      // after the end date
    const int fora = filial("OUTRO RAMO", 7);
    vendaDeJazigo(204, "Duda", fora, ouro, diaCC(3, 1, 2024));                      // a branch outside the list
    // A sale without a plot item is no plot sale.
    const int c205 = contrato(205, pessoa("Edu"), norte, ruaPadrao, {{"idPlanoManutencao", ouro}, {"dtAquisicaoJazigo", diaCC(3, 1, 2024)}});
    vendaDoContrato(c205, 2050, norte, diaCC(3, 1, 2024), item("Vaso"));
    // Cremations: one of a contract's, one without contract.
    vendaDoContrato(comJazigo, 9001, norte, diaCC(10, 1, 2024), cremacao);
    vendaDoContrato(0, 9002, sul, diaCC(11, 1, 2024), cremacao);

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Vendas de Jazigos");
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(textos(j->clbStatus), (QStringList{"ATIVO", "CANCELADO"}));
    EXPECT_EQ(textos(j->clbPlano), (QStringList{"Plano Ouro", "Plano Prata"}));
    EXPECT_EQ(j->edtDe->text(), "20/01/2024");
    EXPECT_EQ(j->edtFim->text(), "20/01/2024");
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");

    QString texto;
    QStringList l = listados(*j, &texto);
    // Sorted because the printed order has its own test. The separator sorts after the digits, so
    // the row without a contract comes last here, while in the bare contract numbers below the
    // empty text comes first.
    l.sort();
    EXPECT_EQ(l, (QStringList{
                     "201|2010|Plano Ouro|NORTE|Sem Fatura Lançada|0|0,00",
                     "201|9001|Cremação Simples|NORTE|Sem Fatura Lançada|0|0,00",
                     "202|2020|Plano Prata|SUL|Sem Fatura Lançada|0|0,00",
                     "204|2040|Plano Ouro|OUTRO RAMO|Sem Fatura Lançada|0|0,00",
                     "|9002|Cremação Simples|SUL|Sem Fatura Lançada|0|0,00",
                 }));
    EXPECT_TRUE(texto.contains("Filial: TODAS AS FILIAIS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Jazigos: TODOS"));

    struct Caso {
        const char* filtro;
        std::function<void()> aplica;
        QStringList contratos;
        const char* titulo;
    };
    // Ticking all branches is not the same as ticking none: contract 204 drops out because its
    // branch is not in the list, though the heading reads the same. The plan filter goes by the
    // contract's plan, so cremation 9001 stays under Plano Ouro, and the status filter goes by the
    // contract's status.
    const Caso casos[] = {
        {"uma filial", [&] { marca(j->clbFilial, {"SUL"}); }, {"", "202"}, "Filial: SUL"},
        {"todas as filiais", [&] { j->chkFilial->click(); }, {"", "201", "201", "202"}, "Filial: TODAS AS FILIAIS"},
        {"um plano: a cremação sem contrato sai", [&] { marca(j->clbPlano, {"Plano Ouro"}); }, {"201", "201", "204"},
         "Plano de Manutenção: Plano Ouro"},
        {"um status", [&] { marca(j->clbStatus, {"CANCELADO"}); }, {"202"}, "Status: CANCELADO"},
        {"com definição", [&] { j->findChild<QRadioButton*>("rbComDefinicao")->setChecked(true); }, {"201", "201"},
         "Jazigos: COM DEFINIÇÃO"},
        {"sem definição", [&] { j->findChild<QRadioButton*>("rbSemDefinicao")->setChecked(true); }, {"", "202", "204"},
         "Jazigos: SEM DEFINIÇÃO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        // All filters are cleared before each case, because the window is shared and the ticks of
        // one case would otherwise narrow the next.
        marca(j->clbFilial, {});
        marca(j->clbPlano, {});
        marca(j->clbStatus, {});
        j->findChild<QRadioButton*>("rbTodos")->setChecked(true);
        c.aplica();
        QStringList contratos;
        for (const QString& linha : listados(*j, &texto)) contratos << linha.section('|', 0, 0);
        contratos.sort();
        EXPECT_EQ(contratos, c.contratos);
        EXPECT_TRUE(texto.contains(c.titulo)) << texto.toStdString();
    }
}

TEST_F(ContratosCadastrados, PrintedByBranchPlanAndContractWithDistinctContractsAndSummaries) {
    int c305 = 0;
    // Sales are created in the order 307, 305, 301, 303, with SUL first, so the expected print
    // order cannot come from the order of insertion.
    vendaDeJazigo(307, "Ana", sul, ouro, diaCC(5, 1, 2024));
    const int v305 = vendaDeJazigo(305, "Bia", norte, prata, diaCC(5, 1, 2024), 1, &c305);
    parcela(v305, boleto, "50.25");
    parcela(vendaDoContrato(c305, 3051, norte, diaCC(6, 1, 2024), jazigo), cartao, "10");  // a second plot sale
    vendaDeJazigo(301, "Caio", norte, prata, diaCC(7, 1, 2024));
    vendaDeJazigo(303, "Duda", norte, ouro, diaCC(8, 1, 2024));

    auto j = janela();
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");
    QString texto;
    listados(*j, &texto);
    // Returns the first place where the text occurs. The check matters because a missing text
    // gives -1, which would satisfy a "comes before" comparison without being printed at all.
    const auto posicao = [&texto](const QString& s) {
        const int p = texto.indexOf(s);
        EXPECT_GE(p, 0) << s.toStdString() << "\n" << texto.toStdString();
        return p;
    };
    // NORTE / Plano Ouro (303), NORTE / Plano Prata (301, 305, 305), SUL / Plano Ouro (307).
    const int norteOuro = posicao("Plano de Manutenção: Plano Ouro");
    const int nortePrata = posicao("Plano de Manutenção: Plano Prata");
    const int c301 = posicao("301 Caio");
    const int c305a = posicao("305 Bia");
    // Group headings have a space before the colon, which keeps them apart from the filter line
    // "Filial: ..." at the head of the report.
    const int sulPos = posicao("Filial : SUL");
    EXPECT_LT(posicao("Filial : NORTE"), norteOuro);
    EXPECT_LT(norteOuro, posicao("303 Duda"));
    EXPECT_LT(nortePrata, c301);
    EXPECT_LT(c301, c305a);
    EXPECT_LT(c305a, sulPos);
    EXPECT_LT(sulPos, posicao("307 Ana"));
    // NORTE with Plano Prata has three sale rows but two contracts, 301 and 305, and 50,25 + 10,00
    // = 60,25. The branch total likewise counts 301, 303 and 305 once each, giving 3 for four
    // rows.
    EXPECT_TRUE(texto.contains("Total de Contrato do Plano: 2 2 60,25")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total de Contrato Filial: 3"));
    EXPECT_TRUE(texto.contains("Total de Contrato Filial: 1"));
    EXPECT_TRUE(texto.contains("Vendas de Jazigo"));
    EXPECT_TRUE(texto.contains("Preventivo/Imediato"));
    EXPECT_TRUE(texto.contains("Período: 01/01/2024 a 31/01/2024"));

    // Summaries: by payment form, by branch and plan (most sold first), by plan and month.
    EXPECT_EQ(linhas(j->qryResumo, {"FormaPagamento", "Qtd", "Total"}),
              (QStringList{"Boleto|1|1", "Cartão|1|1", "Sem Fatura Lançada|3|0"}));
    // Unlike the printed group totals, this summary counts sales, so Plano Prata in NORTE has 3
    // although only two contracts are behind them.
    EXPECT_EQ(linhas(j->qryResumoFilial, {"nmFilial", "nmPlanoManutencao", "Qtd"}),
              (QStringList{"NORTE|Plano Prata|3", "NORTE|Plano Ouro|1", "SUL|Plano Ouro|1"}));
    EXPECT_TRUE(texto.contains("RESUMO POR FILIAL / PLANO DE MANUTENÇÃO"));
    EXPECT_TRUE(texto.contains("FILIAL NORTE"));
    EXPECT_TRUE(texto.contains("Qtd. Contratos:"));
}

// The period runs over two Januaries. Contracts 401 (2023) and 402 (2024) share the column Jan,
// and 405 falls one day before the start and must not raise it to a third sale.
TEST_F(ContratosCadastrados, MonthTableAddsTheSameMonthOfDifferentYears) {
    vendaDeJazigo(401, "Ana", norte, ouro, diaCC(20, 1, 2023));
    vendaDeJazigo(402, "Bia", norte, ouro, diaCC(10, 1, 2024));
    vendaDeJazigo(403, "Caio", norte, ouro, diaCC(5, 3, 2023));
    vendaDeJazigo(404, "Duda", norte, prata, diaCC(31, 12, 2023, 23));
    vendaDeJazigo(405, "Edu", norte, prata, diaCC(14, 1, 2023));  // before the start

    auto j = janela();
    j->edtDe->setText("15/01/2023");
    j->edtFim->setText("31/01/2024");
    QString texto;
    listados(*j, &texto);
    // The report's month table, one column per month name.
    const auto mensal = j->frxReport.dataSet("ResumoMensal");
    // The test has to stop here when the data set is missing, since the loop below dereferences
    // it.
    ASSERT_TRUE(mensal);
    QStringList l;
    for (int r = 0; r < mensal->rowCount(); ++r) {
        QStringList v;
        for (const char* c : {"nmPlanoManutencao", "Jan", "Fev", "Mar", "Set", "Nov", "Dez", "vlSubTotal"})
            v << mensal->value(r, mensal->fieldIndex(c)).toString();
        l << v.join('|');
    }
    // Months without sales stay blank instead of showing 0. Plano Ouro has 2 in Jan and 1 in Mar,
    // which makes the subtotal 3; the sale of 31/12 at 23:00 still counts in Dez.
    EXPECT_EQ(l, (QStringList{"Plano Ouro|2||1||||3", "Plano Prata||||||1|1"}));
    EXPECT_TRUE(texto.contains("NÚMERO DE VENDAS"));
}

// The third case has both dates wrong and must stop at the end date, which proves the order of the
// checks. The expected focus moves from edtFim to edtDe and back, so focus left over from the case
// before cannot pass.
TEST_F(ContratosCadastrados, EndDateIsCheckedFirstAndNothingRuns) {
    struct Caso {
        const char* de;
        const char* fim;
        const char* foco;
    };
    const Caso casos[] = {
        {"01/01/2024", "31/02/2024", "edtFim"},
        {"  /  /    ", "31/01/2024", "edtDe"},
        {"32/01/2024", "  /  /    ", "edtFim"},
    };
    auto j = janela();
    for (const Caso& c : casos) {
        // Messages are cleared so that the count of one belongs to this case: a window that went
        // on to check the other date would show two.
        dialogos->limpa();
        j->edtDe->setText(c.de);
        j->edtFim->setText(c.fim);
        j->btnVisualiza->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.de << " " << c.fim;
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // The form is asked for its own focus child, which Qt remembers even when the window is
        // not the active one, as may happen in a test run.
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), c.foco);
        // No case has a valid period, so the query has never been opened in this window and an
        // open one would mean that the rejected dates were used.
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
}
