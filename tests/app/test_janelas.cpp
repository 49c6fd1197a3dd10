// Opening windows (one MDI window per exact class, restore, modal, picker with its key hand-back),
// the wait window and the small dialogs.
#include "JanelasDeTeste.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmCarregando.h"
#include "platform/ui/AreaMdi.h"
#include "support/TesteComBanco.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace qrv::ui;

// Opens windows through local->CriaForm and its picker variants, then exercises the message boxes,
// wait window, input box, item chooser and BtnEdit, checking return codes and window state. The
// Janelas fixture makes its own QMdiArea the application's area for each test. Dialogs never wait
// for a person: a test first queues an answer with dialogos->responde or a handler with
// aoAbrirModal, then makes the call that uses it. Windows that free themselves do so by deferred
// deletion, so processaExclusoes must run before a QPointer is expected to be null. The
// registration here lets TfrmTesteA be opened by its name.
QRV_REGISTRA_JANELA(TfrmTesteA)

namespace {

// deleteLater only posts an event, and no event loop runs between the statements of a test. The
// null receiver delivers the pending deletions of all objects, and the event type leaves other
// posted events in the queue.
void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class Janelas : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        defineAreaMdi(&area);
    }
    void TearDown() override {
        // The area is a member that dies with the fixture, so it is unhooked first. Its windows
        // are then closed and their deletions carried out before the base fixture is torn down.
        defineAreaMdi(nullptr);
        area.closeAllSubWindows();
        processaExclusoes();
        TesteComBanco::TearDown();
    }
    // An MDI window's parent is the QMdiSubWindow around it, and the minimised, maximised and
    // active states belong to that frame. The result is null for a window outside an MDI area; w
    // itself must not be null.
    QMdiSubWindow* subDe(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    QMdiArea area;
};

TEST_F(Janelas, MessageBoxesCaptionIconButtonsAndResults) {
    struct Caso {
        std::function<int()> mostra;
        std::optional<Resposta> resposta;
        Icone icone;
        Botoes botoes;
        int resultado;
    };
    // The second argument of MSG_OK selects the error icon. That of MSG_SIM_NAO changes the button
    // set but not the result: Sim still gives mrYes.
    const std::vector<Caso> casos{
        {[&] { return MSG_OK("Gravado.", false); }, {}, Icone::Informacao, Botoes::Ok, mrOk},
        {[&] { return MSG_OK("Erro: falhou.", true); }, {}, Icone::Erro, Botoes::Ok, mrOk},
        {[&] { return MSG_SIM_NAO("Confirma?"); }, Resposta::Sim, Icone::Pergunta, Botoes::SimNao, mrYes},
        {[&] { return MSG_SIM_NAO("Confirma?"); }, Resposta::Nao, Icone::Pergunta, Botoes::SimNao, mrNo},
        {[&] { return MSG_SIM_NAO("Exclui?", true); }, Resposta::Sim, Icone::Pergunta, Botoes::SimNaoPadraoNao, mrYes},
        {[&] { return MSG_OK_CANCELAR("Continua?"); }, Resposta::Ok, Icone::Pergunta, Botoes::OkCancelar, mrOk},
        {[&] { return MSG_OK_CANCELAR("Continua?"); }, Resposta::Cancelar, Icone::Pergunta, Botoes::OkCancelar,
         mrCancel},
    };
    for (const Caso& c : casos) {
        // The answer is queued before the box is shown, since the call does not return until it
        // has one. The MSG_OK rows queue nothing.
        if (c.resposta) dialogos->responde(*c.resposta);
        EXPECT_EQ(c.mostra(), c.resultado);
        const MensagemMostrada& m = dialogos->mensagens().back();
        EXPECT_EQ(m.titulo, TituloDaAplicacao());
        EXPECT_EQ(m.icone, c.icone) << m.texto.toStdString();
        EXPECT_EQ(m.botoes, c.botoes) << m.texto.toStdString();
    }
    // Seven rows must give exactly seven boxes, and the five queued answers must all be used. A
    // call that showed two boxes, or none, fails here.
    EXPECT_EQ(dialogos->mensagens().size(), casos.size());
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

TEST_F(Janelas, OneMdiWindowPerExactClassRestoredToNormal) {
    TfrmTesteB* b = nullptr;
    // CriaForm returns -1 when it opened a new window and set the variable, and 0 when a window of
    // that class was already open and was brought back instead.
    EXPECT_EQ(local->CriaForm(b, false), -1);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->EhFilhaMdi());

    // An ancestor of the open window's class opens a window of its own.
    TfrmTesteA* a = nullptr;
    EXPECT_EQ(local->CriaForm(a, false), -1);
    ASSERT_NE(a, nullptr);
    // The class must match exactly. A search that also accepted derived classes would have found b
    // and returned 0 for a.
    EXPECT_EQ(area.subWindowList().size(), 2);

    subDe(a)->showMinimized();
    // This pointer is only compared, never dereferenced. A variable that started as null could not
    // tell "left untouched" from "set to null".
    auto* sentinela = reinterpret_cast<TfrmTesteA*>(0x1);
    TfrmTesteA* segunda = sentinela;
    EXPECT_EQ(local->CriaForm(segunda, false), 0);
    EXPECT_EQ(segunda, sentinela);  // untouched
    EXPECT_EQ(area.subWindowList().size(), 2);
    EXPECT_FALSE(subDe(a)->isMinimized());
    EXPECT_FALSE(subDe(a)->isMaximized());
    EXPECT_EQ(area.activeSubWindow(), subDe(a));

    // The same rule from the opposite state: a maximised window also goes back to normal when it
    // is asked for again.
    subDe(b)->showMaximized();
    TfrmTesteB* b2 = nullptr;
    EXPECT_EQ(local->CriaForm(b2, false), 0);
    EXPECT_EQ(b2, nullptr);
    EXPECT_FALSE(subDe(b)->isMaximized());

    // Once closed, the window frees itself and the next call opens a new one.
    QPointer<TfrmTesteA> fechada(a);
    // close() leaves the object alive until the deferred deletions run. After them a dangles, so
    // the next call uses a variable of its own.
    a->close();
    processaExclusoes();
    EXPECT_TRUE(fechada.isNull());
    TfrmTesteA* nova = nullptr;
    EXPECT_EQ(local->CriaForm(nova, false), -1);
    EXPECT_NE(nova, nullptr);
    // These are b and the new window: the frame of the closed one left the area with it.
    EXPECT_EQ(area.subWindowList().size(), 2);
}

