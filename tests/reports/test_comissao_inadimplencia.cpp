// The delinquency commission: its arithmetic at the values where a wrong form differs, the tables
// register through its window (pages, refusals, bands, branches, overlapping tables, rights), and the
// three commission windows on a warehouse fixture, down to the printed receipts.
#include "platform/db/StoredProc.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "reports/ComissaoInadimplencia.h"
#include "reports/CompetenciaDeTeste.h"
#include "reports/ufrmCadTabelaComissaoInadimplencia.h"
#include "reports/ufrmImpComissaoInadimplencia.h"

#include <QTest>
#include <QTreeWidget>

using qrv::Money;
using qrv::ui::Resposta;
namespace rel = qrv::relatorios;

namespace {

// Checks the commission from its formulas up to the printed receipt. The plain test calls the
// calculation functions directly. The register tests write tables, bands and branches through the
// window or the stored procedures and read the database back. The payment tests load monthly
// warehouse rows, preview the report and compare its commission data set. A payment takes the
// branch's table in force for the month, picks the band matching the delinquent percentage and
// multiplies the weighted valid contracts by the factor and the base value.
Money dinheiro(const char* texto) { return *Money::parse(QString::fromLatin1(texto)); }

}  // namespace

TEST(ComissaoInadimplencia, PercentageBandAndPaymentAtTheValuesWhereAWrongFormDiffers) {
    // Percentages are rounded to two decimals, up in 2 / 3 = 66,67 and down in 1 / 3 = 33,33. A
    // total of zero gives zero instead of dividing by it.
    const struct {
        int inadimplentes, total;
        const char* percentual;
    } percentuais[] = {
        {1, 3, "33.33"},  {10, 30, "33.33"}, {2, 3, "66.67"}, {1, 400, "0.25"},
        {1, 8, "12.50"},  {1, 6, "16.67"},   {0, 5, "0"},     {1, 0, "0"},  // no rows: no percentage
    };
    for (const auto& c : percentuais)
        EXPECT_EQ(rel::PercentualDoTotal(c.inadimplentes, c.total), dinheiro(c.percentual)) << c.inadimplentes << "/" << c.total;

    // A band covers the percentages whose whole part equals it: 33 takes 33,00 to 33,99 and stops
    // before 34,00. Nothing is rounded to reach a band, so 0,25 does not fall in band 1.
    const struct {
        double faixa;
        const char* percentual;
        bool cobre;
    } faixas[] = {
        {33, "33.33", true}, {33, "33.00", true}, {33, "33.99", true}, {33, "34.00", false},
        {33, "32.99", false}, {1, "0.25", false}, {34, "34.00", true},
    };
    for (const auto& c : faixas) EXPECT_EQ(rel::FaixaCobre(c.faixa, dinheiro(c.percentual)), c.cobre) << c.faixa << " " << c.percentual;

    // The payment is valid contracts × factor / 100 × base, rounded once at the end. For 25
    // contracts, factor 0,145 and base 1000 it is 25 × 0,00145 × 1000 = 36,25. Rounding the
    // divided factor early would change the result.
    const struct {
        const char* nnValido;
        const char* fator;
        const char* base;
        const char* comissao;
    } valores[] = {
        {"1000", "0.145", "10.00", "14.50"},    // 0,00145 kept whole: rounded to four places first it pays 15,00
        {"2.5", "0.145", "1000.00", "3.63"},    // 3,625: the half goes up
        {"12.5", "0.1455", "100.00", "1.82"},   // 1,81875
        {"25", "0.145", "1000.00", "36.25"},
        {"0", "0.145", "1000.00", "0"},
    };
    for (const auto& c : valores)
        EXPECT_EQ(rel::ValorDaComissao(dinheiro(c.nnValido), dinheiro(c.fator), dinheiro(c.base)), dinheiro(c.comissao)) << c.nnValido;

    // The typed factor is divided by 100 for storage, and the payment divides the stored one by
    // 100 again. Passing a typed factor straight to the payment would make it a hundred times too
    // large.
    EXPECT_EQ(rel::FatorArmazenado(dinheiro("14.50")), dinheiro("0.145"));
    // Only month and year count, so the first and the last day of a month serve equally. The
    // capital Ç also has to come out right.
    EXPECT_EQ(rel::InformacaoDaCompetencia(QDate(2025, 3, 1)), QStringLiteral("MARÇO de 2025"));
    EXPECT_EQ(rel::InformacaoDaCompetencia(QDate(2024, 12, 31)), QStringLiteral("DEZEMBRO de 2024"));
}

