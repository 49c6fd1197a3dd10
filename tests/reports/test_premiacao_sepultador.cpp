// The gravedigger award: the type amount shared among the award-role workers of each service
// rendered, half-cent rounding away from zero, the totals per worker and city with the amount in
// words, a receipt per total, and the pages of each print kind.
#include "reports/EventosDeTeste.h"
#include "reports/ufrmImpComissaoSepultador.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using qrv::Money;
using qrv::relatorios::CotaDoSepultador;

// Each share is rounded once, to the cent, and written with four places. 0.05 / 2 = 0.025 goes to
// 0.03. 0.0149 / 3 = 0.004966 gives 0.00, whereas going through four places first would make
// 0.0050 and then 0.01. Shares need not add up to the amount: three of 33.33 make 99.99.
TEST(CotaDoSepultador, SharesRoundHalfAwayFromZeroToTheCent) {
    const struct {
        const char* valor;
        int sepultadores;
        const char* cota;
    } casos[] = {
        {"100.00", 3, "33.3300"},  // 33,333...
        {"100.00", 1, "100.0000"},
        {"0.05", 2, "0.0300"},     // 0,025: the half goes up
        {"0.0149", 3, "0.0000"},   // 0,004966: no rounding twice (to four places, then two)
        {"200.00", 3, "66.6700"},  // 66,666...
        {"0.00", 4, "0.0000"},
    };
    for (const auto& c : casos) {
        const auto cota = CotaDoSepultador(Money::parse(c.valor), c.sepultadores);
        ASSERT_TRUE(cota) << c.valor;
        EXPECT_EQ(cota->toDbString(), c.cota) << c.valor << " / " << c.sepultadores;
    }
    // A type without an amount gives no share at all, which differs from the 0.00 of a type whose
    // amount is zero.
    EXPECT_FALSE(CotaDoSepultador(std::nullopt, 2));
}

namespace {

// Sets up three event types, two branches in different cities, one contract in each, and four
// workers of whom three hold an award role. The tests then create events and put workers on their
// services.
class PremiacaoSepultador : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2024, 3, 10), QTime(17, 0)));
        tipoEvento(1, "Sepultamento", 1, 0, "100.00");
        tipoEvento(2, "Exumação", 0, 1, "45.00");
        tipoEvento(3, "Translado", 0, 0);  // no amount
        const int ce = estado("CE");
        norte = filial("NORTE");
        sul = filial("SUL");
        // The city name is stored with a trailing space, while the report is expected to print
        // "Fortaleza - CE": the space must be trimmed before the state is joined on.
        altera("tbgFilial", "idFilial", norte, {{"idLogradouro", rua("Rua N", bairro("Centro", cidade("Fortaleza ", ce)))}});
        altera("tbgFilial", "idFilial", sul, {{"idLogradouro", rua("Rua S", bairro("Centro", cidade("Sobral", ce)))}});
        // The contracts' own address is in a third city, Caucaia. If the totals took the city from
        // the contract instead of the branch, the expected texts would no longer match.
        const int r = rua("Rua A", bairro("Aldeota", cidade("Caucaia", ce)));
        cNorte = contrato(1001, pessoa("Ana"), norte, r);
        cSul = contrato(2001, pessoa("Bia"), sul, r);
        abertura = servico("Abertura");
        ana = funcionario("Ana Coveira", 59, norte, "12345678901");
        beto = funcionario("Beto Coveiro", 19, norte, "98765432100");
        // Has no CPF, so the report must print his totals and receipts with that field blank.
        caio = funcionario("Caio Coveiro", 22, sul);
        davi = funcionario("Davi Auxiliar", 7, norte);  // another role
    }
    std::unique_ptr<TfrmImpComissaoSepultamento> janela() {
        return abre<TfrmImpComissaoSepultamento>(QStringLiteral("TfrmImpComissaoSepultamento"));
    }
    QString visualiza(TfrmImpComissaoSepultamento& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    int cNorte = 0, cSul = 0, abertura = 0, ana = 0, beto = 0, caio = 0, davi = 0;
};

}  // namespace

