// The competence window: the summary per status and its folding into up to date and delinquent, the
// totals row, the check lists that narrow only the summary, the swatches and the chart's bars.
#include "reports/CompetenciaDeTeste.h"
#include "reports/GraficoCompetencia.h"
#include "reports/ufrmImpCompetencia.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace qrv::relatorios;

namespace {

// Fixture with seven rows, few enough to add up by hand. Five are maintenance rows of 03/2025, one
// is a plot sale of the same month and one a maintenance row of 02/2025, so a lost condition on
// month or type changes the expected sums.
class Competencia : public CompetenciaDeTeste {
protected:
    void SetUp() override {
        CompetenciaDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2025, 4, 2), QTime(9, 0)));
        // Each row gives month, contract, branch, status name and number, the delinquent and up to
        // date flags, type, service, colour, then two pairs of count and value, the second being
        // what was paid. The cancelled contract has both flags at 0, and LESTE D'OESTE brings an
        // apostrophe into the branch filter.
        carregaDw({
            {"03/2025", 1, "NORTE", "Em Dia", 1, 0, 1, "MANUTENÇÃO", "Manutenção", "clLime", 0, "0", 2, "100.50"},
            {"03/2025", 2, "NORTE", "Atrasado", 2, 1, 0, "MANUTENÇÃO", "Manutenção", "clYellow", 3, "150.25", 1, "50"},
            {"03/2025", 3, "SUL", "Atrasado", 2, 1, 0, "MANUTENÇÃO", "Jazigo Perpétuo", "clYellow", 1, "49.75", 0, "0"},
            {"03/2025", 4, "OESTE", "Cancelado", 3, 0, 0, "MANUTENÇÃO", "Manutenção", "$000000FF", 5, "500", 0, "0"},
            {"03/2025", 5, "LESTE D'OESTE", "Em Dia", 1, 0, 1, "MANUTENÇÃO", "Manutenção", "clLime", 0, "0", 12, "1200"},
            {"03/2025", 6, "NORTE", "Em Dia", 1, 0, 1, "JAZIGO", "Jazigo", "clLime", 0, "0", 1, "3000"},
            {"02/2025", 7, "NORTE", "Atrasado", 2, 1, 0, "MANUTENÇÃO", "Manutenção", "clYellow", 9, "900", 0, "0"},
        });
    }
    std::unique_ptr<TfrmImpCompetencia> janela() { return abre<TfrmImpCompetencia>(QStringLiteral("TfrmImpCompetencia")); }
    // Reads the texts as displayed, so the money format is compared together with the sums. An
    // empty grid gives an empty list.
    static QStringList lista(const QTreeWidget* lsv) {
        QStringList r;
        for (int i = 0; i < lsv->topLevelItemCount(); ++i) {
            QStringList v;
            for (int c = TfrmImpCompetencia::ColStatus; c <= TfrmImpCompetencia::ColPago; ++c) v << lsv->topLevelItem(i)->text(c);
            r << v.join('|');
        }
        return r;
    }
    static QStringList barras(const TGraficoCompetencia* g) {
        QStringList r;
        // The share text and the colour go into one arg call, which fills both places in a single
        // pass, so the percent sign inside the share is not taken for a place marker.
        for (const auto& p : g->pontos()) r << QStringLiteral("%1|%2|%3|%4").arg(p.label).arg(p.value).arg(p.valueText, p.color.name());
        return r;
    }
};

}  // namespace

TEST_F(Competencia, TheSummaryPerStatusEndsInABoldTotalsRowAndTheChartShowsEachStatusShare) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Competência");
    EXPECT_EQ(j->edtCompetencia->text(), "/");
    EXPECT_EQ(j->cbbTipo->currentText(), "MANUTENÇÃO");
    EXPECT_FALSE(j->chkResumo->isChecked());
    EXPECT_EQ(j->palette().color(QPalette::Window), local->CorSistema);
    // The untouched field holds just the slash, which is no month, so the click must end in the
    // message and leave the grid empty.
    j->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe uma Competência Válida é inválida!");
    EXPECT_EQ(j->LSV->topLevelItemCount(), 0);

    j->edtCompetencia->setText("03/2025");
    j->btnVisualizar->click();
    // Em Dia adds contracts 1 and 5: 2 + 12 = 14 paid, 100,50 + 1.200,00 = 1.300,50. Atrasado adds
    // 2 and 3: 3 + 1 = 4 and 150,25 + 49,75 = 200,00. Contract 7 would add 9 more if the month
    // were ignored.
    EXPECT_EQ(lista(j->LSV), (QStringList{"Em Dia|2|0|R$ 0,00|14|R$ 1.300,50", "Atrasado|2|4|R$ 200,00|1|R$ 50,00",
                                          "Cancelado|1|5|R$ 500,00|0|R$ 0,00", "TOTAIS|5|9|R$ 700,00|15|R$ 1.350,50"}));
    QTreeWidgetItem* totais = j->LSV->topLevelItem(3);
    EXPECT_EQ(totais->data(0, TfrmImpCompetencia::kPapelDaOrdem).toInt(), 99);
    EXPECT_TRUE(totais->font(TfrmImpCompetencia::ColStatus).bold());
    EXPECT_FALSE(j->LSV->topLevelItem(0)->font(TfrmImpCompetencia::ColStatus).bold());
    EXPECT_EQ(totais->background(0).color(), j->palette().color(QPalette::Base));
    // The hexadecimal colour is written blue, green, red, so $000000FF is pure red. It fills
    // column 0, while the quantity column stays white.
    EXPECT_EQ(j->LSV->topLevelItem(2)->background(0).color(), QColor(Qt::red));
    EXPECT_EQ(j->LSV->topLevelItem(1)->background(TfrmImpCompetencia::ColQtd).color(), QColor(Qt::white));
    EXPECT_EQ(j->Grafico->titulo(), "Competência 03/2025");
    // A share is the status count over the contracts in view: 2 of 5 is 40,00 % and 1 of 5 is
    // 20,00 %. The totals row gets no bar.
    EXPECT_EQ(barras(j->Grafico), (QStringList{"Em Dia|2|40,00 %|#00ff00", "Atrasado|2|40,00 %|#ffff00", "Cancelado|1|20,00 %|#ff0000"}));
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"LESTE D'OESTE", "NORTE", "OESTE", "SUL"}));
    // Statuses follow their number, not the alphabet, which would put Atrasado first.
    EXPECT_EQ(textos(j->clbStatus), (QStringList{"Em Dia", "Atrasado", "Cancelado"}));
    EXPECT_EQ(textos(j->clbServico), (QStringList{"Jazigo Perpétuo", "Manutenção"}));

    // Plot sales, and a month without rows: nothing, not even a totals row.
    escolhe(j->cbbTipo, "JAZIGO");
    j->btnVisualizar->click();
    EXPECT_EQ(lista(j->LSV), (QStringList{"Em Dia|1|0|R$ 0,00|1|R$ 3.000,00", "TOTAIS|1|0|R$ 0,00|1|R$ 3.000,00"}));
    EXPECT_EQ(barras(j->Grafico), QStringList{"Em Dia|1|100,00 %|#00ff00"});
    j->edtCompetencia->setText("01/2025");
    j->btnVisualizar->click();
    EXPECT_EQ(j->LSV->topLevelItemCount(), 0);
    EXPECT_TRUE(j->Grafico->pontos().empty());
    EXPECT_EQ(j->clbFilial->count(), 0);
}