namespace {

// Adds to the base fixture the branches, the right to write in the register, and helpers that
// create tables, branches and bands without the window, so a test can prepare data the window
// itself would not accept.
class ComissaoInadimplenciaTeste : public CompetenciaDeTeste {
protected:
    void SetUp() override {
        CompetenciaDeTeste::SetUp();
        // The register refuses to include without this code. A test of a user without rights
        // clears the list before opening its window.
        local->Permissoes = QStringList{QStringLiteral("23284")};
        norte = filial("NORTE");
        sul = filial("SUL");
        // This branch must stay out of the branch choices: the tests expect the combos to list
        // NORTE and SUL alone.
        filial("ADMINISTRAÇÃO", 1);
    }

    // A table written through its procedures, as the register writes it.
    qint64 tabela(int tipo, const QDate& inicio, const QDate& fim, const char* base) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvTabelaComissaoInadimplencia"));
        sp.setValue("@idTipoTabela", tipo);
        sp.setValue("@dtInicio", QDateTime(inicio, QTime(0, 0)));
        sp.setValue("@dtFinal", QDateTime(fim, QTime(0, 0)));
        sp.setValue("@vlBase", QVariant::fromValue(dinheiro(base)));
        sp.execProc();
        // The key of the new table comes back in an output parameter, so it can be read only after
        // execProc. The procedure accepts overlapping periods, since the conflict only arises when
        // a branch is added.
        return sp.value("@idComissaoInadimplencia").toLongLong();
    }
    // Returns the procedure's result: positive when the branch was added, -1 when it is already in
    // another table of the same type whose period overlaps.
    int poeFilial(qint64 idTabela, int idFilial) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvFilialComissaoInadimplencia"));
        sp.setValue("@idFilial", idFilial);
        sp.setValue("@idComissaoInadimplencia", idTabela);
        sp.execProc();
        return sp.retorno();
    }
    void faixa(qint64 idTabela, int percentual, const char* fatorDigitado) {
        qrv::db::StoredProc sp(con(), QStringLiteral("SPIqrvValorComissaoInadimplencia"));
        sp.setValue("@idComissaoInadimplencia", idTabela);
        sp.setValue("@prInadimplencia", static_cast<double>(percentual));
        // Takes the factor as a user types it and converts it as the register does, so "14,50" is
        // stored as 0,145.
        sp.setValue("@prFator", QVariant::fromValue(rel::FatorArmazenado(dinheiro(fatorDigitado))));
        // The commission column stays null, just as the window leaves it. The amount is worked out
        // from the factor when the report runs.
        sp.setValue("@vlComissao", QVariant());
        sp.execProc();
    }
    // The table name is joined into the SQL as text, so pass only names written in the tests.
    int conta(const QString& tabela) { return valor("SELECT COUNT(*) FROM " + tabela).toInt(); }

    std::unique_ptr<TfrmCadTabelaComissaoInadimplencia> cadastro() {
        return abre<TfrmCadTabelaComissaoInadimplencia>(QStringLiteral("TfrmCadTabelaComissaoInadimplencia"));
    }
    // Includes a table through the window; the window then shows it saved.
    void incluiTabela(TfrmCadTabelaComissaoInadimplencia& j, const QString& tipo, const QString& inicio, const QString& fim,
                      const char* base) {
        // Including has to come first: it fills the dates with the current year, and the values
        // typed afterwards replace them.
        j.tbtInclui->click();
        escolhe(j.cbbTipoTabela, tipo);
        j.edtInicio->setText(inicio);
        j.edtFinal->setText(fim);
        j.edtValor->SetValor(dinheiro(base));
        j.tbtGrava->click();
    }
    static QStringList itensDaLista(const QTreeWidget* lista, int colunas) {
        QStringList r;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            QStringList v;
            for (int c = 0; c < colunas; ++c) v << lista->topLevelItem(i)->text(c);
            r << v.join('|');
        }
        return r;
    }
    static void seleciona(QTreeWidget* lista, const QString& texto) {
        // Compares the first column only. Without a match the selection stays as it was, and with
        // duplicates the last one is selected.
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            if (lista->topLevelItem(i)->text(0) == texto) lista->setCurrentItem(lista->topLevelItem(i));
    }

    int norte = 0, sul = 0;
};

}  // namespace

