// The referral award: the rule in force for a sale's branch and item (whole last day), the rules
// register (save checks, pickers offering what a rule lacks, removals asked first and written whole,
// overlapping rules refused), and the report per referrer with the marking of the awards as paid.
#include "reports/PremiacoesDeJazigoTeste.h"

#include "app/windows/ufrmMontaCheckBox.h"
#include "platform/ui/FloatEdt.h"
#include "records/qrvPremiacaoIndicacao.h"
#include "reports/ufrmCadPremiacaoIndicacao.h"
#include "reports/ufrmImpPremiacaoIndicacao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using qrv::Money;
using qrv::registros::premiacao::PremiacaoDaIndicacao;

namespace {

// Shared by the register tests and, through a derived fixture, by the report tests. It holds two
// usable branches and two usable items, plus others the pickers must leave out: an administrative
// branch, a deactivated one, an inactive plot item and an item that is no plot.
class PremiacaoIndicacao : public PremiacoesDeJazigoTeste {
protected:
    void SetUp() override {
        PremiacoesDeJazigoTeste::SetUp();
        defineAgora(dia(6, 5, 2024, 9));
        local->Permissoes << "23303";
        norte = filialEm("NORTE", "Fortaleza");
        sul = filialEm("SUL", "Sobral");
        adm = filial("ADMINISTRAÇÃO", 1);
        fechada = filial("FECHADA");
        // Deactivated after creation, so that its flag is the only thing that keeps it out of the
        // picker.
        altera("tbgFilial", "idFilial", fechada, {{"flDesativada", 1}});
        gaveta = itemJazigo("GAVETA SIMPLES");
        jazigo = itemJazigo("JAZIGO DUPLO");
        itemJazigo("JAZIGO ANTIGO", 1);
        item("FLORES");
    }
    static QStringList linhas(const QTreeWidget* l) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(0);
        return r;
    }
    // Sets every row, not just the named ones, so ticks left from an earlier step are cleared.
    static void marcaLinhas(QTreeWidget* l, const QStringList& textos) {
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            l->topLevelItem(i)->setCheckState(0, textos.contains(l->topLevelItem(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
    // The picker's next opening: what it offers, and the items ticked before OK.
    void escolheNoSeletor(QStringList& oferecidos, const QStringList& marcar) {
        dialogos->aoAbrirModal([&oferecidos, marcar](QDialog& d) {
            auto& seletor = dynamic_cast<TfrmMontaCheckBox&>(d);
            // Read before ticking, to record what was offered and not what was chosen.
            oferecidos = RelatoriosDeTeste::textos(seletor.clbLista);
            RelatoriosDeTeste::marca(seletor.clbLista, marcar);
            return qrv::ui::mrOk;
        });
    }
    // A new rule saved through the window.
    void gravaRegra(TfrmCadPremiacaoIndicacao& j, const QString& inicio, const QString& fim, const char* valor) {
        j.tbtInclui->click();
        j.edtInicio->setText(inicio);
        j.edtFinal->setText(fim);
        j.edtValor->SetValor(m(valor));
        j.tbtGrava->click();
    }
    int norte = 0, sul = 0, adm = 0, fechada = 0, gaveta = 0, jazigo = 0;
};

}  // namespace

// One rule, NORTE with the double plot for March 2024, is asked about at its edges: 00:00 on the
// 1st and 23:59 on the 31st still pay 50,00, while a minute before the start or midnight after the
// end pays zero. The last two rows change only the branch or only the item, since both must match.
TEST_F(PremiacaoIndicacao, TheRuleInForceHoldsItsWholeLastDayForItsBranchesAndItemsOnly) {
    regra("50,00", QDate(2024, 3, 1), QDate(2024, 3, 31), {norte}, {jazigo});
    const struct {
        const char* caso;
        int filial;
        int item;
        QDateTime momento;
        const char* premio;
    } casos[] = {
        {"first moment", norte, jazigo, dia(1, 3, 2024, 0), "50,00"},
        {"last day at 23:59", norte, jazigo, dia(31, 3, 2024, 23, 59), "50,00"},
        {"the day after", norte, jazigo, dia(1, 4, 2024, 0), "0,00"},
        {"the day before", norte, jazigo, dia(29, 2, 2024, 23, 59), "0,00"},
        {"another branch", sul, jazigo, dia(15, 3, 2024), "0,00"},
        {"another item", norte, gaveta, dia(15, 3, 2024), "0,00"},
    };
    // The case name is printed on failure, as the loop would otherwise not tell which row broke.
    for (const auto& c : casos)
        EXPECT_EQ(PremiacaoDaIndicacao(con(), c.filial, c.item, c.momento), m(c.premio)) << c.caso;
    // No rule at all.
    insere("DELETE FROM qrvPremiacaoIndicacaoItem RETURNING idItemPremiacao");
    // The lookup answers a zero amount when nothing matches, not an empty value, unlike the
    // coordination award's calculation.
    EXPECT_EQ(PremiacaoDaIndicacao(con(), norte, jazigo, dia(15, 3, 2024)), Money());
}

// Each save stops at the first failed check, in the order value, start, end. One field is
// corrected per attempt, so the messages collected show that order.
TEST_F(PremiacaoIndicacao, TheRegisterChecksTheSaveAndStartsANewRuleWithTheCurrentYear) {
    auto j = abre<TfrmCadPremiacaoIndicacao>("TfrmCadPremiacaoIndicacao");
    EXPECT_EQ(j->windowTitle(), "Cadastro de Premiação Por Indicação");
    j->tbtInclui->click();
    // First and last day of the year of the fixture's clock, 06/05/2024.
    EXPECT_EQ(j->edtInicio->text(), "01/01/2024");
    EXPECT_EQ(j->edtFinal->text(), "31/12/2024");
    QStringList vistos;
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    j->edtValor->SetValor(m("80,00"));
    // A well-formed date that does not exist: February 2024 has 29 days. The check has to go by
    // the calendar, not just by the mask.
    j->edtInicio->setText("31/02/2024");
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    j->edtInicio->setText("01/01/2024");
    j->edtFinal->clear();
    j->tbtGrava->click();
    vistos << dialogos->ultimaMensagem();
    EXPECT_EQ(vistos, (QStringList{"Informe o Valor", "A Data Inicial é inválida!", "A Data Final é inválida!"}));
    EXPECT_EQ(conta("qrvPremiacaoIndicacao"), 0);
    // A start after the end is refused by the database, nothing written.
    j->edtInicio->setText("01/02/2024");
    j->edtFinal->setText("31/01/2024");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!"));
    EXPECT_EQ(conta("qrvPremiacaoIndicacao"), 0);
    // The refused insert is still open, so correcting the dates and saving again is enough; the
    // value typed earlier, 80,00, is kept.
    j->edtInicio->setText("01/01/2024");
    j->edtFinal->setText("31/12/2024");
    j->tbtGrava->click();
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlPremiacao FROM qrvPremiacaoIndicacao")), m("80,00"));
    // The end is stored as midnight of the last day. That the rule holds until 23:59 is the
    // lookup's work, so a change to either side must keep the two in step.
    EXPECT_EQ(valor("SELECT dtFinal FROM qrvPremiacaoIndicacao").toDateTime(), QDateTime(QDate(2024, 12, 31), QTime(0, 0)));
    // The search by a start date: exact day, and a blank date told.
    regra("10,00", QDate(2024, 2, 1), QDate(2024, 2, 28), {}, {});
    j->EdtTextoLocaliza->setText("01/02/2024");
    j->BtnLocaliza->click();
    EXPECT_EQ(j->QRY.recordCount(), 1);
    EXPECT_EQ(j->QRY.asMoney("vlPremiacao"), m("10,00"));
    j->EdtTextoLocaliza->clear();
    j->BtnLocaliza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
    // An invalid search date leaves the list empty instead of keeping the previous result.
    EXPECT_EQ(j->QRY.recordCount(), 0);
}

// Starts from a rule without branches or items and fills both lists through the picker, then
// removes an item. The lists shown are compared after each step, because the next picker depends
// on what the rule already has.
TEST_F(PremiacaoIndicacao, PickersOfferWhatTheRuleLacksAndRemovalsAreAskedFirst) {
    auto j = abre<TfrmCadPremiacaoIndicacao>("TfrmCadPremiacaoIndicacao");
    gravaRegra(*j, "01/01/2024", "31/12/2024", "50,00");
    ASSERT_EQ(conta("qrvPremiacaoIndicacao"), 1);
    // The tab is brought to the front before its buttons are used, as a user would.
    j->pgcDados->setCurrentWidget(j->tsFiliais);
    QStringList oferecidos;
    escolheNoSeletor(oferecidos, {"NORTE"});
    j->btnIncluiFilial->click();
    // ADMINISTRAÇÃO is left out by its line and FECHADA by its deactivation.
    EXPECT_EQ(oferecidos, (QStringList{"NORTE", "SUL"}));  // active branches of line 2 only
    EXPECT_EQ(linhas(j->lsvFilial), QStringList{"NORTE"});
    escolheNoSeletor(oferecidos, {"SUL"});
    j->btnIncluiFilial->click();
    // NORTE is already in the rule, so offering it again could only produce a duplicate.
    EXPECT_EQ(oferecidos, QStringList{"SUL"});
    EXPECT_EQ(linhas(j->lsvFilial), (QStringList{"NORTE", "SUL"}));

    j->pgcDados->setCurrentWidget(j->tsItens);
    escolheNoSeletor(oferecidos, {"GAVETA SIMPLES", "JAZIGO DUPLO"});
    j->btnIncluirItem->click();
    EXPECT_EQ(oferecidos, (QStringList{"GAVETA SIMPLES", "JAZIGO DUPLO"}));  // active plot items only
    EXPECT_EQ(linhas(j->lsvItens), (QStringList{"GAVETA SIMPLES", "JAZIGO DUPLO"}));

    // Nothing ticked: told, and no success claimed.
    j->btnRemoverItens->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Marque os Itens que deseja remover.");
    // Ticked and answered "Não": kept.
    marcaLinhas(j->lsvItens, {"GAVETA SIMPLES"});
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    dialogos->responde(qrv::ui::Resposta::Nao);
    j->btnRemoverItens->click();
    // The question's default button is "Não", so an absent-minded Enter removes nothing.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(conta("qrvPremiacaoIndicacaoItem"), 2);
    // Answered "Sim": removed.
    marcaLinhas(j->lsvItens, {"GAVETA SIMPLES"});
    dialogos->responde(qrv::ui::Resposta::Sim);
    j->btnRemoverItens->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Itens Selecionados Removidos com Sucesso!");
    EXPECT_EQ(linhas(j->lsvItens), QStringList{"JAZIGO DUPLO"});
    // Checks the result through the lookup and not just on screen: SUL, added in the second round,
    // and the item left in the rule still pay at the last minute of the period.
    EXPECT_EQ(PremiacaoDaIndicacao(con(), sul, jazigo, dia(31, 12, 2024, 23, 59)), m("50,00"));
}

// Two rules may share days as long as they do not also share a branch and an item. The first
// covers NORTE with the double plot until 30/06; the second starts that same day, so it can be
// saved and given items, and clashes only once NORTE is added.
TEST_F(PremiacaoIndicacao, ARuleOverlappingAnotherForOneBranchAndItemIsRefusedWhole) {
    regra("50,00", QDate(2024, 1, 1), QDate(2024, 6, 30), {norte}, {jazigo});
    auto j = abre<TfrmCadPremiacaoIndicacao>("TfrmCadPremiacaoIndicacao");
    gravaRegra(*j, "30/06/2024", "31/12/2024", "70,00");  // meets the other on 30/06
    j->pgcDados->setCurrentWidget(j->tsItens);
    QStringList oferecidos;
    escolheNoSeletor(oferecidos, {"GAVETA SIMPLES", "JAZIGO DUPLO"});
    // Accepted although the double plot is in the other rule too: this rule has no branch yet, so
    // no sale could fall under both.
    j->btnIncluirItem->click();
    j->pgcDados->setCurrentWidget(j->tsFiliais);
    // SUL then NORTE: NORTE with the plot item clashes, so neither is added.
    escolheNoSeletor(oferecidos, {"NORTE", "SUL"});
    j->btnIncluiFilial->click();
    // The message has to name the branch that clashed, since several were chosen at once.
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("NORTE")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("Nenhuma filial foi incluída."));
    // SUL alone would have been accepted. The empty list shows that the branches go in together or
    // not at all, so the user never has to work out which part was written.
    EXPECT_TRUE(linhas(j->lsvFilial).isEmpty());
    // Moved past the other rule's end, the same branches are taken.
    j->pgcDados->setCurrentIndex(0);
    j->tbtAltera->click();
    // One day after the other rule's end: the periods now touch without sharing a day.
    j->edtInicio->setText("01/07/2024");
    j->tbtGrava->click();
    j->pgcDados->setCurrentWidget(j->tsFiliais);
    escolheNoSeletor(oferecidos, {"NORTE", "SUL"});
    j->btnIncluiFilial->click();
    EXPECT_EQ(linhas(j->lsvFilial), (QStringList{"NORTE", "SUL"}));
    // And it cannot be moved back over the other.
    j->pgcDados->setCurrentIndex(0);
    j->tbtAltera->click();
    // The overlap is checked on altering the period as well as on adding branches or items. From
    // 15/06 to 30/06 NORTE would have two rules for the double plot.
    j->edtInicio->setText("15/06/2024");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Alterar falhou!"));
    // The two moments lie on either side of the boundary: 30/06 at 18:00 still falls under the
    // first rule and 01/07 at 08:00 under the second. The second also shows that the refused
    // change left the start at 01/07.
    EXPECT_EQ(PremiacaoDaIndicacao(con(), norte, jazigo, dia(30, 6, 2024, 18)), m("50,00"));
    EXPECT_EQ(PremiacaoDaIndicacao(con(), norte, jazigo, dia(1, 7, 2024, 8)), m("70,00"));
}

// ---- The report --------------------------------------------------------------------------------------

namespace {

// Adds six awards to the branches and items: three unpaid February ones, and one each left out for
// being already paid, in another month or without a referrer.
class RelatorioDeIndicacao : public PremiacaoIndicacao {
protected:
    std::unique_ptr<TfrmImpPremiacaoIndicacao> janela() { return abre<TfrmImpPremiacaoIndicacao>("TfrmImpPremiacaoIndicacao"); }
    // The reader is attached before the click, since the report text is only available while the
    // preview runs.
    QString visualiza(TfrmImpPremiacaoIndicacao& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualizar->click();
        return t;
    }
    void SetUp() override {
        PremiacaoIndicacao::SetUp();
        // Ana referred sales on the 5th and 20th; Bia's on the 10th falls between them.
        ana1 = vendaDaFilial(501, norte, dia(5, 2, 2024));
        premio({ana1, jazigo, norte, 0, dia(5, 2, 2024), "3000,00", "40,00", kAna, "ANA INDICADORA", "50,00"});
        bia = vendaDaFilial(502, sul, dia(10, 2, 2024));
        premio({bia, gaveta, sul, 0, dia(10, 2, 2024), "1500,00", "20,00", kBia, "BIA INDICADORA", "30,00"});
        // 23:59 on 29 February, the last minute of the month in a leap year: it must be counted in
        // February.
        ana2 = vendaDaFilial(503, norte, dia(29, 2, 2024, 23, 59));
        premio({ana2, jazigo, norte, 0, dia(29, 2, 2024, 23, 59), "3000,00", "0,00", kAna, "ANA INDICADORA", "75,00"});
        // Paid before, outside the month, and a sale without referral.
        const int paga = vendaDaFilial(504, norte, dia(7, 2, 2024));
        // The trailing moment is the payment date. The award is Ana's and in February, so only its
        // payment keeps it out of the unpaid list.
        premio({paga, jazigo, norte, 0, dia(7, 2, 2024), "3000,00", "40,00", kAna, "ANA INDICADORA", "60,00", dia(1, 3, 2024, 8)});
        // Midnight on 1 March is the first moment past the month. Its amount, 99,00, would show at
        // once in Ana's total if the upper limit were taken as included.
        const int marco = vendaDaFilial(505, norte, dia(1, 3, 2024, 0));
        premio({marco, jazigo, norte, 0, dia(1, 3, 2024, 0), "3000,00", "40,00", kAna, "ANA INDICADORA", "99,00"});
        // In February and unpaid, but without a referrer: it must neither form a nameless group
        // nor be marked as paid.
        premio({vendaDaFilial(506, norte, dia(8, 2, 2024)), jazigo, norte, 0, dia(8, 2, 2024)});
    }
    // Both numbers have valid check digits, as the window checks a typed CPF. They are kept as
    // digits only; the report prints them with dots and dash.
    static constexpr const char* kAna = "52998224725";
    static constexpr const char* kBia = "11144477735";
    int ana1 = 0, ana2 = 0, bia = 0;
};

}  // namespace

// The rows follow the order of the checks: competence first, then the CPF, then the search. The
// 03/2023 rows pass the checks, with and without a CPF, and reach the "no data" message because no
// award is that old.
TEST_F(RelatorioDeIndicacao, TheCompetenceAndATypedCpfAreCheckedBeforeAnyQuery) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Premiação - Indicação");
    const struct {
        const char* competencia;
        const char* cpf;
        const char* mensagem;
    } casos[] = {
        {"", "", "A Competência Digitada é inválida!"},
        {"13/2024", "", "A Competência Digitada é inválida!"},
        {"02/2024", "52998224724", "o CPF Informado é Inválido!"},  // wrong check digit
        {"02/2024", "11111111111", "o CPF Informado é Inválido!"},  // all equal
        {"02/2024", "5299822", "o CPF Informado é Inválido!"},      // short
        {"03/2023", "", "Sem Dados para Mostrar"},
        {"03/2023", kAna, "Sem Dados para Mostrar"},
    };
    for (const auto& c : casos) {
        j->edtCompetencia->setText(c.competencia);
        j->edtCPFIndicador->setText(c.cpf);
        // Clears the messages of the row before; otherwise a row that showed nothing would pass on
        // the previous row's text.
        dialogos->limpa();
        j->btnVisualizar->click();
        ASSERT_FALSE(dialogos->mensagens().empty()) << c.competencia << " " << c.cpf;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << c.competencia << " " << c.cpf;
        // No preview may be left waiting after a refusal.
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}

// The first print lists the unpaid awards and, once confirmed, marks them as paid; the second
// finds none left; the third lists the paid ones. The steps depend on each other, so their order
// matters.
TEST_F(RelatorioDeIndicacao, EachReferrerIsOneGroupAndOneReceiptAndTheListedAwardsAreMarkedPaidOnce) {
    auto j = janela();
    j->edtCompetencia->setText("02/2024");
    // The answer to the payment question is queued ahead, because the question is asked during the
    // click inside the preview helper.
    dialogos->responde(qrv::ui::Resposta::Sim);
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "PremiacaoIndicacaoCliente.fr3");
    EXPECT_EQ(j->frxReport.exportFormats(), QStringList{"PDF"});  // the preview offers PDF only
    EXPECT_EQ(dialogos->ultimaMensagem(), "Premiação Marcada como Paga com Sucesso!");
    // Exactly one heading, although Ana's two awards lie on either side of Bia's by date.
    EXPECT_EQ(texto.count("Cliente: 529.982.247-25 - ANA INDICADORA"), 1) << texto.toStdString();
    EXPECT_EQ(texto.count("Cliente: 111.444.777-35 - BIA INDICADORA"), 1);
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 2);
    // Ana's receipt: her two unpaid awards of the month, not the one paid before.
    EXPECT_TRUE(texto.contains("R$ 125,00 (cento e vinte e cinco reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 30,00 (trinta reais)"));
    EXPECT_TRUE(texto.contains("Fortaleza/CE, 6 de maio de 2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Competência: 02/2024"));
    // Ana's two awards and Bia's one carry the moment of the fixture's clock. The award of March
    // and the sale without a referrer are not touched.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoJazigo WHERE dtPagoIndicacao = :d", {{"d", dia(6, 5, 2024, 9)}}).toInt(), 3);
    // The award paid earlier keeps its own payment date: marking must not overwrite it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoJazigo WHERE dtPagoIndicacao = :d", {{"d", dia(1, 3, 2024, 8)}}).toInt(), 1);
    // The user is recorded along with the date, and on those three rows only.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoJazigo WHERE idUsuarioPagoIndicacao = :u", {{"u", local->idUsuario}}).toInt(), 3);

