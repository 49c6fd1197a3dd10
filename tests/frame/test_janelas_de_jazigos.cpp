// The plot reports from the main menu: "Jazigos Ocupados e Livres", "Jazigos Definidos" and
// "Levantamento Histórico" under "Impressão > Jazigos" and "Jazigos no Contrato" under
// "Impressão > Contratos" are live and open their windows, once each, in the window area.
#include "QuadroDeTeste.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
class JanelasDeJazigos : public QuadroDeTeste {};
}  // namespace

TEST_F(JanelasDeJazigos, EachPlotReportOpensOnceFromItsMenuItem) {
    permissoes = {"23229", "23250", "23221", "23501"};
    ASSERT_TRUE(abreQuadro());
    frame->show();
    const struct {
        const char* item;
        const char* legenda;
    } itens[] = {
        {"JazigosOcupadoseVazios1", "Relatório de Jazigos Ocupados e Vazios"},
        {"JazigosDefinidos1", "Relatório de Jazigos Definidos"},
        {"JazigosnoContrato1", "Relatório de Contratos Com ou Sem Jazigo Definido"},
        {"LevantamentoHistrico1", "Levantamento Histórico de Ocupação Jazigos"},
    };
    int abertas = 0;
    for (const auto& i : itens) {
        QAction* a = acao(i.item);
        ASSERT_TRUE(a) << i.item;
        EXPECT_TRUE(a->isEnabled()) << i.item;
        EXPECT_NE(a->toolTip(), "Em construção") << i.item;
        a->trigger();
        a->trigger();  // the second command brings the same window back
        EXPECT_EQ(janelasAbertas(*frame), ++abertas) << i.item;
        QMdiSubWindow* ativa = frame->AreaMdi()->activeSubWindow();
        ASSERT_TRUE(ativa) << i.item;
        EXPECT_EQ(ativa->widget()->windowTitle(), i.legenda);
        EXPECT_FALSE(ativa->windowFlags().testFlag(Qt::WindowMaximizeButtonHint)) << i.item;
    }
}