TEST_F(ComissaoInadimplenciaTeste, IncludingHidesTheDetailPagesAndTheSaveRefusesEachBadFieldInOrder) {
    defineAgora(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
    auto j = cadastro();
    EXPECT_EQ(j->windowTitle(), "Tabela de Comissão Inadimplência");
    EXPECT_EQ(itens(j->cbbTipoTabela), (QStringList{"-- ESCOLHA UM TIPO  DE TABELA --", "Cobrador", "Gerente", "Sub-Gerente"}));
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- ESCOLHA UMA FILIAL --", "NORTE", "SUL"}));
    j->tbtInclui->click();
    EXPECT_EQ(j->edtInicio->text(), "01/01/2025");
    EXPECT_EQ(j->edtFinal->text(), "31/12/2025");
    EXPECT_EQ(j->pgcDados->tabText(0), "Datas");
    // Bands and branches refer to the key of their table, which does not exist before the first
    // save, so their pages stay hidden until then.
    EXPECT_FALSE(j->pgcDados->isTabVisible(1));
    EXPECT_FALSE(j->pgcDados->isTabVisible(2));

    // Each row has a single fault, so its message can only come from that check. In the last one
    // both dates are valid but run backwards, from July to June.
    const struct {
        const char* tipo;
        const char* inicio;
        const char* fim;
        const char* base;
        const char* mensagem;
        QWidget* TfrmCadTabelaComissaoInadimplencia::*campo;
    } recusas[] = {
        {"-- ESCOLHA UM TIPO  DE TABELA --", "01/01/2025", "31/12/2025", "10", "Informe o Tipo de Tabela", nullptr},
        {"Cobrador", "  /  /    ", "31/12/2025", "10", "A Data Inicial é inválida!", nullptr},
        {"Cobrador", "01/01/2025", "31/02/2025", "10", "A Data Final é inválida!", nullptr},
        {"Cobrador", "01/01/2025", "31/12/2025", "0", "O Valor Base Não Pode Ser ZERO!", nullptr},
        {"Cobrador", "01/07/2025", "30/06/2025", "10", "A data final não pode ser menor que a inicial!", nullptr},
    };
    for (const auto& r : recusas) {
        escolhe(j->cbbTipoTabela, r.tipo);
        j->edtInicio->setText(r.inicio);
        j->edtFinal->setText(r.fim);
        j->edtValor->SetValor(dinheiro(r.base));
        // Clears the earlier messages, so a save that says nothing cannot pass on the message of
        // the row before.
        dialogos->limpa();
        j->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(r.mensagem));
    }
    EXPECT_EQ(conta("qrvTabelaComissaoInadimplencia"), 0);
    EXPECT_TRUE(j->tbtGrava->isEnabled()) << "still including, nothing typed lost";

    // Corrects what the last refused row left wrong. The type is still Cobrador from that row, so
    // the save goes through without choosing it again.
    j->edtInicio->setText("01/01/2025");
    j->edtFinal->setText("31/12/2025");
    j->edtValor->SetValor(dinheiro("1250.50"));
    j->tbtGrava->click();
    ASSERT_EQ(conta("qrvTabelaComissaoInadimplencia"), 1);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlBase FROM qrvTabelaComissaoInadimplencia")), dinheiro("1250.50"));
    EXPECT_TRUE(j->pgcDados->isTabVisible(1));
    EXPECT_TRUE(j->pgcDados->isTabVisible(2));
}

