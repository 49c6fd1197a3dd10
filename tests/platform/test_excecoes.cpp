// Exceptions never unwind through Qt: a slot connected through qrv::guarded hands what escapes it to
// the error handler, and the widget that emitted the signal carries on as usual.
#include "platform/core/ExceptionGuard.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The error handler is global to the process and here captures the fixture, so TearDown must clear
// it before the fixture is destroyed.
class Excecoes : public ::testing::Test {
protected:
    void SetUp() override {
        qrv::setErrorHandler([this](const QString& m) { mensagens << m; });
    }
    void TearDown() override { qrv::setErrorHandler({}); }

    // A real click: press and release of the left button at the button's centre.
    static void clica(QPushButton& botao) {
        const QPointF centro = QRectF(botao.rect()).center();
        QMouseEvent aperta(QEvent::MouseButtonPress, centro, botao.mapToGlobal(centro), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&botao, &aperta);
        // On release the left button is no longer among those held, hence NoButton as the state.
        // The button emits clicked here, not on the press, and only if the point is inside it.
        QMouseEvent solta(QEvent::MouseButtonRelease, centro, botao.mapToGlobal(centro), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&botao, &solta);
    }

    QStringList mensagens;
};

TEST_F(Excecoes, AFailingSlotReachesTheHandlerAndTheButtonWorksOn) {
    QPushButton botao(QStringLiteral("Gravar"));
    botao.resize(80, 24);
    botao.show();
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, &botao, qrv::guarded([&cliques] {
                         // The count rises before the throw, so the first click fails and the
                         // second passes, leaving cliques at 2 with one message.
                         if (++cliques == 1) throw std::runtime_error("Falha ao gravar.");
                     }));
    EXPECT_NO_THROW(clica(botao));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Falha ao gravar.")});
    // The button must have finished its release although its slot threw while the signal was being
    // emitted.
    EXPECT_FALSE(botao.isDown());

    clica(botao);  // the next click reaches the slot again and succeeds
    EXPECT_EQ(cliques, 2);
    EXPECT_EQ(mensagens.size(), 1);
}

// Three guarded slots share one signal: one takes its text, one takes nothing, and the third
// throws an int, which carries no message, so the handler gets a fixed one.
TEST_F(Excecoes, TheSlotTakesTheSignalsArgumentsItAsksFor) {
    QLineEdit edit;
    QString recebido;
    int semArgumentos = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, qrv::guarded([&recebido](const QString& t) { recebido = t; }));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, qrv::guarded([&semArgumentos] { ++semArgumentos; }));
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, qrv::guarded([](const QString& t) {
                         if (t == QLatin1String("erro")) throw 42;  // not a std::exception
                     }));
    edit.setText(QStringLiteral("Água Verde"));
    EXPECT_EQ(recebido, QStringLiteral("Água Verde"));
    EXPECT_EQ(semArgumentos, 1);
    EXPECT_NO_THROW(edit.setText(QStringLiteral("erro")));
    EXPECT_EQ(mensagens, QStringList{QStringLiteral("Erro desconhecido.")});
    // Slots run in the order they were connected, so this one had its text before the third threw.
    EXPECT_EQ(recebido, QStringLiteral("erro"));
}

// A Qt message handler is a plain function pointer; its lambda can capture nothing, so the
// messages are gathered in a global.
QStringList g_criticas;

TEST_F(Excecoes, AHandlerThatFailsItselfStillLosesNothing) {
    qrv::setErrorHandler([](const QString&) { throw std::runtime_error("sem janela"); });
    g_criticas.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext&, const QString& m) {
        if (tipo == QtCriticalMsg) g_criticas << m;
    });
    // The handler's own "sem janela" must not replace the first error, whose text goes to Qt's
    // critical log instead. The result is false because the function threw.
    EXPECT_FALSE(qrv::runGuarded([] { throw std::runtime_error("Falha ao gravar."); }));
    // Put back before the checks, so the capture covers that one call only.
    qInstallMessageHandler(anterior);
    EXPECT_EQ(g_criticas, QStringList{QStringLiteral("Falha ao gravar.")});
    EXPECT_TRUE(qrv::runGuarded([] {}));
}

}  // namespace
