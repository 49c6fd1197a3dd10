// The plot-sale delinquency report and its sheet: the plot sales in installments with their
// installments counted around the server's now, the filters, the groups and the value summary on the
// printed pages, and the sheet read back (title colours, borders, row colours, totals, summary).
#include "collection/InadimplenciaDeJazigos.h"
#include "collection/ufrmImpVendaJazigo.h"
#include "reports/RelatoriosDeTeste.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QUrl>
#include <functional>

namespace {

// Drives the delinquency window over a small fixed set of sales and compares what it shows, prints
// and exports with figures worked out by hand from those rows. The fixture stops the clock and
// writes the sales, then a test opens a window, sets its filters and presses the preview or the
// Excel button. After a preview the window's query stays open and is walked row by row; after an
// export the path handed to the desktop is caught and that workbook is read back. Nearly all
// expected numbers depend on the seeded installments and the stopped clock, so changing either
// moves results in several tests. The colour rule is checked at the end without window or fixture.
QDateTime diaJaz(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

class VendaJazigo : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The hour matters because overdue is measured in elapsed time: at 10:00 an installment
        // due at midnight yesterday is 34 hours old and overdue, while one due at midnight today
        // is 10 hours old and is not.
        defineAgora(diaJaz(15, 5, 2024, 10));
        // Stands in for opening the exported file on the desktop: the path is kept for `planilha`
        // to read and true reports success. The lambda writes to this fixture's list, so it must
        // not outlive the fixture.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        const int alfa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('ALFA CEMITÉRIOS') RETURNING idEmpresa");
        const int beta = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('BETA CEMITÉRIOS') RETURNING idEmpresa");
        // The disabled company has to stay out of the company box, whose expected items are the
        // "all" entry, ALFA and BETA.
        insere("INSERT INTO tbgEmpresa (nmRazaoSocial, flDesativado) VALUES ('GAMA DESATIVADA', 1) RETURNING idEmpresa");
        norte = filial("CEMITÉRIO NORTE");
        sul = filial("CEMITÉRIO SUL");
        altera("tbgFilial", "idFilial", norte, {{"idEmpresa", alfa}});
        // Each branch belongs to a different company, so choosing BETA must leave sale 604 alone
        // and choosing ALFA must leave one branch in the branch box.
        altera("tbgFilial", "idFilial", sul, {{"idEmpresa", beta}});
        const int flores = rua("Rua das Flores", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        status(2, "Ativo");
        status(3, "Suspenso");
        perpetuo = item("Jazigo Perpétuo", {{"flJazigo", 1}});
        gaveta = item("Jazigo Gaveta", {{"flJazigo", 1}});
        // Without `flJazigo` this item must not appear among the plot types, which are expected to
        // be two, nor bring sale 605 into the report.
        const int taxa = item("Taxa de Abertura");

        // Derives the other codes from the sale code, so a row can be recognised in any column:
        // 601 gives contract 601 - 600 + 2000 = 2001 and NF-e 601 + 9000 = 9601. The adhesion date
        // goes to the contract and the sale date to the sale; the period filter is tested on the
        // first, the row order on the second.
        const auto vendaDeJazigo = [&](int codigo, const QString& titular, int idFilial, const QDateTime& adesao, int idStatus, int idItem,
                                       const QDateTime& dtVenda) {
            const int p = pessoa(titular);
            const int c = contrato(codigo - 600 + 2000, p, idFilial, flores, {{"dtAquisicaoJazigo", adesao}, {"idStatus", idStatus}});
            const int v = venda(codigo, c, p);
            altera("qrvVenda", "idVenda", v, {{"idFilial", idFilial}, {"dtVenda", dtVenda}, {"cdNFe", codigo + 9000}});
            itemDaVenda(v, idItem);
            return v;
        };
        // 601: paid in April, due yesterday, today and tomorrow (and one deleted): last in May.
        s601 = vendaDeJazigo(601, "Ana Alves", norte, diaJaz(20, 3, 2024), 2, perpetuo, diaJaz(20, 3, 2024));
        faturaDaVenda(s601, {"04/2024", diaJaz(10, 4, 2024), "100.00", diaJaz(9, 4, 2024), "100.00"});
        faturaDaVenda(s601, {"05/2024", diaJaz(14, 5, 2024), "100.00"});
        faturaDaVenda(s601, {"05/2024", diaJaz(15, 5, 2024), "100.00"});
        faturaDaVenda(s601, {"05/2024", diaJaz(16, 5, 2024), "100.00"});
        // The last value marks it deleted. Its late due date and odd amount would show at once if
        // it were counted: five installments instead of four, and 20/06/2024 as the last due date
        // instead of 16/05/2024.
        faturaDaVenda(s601, {"06/2024", diaJaz(20, 6, 2024), "999.00", {}, {}, 1});
        // 602: two overdue, the last in April.
        s602 = vendaDeJazigo(602, "Bruno Braga", norte, diaJaz(5, 1, 2024), 3, perpetuo, diaJaz(5, 2, 2024));
        faturaDaVenda(s602, {"03/2024", diaJaz(10, 3, 2024), "150.00"});
        faturaDaVenda(s602, {"04/2024", diaJaz(10, 4, 2024), "150.00"});
        // 603: paid off, the last in June.
        s603 = vendaDeJazigo(603, "Carla Cruz", norte, diaJaz(31, 12, 2023, 23), 2, perpetuo, diaJaz(20, 1, 2024));
        faturaDaVenda(s603, {"02/2024", diaJaz(10, 2, 2024), "80.00", diaJaz(10, 2, 2024), "80.00"});
        // Paid a month before it falls due, so it must count as paid and not as to fall due, while
        // its June date still decides the last due date and the row colour.
        faturaDaVenda(s603, {"06/2024", diaJaz(10, 6, 2024), "80.00", diaJaz(10, 5, 2024), "80.00"});
        // 604: another company's branch and plot type, one installment to fall due.
        s604 = vendaDeJazigo(604, "Davi Dias", sul, diaJaz(1, 4, 2024), 2, gaveta, diaJaz(1, 4, 2024));
        f604 = faturaDaVenda(s604, {"06/2024", diaJaz(10, 6, 2024), "50.00"});
        // A sale without a plot item is no plot sale.
        const int avulsa = venda(605, 0, pessoa("Eva Esteves"));
        altera("qrvVenda", "idVenda", avulsa, {{"idFilial", norte}, {"dtVenda", diaJaz(2, 5, 2024)}});
        itemDaVenda(avulsa, taxa);
        // Already overdue on the stopped clock: if this sale slipped into the report, the overdue
        // total would be 410,00 instead of 400,00.
        faturaDaVenda(avulsa, {"05/2024", diaJaz(2, 5, 2024), "10.00"});
    }

    // Ticks all plot types through the mark-all box unless told not to, because with none ticked
    // both buttons stop at a message. Pass false to test that message or to tick types one by one.
    // The caller owns the window, and each call builds a new one with no filters left over.
    std::unique_ptr<TfrmImpVendaJazigo> janela(bool todosOsTipos = true) {
        auto j = abre<TfrmImpVendaJazigo>(QStringLiteral("TfrmImpVendaJazigo"));
        if (todosOsTipos) j->chkChbMarcaDesmarcaItens->click();
        return j;
    }
    // The reader is attached before the click because the report is produced during it; afterwards
    // `texto` holds the printed text and `qryRelatorio` can still be walked by the caller.
    QString visualiza(TfrmImpVendaJazigo& j) {
        QString texto;
        leAoVisualizar(j.frxReport, texto);
        j.btnVisualiza->click();
        return texto;
    }
    static QStringList vendas(TfrmImpVendaJazigo& j) { return linhas(j.qryRelatorio, {"cdVenda"}); }
    // Sets every entry, not just the wanted one, so earlier ticks do not matter. The comparison is
    // exact and the list shows names in capitals: "JAZIGO GAVETA" matches, "Jazigo Gaveta" would
    // leave everything unticked.
    static void marcaTipo(QTreeWidget* lista, const QString& texto) {
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            lista->topLevelItem(i)->setCheckState(0, lista->topLevelItem(i)->text(0) == texto ? Qt::Checked : Qt::Unchecked);
    }
    // The click toggles the box, so it must be off on entry. The months are written after it
    // because the fields are enabled only while the box is on. Both take month and year, as in
    // "01/2024".
    static void adesao(TfrmImpVendaJazigo& j, const QString& de, const QString& ate) {
        j.chkFiltroPorData->click();
        j.edtDtDe->setText(de);
        j.edtDtFim->setText(ate);
    }
    // The sheet of one press of "Excel", read back.
    QMap<QString, teste::CelulaLida> planilha(TfrmImpVendaJazigo& j) {
        // Drops paths from an earlier export, so the count of one below belongs to this press
        // alone.
        abertos.clear();
        j.btnExcel->click();
        EXPECT_EQ(abertos.size(), 1);
        EXPECT_TRUE(objLocal->LCarregando.isNull());
        // The expectations above record a failure but do not stop the function, so this return
        // keeps `first()` from being called on an empty list.
        if (abertos.isEmpty()) return {};
        EXPECT_EQ(teste::abasXlsx(abertos.first()), QStringList{"Inadimplencia"});
        EXPECT_EQ(teste::papelXlsx(abertos.first()), 9);
        return teste::lePlanilha(abertos.first());
    }

    QStringList abertos;
    // These hold database keys returned by the inserts, not the visible codes 601 to 604. `f604`
    // is the single installment of sale 604, kept so that its due date can be rewritten.
    int norte = 0, sul = 0, perpetuo = 0, gaveta = 0, s601 = 0, s602 = 0, s603 = 0, s604 = 0, f604 = 0;
};

}  // namespace