TEST_F(ComissaoInadimplenciaTeste, BandsAreStoredAsTheTypedFactorOverAHundredAndBranchesAreRemovedOnlyOnYes) {
    defineAgora(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
    auto j = cadastro();
    incluiTabela(*j, "Gerente", "01/01/2025", "31/12/2025", "10");
    ASSERT_EQ(conta("qrvTabelaComissaoInadimplencia"), 1);

    j->pgcDados->setCurrentWidget(j->tsValores);
    j->edtInadimplencia->SetValor(6);
    j->edtFator->setFocus();
    j->edtFator->selectAll();
    // The factor is typed key by key to exercise the field's own reading of the decimal comma. The
    // next check stops the test here if the field misreads it, before anything is stored.
    QTest::keyClicks(j->edtFator, "14,50");
    ASSERT_EQ(j->edtFator->Valor(), dinheiro("14.50"));
    j->btnIncluirComissao->click();
    j->edtInadimplencia->SetValor(5);
    j->edtFator->SetValor(dinheiro("10"));
    j->btnIncluirComissao->click();
    // Band 6 was included first, yet the list is ordered by percentage. Three decimals are shown
    // because two would turn 0,145 into another factor.
    EXPECT_EQ(itensDaLista(j->lvComissao, 2), (QStringList{"5,00|0,100", "6,00|0,145"}));
    EXPECT_EQ(Money::fromVariant(valor("SELECT prFator FROM qrvValorComissaoInadimplencia WHERE prInadimplencia = 6")), dinheiro("0.145"));
    EXPECT_TRUE(valor("SELECT vlComissao FROM qrvValorComissaoInadimplencia WHERE prInadimplencia = 6").isNull());

    // A percentage already in the table and a percentage of zero are both refused, and the count
    // below confirms the two bands are still the only ones.
    const struct {
        int percentual;
        const char* mensagem;
    } recusas[] = {{5, "Inadimplência(%) Já se Encontra Na Tabela!"}, {0, "Informe a Inadimplencia(%)"}};
    for (const auto& r : recusas) {
        j->edtInadimplencia->SetValor(r.percentual);
        j->btnIncluirComissao->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(r.mensagem));
    }
    EXPECT_EQ(conta("qrvValorComissaoInadimplencia"), 2);

    j->pgcDados->setCurrentWidget(j->tsFilial);
    j->btnIncluir->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Uma Filial!");
    escolhe(j->cbbFilial, "NORTE");
    j->btnIncluir->click();
    // The second click finds the branch already in the table, so it must bring the message and
    // leave a single row.
    j->btnIncluir->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Filial Já se Encontra nessa tabela de COmissão!");
    EXPECT_EQ(itensDaLista(j->lvFilial, 1), QStringList{"NORTE"});

    seleciona(j->lvFilial, "NORTE");
    // The answer has to be prepared before the click that opens the question. The question has No
    // as its default button, so a careless Enter removes nothing.
    dialogos->responde(Resposta::Nao);
    j->btnRemove->click();
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(conta("qrvFilialComissaoInadimplencia"), 1);
    dialogos->responde(Resposta::Sim);
    j->btnRemove->click();
    EXPECT_EQ(conta("qrvFilialComissaoInadimplencia"), 0);
    EXPECT_TRUE(itensDaLista(j->lvFilial, 1).isEmpty());

    // Deleting the table takes its branches and bands with it.
    escolhe(j->cbbFilial, "SUL");
    j->btnIncluir->click();
    // Makes sure a branch is there before the deletion. The two bands are still stored as well, so
    // the zero counts below prove that both were removed.
    ASSERT_EQ(conta("qrvFilialComissaoInadimplencia"), 1);
    dialogos->responde(Resposta::Sim);
    j->tbtExclui->click();
    EXPECT_EQ(conta("qrvTabelaComissaoInadimplencia"), 0);
    EXPECT_EQ(conta("qrvFilialComissaoInadimplencia"), 0);
    EXPECT_EQ(conta("qrvValorComissaoInadimplencia"), 0);
}