TEST_F(Janelas, MdiWindowHasItsLaidOutSizeWhenShownAndStaysInsideTheArea) {
    // Placement is worked out against the viewport, so the area needs its real size, and to be
    // visible, before any window opens.
    area.resize(1130, 620);
    area.show();
    TfrmTesteComLocalizador* comLocalizador = nullptr;
    local->CriaForm(comLocalizador, false);
    ASSERT_NE(comLocalizador, nullptr);
    // Its picker opens while it is shown: by then the window already has the size it was laid out at.
    EXPECT_GE(comLocalizador->tamanhoAoMostrar.width(), 460);
    EXPECT_GE(comLocalizador->tamanhoAoMostrar.height(), 230);
    // This is the size after CriaForm has returned, while tamanhoAoMostrar was recorded during the
    // show. A resize arriving too late would pass here and fail on the recorded pair.
    EXPECT_GE(comLocalizador->width(), 460);
    EXPECT_GE(comLocalizador->height(), 230);

    // Windows opened after it are placed where they are seen whole, not pushed past the area's edge.
    TfrmTesteGrande* grande = nullptr;
    local->CriaForm(grande, false);
    TfrmTesteA* a = nullptr;
    local->CriaForm(a, false);
    // Sub-windows are children of the viewport, so their geometry is in the same coordinates as
    // this rectangle and needs no mapping.
    const QRect visivel = area.viewport()->rect();
    for (QMdiSubWindow* sub : area.subWindowList())
        EXPECT_TRUE(visivel.contains(sub->geometry())) << sub->windowTitle().toStdString() << " em "
                                                       << sub->geometry().x() << "," << sub->geometry().y();
}

TEST_F(Janelas, AResizableWindowLargerThanTheAreaIsBroughtDownToIt) {
    area.resize(600, 400);
    area.show();
    TfrmTesteGrande* grande = nullptr;  // laid out at 800 x 460, resizable
    local->CriaForm(grande, false);
    ASSERT_NE(grande, nullptr);
    QMdiSubWindow* sub = subDe(grande);
    // 800 x 460 exceeds 600 x 400 both ways, so both dimensions have to shrink. The geometry is
    // the sub-window's, so its frame and title bar must fit as well.
    EXPECT_TRUE(area.viewport()->rect().contains(sub->geometry()))
        << sub->geometry().width() << "x" << sub->geometry().height();
}