TEST_F(VendaJazigo, EachPlotSaleWithItsInstallmentsCountedAroundNow) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Inadimplência de Vendas");
    EXPECT_EQ(itens(j->cbbEmpresa), (QStringList{"-- TODAS AS EMPRESAS --", "ALFA CEMITÉRIOS", "BETA CEMITÉRIOS"}));
    EXPECT_EQ(j->lsvTipos->topLevelItem(1)->text(0), "JAZIGO PERPÉTUO");
    EXPECT_EQ(j->lsvTipos->topLevelItemCount(), 2);
    const QString texto = visualiza(*j);
    // By branch, item and sale date (January before February before March, whatever the day), and
    // each installment open today counted overdue (due yesterday) or to fall due (today, tomorrow).
    QStringList lidas;
    auto& q = j->qryRelatorio;
    for (q.first(); !q.eof(); q.next()) {
        QStringList v;
        for (const char* campo : {"cdVenda", "cdContrato", "nmPessoa", "dtVenda", "dtUltimoVencimento", "nmItem"}) v << q.asString(campo);
        v << q.asMoney("vlParcela").toPtBr();
        for (const char* campo : {"qtdFaturas", "qtdFaturasPagas", "qtdFaturasAbertas", "qtdFaturasAtrasadas", "qtdFaturasAVencer"}) v << q.asString(campo);
        for (const char* campo : {"vlAtraso", "vlAVencer", "vlAberto"}) v << q.asMoney(campo).toPtBr();
        v << q.asString("cdNFe");
        lidas << v.join('|');
    }
    // Sale 601 shows the whole split: of four installments of 100 one is paid and three are open;
    // the one due on the 14th is overdue (100,00), those of the 15th and 16th are to fall due
    // (200,00), and together they make the open 300,00.
    EXPECT_EQ(lidas,
              (QStringList{
                  "603|2003|Carla Cruz|20/01/2024|10/06/2024|Jazigo Perpétuo|80,00|2|2|0|0|0|0,00|0,00|0,00|9603",
                  "602|2002|Bruno Braga|05/02/2024|10/04/2024|Jazigo Perpétuo|150,00|2|0|2|2|0|300,00|0,00|300,00|9602",
                  "601|2001|Ana Alves|20/03/2024|16/05/2024|Jazigo Perpétuo|100,00|4|1|3|1|2|100,00|200,00|300,00|9601",
                  "604|2004|Davi Dias|01/04/2024|10/06/2024|Jazigo Gaveta|50,00|1|0|1|0|1|0,00|50,00|50,00|9604",
              }));
    // The summary: "Valor Total " is what is overdue plus what is to fall due.
    QStringList resumo;
    // The overdue 400,00 is 300 from sale 602 plus 100 from 601; the 250,00 is 200 from 601 plus
    // 50 from 604. `ExtensoTotal` joins the label to the amount with a decimal point, the form
    // also looked for in the printed text.
    for (const auto& l : j->resumoGrafico) resumo << l.Extenso + "|" + l.Total.toPtBr() + "|" + l.ExtensoTotal();
    EXPECT_EQ(resumo, (QStringList{"Valor Vencido |400,00|Valor Vencido 400.00", "Valor À Vencer |250,00|Valor À Vencer 250.00",
                                   "Valor Total |650,00|Valor Total 650.00"}));
    // The branch line belongs to CEMITÉRIO NORTE: 100 + 300 overdue, 200 to fall due, 600 in all.
    // Its three contracts share one plot type, so the plan count and the branch count are both 3.
    for (const char* s : {"Relatório de Vendas de Jazigos", "Sem Filtro por Adesão", "Filial: -- TODAS AS FILIAIS --", "Filial : CEMITÉRIO NORTE",
                          "Tipo: Jazigo Perpétuo", "Total de Contrato do Plano: 3", "Total de Contrato Filial: 3", "Total Filial 400,00 200,00 600,00",
                          "Filial : CEMITÉRIO SUL", "Total de Contrato Filial: 1", "Gráfico", "Especificação", "Valor Vencido 400.00",
                          "Valor À Vencer 250.00", "Valor Total 650.00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    confereLayout(j->frxReport, "VendaJazigos.fr3");
}

// A waived installment has a payment date with 0,00 paid: it is neither paid nor open, overdue or to
// fall due, in the list and in the sheet.
TEST_F(VendaJazigo, AWaivedInstallmentIsNeitherPaidNorOpen) {
    // The lowest key is the installment inserted first, the one of March, so the April one stays
    // open and overdue.
    dispensa(valor("SELECT MIN(idFatura) FROM qrvFaturaVenda WHERE idVenda = :v", {{"v", s602}}).toInt(), diaJaz(14, 5, 2024, 9));
    auto j = janela();
    visualiza(*j);
    const QStringList campos{"cdVenda", "qtdFaturas", "qtdFaturasPagas", "qtdFaturasAbertas", "qtdFaturasAtrasadas", "qtdFaturasAVencer",
                             "vlAtraso", "vlAberto"};
    // Sale 602 still has two installments but none paid and one open, so paid plus open may fall
    // short of the quantity. Its overdue and open amounts drop from 300,00 to 150,00.
    EXPECT_EQ(linhas(j->qryRelatorio, campos),
              (QStringList{"603|2|2|0|0|0|0,00|0,00", "602|2|0|1|1|0|150,00|150,00", "601|4|1|3|1|2|100,00|300,00", "604|1|0|1|0|1|0,00|50,00"}));
}

// The limit compares full moments, not calendar days, and exactly one day is not yet overdue. An
// installment due at midnight on the 14th therefore turns overdue just after midnight on the 15th.
TEST_F(VendaJazigo, AnInstallmentIsOverdueFromTheMomentADayAfterItsDueDatePasses) {
    const struct {
        QDateTime vencimento;
        const char* contagem;  // overdue|to fall due
    } casos[] = {
        {diaJaz(14, 5, 2024), "1|0"},         // yesterday
        {diaJaz(14, 5, 2024, 9, 59), "1|0"},  // a day and a minute ago
        {diaJaz(14, 5, 2024, 10), "0|1"},     // exactly a day ago: still to fall due
        {diaJaz(15, 5, 2024), "0|1"},         // today
        {diaJaz(16, 5, 2024), "0|1"},         // tomorrow
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vencimento.toString().toStdString());
        // The same installment is rewritten for each case and read through a new window. Sale 604
        // is the only one of its plot type, so a single row is expected.
        altera("cntFatura", "idFatura", f604, {{"dtVencimento", c.vencimento}});
        auto j = janela(false);
        marcaTipo(j->lsvTipos, "JAZIGO GAVETA");
        visualiza(*j);
        EXPECT_EQ(linhas(j->qryRelatorio, {"qtdFaturasAtrasadas", "qtdFaturasAVencer"}), QStringList{c.contagem});
    }
}