TEST_F(ComissaoInadimplenciaTeste, ABranchIsInOneTableOfATypeAtATime) {
    defineAgora(QDateTime(QDate(2025, 5, 6), QTime(9, 0)));
    const qint64 ano = tabela(rel::TabelaCobrador, QDate(2025, 1, 1), QDate(2025, 12, 31), "10");
    ASSERT_GT(poeFilial(ano, norte), 0);
    // Through the procedure: an overlapping table of the type is refused, another type or period is not.
    const qint64 meio = tabela(rel::TabelaCobrador, QDate(2025, 7, 1), QDate(2026, 6, 30), "10");
    EXPECT_EQ(poeFilial(meio, norte), -1);
    EXPECT_GT(poeFilial(tabela(rel::TabelaGerente, QDate(2025, 1, 1), QDate(2025, 12, 31), "10"), norte), 0);
    // 2026 overlaps the table that starts in July 2025, but that one was refused the branch and so
    // does not hold it. Only tables that contain the branch block it.
    const qint64 seguinte = tabela(rel::TabelaCobrador, QDate(2026, 1, 1), QDate(2026, 12, 31), "10");
    EXPECT_GT(poeFilial(seguinte, norte), 0);

    // Through the window: the overlapping table is named.
    auto j = cadastro();
    j->EdtTextoLocaliza->setText("Cob");
    j->BtnLocaliza->click();
    ASSERT_EQ(j->QRY.recordCount(), 3);
    j->QRY.moveTo(1);  // ordered by start: 2025, 07/2025, 2026
    // Opens the row for altering only to confirm by its start date that it is the intended table,
    // then cancels so the branch can be added.
    j->tbtAltera->click();
    ASSERT_EQ(j->edtInicio->text(), "01/07/2025");
    j->tbtCancela->click();
    j->pgcDados->setCurrentWidget(j->tsFilial);
    escolhe(j->cbbFilial, "NORTE");
    j->btnIncluir->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "A Filial já se encontra na Tabela de Comissão Cobrador de 01/01/2025 a 31/12/2025, do mesmo tipo e com vigência no "
              "mesmo período!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFilialComissaoInadimplencia WHERE idComissaoInadimplencia = :t", {{"t", meio}}).toInt(), 0);

    // Altering the next year's table into this year's period is refused too.
    j->QRY.moveTo(2);
    j->tbtAltera->click();
    ASSERT_EQ(j->edtInicio->text(), "01/01/2026");
    // Moving the start back to December 2025 overlaps the last month of the 2025 table. A save
    // must therefore check the branches already in the table, and the message names the branch in
    // conflict.
    j->edtInicio->setText("01/12/2025");
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("A Filial NORTE já se encontra na Tabela de Comissão Cobrador de 01/01/2025"))
        << dialogos->ultimaMensagem().toStdString();
    // Read from the database, so the refused date is shown not to have been stored and not merely
    // to have brought a message.
    EXPECT_EQ(valor("SELECT dtInicio FROM qrvTabelaComissaoInadimplencia WHERE idComissaoInadimplencia = :t", {{"t", seguinte}})
                  .toDateTime()
                  .date(),
              QDate(2026, 1, 1));
}

TEST_F(ComissaoInadimplenciaTeste, TheSearchMatchesTypesByTheirBeginningAndAUserWithoutTheCodeWritesNothing) {
    tabela(rel::TabelaSubGerente, QDate(2025, 1, 1), QDate(2025, 12, 31), "10");
    tabela(rel::TabelaGerente, QDate(2025, 1, 1), QDate(2025, 12, 31), "10");
    auto j = cadastro();
    EXPECT_EQ(j->QRY.recordCount(), 2);
    // The text must match from the beginning of the type, so "Ger" finds Gerente but not
    // Sub-Gerente, which only contains those letters in the middle.
    j->EdtTextoLocaliza->setText("Ger");
    j->BtnLocaliza->click();
    EXPECT_EQ(linhas(j->QRY, {"nmTipoTabela"}), QStringList{"Gerente"});
    // Closes the first window before the rights change, so the next one opens as a user without
    // the code.
    j.reset();

    local->Permissoes.clear();
    j = cadastro();
    j->tbtInclui->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Incluir nesta janela!");
    EXPECT_FALSE(j->tbtGrava->isEnabled());
    j->pgcDados->setCurrentWidget(j->tsFilial);
    escolhe(j->cbbFilial, "NORTE");
    // Branches have their own button, apart from the save, so it must check the right too. A table
    // exists and a branch is chosen, which leaves the right as the only obstacle.
    j->btnIncluir->click();
    EXPECT_EQ(conta("qrvFilialComissaoInadimplencia"), 0);
}

// ---- The commission windows ---------------------------------------------------------------------------

