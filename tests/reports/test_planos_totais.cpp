// The total plans list: plan contracts subscribed to a cemetery service in the period, with their
// concession contract and its plots, the status conditions, the preview's groups and the sheet's
// blocks per service with their counts and the general total.
#include "reports/ContratosDeTeste.h"
#include "reports/ufrmImpPlanosTotais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

using namespace qrv::relatorios;

namespace {

// The order is day, month, year. The hour defaults to 10, well inside the day, and is given only
// where a test probes the edge of a period.
QDateTime diaPT(int d, int m, int a, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

// Tests store their plan contracts with planoTotal() before pressing a button. The preview is then
// checked through listados(), which gives the query's rows and the report's text, and the sheet
// through the paths that the desktop hook leaves in abertos.
class PlanosTotais : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        // The window proposes the month of this date, 01/04/2024 to 30/04/2024, and most cases
        // rely on that without typing a period.
        defineAgora(diaPT(15, 4, 2024));
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        norte = filial("NORTE");
        sul = filial("SUL", 1);
        desativada = filial("FECHADA");
        // A deactivated branch must stay out of the list of branches the window offers.
        altera("tbgFilial", "idFilial", desativada, {{"flDesativada", 1}});
        sepultamento = servico("Sepultamento");
        cremacao = servico("Cremação");
        // The 0 marks a service that is not the cemetery's, so it must not appear among the
        // services to tick.
        servico("Só do Plano", 0);
    }
    // A plan contract subscribed to `servico` on `adesao`; with `concessao`, a concession contract of that
    // code linked to it, holding the plots given.
    int planoTotal(int codigo, int idFilial, int idServico, const QDateTime& adesao, int concessao = 0, const QStringList& jazigos = {}) {
        const int p = contratoPlano(codigo, idFilial);
        servicoDoPlano(p, idServico, adesao);
        // Zero means no concession contract, and then any plots given are ignored, as they hang on
        // that contract. The link is kept on the concession side, in idContratoPlano, so the plan
        // contract has to be stored first.
        if (concessao) {
            const int c = contrato(concessao, pessoa("Titular"), idFilial, ruaPadrao, {{"idContratoPlano", p}});
            for (const QString& j : jazigos) jazigoDo(c, j);
        }
        return p;
    }
    std::unique_ptr<TfrmImpPlanosTotais> janela() { return abre<TfrmImpPlanosTotais>(QStringLiteral("TfrmImpPlanosTotais")); }
    // The reader must be set before the click, because the report's text is taken while the
    // preview is shown. The rows come from the query afterwards, one text per row with its fields
    // parted by bars.
    QStringList listados(TfrmImpPlanosTotais& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
        return comoTexto(j.qryRelatorio, {"dsServico", "cdContrato", "nmFilial", "dtAdesao", "cdContratoTulom", "cdJazigo"});
    }

    QStringList abertos;
    int norte = 0, sul = 0, desativada = 0, sepultamento = 0, cremacao = 0;
};

}  // namespace