TEST_F(Janelas, RegisteredClassOpensByName) {
    // With the class given as text, the variable can only have the base type. The concrete class
    // is therefore checked through the meta-object.
    TfrmSimples* f = nullptr;
    EXPECT_EQ(local->CriaForm("TfrmTesteA", f, false), -1);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->metaObject()->className(), "TfrmTesteA");
    TfrmSimples* outra = nullptr;
    EXPECT_EQ(local->CriaForm("TfrmTesteA", outra, false), 0);
    EXPECT_EQ(outra, nullptr);
    EXPECT_THROW(local->CriaForm("TfrmNaoExiste", outra, false), std::invalid_argument);
}

TEST_F(Janelas, ModalWindowReturnsItsResultAndIsNotMdi) {
    // The handler plays the person at the dialog. It runs while CriaForm is still inside the modal
    // call, and the value it returns becomes the modal result.
    dialogos->aoAbrirModal([](QDialog& d) {
        EXPECT_STREQ(d.metaObject()->className(), "TfrmTesteA");
        return mrOk;
    });
    TfrmTesteA* a = nullptr;
    EXPECT_EQ(local->CriaForm(a, true), mrOk);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->EhFilhaMdi());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // A modal window outlives its closing so that the caller can still read it, and the caller
    // must delete it.
    delete a;
}

TEST_F(Janelas, FailedCreationLeavesTheVariableEmpty) {
    // The variable starts as a non-null value, so finding null proves that CriaForm cleared it. A
    // caller that catches the exception is then not left with a stale pointer.
    auto* f = reinterpret_cast<TfrmTesteFalha*>(0x1);
    EXPECT_THROW(local->CriaForm(f, false), std::runtime_error);
    EXPECT_EQ(f, nullptr);
    auto* p = reinterpret_cast<TfrmTesteA*>(0x1);
    EXPECT_THROW(local->CriaFormSP(p, true, false, 0, 0), std::invalid_argument);  // not a picker
    EXPECT_EQ(p, nullptr);
}

TEST_F(Janelas, PickerHandsTheKeyBackThroughCoringa) {
    // A value left from before, so that the 42 found later can only have come from the picker.
    local->Coringa = "nada";
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmTesteSelecao&>(d);
        EXPECT_TRUE(p.Secundaria);
        // The third argument of the call arrives as Consulta (false here, true in the second call)
        // and the last two as the position. They are already set when the dialog opens.
        EXPECT_FALSE(p.Consulta);
        EXPECT_FALSE(p.EhFilhaMdi());
        EXPECT_EQ(p.pos(), QPoint(125, 40));
        // The key is set before the click because OK ends the choice. Coringa must then hold 42
        // once CriaFormSP returns.
        p.ChaveID = 42;
        d.findChild<QPushButton*>("btnOK")->click();
        return d.result();
    });
    TfrmTesteSelecao* p = nullptr;
    ASSERT_EQ(local->CriaFormSP(p, true, false, 125, 40), mrOk);
    EXPECT_EQ(local->Coringa.toInt(), 42);
    delete p;

    // Cancelled: a result other than OK and Coringa as it was.
    dialogos->aoAbrirModal([](QDialog&) { return mrCancel; });
    TfrmTesteSelecao* q = nullptr;
    EXPECT_NE(local->CriaFormSP_MestreDetalhe(q, true, true, 0, 0), mrOk);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->Consulta);
    // 42 is still the first picker's key, so a cancelled picker that cleared or replaced Coringa
    // would show here.
    EXPECT_EQ(local->Coringa, "42");
    delete q;
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(Janelas, WaitWindowShowsTextAndIsForgottenWhenClosed) {
    local->MSG_Carregando("Gerando boletos...");
    // This second pointer follows the window itself. CarregandoFechar empties LCarregando at once,
    // while the window lives on until the deferred deletions, so LCarregando could not show when
    // it is destroyed.
    QPointer<TfrmCarregando> janela = local->LCarregando;
    ASSERT_FALSE(janela.isNull());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(janela->Mensagem(), "Gerando boletos...");
    local->CarregandoAlteraTexto("Quase pronto");
    EXPECT_EQ(janela->Mensagem(), "Quase pronto");

    local->CarregandoFechar();
    EXPECT_TRUE(local->LCarregando.isNull());
    local->CarregandoFechar();  // a second close does nothing
    local->CarregandoAlteraTexto("depois");
    processaExclusoes();
    EXPECT_TRUE(janela.isNull());

    // Closed some other way (Esc): the reference goes with the window, so a late close is harmless.
    local->MSG_Carregando("Exportando...");
    QPointer<TfrmCarregando> outra = local->LCarregando;
    ASSERT_FALSE(outra.isNull());
    outra->close();
    processaExclusoes();
    EXPECT_TRUE(outra.isNull());
    EXPECT_TRUE(local->LCarregando.isNull());
    local->CarregandoAlteraTexto("depois");
    local->CarregandoFechar();
}