namespace {

// Runs the commission windows in January 2025, so they propose December 2024, the month before.
// The tables in these tests cover 2024, which leaves January outside their period.
class PremiacaoInadimplencia : public ComissaoInadimplenciaTeste {
protected:
    void SetUp() override {
        ComissaoInadimplenciaTeste::SetUp();
        defineAgora(QDateTime(QDate(2025, 1, 10), QTime(9, 0)));
        // The second value is the weight of a contract in the valid count: one up to date counts
        // 1, a late one 0,5 and a cancelled one nothing.
        statusAdimplencia("Em Dia", "1", 1);
        statusAdimplencia("Atrasado", "0.5", 2);
        statusAdimplencia("Cancelado", "0", 3);
    }
    template <class T>
    std::unique_ptr<T> janela(const QString& classe) {
        return abre<T>(classe);
    }
    // The view with the next preview exported; the PDF's text.
    QString visualiza(TfrmImpComissaoInadimplencia& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    static QStringList comissao(const qrv::report::Report& r) {
        QStringList linhasDaComissao;
        const auto ds = r.dataSet("Comissao");
        // The marker text keeps a report without the data set apart from one with no commission,
        // which yields an empty list.
        if (!ds) return {"sem conjunto"};
        for (int i = 0; i < ds->rowCount(); ++i) {
            QStringList v;
            for (const char* c : {"qtTotal", "qtInadimplencia", "PrInadimplencia", "nnValido", "prFator", "vlComissao"}) {
                const QVariant x = ds->value(i, ds->fieldIndex(c));
                // Money holds ten-thousandths, so a remainder of 100 means there is something
                // below the cent, and four decimals are shown. The factor 0,145 is 1450 units and
                // reads 0,1450, while 0,20 is 2000 and stays short.
                v << (x.userType() == qMetaTypeId<Money>() ? x.value<Money>().toPtBr(x.value<Money>().units() % 100 ? 4 : 2, false)
                                                             : x.toString());
            }
            for (const char* c : {"nmFuncionario", "nmFilial", "vlExtenso", "Informacao"}) v << ds->value(i, ds->fieldIndex(c)).toString();
            linhasDaComissao << v.join('|');
        }
        return linhasDaComissao;
    }
};

}  // namespace

TEST_F(PremiacaoInadimplencia, TheManagersPercentageBandAndPaymentFollowTheWarehouseRows) {
    const qint64 t = tabela(rel::TabelaGerente, QDate(2024, 1, 1), QDate(2024, 12, 31), "1000");
    poeFilial(t, norte);
    faixa(t, 33, "14,50");
    // The neighbouring band has another factor, so a percentage put in the wrong one changes the
    // payment instead of leaving it empty.
    faixa(t, 34, "20");
    // 10 delinquent of 30: 33,33 in the band 33; valid contracts 20 + 10 × 0,5 = 25.
    carregaVarios("10/2024", "NORTE", "Em Dia", 20, 0, 1);
    carregaVarios("10/2024", "NORTE", "Atrasado", 10, 1, 100);
    carregaVarios("10/2024", "SUL", "Atrasado", 5, 1, 200);                                     // another branch
    carregaDw({{"10/2024", 300, "NORTE", "Atrasado", 2, 1, 0, "MANUTENÇÃO", "x", "", 0, "0", 0, "0", 0}});  // inactive
    carregaDw({{"10/2024", 301, "NORTE", "Atrasado", 2, 1, 0, "JAZIGO"}});                   // another kind
    // 34 of 100: exactly 34,00, the band 34 and not 33.
    carregaVarios("11/2024", "NORTE", "Em Dia", 66, 0, 1);
    carregaVarios("11/2024", "NORTE", "Atrasado", 34, 1, 100);
    // 1 of 400: 0,25, no band.
    carregaVarios("12/2024", "NORTE", "Em Dia", 399, 0, 1);
    carregaVarios("12/2024", "NORTE", "Atrasado", 1, 1, 500);
    // A status without its register row counts in the summary only.
    carregaVarios("09/2024", "NORTE", "Em Dia", 2, 0, 1);
    carregaVarios("09/2024", "NORTE", "Desconhecido", 1, 1, 10);
    // The table ended with 2024.
    carregaVarios("01/2025", "NORTE", "Atrasado", 3, 1, 1);

    auto j = janela<TfrmImpComissaoInadimplenciaGerente>("TfrmImpComissaoInadimplenciaGerente");
    EXPECT_EQ(j->windowTitle(), "Premiação Inadimplência Gerente");
    EXPECT_EQ(j->edtCompetencia->text(), "12/2024");
    EXPECT_FALSE(j->cbbCobrador->isVisible());
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- ESCOLHA UMA FILIAL --", "NORTE", "SUL"}));
    escolhe(j->cbbFilial, "NORTE");

    // Each expected row follows the field order of comissao. In 11/2024 the valid contracts are 66
    // + 34 × 0,5 = 83, and 83 × 0,20 / 100 × 1000 = 166,00. An empty list means no receipt.
    const struct {
        const char* competencia;
        QStringList comissao;
    } casos[] = {
        {"10/2024", {"30|10|33,33|25,00|0,1450|36,25|GERENTE  NORTE|NORTE|trinta e seis reais e vinte e cinco centavos|OUTUBRO de 2024"}},
        {"11/2024", {"100|34|34,00|83,00|0,20|166,00|GERENTE  NORTE|NORTE|cento e sessenta e seis reais|NOVEMBRO de 2024"}},
        {"12/2024", {}},
        {"09/2024", {}},  // 2 valid contracts of 2: 0 %, no band
        {"01/2025", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.competencia);
        // The same window runs all the months, so one without payment after one with payment also
        // proves that the earlier rows are gone.
        j->edtCompetencia->setText(c.competencia);
        visualiza(*j);
        EXPECT_EQ(comissao(j->frxReport), c.comissao);
    }
    j->edtCompetencia->setText("09/2024");
    visualiza(*j);
    // The summary counts the unregistered status, although the commission leaves it out: the 2 + 1
    // rows here are 2 valid contracts of 2 for the payment.
    EXPECT_EQ(linhas(j->qryResumo, {"nmStatusAdimplencia", "Qtd"}), (QStringList{"Em Dia|2", "Desconhecido|1"}));
    // Goes back to a month that pays, since the last previews had no commission and the receipt
    // text needs one.
    j->edtCompetencia->setText("10/2024");
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "ComissaoInadimplencia.fr3");
    EXPECT_EQ(linhas(j->qryResumo, {"nmStatusAdimplencia", "Qtd"}), (QStringList{"Em Dia|20", "Atrasado|10"}));
    EXPECT_TRUE(texto.contains("RESUMO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Competência: OUTUBRO de 2024")) << texto.toStdString();
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 1);
    EXPECT_TRUE(texto.contains("R$ 36,25 (trinta e seis reais e vinte e cinco centavos)")) << texto.toStdString();
}

