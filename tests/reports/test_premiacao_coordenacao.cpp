// The coordination award: the factor register (checks, default year, a period meeting another of
// the branch refused) and the report: records counted per branch times the factor in force for the
// whole month (December included), every branch's records when none is ticked, the analytic list and
// the receipt's total in words.
#include "reports/PremiacoesDeJazigoTeste.h"
#include "reports/ufrmCadFatorCoordenacao.h"
#include "reports/ufrmImpComissaoCoordenacaoTulom.h"

#include "platform/ui/FloatEdt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using qrv::Money;

// The calculation alone, without a database: 7 records at 10,00 make 70,00, and 3 at 3,33 make
// 9,99 exactly. With no factor the result is an empty optional, not zero, so the report can leave
// the amount blank.
TEST(PremiacaoDaCoordenacao, RecordsTimesTheFactorAndNothingWithoutAFactor) {
    EXPECT_EQ(qrv::relatorios::PremiacaoDaCoordenacao(7, Money::fromCents(1000)), Money::fromCents(7000));
    EXPECT_EQ(qrv::relatorios::PremiacaoDaCoordenacao(3, Money::fromCents(333)), Money::fromCents(999));
    EXPECT_FALSE(qrv::relatorios::PremiacaoDaCoordenacao(7, std::nullopt));
}

