// The contract register as the main menu opens it: a main window, then the auxiliary one at 25/25,
// then only the existing one brought to the front.
#include "QuadroDeTeste.h"
#include "contracts/ufrmCadContrato.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace qrv::janelas;

TEST_F(QuadroDeTeste, TheContractRegisterOpensAMainAndAnAuxiliaryWindow) {
    RegistroDeJanelas::registra(ClasseJanela<TfrmCadContrato>());
    permissoes = {"21000"};
    ASSERT_TRUE(abreQuadro());
    QAction* menu = frame->findChild<QAction*>(QStringLiteral("CadastrodeContrato1"));
    ASSERT_NE(menu, nullptr);
    for (int vez = 0; vez < 3; ++vez) menu->trigger();
    QStringList legendas;
    for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList()) {
        ASSERT_NE(qobject_cast<TfrmCadContrato*>(s->widget()), nullptr);
        legendas << s->widget()->windowTitle();
        if (legendas.back().endsWith(QLatin1String("AUXILIAR"))) {
            EXPECT_EQ(s->pos(), QPoint(25, 25));
        }
    }
    EXPECT_EQ(legendas, (QStringList{"Cadastro de Contratos", "Cadastro de Contratos - JANELA AUXILIAR"}));
    EXPECT_EQ(janelasAbertas(*frame), 2);
}