TEST_F(PremiacaoInadimplencia, TheFiltersAreRefusedInOrderAndTwoTablesThatWouldPayAreNamed) {
    auto sub = janela<TfrmImpComissaoInadimplenciaSubGerente>("TfrmImpComissaoInadimplenciaSubGerente");
    EXPECT_EQ(sub->windowTitle(), "Premiação Inadimplência SubGerente");
    // This handler would answer the next modal window. It stays pending for as long as no preview
    // opens, which is what the counts below check.
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    sub->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha A Filial!");
    escolhe(sub->cbbFilial, "SUL");
    // A month 13 and a blank field are both refused. The branch is chosen by now, so the check of
    // the month is the one reached.
    for (const char* competencia : {"13/2024", "  /    "}) {
        sub->edtCompetencia->setText(competencia);
        sub->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Competência Digitada é inválida!");
    }
    EXPECT_EQ(dialogos->modaisPendentes(), 1) << "no preview";

    // Tables written before the register refused overlaps: both are named, nothing is paid.
    for (const char* base : {"100", "200"}) {
        const qint64 id = tabela(rel::TabelaSubGerente, QDate(2024, 1, 1), QDate(2024, 12, 31), base);
        // Written straight into the table because the procedure refuses a branch in two
        // overlapping tables of one type, and this state is exactly what the report has to cope
        // with.
        insere("INSERT INTO qrvFilialComissaoInadimplencia (idFilial, idComissaoInadimplencia) VALUES (:f, :t) "
               "RETURNING idFilialComissaoInadimplencia",
               {{"f", sul}, {"t", id}});
        faixa(id, 100, "10");
    }
    // Two delinquent contracts of two are 100,00 %, which falls in the band of both tables, so
    // either could pay.
    carregaVarios("12/2024", "SUL", "Atrasado", 2, 1, 1);
    sub->edtCompetencia->setText("12/2024");
    sub->btnVisualiza->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 1) << "no preview";
    // The tables differ only in their base value, which the message does not show, so its two
    // lines are identical. Both must still be listed.
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Há mais de uma Tabela de Comissão Inadimplência válida para a Filial SUL na competência 12/2024:\r"
              "- Sub-Gerente de 01/01/2024 a 31/12/2024, faixa 100%\r- Sub-Gerente de 01/01/2024 a 31/12/2024, faixa 100%\r"
              "Corrija as tabelas no cadastro antes de imprimir a premiação.");
    // The handler was never used, because no preview opened, and is dropped so that it does not
    // answer a later window.
    dialogos->esqueceModais();
}