TEST_F(VendaJazigo, FiltersChooseTheSales) {
    struct Caso {
        const char* nome;
        std::function<void(TfrmImpVendaJazigo&)> prepara;
        QStringList esperado;
    };
    // Expected codes are in report order. Sale 603 tests the month limits: its contract dates from
    // 31/12/2023 at 23:00, so December must reach into the last day's final hours, and its sale
    // date of 20/01/2024 must not bring it into January to March.
    const Caso casos[] = {
        // The adhesion months: from the first day of the first month to the last moment of the last.
        {"janeiro a março", [](auto& j) { adesao(j, "01/2024", "03/2024"); }, {"602", "601"}},
        {"dezembro", [](auto& j) { adesao(j, "12/2023", "12/2023"); }, {"603"}},
        {"abril", [](auto& j) { adesao(j, "04/2024", "04/2024"); }, {"604"}},
        {"quitados", [](auto& j) { j.rgTipoJazigoItens->button(1)->click(); }, {"603"}},
        {"com parcelas em aberto", [](auto& j) { j.rgTipoJazigoItens->button(2)->click(); }, {"602", "601", "604"}},
        {"empresa", [](auto& j) { escolhe(j.cbbEmpresa, "BETA CEMITÉRIOS"); }, {"604"}},
        {"filial", [](auto& j) { escolhe(j.cbbFilial, "CEMITÉRIO NORTE"); }, {"603", "602", "601"}},
        {"status do contrato", [](auto& j) { marca(j.clbStatus, {"Suspenso"}); }, {"602"}},
        {"tipo de jazigo", [](auto& j) { marcaTipo(j.lsvTipos, "JAZIGO GAVETA"); }, {"604"}},
    };
    // A new window per case keeps one filter from narrowing the next.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = janela();
        c.prepara(*j);
        const QString texto = visualiza(*j);
        EXPECT_EQ(vendas(*j), c.esperado);
        // The summary covers the same sales.
        qrv::Money vencido, aVencer;
        // Rebuilds the expected summary from the codes alone; 603 is paid off and adds nothing.
        // January to March, for example, keeps 602 and 601: 300 + 100 = 400 overdue and 200 to
        // fall due.
        for (const QString& v : c.esperado) {
            if (v == "602") vencido += qrv::Money::fromInt(300);
            if (v == "601") {
                vencido += qrv::Money::fromInt(100);
                aVencer += qrv::Money::fromInt(200);
            }
            if (v == "604") aVencer += qrv::Money::fromInt(50);
        }
        // Stops the test when the summary has another size, since the lines below index it
        // directly.
        ASSERT_EQ(j->resumoGrafico.size(), 3);
        EXPECT_EQ(j->resumoGrafico.at(0).Total, vencido);
        EXPECT_EQ(j->resumoGrafico.at(1).Total, aVencer);
        EXPECT_EQ(j->resumoGrafico.at(2).Total, vencido + aVencer);
    }
}

