// The report windows from the main menu: their items are live, each opens once in the window area
// with a fixed border, and a second command brings the open window back as the user left it.
#include "QuadroDeTeste.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

class JanelasDeRelatorio : public QuadroDeTeste {
protected:
    QMdiSubWindow* subJanela(const QString& legenda) {
        for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList())
            if (!s->isHidden() && s->widget()->windowTitle() == legenda) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(JanelasDeRelatorio, ASecondMenuCommandFrontsTheOpenWindowWithItsFilters) {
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
    cobranca->widget()->findChild<QLineEdit*>("edtDe")->setText("01/01/2020");

    acao("ListadeNotificacao1")->trigger();
    acao("ValoresaReceber1")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 3);
    EXPECT_EQ(frame->AreaMdi()->activeSubWindow(), subJanela("Valores a receber"));
    cobranca->showMinimized();

    acao("CobranaemDomiclio1")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 3);
    EXPECT_EQ(frame->AreaMdi()->activeSubWindow(), cobranca);
    EXPECT_FALSE(cobranca->isMinimized());
    EXPECT_EQ(cobranca->widget()->findChild<QLineEdit*>("edtDe")->text(), "01/01/2020");
}
