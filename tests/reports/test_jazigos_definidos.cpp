// The plots-defined report: the month divisor of its monthly mean, the place, sector and block
// cascade, the active contracts whose plot in the place was defined in the period, the summary per
// block with the contracts of the place's branch still without a plot there, and the printed pair
// of pages of a place of plots or of a vertical place.
#include "JazigosDeTeste.h"
#include "reports/RelatorioDeJazigos.h"
#include "reports/ufrmImpJazigosDefinidos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Checks the month divisor by itself, then the report window that uses it, from the filter cascade
// to the printed pages. The fixture seeds an ordinary place and a vertical one, with contracts
// defined on either side of the edges of January 2024. Tests choose a place before its sector and
// block, fill in the dates and call visualiza, which clicks the preview and returns the printed
// text; the window's two queries are then read for the listing and the summary per block. Dates,
// statuses and branches in SetUp decide every expected count, so they have to be changed together
// with the expectations.
TEST(MesesDoPeriodo, CountsTheMonthBoundariesUpToTheDayAfterTheEndAndNeverLessThanOne) {
    const struct {
        QDate de, ate;
        int meses;
    } casos[] = {
        {{2024, 1, 1}, {2024, 1, 31}, 1},   // up to 01/02: one boundary
        {{2024, 1, 10}, {2024, 1, 20}, 1},  // no boundary: divisor 1
        {{2024, 1, 1}, {2024, 12, 31}, 12},
        {{2024, 1, 31}, {2024, 2, 1}, 1},   // two days across one boundary
        {{2024, 1, 15}, {2024, 3, 14}, 2},
        {{2023, 11, 1}, {2024, 2, 29}, 4},  // across the year, to the end of a leap February
        {{2024, 1, 20}, {2024, 1, 10}, 1},  // start after the end
        {{2024, 3, 1}, {2024, 1, 31}, 1},
    };
    // For example, 15/01 to 14/03 is counted up to 15/03, crossing into February and March: 2.
    // From 01/11/2023 to 29/02/2024 the count runs to 01/03 and crosses four month starts. A
    // reversed period falls back to 1, which also keeps the mean from dividing by zero.
    for (const auto& c : casos)
        EXPECT_EQ(qrv::relatorios::MesesDoPeriodo(c.de, c.ate), c.meses) << c.de.toString().toStdString() << " " << c.ate.toString().toStdString();
}

class JazigosDefinidos : public JazigosDeTeste {
protected:
    void SetUp() override {
        JazigosDeTeste::SetUp();
        defineAgora(dia(18, 3, 2024, 10));
        // Set apart from the clock, which stands at 18/03/2024, so that the date fields showing
        // 20/01/2024 prove that they take this value and not the current day.
        local->dtServidor = dia(20, 1, 2024, 8);
        status(2, "Ativo");
        status(5, "Negociado");
        status(3, "Cancelado");
        const int norte = filial("CEMITÉRIO NORTE"), sul = filial("CEMITÉRIO SUL");
        const int rua = this->rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        // The last argument ties the place to a branch. The count of contracts without a plot is
        // taken over that branch, so it differs between the two places.
        const int parque = localDoCemiterio("Parque da Paz", 0, 0, norte);
        // The 1 marks the vertical place, for which the window renames its labels to Ala and Bloco
        // and prints the other pair of pages.
        const int alas = localDoCemiterio("Alas Verticais", 1, 0, sul);
        const int setorA = setor(parque, "A"), setorB = setor(parque, "B");
        // Two blocks share the code "1" in different sectors: the block list shows both, while the
        // summary merges them into one row.
        const int a1 = quadra(setorA, "1"), a2 = quadra(setorA, "2"), b1 = quadra(setorB, "1");
        const int tipo = tipoJazigo("Duplo");
        const int bronze = plano("Plano Bronze");
        int codigo = 100;
        // Numbers contracts from 101 in the order of the calls, so inserting a call in the middle
        // shifts the codes the tests expect. An idFilial of 0 stands for the branch norte.
        const auto definido = [&](int idQuadra, const QString& jazigo, const QDateTime& quando, int idStatus = 2, int idFilial = 0) {
            const int c = contrato(++codigo, pessoa("Titular"), idFilial ? idFilial : norte, rua,
                                   {{"dtDefinicaoJazigo", quando}, {"idStatus", idStatus}, {"idPlanoManutencao", bronze}});
            this->jazigo(idQuadra, jazigo, tipo, c);
            return c;
        };
        definido(a1, "J-1", dia(1, 1, 2024));          // 101: first instant of the period
        // With 103 a minute later, this shows that the end date covers its whole day and that
        // midnight of the next day is already outside.
        definido(a1, "J-2", dia(31, 1, 2024, 23, 59));  // 102: last minute of the period
        definido(a1, "J-3", dia(1, 2, 2024));          // 103: after the period
        definido(a2, "J-4", dia(15, 1, 2024), 5);       // 104: status 5 counts
        definido(b1, "J-5", dia(20, 1, 2024));         // 105
        definido(b1, "J-6", dia(20, 1, 2024), 3);       // 106: cancelled, never listed
        jazigo(b1, "J-7", tipo);                        // free
        // Active contracts of the branch without a plot in the place: two (one holds a plot elsewhere),
        // whatever the period; a cancelled one and one of another branch do not count.
        contrato(201, pessoa("Sem Jazigo"), norte, rua, {{"idPlanoManutencao", bronze}});
        // Its plot is in Alas Verticais, so it still counts as lacking one in Parque da Paz. It is
        // given no dtDefinicaoJazigo, and the vertical listing is expected to hold only 205.
        const int outroLugar = contrato(202, pessoa("Outro Lugar"), norte, rua, {{"idStatus", 5}, {"idPlanoManutencao", bronze}});
        contrato(203, pessoa("Cancelado"), norte, rua, {{"idStatus", 3}});
        contrato(204, pessoa("Outra Filial"), sul, rua, {{"idPlanoManutencao", bronze}});
        const int ala = quadra(setor(alas, "Ala Sul"), "B-1");
        jazigo(ala, "V-1", tipo, outroLugar);
        contrato(205, pessoa("Vertical"), sul, rua, {{"dtDefinicaoJazigo", dia(10, 1, 2024)}, {"idPlanoManutencao", bronze}});
        jazigo(ala, "V-2", tipo, valor("SELECT idContrato FROM qrvContrato WHERE cdContrato = 205").toInt());
    }