TEST_F(VendaJazigo, ChecksAndBoxesOfTheWindow) {
    auto j = janela(false);
    // No plot type: the message and the focus on the list; nothing runs.
    j->btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Tipo do Jazigo!");
    // A closed query shows that the check comes before any data is read.
    EXPECT_FALSE(j->qryRelatorio.isOpen());
    j->btnExcel->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Tipo do Jazigo!");
    EXPECT_TRUE(abertos.isEmpty());
    // The adhesion months: off, empty and disabled; on, both required.
    EXPECT_FALSE(j->edtDtDe->isEnabled());
    // The slash and blanks are stripped first, so a field counts as empty even if its text still
    // holds the separator.
    EXPECT_TRUE(j->edtDtDe->text().remove('/').trimmed().isEmpty());
    // The plot types must be ticked first, or the plot type message would come up in place of the
    // date messages tested below.
    j->chkChbMarcaDesmarcaItens->click();
    j->chkFiltroPorData->click();
    EXPECT_TRUE(j->edtDtDe->isEnabled());
    EXPECT_TRUE(j->edtDtFim->isEnabled());
    // Each case has one bad field: a missing start, a month above 12, then a month of zero in the
    // end field, so each message can be tied to its cause.
    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
    } casos[] = {{"", "03/2024", "A Data Digitada Inicial é inválida!"},
                 {"13/2024", "03/2024", "A Data Digitada Inicial é inválida!"},
                 {"01/2024", "00/2024", "A Data Digitada Final é inválida!"}};
    for (const auto& c : casos) {
        j->edtDtDe->setText(c.de);
        j->edtDtFim->setText(c.ate);
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.de << " " << c.ate;
        EXPECT_FALSE(j->qryRelatorio.isOpen());
    }
    // The start field still holds "01/2024" from the last case, so correcting the end month alone
    // makes the period valid.
    j->edtDtFim->setText("03/2024");
    const QString texto = visualiza(*j);
    EXPECT_TRUE(texto.contains("Período: 01/2024 a 03/2024")) << texto.toStdString();
    j->chkFiltroPorData->click();
    EXPECT_FALSE(j->edtDtFim->isEnabled());
    EXPECT_TRUE(j->edtDtFim->text().remove('/').trimmed().isEmpty());
    // The mark-all boxes; a company chosen narrows the branches.
    j->chkmarcarStatus->click();
    EXPECT_EQ(ChavesClb(j->clbStatus), "2, 3");
    // The second click on this box in the test, so it clears the ticks that the first one set.
    j->chkChbMarcaDesmarcaItens->click();
    EXPECT_EQ(RetornaValoresListView(j->lsvTipos, 0, true, ","), "");
    escolhe(j->cbbEmpresa, "ALFA CEMITÉRIOS");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "CEMITÉRIO NORTE"}));
}