TEST_F(Janelas, InputComMascara) {
    struct Caso { QString mascara; QString digitado; bool ok; bool esperado; QString valor; };
    const std::vector<Caso> casos{
        {"99999", "12345", true, true, "12345"},
        {"99999", "", true, false, ""},          // only blanks: False even with OK
        {"99999", "123", false, false, ""},      // cancelled
        {"", "  abc ", true, true, "  abc "},
        {"", "   ", true, false, "   "},         // OK on blanks: the text, but False
    };
    for (const Caso& c : casos) {
        // Capturing c by reference works because the handler runs inside the InputComMascara call
        // below, during the same pass of the loop.
        dialogos->aoAbrirModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Título");
            d.findChild<QLineEdit*>("edtValor")->setText(c.digitado);
            d.findChild<QPushButton*>(c.ok ? "btnOK" : "btnCancelar")->click();
            return d.result();
        });
        // "antes" differs from every expected value, so the check also shows that the variable is
        // always overwritten: the cancelled row leaves it empty.
        QString valor = "antes";
        EXPECT_EQ(local->InputComMascara("Título", "Informe:", c.mascara, valor), c.esperado) << c.digitado.toStdString();
        EXPECT_EQ(valor, c.valor);
    }
}

class EscolherItens : public Janelas {
protected:
    void SetUp() override {
        Janelas::SetUp();
        // The blanks around Centro make trimming visible. Keys 5, 7 and 9 differ from row
        // positions 0, 1 and 2, so a position returned in place of a key fails.
        for (const auto& [id, nome] : std::vector<std::pair<int, QString>>{{5, " Centro "}, {7, "Norte"}, {9, "Sul"}})
            valor("INSERT INTO tbgFilial (idFilial, nmFilial, idFilialAdministrativa) VALUES (:id, :nome, 1)",
                  {{"id", id}, {"nome", nome}});
    }
    // The query gives three fields for two columns: the first is the key and is not shown, and the
    // others fill the columns in order. The result tells whether the dialog was confirmed, and
    // checkboxes decides whether ticked rows or the selected one are taken.
    bool escolhe(bool checkboxes, QList<TItemEscolhido>& escolhidos) {
        return local->EscolherItensDoListView(
            "Filiais", "Escolha as filiais", {"Filial", "Adm."}, {200, 50},
            "SELECT idFilial, nmFilial, idFilialAdministrativa FROM tbgFilial WHERE idFilialAdministrativa = :adm "
            "ORDER BY idFilial",
            escolhidos, checkboxes, {{"adm", 1}});
    }
};

TEST_F(EscolherItens, TickedRowsComeBackWithTheirKeys) {
    dialogos->aoAbrirModal([this](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Filiais");
        auto* lsv = d.findChild<QTreeWidget*>("lsvItens");
        EXPECT_EQ(lsv->topLevelItemCount(), 3);
        EXPECT_EQ(lsv->headerItem()->text(1), "Adm.");
        EXPECT_EQ(lsv->columnWidth(0), 200);
        EXPECT_EQ(lsv->topLevelItem(0)->text(0), "Centro");
        EXPECT_EQ(lsv->topLevelItem(0)->text(1), "1");
        d.findChild<QPushButton*>("btnOK")->click();  // nothing ticked yet
        EXPECT_EQ(dialogos->ultimaMensagem(), "Para continuar é necessário marcar pelo menos um item da lista.");
        // Ticks all three rows; unticking the middle one (key 7) then leaves 5 and 9. This is
        // possible because the refused OK above kept the dialog open.
        d.findChild<QCheckBox*>("chbMarcarTodos")->click();
        lsv->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        d.findChild<QPushButton*>("btnOK")->click();
        return d.result();
    });
    // An entry already in the list shows that choices are appended: 1 + 2 makes 3, and the new
    // ones start at index 1.
    QList<TItemEscolhido> escolhidos{{"já estava", 1}};
    ASSERT_TRUE(escolhe(true, escolhidos));
    ASSERT_EQ(escolhidos.size(), 3);
    EXPECT_EQ(escolhidos[1].Texto, "Centro");
    EXPECT_EQ(escolhidos[1].Chave, 5);
    EXPECT_EQ(escolhidos[2].Texto, "Sul");
    EXPECT_EQ(escolhidos[2].Chave, 9);
}

