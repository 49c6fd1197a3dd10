// Contracts with or without a defined plot: the branch, plan and status filters and the plot radio,
// the plot text, the paid and open invoices of the plot sales (counted per contract-requiring item),
// the summary per type and plan, and the landscape listing and portrait summary pages.
#include "JazigosDeTeste.h"
#include "reports/ufrmImpJazigosContratos.h"

#include <QCheckBox>
#include "support/FerramentaExterna.h"
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// Seeds three contracts that differ in branch, status, plan and plots, then drives the report
// window over them and compares its queries and printed text with fixed expectations. SetUp fills
// the tables before each test, janela opens the window, and a click on the preview button runs the
// report, whose text reaches the variable handed to leAoVisualizar before the click. One test
// varies the filters and compares the contract numbers listed; the other keeps the defaults to
// check columns, counts, summary and page sizes, then filters once more. The expected rows follow
// from SetUp, so a change to a seeded row means working them out again.
class JazigosContratos : public JazigosDeTeste {
protected:
    void SetUp() override {
        JazigosDeTeste::SetUp();
        defineAgora(dia(18, 3, 2024, 10));
        status(2, "Ativo");
        // Stored in lower case with a trailing space, while the window is expected to list
        // NEGOCIADO. The filter cases must therefore name the displayed text, not the stored one.
        status(5, "negociado ");
        status(3, "Cancelado");
        // The extra 1 on FUNERÁRIA is what sets it apart: the branch list is expected to leave it
        // out, yet its contract 303 still has to appear when all branches are chosen.
        const int norte = filial("CEMITÉRIO NORTE"), sul = filial("CEMITÉRIO SUL"), funeraria = filial("FUNERÁRIA", 1);
        const int rua = this->rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        const int bronze = plano("Bronze"), ouro = plano("Ouro");
        const int concessao = tipoContrato("Concessão"), locacao = tipoContrato("Locação");
        const int quadra = this->quadra(setor(localDoCemiterio("Parque"), "A"), "1");
        const int tipo = tipoJazigo("Duplo");

        const int c301 = contrato(301, pessoa("Ana Lima"), norte, rua, {{"idPlanoManutencao", bronze}, {"idTipoContrato", concessao}});
        // Two plots on one contract make the listing return 301 twice, once per plot, and double
        // its share of the summary.
        jazigo(quadra, "J-1", tipo, c301);
        jazigo(quadra, "J-2", tipo, c301);
        // The contract without a plot: it alone must answer the rbSemJazigo radio, and its plot
        // text reads "Não Definido".
        contrato(302, pessoa("Bruno Reis"), sul, rua, {{"idPlanoManutencao", ouro}, {"idTipoContrato", locacao}, {"idStatus", 5}});
        const int c303 = contrato(303, pessoa("Caio Melo"), funeraria, rua,
                                  {{"idPlanoManutencao", bronze}, {"idTipoContrato", concessao}, {"idStatus", 3}});
        jazigo(quadra, "J-3", tipo, c303);

        // The sale of 301: two items whose type requires a contract, one that does not.
        const int exige = tipoItem("Jazigo", 1), livre = tipoItem("Flores", 0);
        const int v = venda(9001, c301);
        itemDaVenda(v, item("Jazigo duplo", {{"idTipoItem", exige}}));
        itemDaVenda(v, item("Taxa de jazigo", {{"idTipoItem", exige}}));
        itemDaVenda(v, item("Coroa", {{"idTipoItem", livre}}));
        // Worked through the two contract-requiring items, the one paid invoice gives QtdPaga 2
        // and the one open invoice QtdRestante 2. The summary takes the three invoices not
        // deleted, times two items, times two plots: 3 x 2 x 2 = 12.
        faturaDaVenda(v, {"01/2024", dia(10, 1, 2024), "100.00", dia(9, 1, 2024), "100.00"});  // paid
        faturaDaVenda(v, {"02/2024", dia(10, 2, 2024), "100.00"});                               // open
        faturaDaVenda(v, {"03/2024", dia(10, 3, 2024), "100.00", dia(9, 3, 2024), "0.00"});      // neither
        faturaDaVenda(v, {"04/2024", dia(10, 4, 2024), "100.00", {}, {}, 1});                   // deleted
    }
    int tipoContrato(const QString& nome) {
        return insere("INSERT INTO qrvTipoContrato (nmTipoContrato) VALUES (:n) RETURNING idTipoContrato", {{"n", nome}});
    }
    int tipoItem(const QString& nome, int exige) {
        return insere("INSERT INTO qrvTipoItem (nmTipoItem, flExigeContrato) VALUES (:n, :e) RETURNING idTipoItem", {{"n", nome}, {"e", exige}});
    }
    std::unique_ptr<TfrmImpJazigosContratos> janela() {
        return abre<TfrmImpJazigosContratos>(QStringLiteral("TfrmImpJazigosContratos"));
    }
    static QStringList textos(const QTreeWidget* lsv) {
        QStringList t;
        for (int i = 0; i < lsv->topLevelItemCount(); ++i) t << lsv->topLevelItem(i)->text(0);
        return t;
    }
    // Ticks every row whose text matches exactly, and does nothing when none does; a mistyped name
    // in a case would thus run as if that filter were empty.
    static void marca(QTreeWidget* lsv, const QString& texto) {
        for (int i = 0; i < lsv->topLevelItemCount(); ++i)
            if (lsv->topLevelItem(i)->text(0) == texto) lsv->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // The size of each page of a PDF, "WxH" in whole points.
    static QStringList tamanhosDasPaginas(const QString& pdf) {
        QStringList r;
        static const QRegularExpression re("Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+)");
        // The page range makes pdfinfo print one "Page N size:" line per page, which the
        // expression needs; without it there is a single "Page size:" line and no match. Pages
        // past 99 are not read.
        const QByteArray info = teste::roda(QStringLiteral("pdfinfo"), {"-f", "1", "-l", "99", pdf}).saida;
        for (auto it = re.globalMatch(QString::fromUtf8(info)); it.hasNext();) {
            const auto m = it.next();
            // Rounding absorbs the fractions of the paper size: A4 is about 595.28 by 841.89
            // points and becomes 595x842.
            r << QString::number(qRound(m.captured(1).toDouble())) + 'x' + QString::number(qRound(m.captured(2).toDouble()));
        }
        return r;
    }
};

}  // namespace

