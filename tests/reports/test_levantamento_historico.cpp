// The historical plot-occupation survey: column letters, the year checks, the places offered, and
// the sheet "Listagem" read back (merged head, a column per year of the range even without any
// definition, totals as SUM formulas, what remains available).
#include "JazigosDeTeste.h"
#include "app/GeralExportacoes.h"
#include "app/GeralListas.h"
#include "reports/ufrmImpLevantamentoHistoricoJazigo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Letters have no zero digit, so a multiple of 26 must end in Z instead of carrying: 702 is 26 ×
// 26 + 26, giving ZZ, and 703 is 676 + 26 + 1, giving AAA. Zero has no column and gives an empty
// text.
TEST(NumeroParaColunaExcel, ColumnNumbersBecomeTheirLetters) {
    const struct {
        int numero;
        const char* letras;
    } casos[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {0, ""}};
    for (const auto& c : casos) EXPECT_EQ(NumeroParaColunaExcel(c.numero), c.letras) << c.numero;
}

// Each test starts from the same four places and their plots, stored before a window opens. A test
// opens the window through janela(), presses its button, then looks at the recorded dialogs and at
// the paths collected in abertos to learn whether a sheet was produced.
class LevantamentoHistorico : public JazigosDeTeste {
protected:
    void SetUp() override {
        JazigosDeTeste::SetUp();
        // The clock and the login's server date are both fixed, because the years the window
        // proposes are compared literally: 2026 as the last and 2023 as the first.
        defineAgora(dia(18, 3, 2026, 10));
        local->dtServidor = dia(18, 3, 2026, 8);
        // The export hands its finished file to this hook. Keeping the path lets the test read the
        // sheet back without starting a desktop program, and true reports that the opening worked.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        const int norte = filial("CEMITÉRIO NORTE");
        const int rua = this->rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        const int tipo = tipoJazigo("Duplo");
        const int parque = localDoCemiterio("Parque da Paz", 0, 0, norte);
        const int jardim = localDoCemiterio("Jardim", 0, 0, norte);
        // The 1 marks this place as deactivated: the window does not offer it, yet its plot is
        // counted when no place is ticked.
        const int antigo = localDoCemiterio("Antigo Campo", 0, 1, norte);
        localDoCemiterio("Vazio", 0, 0, norte);  // no plot: no row
        const int qParque = quadra(setor(parque, "A"), "1"), qJardim = quadra(setor(jardim, "A"), "1"),
                  qAntigo = quadra(setor(antigo, "A"), "1");
        int codigo = 0;
        // The counter is captured by reference, so each call takes a new number and uses it for
        // both the contract and its plot. The contract's definition date decides the year column
        // the plot falls in.
        const auto definido = [&](int idQuadra, const QDateTime& quando) {
            const int c = contrato(++codigo, pessoa("Titular"), norte, rua, {{"dtDefinicaoJazigo", quando}});
            jazigo(idQuadra, QString::number(codigo), tipo, c);
        };
        // Of the six plots here, two are defined in 2023 and one in 2026, so the Sub-Total is 3
        // and 6 - 3 leaves 3 available. A definition outside the range counts like a free plot.
        definido(qParque, dia(1, 1, 2023));            // first instant of the range
        // The last minute of the year must still count; comparing with midnight of 31 December
        // would lose it.
        definido(qParque, dia(31, 12, 2023, 23, 59));
        definido(qParque, dia(15, 6, 2026));
        definido(qParque, dia(31, 12, 2022, 23, 59));   // before the range: available
        definido(qParque, dia(1, 1, 2027));            // after it: available
        jazigo(qParque, "L-1", tipo);                   // free
        definido(qJardim, dia(10, 5, 2024));
        jazigo(qJardim, "L-2", tipo);
        definido(qAntigo, dia(10, 5, 2024));
    }
    std::unique_ptr<TfrmImpLevantamentoHistoricoJazigo> janela() {
        return abre<TfrmImpLevantamentoHistoricoJazigo>(QStringLiteral("TfrmImpLevantamentoHistoricoJazigo"));
    }
    QStringList abertos;
};

}  // namespace

