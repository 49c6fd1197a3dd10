// The Qt form of the message boxes, driven with the keyboard as a user answers them.
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

using qrv::ui::Botoes;
using qrv::ui::Resposta;

namespace {

// Shows the box and answers it with one key, as the user would.
Resposta respondeComTecla(Botoes botoes, Qt::Key tecla) {
    QTimer::singleShot(0, [tecla] {
        QWidget* caixa = QApplication::activeModalWidget();
        ASSERT_NE(caixa, nullptr);
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : caixa, &e);
        // A key that answered nothing fails the case instead of leaving the box waiting.
        QTimer::singleShot(2000, caixa, [caixa] { caixa->close(); });
    });
    qrv::ui::DialogosQt qt;
    return qt.mensagem("Quorvanel", "Pergunta?", qrv::ui::Icone::Pergunta, botoes);
}

}  // namespace

TEST(DialogosQt, EnterTakesTheDefaultAndADestructiveQuestionDefaultsToNo) {
    struct Caso { Botoes botoes; Resposta esperada; };
    const Caso casos[] = {{Botoes::SimNao, Resposta::Sim}, {Botoes::SimNaoPadraoNao, Resposta::Nao},
                          {Botoes::OkCancelar, Resposta::Ok}};
    for (const Caso& c : casos)
        EXPECT_EQ(respondeComTecla(c.botoes, Qt::Key_Return), c.esperada) << static_cast<int>(c.botoes);
}

TEST(DialogosQt, TheActiveMdiWindowIsStillActiveAfterTheBox) {
    QMdiArea area;
    qrv::ui::defineAreaMdi(&area);
    area.resize(600, 400);
    area.show();
    QMdiSubWindow* a = area.addSubWindow(new QWidget);
    QMdiSubWindow* b = area.addSubWindow(new QWidget);
    a->show();
    b->show();
    area.setActiveSubWindow(a);
    EXPECT_EQ(respondeComTecla(Botoes::Ok, Qt::Key_Return), Resposta::Ok);
    EXPECT_EQ(area.activeSubWindow(), a);
    qrv::ui::defineAreaMdi(nullptr);
}
