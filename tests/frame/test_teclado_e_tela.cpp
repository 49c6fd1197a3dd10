// The main window as a clerk sees and drives it: an MDI register answers its own keys before the
// menus, the tool bar keeps its height, the menu search list stays on the screen, and every window
// carries the program's icon.
#include "QuadroDeTeste.h"

#include "app/windows/ufrmCad_SPComum.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <QToolBar>

namespace {

// Drives the main window with simulated keys and mouse clicks and checks what ends up focused,
// visible or drawn. Each test sets any permissions it needs, opens the window with abreQuadro and
// then calls mostra, since keys and focus need an active window. Register tests go on through
// abreRegistro, which triggers a menu action and returns the register inside the active MDI
// subwindow. The results are read back from the widgets, the scripted dialogs and, for the save,
// the database.
class TecladoETela : public QuadroDeTeste {
protected:
    // Stays void because ASSERT_TRUE leaves the function with a plain return.
    void mostra(QSize tamanho = {1024, 700}) {
        frame->resize(tamanho);
        frame->show();
        QApplication::setActiveWindow(frame.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }
    // Gives null when no subwindow is active or when it holds another kind of window, so callers
    // assert the result before using it.
    TfrmCad_SPComum* abreRegistro(const char* item) {
        acao(item)->trigger();
        QMdiSubWindow* sub = frame->AreaMdi()->activeSubWindow();
        return sub ? qobject_cast<TfrmCad_SPComum*>(sub->widget()) : nullptr;
    }
};

}  // namespace

TEST_F(TecladoETela, AnMdiRegistersKeysReachItBeforeTheMenusAndAfterASave) {
    permissoes = {"20080"};
    ASSERT_TRUE(abreQuadro());
    mostra();
    // A QPointer turns null by itself if the register is destroyed, which the closing key at the
    // end may cause.
    QPointer<TfrmCad_SPComum> janela = abreRegistro("ipodeContrato1");
    ASSERT_TRUE(janela);
    janela->EdtTextoLocaliza->setFocus();

    // Alt+I is the register's "&Inclui", not the main menu's "&Impressão".
    QTest::keyClick(janela->EdtTextoLocaliza, Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Closes a menu opened by mistake, so that after a failed check the popup does not swallow the
    // keys that follow.
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    ASSERT_EQ(janela->Op, TOperacao::i);
    // The insert must have moved the focus to a field inside the register; the text is typed there
    // without naming the field.
    QWidget* campo = QApplication::focusWidget();
    ASSERT_TRUE(campo && janela->isAncestorOf(campo));
    QTest::keyClicks(campo, "Concessao Perpetua");

    // "Grava" by the mouse: the data page goes read-only under the focus, and Esc still closes.
    QTest::mouseClick(janela->tbtGrava, Qt::LeftButton);
    ASSERT_EQ(janela->Op, TOperacao::b) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoContrato WHERE nmTipoContrato = 'Concessao Perpetua'").toInt(), 1);
    // With no widget given, QTest sends the key to whatever holds the keyboard, as a real key
    // press would. The cast picks the QWidget overload.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    EXPECT_EQ(janelasAbertas(*frame), 0);
}

TEST_F(TecladoETela, TheToolBarKeepsItsHeightWhenTheMessagesButtonGetsItsPicture) {
    ASSERT_TRUE(abreQuadro());
    auto* barra = frame->findChild<QToolBar*>("TLB");
    ASSERT_NE(barra, nullptr);
    // Taken before the window is first shown, while the button has no picture yet.
    const int antes = barra->sizeHint().height();
    mostra();  // the first activation counts the unread notices and sets the button's picture
    QAction* mensagens = acao("tbtMensagem");
    // Without a picture the height comparison below would prove nothing.
    ASSERT_FALSE(mensagens->icon().isNull());
    EXPECT_EQ(barra->sizeHint().height(), antes);
    EXPECT_LT(barra->height(), 48);
}

TEST_F(TecladoETela, TheMenuSearchListStaysInsideTheWindowAndShowsWholePaths) {
    ASSERT_TRUE(abreQuadro());
    mostra({900, 600});
    auto* busca = frame->findChild<QLineEdit*>("edtPesquisaMenus");
    auto* barra = frame->findChild<QMenuBar*>("MNU");
    // Both right edges are mapped to the frame's coordinates, because each widget's own x is
    // relative to its parent.
    EXPECT_LE(busca->mapTo(frame.get(), QPoint(busca->width(), 0)).x(), barra->mapTo(frame.get(), QPoint(barra->width(), 0)).x());
    busca->setFocus();
    QTest::keyClicks(busca, "a");
    auto* lista = frame->findChild<QListWidget*>("lsbPesquisaMenus");
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->isVisible());
    EXPECT_TRUE(frame->rect().contains(lista->geometry())) << lista->geometry().right() << " > " << frame->width();
    // The viewport leaves out the frame and scroll bars, so a path that fits its width is readable
    // without scrolling sideways.
    for (int i = 0; i < lista->count(); ++i)
        EXPECT_LE(lista->fontMetrics().horizontalAdvance(lista->item(i)->text()), lista->viewport()->width())
            << lista->item(i)->text().toStdString();
}

TEST_F(TecladoETela, TheMenuSearchListGoesAwayOnceAnEntryIsChosen) {
    ASSERT_TRUE(abreQuadro());
    mostra({900, 600});
    auto* busca = frame->findChild<QLineEdit*>("edtPesquisaMenus");
    const struct {
        const char* como;
        std::function<void(QListWidget&)> escolhe;
    } modos[] = {
        {"Enter", [](QListWidget& l) { QTest::keyClick(&l, Qt::Key_Return); }},
        {"clique", [](QListWidget& l) { QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(0)).center()); }},
    };
    // Both ways run in the same window, so each pass relies on the one before having emptied the
    // search box.
    for (const auto& m : modos) {
        busca->setFocus();
        QTest::keyClicks(busca, "Sobre");
        auto* lista = frame->findChild<QListWidget*>("lsbPesquisaMenus");
        ASSERT_TRUE(lista && lista->isVisible()) << m.como;
        ASSERT_TRUE(lista->item(0)->text().endsWith("Sobre...")) << lista->item(0)->text().toStdString();
        QTest::keyClick(busca, Qt::Key_Down);
        // The about box opens with the list gone from over it.
        bool listaSobreAJanela = true;
        // The flag starts as true, so the check below also fails if the dialog never opens and
        // this handler never runs.
        dialogos->aoAbrirModal([&](QDialog&) {
            listaSobreAJanela = lista->isVisible();
            return qrv::ui::mrOk;
        });
        m.escolhe(*lista);
        EXPECT_EQ(dialogos->modaisPendentes(), 0) << m.como;
        EXPECT_FALSE(listaSobreAJanela) << m.como;
        EXPECT_FALSE(lista->isVisible()) << m.como;
        EXPECT_TRUE(busca->text().isEmpty()) << m.como;
        // The handler refers to locals of this pass, so it must not survive into the next one.
        dialogos->esqueceModais();
    }
}

TEST_F(TecladoETela, EveryWindowCarriesTheProgramsIcon) {
    permissoes = {"20080"};
    ASSERT_TRUE(abreQuadro());
    mostra();
    ASSERT_TRUE(abreRegistro("ipodeContrato1"));
    const QIcon icone = frame->AreaMdi()->activeSubWindow()->windowIcon();
    ASSERT_FALSE(icone.isNull());
    // Copies of one QIcon share a cache key, so this asks for the very same icon and not just a
    // similar one.
    EXPECT_EQ(icone.cacheKey(), frame->windowIcon().cacheKey());
    // Its own teal, not the toolkit's logo.
    const QColor borda = icone.pixmap(32).toImage().pixelColor(3, 16);
    // The sampled pixel is near the left edge at mid height of a 32-pixel rendering; the
    // comparison is exact and includes opacity.
    EXPECT_EQ(borda, QColor(0, 128, 128));
}