// The 100,00 of the burial is split among three workers, and two services on one exhumation each
// pay the full 45,00 to Caio. The share is worked out per service, not per event.
TEST_F(PremiacaoSepultador, ThreeAwardWorkersShareTheAmountAndEachGetsAReceiptWithTheAmountInWords) {
    const int e1 = evento(cNorte, 1, QDate(2024, 3, 5), {{"idFalecido", falecido("José Falecido")}});
    // The divisor is 3 and not 4: 100,00 / 3 = 33,33 each. Counting Davi would give 25,00.
    servicoNoEvento(e1, abertura, {ana, beto, caio, davi});  // Davi neither receives nor reduces a share
    // On the last day of the period, and for a body member instead of a deceased person: the name
    // column must take the member's name.
    const int e2 = evento(cSul, 2, QDate(2024, 3, 31), {{"idMembroCorpo", membro("Rita Membro", "Braço")}});
    servicoNoEvento(e2, abertura, {caio});
    servicoNoEvento(e2, abertura, {caio, davi});  // two services on one event: two shares
    // One day past the default period, so Ana must not get a second line.
    const int fora = evento(cNorte, 1, QDate(2024, 4, 1));
    servicoNoEvento(fora, abertura, {ana});

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Premiação Sepultador");
    // First and last day of the month of the fixture's clock, 10/03/2024.
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "31/03/2024");
    // The type without an amount is not offered for ticking, although its events are still listed
    // when no type is ticked.
    EXPECT_EQ(textos(j->clbTipo), (QStringList{"Exumação", "Sepultamento"}));
    EXPECT_EQ(textos(j->clbFuncionarios), (QStringList{"Ana Coveira", "Beto Coveiro", "Caio Coveiro"}));
    escolhe(j->cbbFilial, "SUL");
    // Choosing a branch reloads the worker list with those of that branch; going back to the first
    // entry brings all three back.
    EXPECT_EQ(textos(j->clbFuncionarios), QStringList{"Caio Coveiro"});
    j->cbbFilial->setCurrentIndex(0);
    EXPECT_EQ(textos(j->clbFuncionarios).size(), 3);

    const QString texto = visualiza(*j);
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAnalitico", {"nmFuncionario", "dtEvento", "nmTipoEvento", "cdContrato", "nmFalecido", "vlComissao"}),
              (QStringList{"Ana Coveira|05/03/2024|Sepultamento|1001|José Falecido|33,33",
                           "Beto Coveiro|05/03/2024|Sepultamento|1001|José Falecido|33,33",
                           "Caio Coveiro|05/03/2024|Sepultamento|1001|José Falecido|33,33",
                           "Caio Coveiro|31/03/2024|Exumação|2001|Rita Membro|45,00",
                           "Caio Coveiro|31/03/2024|Exumação|2001|Rita Membro|45,00"}));
    // Caio worked in two cities' branches: two totals, two receipts.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoValores", {"nmFuncionario", "Qtd", "vlComissao", "Comissao", "Extenso", "CPF", "nmCidade"}),
              (QStringList{"Ana Coveira|1|33,33|R$ 33,33|trinta e três reais e trinta e três centavos|123.456.789-01|Fortaleza - CE",
                           "Beto Coveiro|1|33,33|R$ 33,33|trinta e três reais e trinta e três centavos|987.654.321-00|Fortaleza - CE",
                           "Caio Coveiro|1|33,33|R$ 33,33|trinta e três reais e trinta e três centavos||Fortaleza - CE",
                           "Caio Coveiro|2|90,00|R$ 90,00|noventa reais||Sobral - CE"}));
    EXPECT_TRUE(texto.contains("RELATÓRIO DE PREMIAÇÃO SEPULTADOR Período: 01/03/2024 a 31/03/2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Funcionário: Caio Coveiro")) << texto.toStdString();
    // Caio's total over both cities: 33,33 + 45,00 + 45,00 = 123,33 in 3 lines.
    EXPECT_TRUE(texto.contains("Totais 123,33 3")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("RELATÓRIO DE PREMIAÇÃO SEPULTADOR - RESUMO"));
    // The summary's grand total: 3 x 33,33 + 2 x 45,00 = 189,99 in 5 lines. It adds up the rounded
    // shares, so the burial counts as 99,99.
    EXPECT_TRUE(texto.contains("5 189,99")) << texto.toStdString();
    // One receipt per line of the totals, so Caio gets two.
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 4);
    EXPECT_TRUE(texto.contains("R$ 90,00 (noventa reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Sobral - CE, ___/___/_____"));
    EXPECT_TRUE(texto.contains("CPF: 123.456.789-01"));

    // One worker of three ticked: his share only, still a third.
    marca(j->clbFuncionarios, {"Beto Coveiro"});
    visualiza(*j);
    // Ticking workers filters the lines after the share is worked out. If it also reduced the
    // divisor, Beto would get the whole 100,00.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAnalitico", {"nmFuncionario", "vlComissao"}), QStringList{"Beto Coveiro|33,33"});
    // A type ticked.
    marca(j->clbFuncionarios, {});
    marca(j->clbTipo, {"Exumação"});
    visualiza(*j);
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoValores", {"nmFuncionario", "Qtd", "vlComissao"}), QStringList{"Caio Coveiro|2|90,00"});
}