TEST_F(LevantamentoHistorico, ActivePlacesAndTheYearsOfTheLoginThenTheYearChecks) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Levantamento Histórico de Ocupação Jazigos");
    EXPECT_EQ(j->btnExcel->text(), "Excel");
    EXPECT_EQ(textos(j->clbLocal), (QStringList{"Jardim", "Parque da Paz", "Vazio"}));
    EXPECT_EQ(j->edtAnoIni->text(), "2023");
    EXPECT_EQ(j->edtAnoFim->text(), "2026");
    // One click ticks every offered place. The keys come back as one text joined by ", ", so three
    // pieces mean three places, without the deactivated one.
    j->chkLocal->click();
    EXPECT_EQ(ChavesClb(j->clbLocal).split(", ").size(), 3);

    // Each row breaks one rule. "0000" has four digits and is still refused, and the last row has
    // two valid years in the wrong order, where the focus goes to the final year.
    const struct {
        const char* ini;
        const char* fim;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {"0000", "2026", "o Ano Inicial digitada é inválida!", "edtAnoIni"},
        {"", "2026", "o Ano Inicial digitada é inválida!", "edtAnoIni"},
        {"2023", "", "O Ano Final digitada é inválida!", "edtAnoFim"},
        {"2026", "2023", "A data final não pode ser menor que a inicial!", "edtAnoFim"},
    };
    for (const auto& c : casos) {
        // Earlier messages are dropped so that the count of exactly one belongs to this case.
        dialogos->limpa();
        j->edtAnoIni->setText(c.ini);
        j->edtAnoFim->setText(c.fim);
        j->btnExcel->click();
        // This stops the test when no dialog appeared, since back() on an empty list would be
        // undefined.
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.ini << " " << c.fim;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), c.foco);
    }
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(LevantamentoHistorico, TheSheetHasAColumnPerYearMergedHeadingsAndSumFormulas) {
    auto j = janela();
    j->edtAnoIni->setText("2023");
    j->edtAnoFim->setText("2026");
    j->btnExcel->click();
    // Without a file first() has nothing to return, so the test stops here and prints the last
    // dialog, which may tell why the export gave up.
    ASSERT_EQ(abertos.size(), 1) << dialogos->ultimaMensagem().toStdString();
    const QString arquivo = abertos.first();
    EXPECT_EQ(teste::abasXlsx(arquivo), QStringList{"Listagem"});
    EXPECT_EQ(teste::papelXlsx(arquivo, "Listagem"), 9);
    const auto c = teste::lePlanilha(arquivo, "Listagem");
    EXPECT_EQ(c["A1"].valor, "LEVANTAMENTO HISTÓRICO DE OCUPAÇÃO JAZIGOS");
    EXPECT_EQ(c["A1"].tamanho, 12);
    EXPECT_EQ(c["A3"].valor, "Período De 2023 até 2026");
    EXPECT_TRUE(c["A3"].italico && c["A3"].negrito);
    // Headings: Local, Construídos, Sub-Total and Disponíveis over both rows, "Utilizados" over the years.
    EXPECT_EQ(c["A5"].valor, "Local");
    EXPECT_EQ(c["B5"].valor, "Construídos");
    EXPECT_EQ(c["C5"].valor, "Utilizados");
    // The years start at column C, so 2023 to 2026 fill C to F and push Sub-Total to G and
    // Disponíveis to H. A different range moves these last two columns.
    EXPECT_EQ(c["C6"].valor, "2023");
    EXPECT_EQ(c["F6"].valor, "2026");
    EXPECT_EQ(c["G5"].valor, "Sub-Total");
    EXPECT_EQ(c["H5"].valor, "Disponíveis");
    EXPECT_EQ(c["C5"].horizontal, "center");
    EXPECT_EQ(c["A5"].corFundo, "FF008080");
    EXPECT_EQ(c["A5"].corFonte, "FFFFFFFF");
    EXPECT_EQ(c["A5"].tamanho, 11);
    const QStringList mesclas = teste::mesclasXlsx(arquivo, "Listagem");
    for (const char* m : {"A5:A6", "B5:B6", "G5:G6", "H5:H6", "C5:F5"}) EXPECT_TRUE(mesclas.contains(m)) << m;
    // Rows from 7, by name; with no place ticked the deactivated place with plots is among them;
    // 2025 has no definition anywhere and still has its column.
    const auto linha = [&](int l) {
        QStringList v;
        for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H"}) v << c[QString(col) + QString::number(l)].valor;
        return v.join('|');
    };
    // The fields are name, built, the four years, used and available. Jardim has 2 plots, one
    // defined in 2024, hence 2|0|1|0|0|1|1.
    EXPECT_EQ(linha(7), "Antigo Campo|1|0|1|0|0|1|0");
    EXPECT_EQ(linha(8), "Jardim|2|0|1|0|0|1|1");
    EXPECT_EQ(linha(9), "Parque da Paz|6|2|0|0|1|3|3");
    EXPECT_EQ(c["A7"].corFundo, "FFFFFFFF");
    EXPECT_EQ(c["A8"].corFundo, "FFD7D9DB");
    EXPECT_EQ(c["A10"].valor, "TOTAIS");
    // Each total is stored with its result: a viewer that does not recalculate shows it too.
    EXPECT_EQ(linha(10), "TOTAIS|9|2|2|0|1|5|4");
    // The range must cover exactly the data rows, 7 to 9 here: 1 + 2 + 6 gives the 9 built plots.
    // Column E is the year 2025, whose sum is 0 and which keeps its formula.
    EXPECT_EQ(c["B10"].formula, "SUM(B7:B9)");
    EXPECT_EQ(c["E10"].formula, "SUM(E7:E9)");
    EXPECT_EQ(c["H10"].formula, "SUM(H7:H9)");
    EXPECT_TRUE(c["H10"].negrito);
    EXPECT_FALSE(c.contains("I10"));

    // One year: a single year column under "Utilizados", no merge over it; a ticked place only.
    abertos.clear();
    j->edtAnoIni->setText("2024");
    j->edtAnoFim->setText("2024");
    // The items follow the order of names: 0 is Jardim, 1 Parque da Paz and 2 Vazio.
    j->clbLocal->item(0)->setCheckState(Qt::Checked);
    j->clbLocal->item(1)->setCheckState(Qt::Unchecked);
    j->clbLocal->item(2)->setCheckState(Qt::Unchecked);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const auto um = teste::lePlanilha(abertos.first(), "Listagem");
    EXPECT_EQ(um["C5"].valor, "Utilizados");
    EXPECT_EQ(um["C6"].valor, "2024");
    // With only column C for years, Sub-Total moves to D and Disponíveis to E. Jardim's 2 plots
    // less the one of 2024 leave the 1 in E7, and a single data row puts the totals on row 8.
    EXPECT_EQ(um["D5"].valor, "Sub-Total");
    EXPECT_EQ(um["A7"].valor, "Jardim");
    EXPECT_EQ(um["E7"].valor, "1");
    EXPECT_EQ(um["A8"].valor, "TOTAIS");
}

TEST_F(LevantamentoHistorico, APlaceWithoutPlotsGivesNoRowAndNoDataIsTold) {
    auto j = janela();
    // The tick is what empties the result: with nothing ticked, the places with plots would all be
    // listed and a sheet would open.
    j->clbLocal->item(2)->setCheckState(Qt::Checked);  // "Vazio"
    j->btnExcel->click();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não há dados Para Mostrar");
    // Finding nothing is told as information, unlike the refused years, which are shown as errors.
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
}