TEST_F(Competencia, TickedNamesNarrowOnlyTheSummaryUntilTheNextView) {
    auto j = janela();
    j->edtCompetencia->setText("03/2025");
    j->btnVisualizar->click();
    // Ticked as NORTE, LESTE D'OESTE but read back in list order. The button is not clicked again:
    // the ticks alone must recompute the grid.
    marca(j->clbFilial, {"NORTE", "LESTE D'OESTE"});
    EXPECT_EQ(j->nmFiliais, (QStringList{"LESTE D'OESTE", "NORTE"}));
    EXPECT_EQ(lista(j->LSV), (QStringList{"Em Dia|2|0|R$ 0,00|14|R$ 1.300,50", "Atrasado|1|3|R$ 150,25|1|R$ 50,00",
                                          "TOTAIS|3|3|R$ 150,25|15|R$ 1.350,50"}));
    EXPECT_EQ(j->clbFilial->count(), 4) << "the lists are not refilled";
    marca(j->clbServico, {"Jazigo Perpétuo"});
    // Jazigo Perpétuo belongs to contract 3 alone, which is in SUL. With no row left, the totals
    // row goes too.
    EXPECT_TRUE(lista(j->LSV).isEmpty()) << "no row of those branches for that service";
    marca(j->clbServico, {});
    marca(j->clbFilial, {});
    EXPECT_EQ(lista(j->LSV).size(), 4);

    marca(j->clbStatus, {"Cancelado"});
    EXPECT_EQ(lista(j->LSV), (QStringList{"Cancelado|1|5|R$ 500,00|0|R$ 0,00", "TOTAIS|1|5|R$ 500,00|0|R$ 0,00"}));
    // Cancelado is still ticked here, so the four rows that follow show that a new view drops the
    // ticks before it summarises.
    j->btnVisualizar->click();
    EXPECT_EQ(lista(j->LSV).size(), 4);
    EXPECT_TRUE(j->nmStatus.isEmpty());
    for (int i = 0; i < j->clbStatus->count(); ++i) EXPECT_EQ(j->clbStatus->item(i)->checkState(), Qt::Unchecked);
}

TEST_F(Competencia, TheFoldedSummaryLeavesOutRowsNeitherUpToDateNorDelinquent) {
    auto j = janela();
    j->edtCompetencia->setText("03/2025");
    j->chkResumo->setChecked(true);
    j->btnVisualizar->click();
    // The fold goes by the two flags: contracts 1 and 5 are up to date, 2 and 3 delinquent, and
    // contract 4 has neither flag, so the totals count 4 instead of 5.
    EXPECT_EQ(lista(j->LSV), (QStringList{"Em Dias|2|0|R$ 0,00|14|R$ 1.300,50", "Inadimplente|2|4|R$ 200,00|1|R$ 50,00",
                                          "TOTAIS|4|4|R$ 200,00|15|R$ 1.350,50"}));
    EXPECT_EQ(j->LSV->topLevelItem(0)->data(0, TfrmImpCompetencia::kPapelDaCor).toString(), "$00D56A00");
    // $00D56A00 read as blue D5, green 6A, red 00 becomes #006ad5. Shares are now taken over four
    // contracts, 2 of 4 each.
    EXPECT_EQ(barras(j->Grafico), (QStringList{"Em Dias|2|50,00 %|#006ad5", "Inadimplente|2|50,00 %|#ffff00"}));
    // OESTE has only a cancelled contract.
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"LESTE D'OESTE", "NORTE", "SUL"}));
    // The check list keeps the statuses of the data, Em Dia and Atrasado, even though the grid
    // shows the folded names.
    EXPECT_EQ(textos(j->clbStatus), (QStringList{"Em Dia", "Atrasado"}));
    marca(j->clbFilial, {"SUL"});
    EXPECT_EQ(lista(j->LSV), (QStringList{"Inadimplente|1|1|R$ 49,75|0|R$ 0,00", "TOTAIS|1|1|R$ 49,75|0|R$ 0,00"}));
}