// Roles are judged at the time of printing, not at the time of the event, so printing the same
// past period again can give different shares.
TEST_F(PremiacaoSepultador, AWorkerLeavingTheAwardRolesNoLongerSharesAndTypesWithoutAmountPayNothing) {
    const int e1 = evento(cNorte, 1, QDate(2024, 3, 5));
    servicoNoEvento(e1, abertura, {ana, beto});
    const int e2 = evento(cNorte, 3, QDate(2024, 3, 6));
    servicoNoEvento(e2, abertura, {ana});
    auto j = janela();
    visualiza(*j);
    // The event without an amount is listed with a blank award, while the burial is shared by two
    // at 50,00.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAnalitico", {"nmFuncionario", "nmTipoEvento", "vlComissao"}),
              (QStringList{"Ana Coveira|Sepultamento|50,00", "Ana Coveira|Translado|", "Beto Coveiro|Sepultamento|50,00"}));
    // Beto's career ends: he is no longer listed nor counted, also for this past period.
    con().execRaw("UPDATE dbFolha.folCarreira SET dtFim = '2024-03-08' WHERE idFuncionario = " + QString::number(beto));
    visualiza(*j);
    // With Beto gone the divisor falls from 2 to 1, so Ana's share doubles to 100,00.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoAnalitico", {"nmFuncionario", "nmTipoEvento", "vlComissao"}),
              (QStringList{"Ana Coveira|Sepultamento|100,00", "Ana Coveira|Translado|"}));
    // The quantity counts the event without an amount as well: 2 lines, but only 100,00 to
    // receive.
    EXPECT_EQ(conjunto(j->frxReport, "ComissaoValores", {"nmFuncionario", "Qtd", "vlComissao"}), QStringList{"Ana Coveira|2|100,00"});
}

// One award is enough to fill all three kinds of page, so a missing text means a hidden page and
// not a lack of data.
TEST_F(PremiacaoSepultador, EachPrintKindShowsItsPagesOnly) {
    servicoNoEvento(evento(cNorte, 1, QDate(2024, 3, 5)), abertura, {ana});
    const struct {
        const char* tipo;
        bool analitico, resumo, recibo;
    } casos[] = {
        {"Tudo", true, true, true},
        {"Analítico", true, false, false},
        {"Resumo", false, true, false},
        {"Recibos", false, false, true},
    };
    auto j = janela();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The buttons are found by their visible text. If a label changes, nothing is ticked and
        // the previous kind stays selected, which then shows up in the page checks.
        for (QRadioButton* rb : {j->rbTudo, j->rbAnalitico, j->rbResumo, j->rbRecibos})
            if (rb->text() == QString::fromUtf8(c.tipo)) rb->setChecked(true);
        const QString texto = visualiza(*j);
        // Each text searched for appears on one kind of page only: the worker heading on the
        // analytic one, the title ending in RESUMO on the summary, and the receipt title on the
        // receipts.
        EXPECT_EQ(texto.contains("Funcionário: Ana Coveira"), c.analitico);
        EXPECT_EQ(texto.contains("SEPULTADOR - RESUMO"), c.resumo);
        EXPECT_EQ(texto.contains("RECIBO DE PAGAMENTO"), c.recibo);
    }
}

// The start is checked before the end. It is put right before the second click, so that the second
// message can only come from the end date.
TEST_F(PremiacaoSepultador, InvalidDatesAreRefused) {
    auto j = janela();
    j->edtDe->setText("32/01/2024");
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Inicial Digitada é inválida!");
    j->edtDe->setText("01/01/2024");
    // What an empty masked field holds: separators without digits. It must count as an invalid
    // date, not as an open end.
    j->edtFim->setText("  /  /    ");
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Final Digitada é inválida!");
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}