TEST_F(PlanosTotais, SubscriptionsOfThePeriodByServiceAndTheStatusConditions) {
    // The period holds both its ends: midnight of 1 April and 23:00 of 30 April are in, while
    // midnight of 1 May is out.
    planoTotal(8001, norte, sepultamento, diaPT(1, 4, 2024, 0), 101, {"A-1", "A-2"});  // two plots: two rows
    planoTotal(8002, sul, sepultamento, diaPT(30, 4, 2024, 23), 102);                  // no plot
    planoTotal(8003, norte, cremacao, diaPT(10, 4, 2024));                              // no concession contract
    planoTotal(8004, norte, cremacao, diaPT(1, 5, 2024, 0), 104, {"B-1"});             // after the period
    // This one has a date in the period and a concession contract, so only the kind of its service
    // can keep it off the list.
    planoTotal(8005, norte, servico("Translado", 0), diaPT(10, 4, 2024), 105);          // not the cemetery's

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Lista dos Planos Totais");
    EXPECT_EQ(j->edtDe->text(), "01/04/2024");
    EXPECT_EQ(j->edtFim->text(), "30/04/2024");
    EXPECT_EQ(textos(j->clbServicos), (QStringList{"Cremação", "Sepultamento"}));
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(itens(j->cbbStatus), (QStringList{"Todos Os Status", "Contrato Tulom Cadastrado", "Contrato Tulom Não Cadastrado",
                                                "Jazigo Definido", "Jazigo Não Definido"}));

    struct Caso {
        int status;
        QStringList linhas;
    };
    // Fields follow the order in listados(). An empty end shows what is lacking: b has a
    // concession contract without a plot, and c has neither, hence its two closing bars.
    const QString a1 = "Sepultamento|8001|NORTE|01/04/2024|101|A-1", a2 = "Sepultamento|8001|NORTE|01/04/2024|101|A-2",
                  b = "Sepultamento|8002|SUL|30/04/2024|102|", c = "Cremação|8003|NORTE|10/04/2024||";
    // The number is the position in the status box. Status 4, plot not defined, takes c as well as
    // b, since a subscription without a concession contract has no plot either.
    const Caso casos[] = {
        {0, {c, a1, a2, b}}, {1, {a1, a2, b}}, {2, {c}}, {3, {a1, a2}}, {4, {c, b}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.status);
        j->cbbStatus->setCurrentIndex(caso.status);
        QString texto;
        QStringList l = listados(*j, &texto);
        EXPECT_EQ(l, caso.linhas);
        EXPECT_TRUE(texto.contains("Status: " + j->cbbStatus->currentText())) << texto.toStdString();
    }
    j->cbbStatus->setCurrentIndex(0);
    QString texto;
    listados(*j, &texto);
    // The groups count rows, not contracts: Sepultamento gives 3 because 8001 appears once for
    // each of its two plots and 8002 once.
    for (const char* s : {"Planos Totais", "Período: 01/04/2024 a 30/04/2024", "Serviço: TODOS OS SERVIÇOS", "Filial: TODAS AS FILIAIS",
                          "Cremação", "Qtd.: 1", "Qtd.: 3", "Contrato Obrim"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();

    // The two filters apply together: the service alone would also leave the rows of 8001, which
    // belongs to NORTE.
    marca(j->clbServicos, {"Sepultamento"});
    marca(j->clbFilial, {"SUL"});
    EXPECT_EQ(listados(*j, &texto), QStringList{b});
    EXPECT_TRUE(texto.contains("Serviço: Sepultamento"));
    EXPECT_TRUE(texto.contains("Filial: SUL"));
    // With every service ticked again the heading returns to the general wording instead of naming
    // them one by one.
    j->chkTodosServicos->click();
    listados(*j, &texto);
    EXPECT_TRUE(texto.contains("Serviço: TODOS OS SERVIÇOS"));
}

// No contract here has more than one plot, so each gives one row: two under Cremação and three
// under Sepultamento.
TEST_F(PlanosTotais, TheSheetHasABlockPerServiceWithItsCountAndTheGeneralTotal) {
    planoTotal(8101, norte, sepultamento, diaPT(2, 4, 2024), 201, {"J-1"});
    planoTotal(8102, norte, sepultamento, diaPT(3, 4, 2024));
    planoTotal(8103, sul, sepultamento, diaPT(4, 4, 2024), 203);
    planoTotal(8201, norte, cremacao, diaPT(5, 4, 2024));
    planoTotal(8202, sul, cremacao, diaPT(6, 4, 2024), 205);

    auto j = janela();
    j->cbbStatus->setCurrentIndex(0);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const auto c = teste::lePlanilha(abertos.first());
    EXPECT_EQ(c.value("A1").valor, "Planos Totais");
    EXPECT_EQ(c.value("A2").valor, "Adesões entre: 01/04/2024 a 30/04/2024");
    EXPECT_EQ(c.value("A3").valor, "Serviço: TODOS OS SERVIÇOS");
    EXPECT_EQ(c.value("B2").valor, "Status: Todos Os Status");
    EXPECT_EQ(c.value("B3").valor, "Filial: TODAS AS FILIAIS");
    EXPECT_TRUE(c.value("B3").italico);
    // Cremação: title on 6, header on 7, data on 8 and 9, subtotal on 10; Sepultamento from 13.
    EXPECT_EQ(c.value("A6").valor, "Cremação");
    EXPECT_EQ(c.value("A7").valor, "Contrato OBRIM");
    EXPECT_EQ(c.value("E7").valor, "Cód. Jazigo");
    EXPECT_EQ(c.value("A8").valor, "8201");
    EXPECT_EQ(c.value("A9").valor, "8202");
    EXPECT_EQ(c.value("D9").valor, "205");
    EXPECT_EQ(c.value("A10").valor, "TOTAL SERVIÇO");
    // The count covers only the block's own data rows, so 8 and 9 give 2; the title and header
    // above stay out of it.
    EXPECT_EQ(c.value("B10").formula, "COUNT(A8:A9)");
    EXPECT_TRUE(c.value("A11").valor.isEmpty());
    // Two rows are left free after a subtotal: from row 10 the next title falls on 13, and from 18
    // the general total falls on 21.
    EXPECT_EQ(c.value("A13").valor, "Sepultamento");
    EXPECT_EQ(c.value("A14").valor, "Contrato OBRIM");
    EXPECT_EQ(c.value("A15").valor, "8101");
    EXPECT_EQ(c.value("E15").valor, "J-1");
    EXPECT_EQ(c.value("A17").valor, "8103");
    EXPECT_EQ(c.value("A18").valor, "TOTAL SERVIÇO");
    EXPECT_EQ(c.value("B18").formula, "COUNT(A15:A17)");
    EXPECT_EQ(c.value("A21").valor, "TOTAL GERAL");
    // The general total adds up the blocks: 2 + 3 = 5.
    EXPECT_EQ(c.value("B21").valor, "5");
    // Contract codes are numbers (so COUNT counts them); dates are date values; the rows are shaded.
    const QString xml = QString::fromUtf8(teste::leDoZip(abertos.first(), "xl/worksheets/sheet1.xml"));
    // The raw XML is read because the value read back is text and cannot tell a number from a
    // string. A cell of type "s" would hold a shared string, which COUNT skips.
    EXPECT_TRUE(xml.contains(QRegularExpression(R"(<c r="A8"[^>]*><v>8201</v>)"))) << xml.toStdString();
    EXPECT_FALSE(xml.contains(QRegularExpression(R"(<c r="A8"[^>]*t="s")")));
    EXPECT_EQ(c.value("A7").corFundo, "FF008080");
    // The shading alternates from the block's first data row: 8 is grey and 9 white.
    EXPECT_EQ(c.value("A8").corFundo, "FFD7D9DB");
    EXPECT_EQ(c.value("A9").corFundo, "FFFFFFFF");
}

TEST_F(PlanosTotais, AnEmptyPeriodGivesTheGeneralTotalOnRowSixAndBadDatesStopBothButtons) {
    auto j = janela();
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const auto c = teste::lePlanilha(abertos.first());
    // With no block to write, the total takes row 6, where the first service's title would stand.
    // The sheet is still produced and opened, with a count of 0.
    EXPECT_EQ(c.value("A6").valor, "TOTAL GERAL");
    EXPECT_EQ(c.value("B6").valor, "0");

    // Both buttons must make the same date check. The messages are cleared on each pass so that
    // the second button cannot pass on the first one's dialog.
    for (QPushButton* b : {j->btnVisualiza, j->btnExcel}) {
        dialogos->limpa();
        j->edtDe->setText("31/02/2024");
        b->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), "edtDe");
    }
    // The one path is that of the empty sheet above, so the refused export produced no file.
    EXPECT_EQ(abertos.size(), 1);
}
