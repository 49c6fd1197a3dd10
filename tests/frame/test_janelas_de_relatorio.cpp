// The report windows from the main menu: their items are live, each opens once in the window area
// with a fixed border, and a second command brings the open window back as the user left it.
#include "QuadroDeTeste.h"

#include <QAction>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Looks windows up by title, since the tests know them only as the clerk sees them.
class JanelasDeRelatorio : public QuadroDeTeste {
protected:
    // Returns the first sub-window not hidden whose inner widget has exactly this title, or
    // nullptr when there is none. A minimised window is still found, as minimising does not hide
    // it explicitly.
    QMdiSubWindow* subJanela(const QString& legenda) {
        for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList())
            if (!s->isHidden() && s->widget()->windowTitle() == legenda) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(JanelasDeRelatorio, ASecondMenuCommandFrontsTheOpenWindowWithItsFilters) {
    // The permissions are set before the main window is created, so that its items are already
    // enabled when the loop below checks them.
    permissoes = {"23227", "23240", "23500"};
    ASSERT_TRUE(abreQuadro());
    frame->show();
    for (const char* item : {"CobranaemDomiclio1", "ListadeNotificacao1", "ValoresaReceber1"}) {
        EXPECT_TRUE(acao(item)->isEnabled()) << item;
        EXPECT_NE(acao(item)->toolTip(), "Em construção") << item;
    }
    acao("CobranaemDomiclio1")->trigger();
    QMdiSubWindow* cobranca = subJanela("Impressão de Cobrança em Domicílio");
    ASSERT_TRUE(cobranca);
    // A fixed border: no maximise button, no resizing.
    EXPECT_FALSE(cobranca->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(cobranca->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // The date serves as a marker: a window created anew by the second command would not hold it.
    cobranca->widget()->findChild<QLineEdit*>("edtDe")->setText("01/01/2020");

    acao("ListadeNotificacao1")->trigger();
    acao("ValoresaReceber1")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 3);
    EXPECT_EQ(frame->AreaMdi()->activeSubWindow(), subJanela("Valores a receber"));
    // Minimised and behind two others, the window must be both restored and activated by the next
    // command.
    cobranca->showMinimized();

    acao("CobranaemDomiclio1")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 3);
    EXPECT_EQ(frame->AreaMdi()->activeSubWindow(), cobranca);
    EXPECT_FALSE(cobranca->isMinimized());
    EXPECT_EQ(cobranca->widget()->findChild<QLineEdit*>("edtDe")->text(), "01/01/2020");
}

TEST_F(JanelasDeRelatorio, TheReceivablesWindowGrowsToShowEveryColumnWithinTheArea) {
    permissoes = {"23500"};
    ASSERT_TRUE(abreQuadro());
    frame->resize(1900, 900);
    frame->show();
    acao("ValoresaReceber1")->trigger();
    QMdiSubWindow* valores = subJanela("Valores a receber");
    ASSERT_TRUE(valores);
    // Taken before the list is filled, as the width that the growth is measured against and that
    // the narrow case goes back to.
    const int larguraInicial = valores->width();
    valores->widget()->findChild<QLineEdit*>("edtCompetencia")->setText("03/2025");
    valores->widget()->findChild<QPushButton*>("btnVisualizar")->click();
    auto* lista = valores->widget()->findChild<QTreeWidget*>("lsvRelatorio");
    ASSERT_EQ(lista->topLevelItemCount(), 6);
    int colunas = 0;
    // The sum of the column widths fits the viewport only if no column needs horizontal scrolling.
    for (int c = 0; c < lista->columnCount(); ++c) colunas += lista->columnWidth(c);
    EXPECT_GT(valores->width(), larguraInicial);
    EXPECT_LE(colunas, lista->viewport()->width());
    EXPECT_LE(valores->geometry().right(), frame->AreaMdi()->viewport()->rect().right());

    // A narrow main window: as wide as its area, no wider; the list scrolls.
    valores->widget()->findChild<QPushButton*>("btnVoltar")->click();
    frame->resize(1000, 700);
    // Back to the first width and away from the left edge, so that the final width and x = 0 can
    // come only from the second click on the button. A window as wide as the area fits it only at
    // x = 0.
    valores->resize(larguraInicial, valores->height());
    valores->move(200, 0);
    valores->widget()->findChild<QPushButton*>("btnVisualizar")->click();
    EXPECT_EQ(valores->width(), frame->AreaMdi()->viewport()->width());
    EXPECT_EQ(valores->x(), 0);
}

TEST_F(JanelasDeRelatorio, TheDelinquencyCommissionItemsAndTheCompetenceButtonOpenTheirWindows) {
    permissoes = {"23284", "23285", "23286", "23287", "23271"};
    ASSERT_TRUE(abreQuadro());
    frame->show();
    const struct {
        const char* item;
        const char* legenda;
    } itens[] = {
        {"FatorInadimplncia1", "Tabela de Comissão Inadimplência"},
        {"Cobrador2", "Premiação Inadimplência Cobrador"},
        {"SubGerente1", "Premiação Inadimplência SubGerente"},
        {"Gerente1", "Premiação Inadimplência Gerente"},
        {"Competncia1", "Competência"},
    };
    // The windows stay open from one pass to the next, so the count after the loop shows that the
    // five items opened five separate windows.
    for (const auto& i : itens) {
        EXPECT_TRUE(acao(i.item)->isEnabled()) << i.item;
        EXPECT_NE(acao(i.item)->toolTip(), "Em construção") << i.item;
        acao(i.item)->trigger();
        EXPECT_TRUE(subJanela(QString::fromUtf8(i.legenda))) << i.item;
    }
    EXPECT_EQ(janelasAbertas(*frame), 5);
    // The toolbar button fronts the competence window already open.
    acao("tbtCompetencia")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 5);
    EXPECT_EQ(frame->AreaMdi()->activeSubWindow(), subJanela("Competência"));
}