namespace {

// Sets up two listed branches, one administrative branch, two plot items and one seller. Factors
// and records are left to each test, since the counts and periods are what the tests vary.
class PremiacaoCoordenacao : public PremiacoesDeJazigoTeste {
protected:
    void SetUp() override {
        PremiacoesDeJazigoTeste::SetUp();
        defineAgora(dia(10, 4, 2025, 9));
        local->Permissoes << "23280";
        norte = filial("NORTE");
        sul = filial("SUL");
        // The second argument sets this branch apart: it never appears in the report's tick list
        // or the register's picker, yet its records count when no branch is ticked.
        adm = filial("ADMINISTRATIVA", 1);
        jazigo = itemJazigo("JAZIGO DUPLO");
        gaveta = itemJazigo("GAVETA");
        vendedor = empregado("Carla Vendedora", "52998224725", norte, 1);
    }
    // Each record gets a sale of its own. The codes come from the fixture's counter, which runs on
    // across calls, so two calls never reuse a sale code; the sale coded 900 by hand stays clear
    // of it as long as few records are made.
    void registros(int filial, int qtd, const QDateTime& quando) {
        for (int i = 0; i < qtd; ++i)
            premio({vendaDaFilial(++codigo, filial, quando), jazigo, filial, vendedor, quando, "1000,00", "40,00"});
    }
    // Writes straight to the table, past the window's checks. Both limits are stored at midnight,
    // so the last day has to be covered by the report's own date comparison, not by a stored
    // 23:59.
    void fator(int filial, const char* valor, const QDate& inicio, const QDate& fim) {
        insere("INSERT INTO qrvFatorComissaoCoordenacao (idFilial, vlFator, dtInicio, dtFinal) VALUES (:f, :v, :i, :fi) "
               "RETURNING idFatorCoordenacao",
               {{"f", filial}, {"v", QVariant::fromValue(m(valor))}, {"i", QDateTime(inicio, QTime(0, 0))}, {"fi", QDateTime(fim, QTime(0, 0))}});
    }
    std::unique_ptr<TfrmImpComissaoCoordenacaoTulom> janela() {
        return abre<TfrmImpComissaoCoordenacaoTulom>("TfrmImpComissaoCoordenacaoTulom");
    }
    // The reader is attached before the click because the text is taken while the preview runs;
    // attached afterwards, it would leave the text empty.
    QString visualiza(TfrmImpComissaoCoordenacaoTulom& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    int norte = 0, sul = 0, adm = 0, jazigo = 0, gaveta = 0, vendedor = 0, codigo = 0;
};

}  // namespace

TEST_F(PremiacaoCoordenacao, TheFactorRegisterChecksTheSaveAndRefusesAPeriodMeetingAnother) {
    auto j = abre<TfrmCadFatorCoordenacao>("TfrmCadFatorCoordenacao");
    EXPECT_EQ(j->windowTitle(), "Fator Comissionamento Coordenação");
    // Only the prompt and the two ordinary branches are offered: a factor cannot be registered
    // here for the administrative branch.
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- ESCOLHA UMA FILIAL --", "NORTE", "SUL"}));
    j->tbtInclui->click();
    // The year comes from the fixture's clock, set to 10/04/2025, not from the machine's date.
    EXPECT_EQ(j->edtInicio->text(), "01/01/2025");
    EXPECT_EQ(j->edtFinal->text(), "31/12/2025");
    QStringList vistos;
    // The checks run in the order branch, factor, start, end, and each save stops at the first
    // that fails. One field is put right per attempt, so each message shows that the earlier
    // checks have passed.
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    escolhe(j->cbbFilial, "NORTE");
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    j->edtFator->SetValor(m("10,00"));
    j->edtInicio->setText("32/01/2025");
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    j->edtInicio->setText("01/01/2025");
    j->edtFinal->clear();
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    EXPECT_EQ(vistos, (QStringList{"Informe a Filial", "Informe o Fator", "A Data Inicial é inválida!", "A Data Final é inválida!"}));
    j->edtFinal->setText("31/12/2025");
    j->tbtGrava->click();
    // One row after five attempts: the four refused saves wrote nothing.
    EXPECT_EQ(conta("qrvFatorComissaoCoordenacao"), 1);
    // A second factor of NORTE meeting the first on its last day is refused; one of SUL is not.
    j->tbtInclui->click();
    escolhe(j->cbbFilial, "NORTE");
    j->edtFator->SetValor(m("12,00"));
    // The first factor ends on 31/12/2025 and this one starts that same day. Both limits belong to
    // the period, so one shared day is enough to clash.
    j->edtInicio->setText("31/12/2025");
    j->edtFinal->setText("31/12/2026");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!"));
    // Only the branch changes before saving again: the refused insert stays open with its factor
    // and dates, and the same period is accepted because the clash is judged within one branch.
    escolhe(j->cbbFilial, "SUL");
    j->tbtGrava->click();
    EXPECT_EQ(conta("qrvFatorComissaoCoordenacao"), 2);
    EXPECT_EQ(j->QRY.asString("nmFilial"), "SUL");
}

// NORTE's March count is 2 items of one sale + 4 + 1 at 23:59 on the 31st = 7, and 7 x 10,00 =
// 70,00. The record at midnight on 1 April belongs to the next month.
TEST_F(PremiacaoCoordenacao, SevenRecordsAtTenMakeSeventyAndTheWholeYearFactorHoldsInDecember) {
    fator(norte, "10,00", QDate(2025, 1, 1), QDate(2025, 12, 31));
    // One sale with two plot items counts twice.
    const int dupla = vendaDaFilial(900, norte, dia(3, 3, 2025));
    premio({dupla, jazigo, norte, vendedor, dia(3, 3, 2025)});
    premio({dupla, gaveta, norte, vendedor, dia(3, 3, 2025)});
    registros(norte, 4, dia(15, 3, 2025));
    registros(norte, 1, dia(31, 3, 2025, 23, 59));
    registros(norte, 1, dia(1, 4, 2025, 0));  // next month
    registros(sul, 2, dia(10, 3, 2025));      // no factor
    registros(adm, 3, dia(10, 3, 2025));      // another line: counted when no branch is ticked, without factor
    // Recorded at 18:00 on the factor's last day, which is stored as midnight. Comparing full
    // moments would lose these two.
    registros(norte, 2, dia(31, 12, 2025, 18));

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Premiação Coordenação Tulom");
    EXPECT_EQ(j->edtCompetencia->text(), "04/2025");
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    j->edtCompetencia->setText("03/2025");
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "ComissaoCoordenacao.fr3");
    // With no branch ticked all three branches appear. Those without a factor keep their count but
    // show factor and award blank, not 0,00.
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmFilial", "Qtd", "vlFator", "vlComissao"}),
              (QStringList{"ADMINISTRATIVA|3||", "NORTE|7|10,00|70,00", "SUL|2||"}));
    EXPECT_TRUE(texto.contains("RESUMO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("PAGAMENTO"));
    EXPECT_FALSE(texto.contains("RECIBO DE PAGAMENTO"));

    j->rbRecibo->setChecked(true);
    const QString recibo = visualiza(*j);
    EXPECT_TRUE(recibo.contains("R$ 70,00 (setenta reais)")) << recibo.toStdString();
    EXPECT_FALSE(recibo.contains("RESUMO"));

    j->rbAnalitico->setChecked(true);
    visualiza(*j);
    EXPECT_EQ(conjunto(j->frxReport, "Analitico", {"nmFilial"}).count("NORTE"), 7);
    // The analytic list has one line per record, also for branches without a factor: 3 + 7 + 2 =
    // 12.
    EXPECT_EQ(conjunto(j->frxReport, "Analitico", {"nmFilial"}).size(), 12);

    // December: the factor registered up to 31/12 covers the whole month.
    j->rbPremiacao->setChecked(true);
    j->edtCompetencia->setText("12/2025");
    visualiza(*j);
    // 2 x 10,00 = 20,00. NORTE is the only line because the other branches have no record in
    // December.
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmFilial", "Qtd", "vlComissao"}), QStringList{"NORTE|2|20,00"});
    // Every branch ticked counts the listed ones only; a branch ticked restricts the count; the
    // competence checked first.
    j->edtCompetencia->setText("03/2025");
    j->chkMarcaTodos->click();
    visualiza(*j);
    // Ticking everything is not the same as ticking nothing: ADMINISTRATIVA is not in the list, so
    // its 3 records drop out.
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmFilial", "Qtd"}), (QStringList{"NORTE|7", "SUL|2"}));
    marca(j->clbFilial, {"SUL"});
    j->edtCompetencia->setText("03/2025");
    visualiza(*j);
    EXPECT_EQ(conjunto(j->frxReport, "Comissao", {"nmFilial", "Qtd"}), QStringList{"SUL|2"});
    j->edtCompetencia->setText("13/2025");
    // Clicked directly, without attaching a reader, because the refusal comes before any preview
    // opens.
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Cométência Digitada é inválida!");
}