// The addresses follow from four sales: header on row 8, sales on 9 to 12, sums on 14, summary
// title on 16, its header on 18, its lines on 19 to 21 and the closing sum on 23. One more plot
// sale in the fixture would push everything below the sales down a row.
TEST_F(VendaJazigo, TheSheetHasTheTitleTheBorderedRowsInTheirColoursTheSumsAndTheSummary) {
    auto j = janela();
    const auto c = planilha(*j);
    // The title block in navy ($800000), the notes in black.
    EXPECT_EQ(c.value("A1").valor, "Inadimplência de Vendas");
    // The $800000 above is written in blue-green-red order, so its 80 is the blue part; the
    // workbook stores alpha, red, green, blue, hence FF000080.
    EXPECT_EQ(c.value("A1").corFonte, "FF000080");
    EXPECT_EQ(c.value("A1").tamanho, 14);
    EXPECT_TRUE(c.value("A1").negrito);
    EXPECT_EQ(c.value("A2").valor, "Todas as Adesões");
    EXPECT_EQ(c.value("A3").valor, "Empresa: -- TODAS AS EMPRESAS --");
    EXPECT_EQ(c.value("A4").valor, "Filial: -- TODAS AS FILIAIS --");
    for (const char* a : {"A2", "A3", "A4"}) {
        EXPECT_EQ(c.value(a).corFonte, "FF000080") << a;
        EXPECT_EQ(c.value(a).tamanho, 10) << a;
    }
    EXPECT_EQ(c.value("A5").corFonte, "FF000000");
    EXPECT_EQ(c.value("A5").tamanho, 8);
    EXPECT_TRUE(c.value("A6").valor.startsWith("Se a última parcela for anterior"));
    EXPECT_EQ(c.value("A7").valor, "");
    // The header: sixteen bordered bold cells.
    const QString colunas = "ABCDEFGHIJKLMNOP";
    QStringList cabecalho;
    for (const QChar col : colunas) cabecalho << c.value(QString(col) + "8").valor;
    EXPECT_EQ(cabecalho, (QStringList{"CÓD. DA VENDA", "CÓD. CONTRATO", "TITULAR", "ÚLTIMO VENCIMENTO", "MÊS/ANO VENCIMENTO", "ITEM", "VL. PARCELA",
                                      "QTD. FATURA", "QTD. FATURA PAGA", "QTD. FATURA ABERTA", "QTD. FATURA ATRASADA", "QTD. FATURA À VENCER",
                                      "VL. ATRASADO", "VL. À VENCER", "VL. ABERTO", "Cód. NF-e"}));
    EXPECT_EQ(c.value("H8").borda, "thin");
    EXPECT_TRUE(c.value("H8").negrito);
    EXPECT_EQ(c.value("H8").tamanho, 11);
    // The rows in the report's order, coloured by the last installment: June white, April grey, May
    // (the server's month) yellow.
    const auto linha = [&](int n) {
        QStringList v;
        for (const QChar col : colunas) v << c.value(QString(col) + QString::number(n)).valor;
        return v.join('|');
    };
    // Amounts come back as plain numbers, "80" and not "80,00", because the cells hold values that
    // can be summed, unlike the two due date columns.
    EXPECT_EQ(linha(9), "603|2003|Carla Cruz|10/06/2024|06/2024|Jazigo Perpétuo|80|2|2|0|0|0|0|0|0|9603");
    EXPECT_EQ(linha(11), "601|2001|Ana Alves|16/05/2024|05/2024|Jazigo Perpétuo|100|4|1|3|1|2|100|200|300|9601");
    // The colour looks at the last due date and not at the debt: 603 is paid off and 604 still
    // owes, yet both end in June and are white.
    const struct {
        int linha;
        const char* cor;
    } cores[] = {{9, "FFFFFFFF"}, {10, "FFC0C0C0"}, {11, "FFFFFF00"}, {12, "FFFFFFFF"}};
    for (const auto& k : cores)
        for (const QChar col : colunas) {
            const auto& cel = c.value(QString(col) + QString::number(k.linha));
            EXPECT_EQ(cel.corFundo, k.cor) << k.linha << " " << col.toLatin1();
            EXPECT_EQ(cel.borda, "thin");
            EXPECT_EQ(cel.tamanho, 10);
        }
    // The due date and its month stay text.
    EXPECT_EQ(c.value("D10").formato, "@");
    // "@" is the text format; without it a spreadsheet program may take "04/2024" for a date and
    // show it differently.
    EXPECT_EQ(c.value("E10").formato, "@");
    EXPECT_EQ(c.value("E10").valor, "04/2024");
    // One empty row, the sums in the amount columns, then the summary and its closing sum.
    EXPECT_EQ(linha(13), "|||||||||||||||");
    EXPECT_EQ(c.value("M14").valor, "400");
    EXPECT_EQ(c.value("N14").valor, "250");
    EXPECT_EQ(c.value("O14").valor, "650");
    EXPECT_EQ(c.value("O14").corFundo, "FFFFFFFF");
    EXPECT_EQ(c.value("A14").valor, "");
    EXPECT_EQ(c.value("A16").valor, "Resumo Inadimplência de Vendas");
    EXPECT_EQ(c.value("A16").corFonte, "FF000080");
    EXPECT_EQ(c.value("A18").valor, "ESPECIFICAÇÃO");
    EXPECT_EQ(c.value("B18").valor, "VL. TOTAL");
    EXPECT_EQ(c.value("A19").valor + "|" + c.value("B19").valor, "Valor Vencido|400");
    EXPECT_EQ(c.value("A20").valor + "|" + c.value("B20").valor, "Valor À Vencer|250");
    EXPECT_EQ(c.value("A21").valor + "|" + c.value("B21").valor, "Valor Total|650");
    // Overdue plus to fall due, the "Valor Total " line not counted again.
    EXPECT_EQ(c.value("B23").valor, "650");
    // Row 22 separates the three lines from the closing sum in B23. Adding up all three lines
    // would give 1300 there.
    EXPECT_EQ(c.value("A22").valor + c.value("B22").valor, "");
    // Both report data sets are done with after the sheet.
    EXPECT_FALSE(j->qryRelatorio.isOpen());
}