    std::unique_ptr<TfrmImpJazigosDefinidos> janela() {
        return abre<TfrmImpJazigosDefinidos>(QStringLiteral("TfrmImpJazigosDefinidos"));
    }
    // Prepares the reader before the click, since the preview opens within it, and returns what
    // was printed. The window must already have a place and valid dates, or the click ends in a
    // message instead.
    QString visualiza(TfrmImpJazigosDefinidos& j) {
        QString texto;
        leAoVisualizar(j.frxReport, texto);
        j.btnVisualiza->click();
        return texto;
    }
    // Rewinds first, because the printed report has already gone through the same query. The mean
    // is cut to two decimals with a point, whereas the printed page shows a comma.
    static QStringList resumo(qrv::db::Query& q) {
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r << QStringLiteral("%1|%2|%3|%4").arg(q.asString("cdQuadra")).arg(q.asInteger("Qtd")).arg(q.asInteger("QtdNaoDefinido"))
                     .arg(q.asFloat("MediaMensal"), 0, 'f', 2);
        return r;
    }
};

}  // namespace

TEST_F(JazigosDefinidos, TheCascadeAndTheDatesOfTheLoginAndTheirChecks) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Jazigos Definidos");
    EXPECT_EQ(j->btnVisualiza->text(), "&Visualiza");
    EXPECT_EQ(j->edtDe->text(), "20/01/2024");
    EXPECT_EQ(j->edtFim->text(), "20/01/2024");
    EXPECT_EQ(itens(j->cbbSetor), QStringList{"-- TODOS OS SETORES"});
    EXPECT_EQ(itens(j->cbbQuadra), QStringList{"-- TODAS AS QUADRAS"});
    escolhe(j->cbbLocal, "Parque da Paz");
    EXPECT_EQ(itens(j->cbbSetor), (QStringList{"-- TODOS OS SETORES", "A", "B"}));
    EXPECT_EQ(itens(j->cbbQuadra), (QStringList{"-- TODAS AS QUADRAS", "1", "1", "2"}));
    escolhe(j->cbbSetor, "A");
    EXPECT_EQ(itens(j->cbbQuadra), (QStringList{"-- TODAS AS QUADRAS", "1", "2"}));
    // Changing the place has to drop sector A, chosen just before, and go back to the entry for
    // all sectors; a sector kept from the former place would match nothing here.
    escolhe(j->cbbLocal, "Alas Verticais");
    EXPECT_EQ(j->lblSetor->text(), "Ala");
    EXPECT_EQ(j->lblQuadra->text(), "Bloco");
    EXPECT_EQ(itens(j->cbbSetor), (QStringList{"-- TODOS OS SETORES", "Ala Sul"}));
    EXPECT_EQ(j->cbbSetor->currentIndex(), 0);

    // Each case spoils a single filter: no place chosen, an empty start, and 30/02, a date that
    // does not exist.
    const struct {
        int local;
        const char* de;
        const char* fim;
        const char* mensagem;
        const char* foco;
    } casos[] = {
        {0, "01/01/2024", "31/01/2024", "Informe pelo Menos um Local!", "cbbLocal"},
        {1, "", "31/01/2024", "A Data Digitada é inválida!", "edtDe"},
        {1, "01/01/2024", "30/02/2024", "A Data Digitada é inválida!", "edtFim"},
    };
    for (const auto& c : casos) {
        // Cleared on each pass so that the count of one message belongs to this case alone.
        dialogos->limpa();
        j->cbbLocal->setCurrentIndex(c.local);
        j->edtDe->setText(c.de);
        j->edtFim->setText(c.fim);
        j->btnVisualiza->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        // The focus must land on the field at fault; with no focused widget the name is empty and
        // the comparison fails instead of crashing.
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), c.foco);
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
}