// The collector is named only in the texts: whichever collector is chosen, the amounts are the whole
// branch's, counting the rows of every concession contract of the branch (whoever collects it) and
// no row whose code is no contract's.
TEST_F(PremiacaoInadimplencia, EveryCollectorIsPaidOnTheWholeBranchWithAReceiptEach) {
    const int ce = estado("CE");
    const int r = rua("Rua A", bairro("Centro", cidade("Fortaleza", ce)));
    const int ana = pessoa("Ana Cobradora");
    const int bia = pessoa("Bia D'Ávila");
    const int caio = pessoa("Caio do Sul");
    cobrador(ana, norte);
    cobrador(bia, norte);
    // The second collector works in both branches and must appear when either is chosen, while the
    // third belongs to SUL alone.
    cobrador(bia, sul);
    cobrador(caio, sul);
    for (int codigo : {1, 2, 3}) contrato(codigo, pessoa("Titular"), norte, r, {{"idCobrador", ana}});
    for (int codigo : {4, 5, 6}) contrato(codigo, pessoa("Titular"), norte, r, {{"idCobrador", bia}});
    const qint64 t = tabela(rel::TabelaCobrador, QDate(2024, 1, 1), QDate(2024, 12, 31), "1000");
    poeFilial(t, norte);
    // Band 33 would catch the first collector's own contracts, 1 of 3. A calculation per collector
    // would therefore print a plausible wrong amount instead of no receipt.
    faixa(t, 33, "14,50");
    faixa(t, 50, "10");
    // The branch: 3 of 6 delinquent (50,00), 1 + 1 + 0,5 + 1 + 0,5 + 0,5 valid: 4,5 pays 4,50. Ana's
    // contracts alone (1 of 3, 2,5 valid) would pay 3,63.
    carregaDw({{"12/2024", 1, "NORTE", "Em Dia", 1, 0}, {"12/2024", 2, "NORTE", "Em Dia", 1, 0}, {"12/2024", 3, "NORTE", "Atrasado", 2, 1},
               {"12/2024", 4, "NORTE", "Em Dia", 1, 0}, {"12/2024", 5, "NORTE", "Atrasado", 2, 1}, {"12/2024", 6, "NORTE", "Atrasado", 2, 1},
               {"12/2024", 7, "NORTE", "Atrasado", 2, 1}});  // no contract of this code

    auto j = janela<TfrmImpComissaoInadimplenciaCobrador>("TfrmImpComissaoInadimplenciaCobrador");
    EXPECT_EQ(j->windowTitle(), "Premiação Inadimplência Cobrador");
    EXPECT_EQ(itens(j->cbbFilial).first(), "-- TODAS AS FILIAIS --");
    EXPECT_EQ(itens(j->cbbCobrador), (QStringList{"-- ESCOLHA UM COBRADOR --", "Ana Cobradora", "Bia D'Ávila", "Caio do Sul"}));
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    // The branch choice starts at all branches and lists every collector, but the preview still
    // demands one branch before it asks for the collector.
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha a Filial!");
    escolhe(j->cbbFilial, "NORTE");
    EXPECT_EQ(itens(j->cbbCobrador), (QStringList{"-- ESCOLHA UM COBRADOR --", "Ana Cobradora", "Bia D'Ávila"}));
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Cobrador!");
    dialogos->esqueceModais();

    // The expected row is the same for both collectors except for the name. The apostrophe and
    // accent in the second name also have to survive the query and the printed text.
    for (const char* cobrador : {"Ana Cobradora", "Bia D'Ávila"}) {
        SCOPED_TRACE(cobrador);
        escolhe(j->cbbCobrador, QString::fromUtf8(cobrador));
        const QString texto = visualiza(*j);
        EXPECT_EQ(comissao(j->frxReport),
                  QStringList{QString::fromUtf8("6|3|50,00|4,50|0,10|4,50|%1|NORTE|quatro reais e cinquenta centavos|DEZEMBRO de 2024")
                                  .arg(QString::fromUtf8(cobrador))});
        EXPECT_EQ(linhas(j->qryResumo, {"nmStatusAdimplencia", "Qtd"}), (QStringList{"Em Dia|3", "Atrasado|3"}));
        EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 1);
        EXPECT_TRUE(texto.contains("R$ 4,50 (quatro reais e cinquenta centavos)")) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(cobrador))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("no mês de DEZEMBRO de 2024")) << texto.toStdString();
    }
    confereLayout(j->frxReport, "ComissaoInadimplencia.fr3");
}