// The only Gaveta sale is in the other branch, so no row matches. The sums still sit two rows
// below the last used one, here the header: 8 + 2 = 10. They and the summary must show 0, not
// blanks, and the file is still opened.
TEST_F(VendaJazigo, AnEmptySheetStillHasItsTotalsOnRowTenAndTheSummary) {
    auto j = janela(false);
    marcaTipo(j->lsvTipos, "JAZIGO GAVETA");
    escolhe(j->cbbFilial, "CEMITÉRIO NORTE");
    adesao(*j, "01/2024", "03/2024");
    const auto c = planilha(*j);
    EXPECT_EQ(c.value("A2").valor, "Adesões de 01/2024 até 03/2024");
    EXPECT_EQ(c.value("A4").valor, "Filial: CEMITÉRIO NORTE");
    EXPECT_EQ(c.value("A9").valor, "");
    EXPECT_EQ(c.value("M10").valor + "|" + c.value("N10").valor + "|" + c.value("O10").valor, "0|0|0");
    EXPECT_EQ(c.value("A12").valor, "Resumo Inadimplência de Vendas");
    EXPECT_EQ(c.value("A15").valor + "|" + c.value("B15").valor, "Valor Vencido|0");
    EXPECT_EQ(c.value("A17").valor + "|" + c.value("B17").valor, "Valor Total|0");
    EXPECT_EQ(c.value("B19").valor, "0");
}

// Year and month decide and the day does not: 1 and 31 May 2024 are both yellow, while May 2023 is
// grey and May 2025 white. A null date, meaning no last installment, gives white. The current
// moment is passed in, so no database or stopped clock is needed.
TEST(CorDaUltimaParcela, YellowInTheCurrentMonthGreyBeforeWhiteAfter) {
    const QDateTime agora(QDate(2024, 5, 15), QTime(10, 0));
    const struct {
        QDate ultimo;
        const char* cor;
    } casos[] = {
        {QDate(2024, 5, 31), "#ffff00"}, {QDate(2024, 5, 1), "#ffff00"}, {QDate(2024, 4, 30), "#c0c0c0"},
        {QDate(2024, 6, 1), "#ffffff"},  {QDate(2023, 5, 15), "#c0c0c0"}, {QDate(2025, 5, 15), "#ffffff"},
        {QDate(), "#ffffff"},
    };
    // `name()` gives lower-case "#rrggbb", so the colours here are written differently from the
    // alpha-first capitals read from the sheet.
    for (const auto& c : casos) EXPECT_EQ(qrv::cobranca::CorDaUltimaParcela(c.ultimo, agora).name(), c.cor) << c.ultimo.toString().toStdString();
}