TEST_F(JazigosContratos, FiltersAndTheRadioChooseTheContracts) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Contratos Com ou Sem Jazigo Definido");
    EXPECT_EQ(j->btnVisualiza->text(), "&Visualiza");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS --", "CEMITÉRIO NORTE", "CEMITÉRIO SUL"}));
    EXPECT_EQ(textos(j->lsvStatus), (QStringList{"ATIVO", "CANCELADO", "NEGOCIADO"}));
    EXPECT_EQ(textos(j->lsvPlanos), (QStringList{"BRONZE", "OURO"}));
    // The box works on the whole list, so the last row is enough to see it ticked by the first
    // click and cleared by the second.
    j->ChbMarcaDesmarcaPlanos->click();
    EXPECT_EQ(j->lsvPlanos->topLevelItem(1)->checkState(0), Qt::Checked);
    j->ChbMarcaDesmarcaPlanos->click();
    EXPECT_EQ(j->lsvPlanos->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // A null filial keeps the entry for all branches, and an empty status or plan list leaves that
    // filter unticked, which must not restrict the result.
    struct Caso {
        const char* descricao;
        const char* radio;
        const char* filial;
        QStringList status, planos;
        QStringList contratos;
    };
    const Caso casos[] = {
        // Every branch, those outside the cemeteries' line too; a contract with two plots twice.
        {"todos", "rbTodosContratos", nullptr, {}, {}, {"301", "301", "302", "303"}},
        {"sem jazigo", "rbSemJazigo", nullptr, {}, {}, {"302"}},
        {"com jazigo", "rbComJazigo", nullptr, {}, {}, {"301", "301", "303"}},
        {"filial", "rbTodosContratos", "CEMITÉRIO SUL", {}, {}, {"302"}},
        {"status", "rbTodosContratos", nullptr, {"NEGOCIADO", "CANCELADO"}, {}, {"302", "303"}},
        {"plano", "rbComJazigo", nullptr, {}, {"BRONZE"}, {"301", "301", "303"}},
    };
    // One window serves all the cases, so the branch and both lists are reset on each pass;
    // otherwise the ticks of one case would narrow the next. The radio needs no reset because each
    // case sets its own.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        j->cbbFilial->setCurrentIndex(0);
        if (c.filial) escolhe(j->cbbFilial, c.filial);
        for (QTreeWidget* lsv : {j->lsvStatus, j->lsvPlanos})
            for (int i = 0; i < lsv->topLevelItemCount(); ++i) lsv->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        for (const QString& s : c.status) marca(j->lsvStatus, s);
        for (const QString& s : c.planos) marca(j->lsvPlanos, s);
        j->findChild<QRadioButton*>(c.radio)->setChecked(true);
        QString texto;
        // Must come before the click, as the preview opens during it.
        leAoVisualizar(j->frxReport, texto);
        j->btnVisualiza->click();
        EXPECT_EQ(linhas(j->qryRelatorio, {"cdContrato"}), c.contratos);
    }
}