TEST_F(EscolherItens, WithoutCheckBoxesTheSelectedRowIsTheChoice) {
    dialogos->aoAbrirModal([this](QDialog& d) {
        auto* lsv = d.findChild<QTreeWidget*>("lsvItens");
        // No row counts as chosen when the list opens, so this first OK is refused with a message.
        d.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Para continuar é necessário selecionar um item da lista.");
        lsv->setCurrentItem(lsv->topLevelItem(1));
        d.findChild<QPushButton*>("btnOK")->click();
        return d.result();
    });
    QList<TItemEscolhido> escolhidos;
    ASSERT_TRUE(escolhe(false, escolhidos));
    ASSERT_EQ(escolhidos.size(), 1);
    EXPECT_EQ(escolhidos[0].Chave, 7);
    EXPECT_EQ(escolhidos[0].Texto, "Norte");
}

TEST_F(EscolherItens, ConfirmedEmptyIsTrueAndCancelledIsFalse) {
    // Returning mrOk without clicking btnOK skips the button's check for a ticked row. The call is
    // then confirmed with nothing chosen: true and an empty list.
    dialogos->aoAbrirModal([](QDialog&) { return mrOk; });
    QList<TItemEscolhido> escolhidos;
    EXPECT_TRUE(escolhe(true, escolhidos));
    EXPECT_TRUE(escolhidos.isEmpty());
    dialogos->aoAbrirModal([](QDialog& d) {
        // A row ticked before cancelling must not reach the caller's list.
        d.findChild<QTreeWidget*>("lsvItens")->topLevelItem(0)->setCheckState(0, Qt::Checked);
        return mrCancel;
    });
    EXPECT_FALSE(escolhe(true, escolhidos));
    EXPECT_TRUE(escolhidos.isEmpty());
}

TEST(BtnEdit, ButtonGoesIntoTheEditAndEnterClicksIt) {
    QWidget janela;
    auto* edit = new QLineEdit(&janela);
    edit->setGeometry(10, 10, 100, 22);
    auto* botao = new QToolButton(&janela);
    botao->setGeometry(109, 10, 20, 22);
    int cliques = 0;
    QObject::connect(botao, &QToolButton::clicked, [&] { ++cliques; });

    BtnEdit(edit, botao);
    // The edit grows by the button's old width, 100 + 20 = 120. The two overlapped by one pixel,
    // so the space they covered together was only 119.
    EXPECT_EQ(edit->width(), 120);
    EXPECT_EQ(botao->parentWidget(), edit);
    EXPECT_EQ(botao->toolTip(), "Pesquisar...");
    EXPECT_EQ(botao->width(), 25);
    // The button is now a child of the edit, so its geometry is in the edit's coordinates and can
    // be compared with contentsRect directly.
    EXPECT_EQ(botao->geometry().right(), edit->contentsRect().right());

    // sendEvent delivers at once and does not take ownership, so an event on the stack can be sent
    // more than once.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_EQ(cliques, 1);
    // Enter acts through the button, so disabling the button must also disable the key: the count
    // stays at 1.
    botao->setEnabled(false);
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_EQ(cliques, 1);

    // Focus events are sent by hand because this window is never shown. The hint is put in as real
    // text, so it has to be removed on leaving or it would be read as typed content.
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(edit, &entra);
    EXPECT_EQ(edit->text(), "Pressione Enter para pesquisar...");
    QCoreApplication::sendEvent(edit, &sai);
    EXPECT_EQ(edit->text(), "");
    edit->setText("Rua");
    QCoreApplication::sendEvent(edit, &entra);
    QCoreApplication::sendEvent(edit, &sai);
    EXPECT_EQ(edit->text(), "Rua");
}

}  // namespace