    // Unpaid now lists nothing; paid lists all four and asks nothing (an unanswered question fails).
    dialogos->limpa();
    j->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem Dados para Mostrar");
    j->rbPago->setChecked(true);
    // Receipts only, so that the missing client heading below tells this print kind from the full
    // one.
    j->rbRecibos->setChecked(true);
    const QString pagos = visualiza(*j);
    EXPECT_EQ(pagos.count("RECIBO DE PAGAMENTO"), 2);
    // 50,00 + 75,00 + 60,00 = 185,00: the award paid before now joins the two marked in this test.
    EXPECT_TRUE(pagos.contains("R$ 185,00")) << pagos.toStdString();
    EXPECT_FALSE(pagos.contains("Cliente:"));  // the analytic page hidden
}

// Combines two narrowings: the typed CPF leaves Bia only, and the analytic kind leaves out the
// receipts.
TEST_F(RelatorioDeIndicacao, AnsweringNoLeavesTheAwardsUnpaidAndATypedCpfListsOneReferrer) {
    auto j = janela();
    j->edtCompetencia->setText("02/2024");
    j->edtCPFIndicador->setText(kBia);
    j->rbAnalitico->setChecked(true);
    dialogos->responde(qrv::ui::Resposta::Nao);
    const QString texto = visualiza(*j);
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_TRUE(texto.contains("BIA INDICADORA"));
    EXPECT_FALSE(texto.contains("ANA INDICADORA"));
    EXPECT_FALSE(texto.contains("RECIBO DE PAGAMENTO"));
    // Just the award the fixture created as paid: listing and printing alone mark nothing.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvComissaoJazigo WHERE dtPagoIndicacao IS NOT NULL").toInt(), 1);
}