TEST_F(JazigosDefinidos, ContractsDefinedInThePeriodAndTheSummaryPerBlock) {
    auto j = janela();
    escolhe(j->cbbLocal, "Parque da Paz");
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");
    const QString texto = visualiza(*j);
    EXPECT_EQ(linhas(j->qryRelatorio, {"cdContrato", "cdJazigo", "cdQuadra", "cdSetor", "nmPlanoManutencao", "nmLocal", "nmFilial"}),
              (QStringList{"101|J-1|1|A|Plano Bronze|Parque da Paz|CEMITÉRIO NORTE", "102|J-2|1|A|Plano Bronze|Parque da Paz|CEMITÉRIO NORTE",
                           "104|J-4|2|A|Plano Bronze|Parque da Paz|CEMITÉRIO NORTE", "105|J-5|1|B|Plano Bronze|Parque da Paz|CEMITÉRIO NORTE"}));
    // One month: the mean is the count. Blocks "1" of A and B are one row.
    EXPECT_EQ(resumo(j->qryResumo), (QStringList{"1|3|2|3.00", "2|1|2|1.00"}));
    // The total without a plot is 2 and not 4: both summary rows carry the same figure for the
    // whole branch, so it is not added up. The mean is 4 contracts over one month.
    for (const char* s : {"Jazigos Definidos", "Este relatório exibe os contratos com jazigo definido", "Local: Parque da Paz",
                          "Quadra: -- TODAS AS QUADRAS", "Setor: -- TODOS OS SETORES", "Periodo De: 01/01/2024 Até 31/01/2024",
                          "Contrato Jazigo Quadra Setor Plano de Manutenção", "101 J-1 1 A Plano Bronze", "Jazigos Definidos - Resumo",
                          "Totais: 4", "Totais Não Definidos: 2", "Média Mensal: 4,00"})
        EXPECT_TRUE(texto.contains(s)) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Gavetas Vertical Definidos"));
    confereNomesDoLayout(j->frxReport);

    // Eleven days: no month boundary, divisor 1; a whole year: 12.
    const struct {
        const char* de;
        const char* fim;
        QStringList resumo;
    } periodos[] = {
        {"10/01/2024", "20/01/2024", {"1|1|2|1.00", "2|1|2|1.00"}},
        {"01/01/2024", "31/12/2024", {"1|4|2|0.33", "2|1|2|0.08"}},
    };
    // Over the year, 103 joins 101, 102 and 105 in block "1", giving 4 / 12 = 0.33, and block "2"
    // gives 1 / 12 = 0.08. From 10/01 to 20/01 only 104 and 105 remain.
    for (const auto& p : periodos) {
        j->edtDe->setText(p.de);
        j->edtFim->setText(p.fim);
        visualiza(*j);
        EXPECT_EQ(resumo(j->qryResumo), p.resumo) << p.de;
    }

    // One sector and one block narrow the listing, not the contracts without a plot.
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");
    // Sector before block, because choosing a sector refills the block list; after B it holds a
    // single "1".
    escolhe(j->cbbSetor, "B");
    escolhe(j->cbbQuadra, "1");
    visualiza(*j);
    EXPECT_EQ(linhas(j->qryRelatorio, {"cdContrato"}), QStringList{"105"});
    EXPECT_EQ(resumo(j->qryResumo), QStringList{"1|1|2|1.00"});
}

// Here the branch is CEMITÉRIO SUL: 204 is its one active contract without a plot in the place,
// while 205 holds V-2 and is listed. The absent texts at the end make sure that the ordinary pair
// of pages is not printed as well.
TEST_F(JazigosDefinidos, AVerticalPlacePrintsItsOwnPairOfPages) {
    auto j = janela();
    escolhe(j->cbbLocal, "Alas Verticais");
    j->edtDe->setText("01/01/2024");
    j->edtFim->setText("31/01/2024");
    const QString texto = visualiza(*j);
    EXPECT_EQ(linhas(j->qryRelatorio, {"cdContrato", "cdJazigo"}), QStringList{"205|V-2"});
    for (const char* s : {"Gavetas Vertical Definidos", "Este relatório exibe os contratos com gaveta vertical definido",
                          "Contrato Gaveta Bloco Setor", "Gavets VerticalDefinidos - Resumo", "Bloco Qtd.", "Bloco: -- TODAS AS QUADRAS",
                          "Setor: -- TODOS OS SETORES", "Totais Não Definidos: 1"})
        EXPECT_TRUE(texto.contains(s)) << s << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Jazigos Definidos - Resumo"));
    EXPECT_FALSE(texto.contains("contratos com jazigo definido"));
}