TEST_F(JazigosContratos, PlotTextAndInvoiceCountsOfThePlotSalesAndBothPageOrientations) {
    auto j = janela();
    QString texto;
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualiza->click();
    // Each invoice counts once per contract-requiring item (two); vlPago 0 is neither paid nor open.
    EXPECT_EQ(linhas(j->qryRelatorio, {"nmFilial", "cdContrato", "nmPessoa", "nmTipoContrato", "nmPlanoManutencao", "Jazigo", "QtdPaga", "QtdRestante"}),
              (QStringList{"CEMITÉRIO NORTE|301|Ana Lima|Concessão|Bronze|S-A Q-1 Cod-J-1|2|2",
                           "CEMITÉRIO NORTE|301|Ana Lima|Concessão|Bronze|S-A Q-1 Cod-J-2|2|2",
                           "CEMITÉRIO SUL|302|Bruno Reis|Locação|Ouro|Não Definido|0|0",
                           "FUNERÁRIA|303|Caio Melo|Concessão|Bronze|S-A Q-1 Cod-J-3|0|0"}));
    // The summary counts every invoice not deleted, and 301 twice for its two plots.
    EXPECT_EQ(linhas(j->qryResumo, {"nmTipoContrato", "nmPlanoManutencao", "Total"}),
              (QStringList{"Concessão|Bronze|12", "Locação|Ouro|0"}));
    // The count per branch is of printed rows, not of distinct contracts: CEMITÉRIO NORTE holds
    // only 301 but shows 2, one for each plot.
    for (const char* s : {"Contratos com ou sem Jazigos Definidos", "Filial: -- TODAS AS FILIAIS --", "Jazigo: Todos os Contratos",
                          "Filial: CEMITÉRIO NORTE", "Contrato: Titular Tipo de Contrato Plano de Manutenção Jazigo Qtd. Paga Qtd. Restante",
                          "301 Ana Lima Concessão Bronze S-A Q-1 Cod-J-1 2 2", "Qtd. Contratos na Filial : 2", "Qtd. Contratos na Filial : 1",
                          "Resumo", "Tipo de Contrato Plano de Manutenção Qtd. Total", "Concessão Bronze 12"})
        EXPECT_TRUE(texto.contains(s)) << s << "\n" << texto.toStdString();
    const QStringList paginas = tamanhosDasPaginas(ultimoPdf);
    confereNomesDoLayout(j->frxReport);
    // Asserted rather than expected, so that a missing page ends the test before at(1) reads
    // beyond the list.
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(paginas.at(0), "842x595");  // landscape listing
    EXPECT_EQ(paginas.at(1), "595x842");  // portrait summary

    // Only 302 satisfies both choices, being in CEMITÉRIO SUL and without a plot.
    j->findChild<QRadioButton*>("rbSemJazigo")->setChecked(true);
    escolhe(j->cbbFilial, "CEMITÉRIO SUL");
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualiza->click();
    EXPECT_TRUE(texto.contains("Jazigo: Sem Jazigo Definido")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Filial: CEMITÉRIO SUL"));
}
