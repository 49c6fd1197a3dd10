// The main frame: start-up and login cycle, rights on the menu, window opening, menu search,
// closing, restart and the application-wide exception handler.
#include "QuadroDeTeste.h"

#include "app/frame/MenuPrincipalMapa.h"
#include "app/frame/TratamentoDeExcecoes.h"
#include "app/login/ParametrosDeLogin.h"
#include "app/login/uAtualizacao.h"
#include "platform/core/ExceptionGuard.h"
#include "app/login/uPrimeiraExecucao.h"
#include "platform/db/DbError.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

using namespace qrv::janelas;

using qrv::ui::Resposta;
using qrv::login::CriaDadosIniciais;
using qrv::login::ParametrosDeLogin;
using qrv::login::VersaoParaInstalar;

namespace {

// sendEvent delivers the key before it returns, so the caller can check the effect on the next
// line. It doesn't take ownership of the event, which is why the event can live on the stack.
void pressiona(QWidget* alvo, Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, tecla, mods);
    QApplication::sendEvent(alvo, &ev);
}


}  // namespace

TEST(LinhaDeComando, ArgumentsByExactPrefixLaterWins) {
    // Only an argument that starts with the exact name counts. "/opt/Login=prog" merely contains
    // "Login=" and "senha=x" differs in case, so neither changes a field, and "Outro=1" matches no
    // field at all. "Login=ana" is then replaced by the later "Login=bia".
    const auto p = ParametrosDeLogin::DaLinhaDeComando(
        {"/opt/Login=prog", "Login=ana", "senha=x", "Senha=s3", "Servidor=db:5432", "Database=dbCorporativo", "Filial=  ",
         "Login=bia", "Outro=1"});
    EXPECT_EQ(p.Login, "bia");
    EXPECT_EQ(p.Senha, "s3");
    EXPECT_EQ(p.Servidor, "db:5432");
    EXPECT_EQ(p.Database, "dbCorporativo");
    EXPECT_EQ(p.FilialComoNumero(), 0);  // blanks count as no branch
    struct Caso { const char* filial; int numero; };
    // Surrounding blanks are dropped before the conversion, so " 3 " gives 3. Text that isn't a
    // number, such as "x1", gives 0, just like an empty branch, and callers can't tell the two
    // apart.
    for (const Caso c : {Caso{"12", 12}, Caso{" 3 ", 3}, Caso{"x1", 0}, Caso{"", 0}}) {
        ParametrosDeLogin q;
        q.Filial = QLatin1String(c.filial);
        EXPECT_EQ(q.FilialComoNumero(), c.numero) << c.filial;
    }
}

// Adds nothing to the shared fixture. It only gives these tests their suite name, while the
// connection, the frame, the recorded steps and the dialog recorder come from the base class.
class Quadro : public QuadroDeTeste {};

TEST_F(Quadro, StartUpRunsTheLoginAndTheStepsAfterItInOrder) {
    // The blanks around clRed are deliberate: the colour is still expected as #ff0000, so the
    // stored name has to be trimmed before it is looked up.
    con().execRaw("INSERT INTO segImagemSistemas (nmFantasiaEmpresa, cdCorLabels, dtInicio, dtFim) VALUES "
                  "('-- TODAS AS EMPRESAS --', ' clRed ', '2024-05-01 00:00:00', '2024-05-05 12:00:00')");
    // Links corporate user 7 to a row of this table. The check on idUsuarioCQA below expects 1,
    // the row's own id, and not the 7 stored here.
    con().execRaw("INSERT INTO cqaUsuario (idUsuarioCorporativo) VALUES (7)");
    QString corNasNovidades, painelNasOperacoes, loginNoLogin;
    // The hooks look at what the earlier steps have done.
    frame = std::make_unique<TfrmPrincipal>();
    // Copies the parameters while the login is running, because the frame clears login, password
    // and branch afterwards and they could not be checked later. Returning true reports a
    // completed login, and the flag tells the first login from a repeated one.
    auto login = [this, &loginNoLogin](bool primeiro) {
        loginNoLogin = frame->Parametros.Login + "/" + frame->Parametros.Senha + "/" + frame->Parametros.Filial;
        etapas.push_back(primeiro ? "login" : "novo login");
        preencheUsuario();
        return true;
    };
    // The hooks must be in place before FormCreate, which runs the login and the steps after it.
    // Several of them refer to locals of this test, so no step may be triggered once the test body
    // has returned.
    frame->Etapas.Login = login;
    // Reads the colour at the moment the news step runs. Checking it only after FormCreate would
    // not show whether the company picture was loaded before or after this step.
    frame->Etapas.Novidades = [&] {
        etapas.push_back("novidades");
        corNasNovidades = local->CorFontesLogin.name();
    };
    frame->Etapas.MensagensInternas = [this] { etapas.push_back("mensagens"); };
    // Reads panel 0 while the rights are being loaded. An empty text here, against "Quorvanel"
    // after FormCreate, proves that the status bar is filled in later.
    frame->Etapas.CarregaOperacoes = [&] {
        etapas.push_back("operações");
        painelNasOperacoes = frame->TextoDoPainel(0);
    };
    frame->Etapas.ProtocolosDevolvidos = [this] { etapas.push_back("protocolos"); };
    frame->Etapas.PendenciasDeAceite = [this] { etapas.push_back("pendências"); };
    frame->Etapas.AtualizaCPF = [this] { etapas.push_back("cpf"); };
    // Starts from an invalid colour, so the red seen by the news hook can only come from the row
    // inserted above.
    local->CorFontesLogin = QColor();
    // The first element stands for the program's own name, as in argv. The assertion stops the
    // test on a failed start, since the remaining checks depend on a logged-in user.
    ASSERT_TRUE(frame->FormCreate({"quorvanel", "Login=ana", "Senha=segredo", "Servidor=srv", "Filial=3"}));

    EXPECT_EQ(loginNoLogin, "ana/segredo/3");
    // Only four steps belong to FormCreate. Returned protocols, pending acceptances and the CPF
    // update are absent because they wait for the first activation.
    EXPECT_EQ(etapas, (std::vector<QString>{"login", "novidades", "mensagens", "operações"}));
    EXPECT_EQ(corNasNovidades, "#ff0000");       // the company colour came first
    EXPECT_EQ(painelNasOperacoes, QString());     // the status bar comes after the rights
    EXPECT_EQ(local->idUsuarioCQA, 1);
    EXPECT_EQ(frame->TextoDoPainel(0), "Quorvanel");
    EXPECT_EQ(frame->TextoDoPainel(1), "Versão: " + local->Versao);
    EXPECT_EQ(frame->TextoDoPainel(3), "MARIA");
    EXPECT_EQ(frame->TextoDoPainel(4), "Maria Souza");
    EXPECT_EQ(frame->TextoDoPainel(5), "09:00");  // the server's time, with or without a working schedule
    // The clock timer is off although panel 5 shows a time, so that text was written by the set-up
    // itself and not by a tick.
    EXPECT_FALSE(frame->TimerDoRelogio().isActive());
    // Login, password and branch are not kept for a later login; the server stays.
    EXPECT_TRUE(frame->Parametros.Login.isEmpty());
    EXPECT_TRUE(frame->Parametros.Senha.isEmpty());
    EXPECT_TRUE(frame->Parametros.Filial.isEmpty());
    EXPECT_EQ(frame->Parametros.Servidor, "srv");

    // First activation, once.
    frame->FormActivate();
    // The second activation must add nothing. The list below would otherwise contain the last
    // three steps twice, for instance whenever the user switches back to the program.
    frame->FormActivate();
    EXPECT_EQ(etapas, (std::vector<QString>{"login", "novidades", "mensagens", "operações", "protocolos", "pendências", "cpf"}));

    // A later login (F2) repeats the set-up and the first-activation steps at once.
    etapas.clear();
    // The key goes to the MDI area and not to the frame, so this also covers the way a key pressed
    // in the child widget reaches the frame's login command.
    pressiona(frame->AreaMdi(), Qt::Key_F2);
    // FormActivate isn't called here, yet its three steps are expected at the end. The first entry
    // is "novo login" because the hook receives false on a repeated login.
    EXPECT_EQ(etapas,
              (std::vector<QString>{"novo login", "novidades", "mensagens", "operações", "protocolos", "pendências", "cpf"}));
    // F2 with a modifier is not the login key.
    etapas.clear();
    pressiona(frame->AreaMdi(), Qt::Key_F2, Qt::ShiftModifier);
    EXPECT_TRUE(etapas.empty());
}

TEST_F(Quadro, CompanyPictureOfTheTradeNameWinsOverTheGeneralOne) {
    con().execRaw("INSERT INTO tbgEmpresa (idEmpresa, nmFantasia) VALUES (5, 'Parque Azul')");
    con().execRaw("INSERT INTO tbgFilial (idFilial, idEmpresa, nmFilial) VALUES (1, 5, 'Centro')");
    // The general row covers the same period as the company's row, so both are candidates on any
    // day of 2024 and only the trade name decides between them.
    con().execRaw("INSERT INTO segImagemSistemas (nmFantasiaEmpresa, cdCorLabels, dtInicio, dtFim) VALUES "
                  "('-- TODAS AS EMPRESAS --', 'clWhite', '2024-01-01 00:00:00', '2024-12-31 00:00:00')");
    // The trade name has to match tbgEmpresa exactly as inserted above. The user reaches company 5
    // through branch 1.
    con().execRaw("INSERT INTO segImagemSistemas (nmFantasiaEmpresa, cdCorLabels, dtInicio, dtFim) VALUES "
                  "('Parque Azul', '$0000FF', '2024-01-01 00:00:00', '2024-12-31 00:00:00')");
    // A row out of its period is ignored.
    con().execRaw("INSERT INTO segImagemSistemas (nmFantasiaEmpresa, cdCorLabels, dtInicio, dtFim) VALUES "
                  "('Parque Azul', 'clGreen', '2024-06-01 00:00:00', '2024-12-31 00:00:00')");
    // The logo is set on the company row and not on the picture rows, so it is expected to arrive
    // by a different route from the label colour.
    con().execRaw("UPDATE tbgEmpresa SET idLogomarca = 4 WHERE idEmpresa = 5");
    ASSERT_TRUE(abreQuadro());
    EXPECT_EQ(local->CorFontesLogin, QColor(255, 0, 0));  // $0000FF is blue-green-red: red
    EXPECT_EQ(local->nnLogoEmpresaUsuario, 4);  // the logo of the user's company, with the rights
}

TEST_F(Quadro, LoginNotCompletedEndsTheProgramWithoutTheQuestion) {
    // With false the login step reports that it was not completed. FormCreate then fails and asks
    // for the program to end, and "login" stays the only recorded step.
    EXPECT_FALSE(abreQuadro(false));
    EXPECT_TRUE(frame->EncerramentoSolicitado());
    EXPECT_EQ(etapas, (std::vector<QString>{"login"}));
    // An empty list shows that this way out skips the "Deseja realmente sair do programa?"
    // question which closing the frame normally asks.
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(Quadro, LoginRefusedWhileAWindowIsOpen) {
    permissoes = {"20000"};
    ASSERT_TRUE(abreQuadro());
    acao("Cartrio1")->trigger();
    // The refusal depends on an open window, so the test stops here if none was opened. Otherwise
    // the checks below would be testing an ordinary login.
    ASSERT_EQ(janelasAbertas(*frame), 1);
    etapas.clear();
    // The key and the menu item are both tried with the window still open. Each has to be refused
    // with its own message, hence the two messages expected below.
    pressiona(frame->AreaMdi(), Qt::Key_F2);
    acao("FazerLogin2")->trigger();
    EXPECT_TRUE(etapas.empty());
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Feche todas as janelas antes de Fazer Login.");
    EXPECT_EQ(local->nmLogin, "maria");

    // Once the windows are closed the same key works again, which shows that the refusal leaves no
    // lasting state behind.
    frame->AreaMdi()->closeAllSubWindows();
    pressiona(frame->AreaMdi(), Qt::Key_F2);
    EXPECT_EQ(etapas.front(), "novo login");
}

TEST_F(Quadro, MenuItemsFollowTheUsersRights) {
    // Code 23070 is both granted here and denied in the next list. A denial outweighs a grant, so
    // the menu item and the toolbar button for that code end up disabled.
    permissoes = {"20000", "23070", "21000", "23234"};
    negacoes = {"23070"};
    ASSERT_TRUE(abreQuadro());
    EXPECT_TRUE(acao("Cartrio1")->isEnabled());          // granted
    EXPECT_FALSE(acao("CaixaAnaltico1")->isEnabled());   // granted and denied
    EXPECT_FALSE(acao("btnCaixaAnali")->isEnabled());
    EXPECT_TRUE(acao("CadastrodeContrato1")->isEnabled());
    // An entry with code 0 needs no right, so it stays enabled although 0 appears in neither list.
    EXPECT_TRUE(acao("FazerLogin2")->isEnabled());       // code 0
    EXPECT_TRUE(acao("Reiniciarprograma1")->isEnabled());
    EXPECT_TRUE(frame->findChild<QMenu*>("mnuAcordo")->menuAction()->isEnabled());
    EXPECT_TRUE(acao("btnAcordo")->isEnabled());

    // Without right 23234 the whole "Acordo" menu and its button are disabled.
    permissoes = {"20000"};
    // New lists take effect only when the set-up runs again, so a new login follows. The windows
    // are closed first because the login is refused while one is open.
    negacoes = {};
    frame->AreaMdi()->closeAllSubWindows();
    acao("FazerLogin2")->trigger();
    EXPECT_FALSE(frame->findChild<QMenu*>("mnuAcordo")->menuAction()->isEnabled());
    EXPECT_FALSE(acao("btnAcordo")->isEnabled());
    EXPECT_FALSE(acao("CadastrodeContrato1")->isEnabled());
    // Disabling the menu's own action does not change the enabled state of the items below it.
    // Code that runs an item without going through the menu must therefore check the parents as
    // well, as the menu search does.
    EXPECT_TRUE(acao("Manuteno1")->isEnabled());  // its own code is 0
}

TEST_F(Quadro, TheWholeMapIsBuiltAndUnbuiltWindowsAreUnderConstruction) {
    permissoes = {"20000"};
    ASSERT_TRUE(abreQuadro());
    QStringList topo;
    for (QAction* a : frame->findChild<QMenuBar*>("MNU")->actions()) topo << a->text();
    EXPECT_EQ(topo, (QStringList{"&Programa", "Cadastro", "&Atendimento", "&Ferramentas", "Boletos", "&Impressão", "&Janela",
                                 "Aj&uda"}));
    // Walks the same table the frame builds its menu from, so an entry added to the map is checked
    // here without changing this test. Separators are skipped because they have no item to look
    // up.
    for (const auto& e : qrv::app::EntradasDoMenu()) {
        if (QLatin1String(e.legenda) == QLatin1String("-")) continue;
        QAction* a = acao(e.nomeDoItem());
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), QString::fromUtf8(e.legenda));
        // The right's code travels in the action's Tag property. A wrong value here would tie the
        // item to another right.
        EXPECT_EQ(a->property("Tag").toInt(), e.codigo) << e.legenda;
        // Entries without a class open no window, so the question whether their window is built
        // does not arise.
        if (QString::fromUtf8(e.classe).isEmpty()) continue;
        const bool construida = RegistroDeJanelas::procura(QString::fromUtf8(e.classe)) != nullptr;
        // The comparison works in both directions: an unregistered class must carry the hint, and
        // a registered one must not.
        EXPECT_EQ(a->toolTip() == "Em construção", !construida) << e.classe;
        if (!construida) {
            // Granting the right can't enable an item whose window isn't registered, since there
            // would be nothing to open.
            EXPECT_FALSE(a->isEnabled()) << e.classe;
        }
    }
    // The frame's own commands, the installer ones included, are always available.
    for (const char* item : {"InstalarltimaVerso1", "InstalarPenltimaVerso2", "Reiniciarprograma1", "FecharTodas1"}) {
        EXPECT_TRUE(acao(item)->isEnabled()) << item;
        EXPECT_NE(acao(item)->toolTip(), "Em construção") << item;
    }
    for (const auto& b : qrv::app::BotoesDaBarra()) {
        // A button named "-" is a separator and has no QToolButton to find.
        if (QLatin1String(b.nome) != QLatin1String("-")) {
            EXPECT_TRUE(frame->findChild<QToolButton*>(b.nome)) << b.nome;
        }
    }
    // "Parâmetros" comes right after "Fazer Login".
    const auto programa = frame->findChild<QMenu*>("Programa1")->actions();
    // The positions are fixed numbers, so an item inserted above these two in the "Programa" menu
    // will fail here.
    EXPECT_EQ(programa.at(0)->objectName(), "FazerLogin2");
    EXPECT_EQ(programa.at(1)->objectName(), "Parmetros1");
}

TEST_F(Quadro, TheFirstAdministratorHasEveryBuiltMenuEntryEnabled) {
    CriaDadosIniciais(con(), "chefe", "Chefe#2024x");
    local->idUsuario = valor("SELECT idPessoa FROM segUsuario WHERE nmLogin = 'chefe'").toInt();
    local->SelecionaOperacoes();
    // The rights read from the database for the new administrator are copied into the fixture's
    // lists, so that the login simulated by abreQuadro gives the user these rights and not the
    // fixture's defaults.
    permissoes = local->Permissoes;
    negacoes = local->Negacoes;
    ASSERT_TRUE(abreQuadro());
    int construidas = 0;
    for (const auto& e : qrv::app::EntradasDoMenu()) {
        if (QLatin1String(e.legenda) == QLatin1String("-")) continue;
        const QString classe = QString::fromUtf8(e.classe);
        // Skips entries whose window isn't registered, because they stay disabled whatever the
        // rights are. Entries without a class remain in the check.
        if (!classe.isEmpty() && !RegistroDeJanelas::procura(classe)) continue;
        ++construidas;
        QAction* a = acao(e.nomeDoItem());
        ASSERT_TRUE(a);
        // A hidden item is never enabled (Qt's rule for invisible actions).
        EXPECT_EQ(a->isEnabled(), !e.oculto) << e.legenda << " " << e.codigo;
        EXPECT_EQ(a->isVisible(), !e.oculto) << e.legenda << " " << e.codigo;
    }
    // Guards against an empty run: if the filters above skipped everything, the loop would pass
    // without having checked a single entry.
    EXPECT_GT(construidas, 0);
    for (const char* item : {"AlteraMinhaSenha1", "AlterarMinhaSenha1", "ParmetroJurosMulta1"}) {
        EXPECT_TRUE(acao(item)->isEnabled()) << item;
        EXPECT_NE(acao(item)->toolTip(), "Em construção") << item;
    }
}

TEST_F(Quadro, AMaximisedWindowLeavesTheMenuSearchAndUnbuiltItemsLeaveTheStatusBar) {
    permissoes = {"20000"};
    ASSERT_TRUE(abreQuadro());
    // isVisible is true only when the parents are shown too, so the frame must be on screen before
    // the search box can be checked.
    frame->show();

    auto* busca = frame->findChild<QLineEdit*>("edtPesquisaMenus");
    auto* barra = frame->findChild<QMenuBar*>("MNU");
    acao("Cartrio1")->trigger();
    ASSERT_EQ(janelasAbertas(*frame), 1);
    // Qt can put a maximised sub-window's buttons into the menu bar's top right corner, the very
    // place where the search box sits. The two checks after this make sure the box is still there
    // and visible.
    frame->AreaMdi()->subWindowList().first()->showMaximized();
    EXPECT_EQ(barra->cornerWidget(Qt::TopRightCorner), busca);
    EXPECT_TRUE(busca->isVisible());

    // Passing over an item under construction shows nothing that stays over the panels.
    for (const auto& e : qrv::app::EntradasDoMenu()) {
        const QString classe = QString::fromUtf8(e.classe);
        if (classe.isEmpty() || RegistroDeJanelas::procura(classe)) continue;
        QAction* a = acao(e.nomeDoItem());
        EXPECT_TRUE(a->statusTip().isEmpty()) << e.legenda;
        // Simulates the mouse passing over the item. Qt sends the status tip to the frame, and a
        // temporary message in the status bar would cover the ordinary panels.
        a->showStatusText(frame.get());
        EXPECT_TRUE(frame->statusBar()->currentMessage().isEmpty()) << e.legenda;
        // One unbuilt item is enough. If the map has none left, the loop ends without checking
        // anything and the test still passes.
        break;
    }
}

TEST_F(Quadro, WindowsOpenOncePerClassAndTheContractRegisterTwice) {
    permissoes = {"23070", "21000", "23315"};
    ASSERT_TRUE(abreQuadro());
    acao("CaixaAnaltico1")->trigger();
    // The toolbar button leads to the same window class as the menu item, so the second request
    // must reuse the open window and the count stays at 1.
    acao("btnCaixaAnali")->trigger();
    EXPECT_EQ(janelasAbertas(*frame), 1);

    acao("CadastrodeContrato1")->trigger();
    acao("btnCadContrato")->trigger();
    // The first choice opens the main window and the second the auxiliary one. This third choice
    // must add nothing: with the window opened before, the total is 3.
    acao("CadastrodeContrato1")->trigger();
    QStringList legendas;
    QPoint posicaoAuxiliar;
    for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList()) {
        legendas << s->widget()->windowTitle();
        if (s->widget()->windowTitle().endsWith("AUXILIAR")) posicaoAuxiliar = s->pos();
    }
    EXPECT_EQ(janelasAbertas(*frame), 3);
    EXPECT_TRUE(legendas.contains("Cadastro de Contratos"));
    EXPECT_TRUE(legendas.contains("Cadastro de Contratos - JANELA AUXILIAR"));
    EXPECT_EQ(posicaoAuxiliar, QPoint(25, 25));

    // Closing the main one and choosing again opens a new main window.
    for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList())
        if (s->widget()->windowTitle() == "Cadastro de Contratos") {
            // Closing while looping is possible because subWindowList returns a copy of the list.
            // Only the exact title matches, so the auxiliary window stays open.
            s->close();
        }
    acao("CadastrodeContrato1")->trigger();
    legendas.clear();
    for (QMdiSubWindow* s : frame->AreaMdi()->subWindowList())
        if (!s->isHidden()) legendas << s->widget()->windowTitle();
    // Exactly one main window is visible again. The total is back to 3: the earlier window, the
    // auxiliary one and the new main one.
    EXPECT_EQ(legendas.count("Cadastro de Contratos"), 1);
    EXPECT_EQ(janelasAbertas(*frame), 3);

    // The one modal command opens its window modally.
    bool abriuModal = false;
    // Takes the place of the user in front of a modal dialog: it notes which window was opened and
    // answers at once, so the test doesn't block.
    dialogos->aoAbrirModal([&](QDialog& d) {
        abriuModal = d.objectName() == "JanelaDeTeste";
        return qrv::ui::mrCancel;
    });
    acao("NotificaoExtrajudicial1")->trigger();
    EXPECT_TRUE(abriuModal);
    // The modal window isn't placed in the MDI area, so the count doesn't change.
    EXPECT_EQ(janelasAbertas(*frame), 3);
}

TEST_F(Quadro, MenuSearchListsDisabledItemsButRunsOnlyPermittedOnes) {
    permissoes = {"20000", "23070", "23080"};
    negacoes = {"23070"};
    ASSERT_TRUE(abreQuadro());
    // The lower-case text finds "Cartório", so the search ignores case. The result shows the whole
    // menu path, joined with " -> ".
    frame->PesquisaMenus("cartório");
    QListWidget* lista = frame->ListaDaPesquisa();
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), "Cadastro -> Locais -> Cartório");
    lista->setCurrentRow(0);
    // Runs the list's current row, so a row has to be selected first. After a successful run the
    // list hides itself.
    frame->ExecutarMenuSelecionado();
    EXPECT_EQ(janelasAbertas(*frame), 1);
    EXPECT_TRUE(lista->isHidden());
    frame->AreaMdi()->closeAllSubWindows();

    // A denied item is listed and refused.
    frame->PesquisaMenus("caixa analítico");
    // The same list widget is filled again by each search, so the pointer taken earlier stays
    // usable and a count of 1 means the old result was removed.
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    frame->ExecutarMenuSelecionado();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Usuário sem permissão para acessar este menu.");
    EXPECT_EQ(janelasAbertas(*frame), 0);

    // An item whose own code is 0 under the disabled "Acordo" menu is not run either.
    frame->PesquisaMenus("acordo -> manutenção");
    ASSERT_EQ(lista->count(), 1);
    lista->setCurrentRow(0);
    // The refusal before this one used the same words. Without clearing the recorder, the next
    // check would pass on the old message even if nothing had been shown.
    dialogos->limpa();
    frame->ExecutarMenuSelecionado();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Usuário sem permissão para acessar este menu.");
    EXPECT_EQ(janelasAbertas(*frame), 0);

    // Nothing found: the list is hidden; the empty text hides it too.
    frame->PesquisaMenus("zzz");
    EXPECT_TRUE(lista->isHidden());
    // Separators and sub-menu headers are never listed.
    frame->PesquisaMenus("Cadastro -> Locais");
    // Entries below "Locais" may match because the search looks at the full path. Only a line that
    // is exactly the header's own path is excluded.
    for (int i = 0; i < lista->count(); ++i) EXPECT_NE(lista->item(i)->text(), "Cadastro -> Locais");
}

TEST_F(Quadro, ClosingAsksUnlessAWindowIsOpen) {
    permissoes = {"20000"};
    ASSERT_TRUE(abreQuadro());
    acao("Cartrio1")->trigger();
    // The open window is checked before the question, so close fails with the message alone and no
    // answer has to be queued for it.
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Feche todas as janelas primeiro.");
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);

    frame->AreaMdi()->closeAllSubWindows();
    // Answers are queued before the call, because the dialog is answered inside close and there is
    // no later moment to do it.
    dialogos->responde(Resposta::Nao);
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja realmente sair do programa?");
    dialogos->responde(Resposta::Sim);
    EXPECT_TRUE(frame->close());
}

TEST_F(Quadro, RestartPassesTheLoginButNeverThePassword) {
    permissoes = {"20000"};
    // The password typed at login cannot be read at all; one given on the command line is not passed on.
    ASSERT_TRUE(abreQuadro(true, {"quorvanel", "Senha=segredo"}));
    QString programa;
    QStringList argumentos;
    // Replaces the real start of a process, so the test only records what would have been started.
    // Returning true reports success, after which the frame goes on to end itself.
    frame->Etapas.IniciaPrograma = [&](const QString& p, const QStringList& a) {
        programa = p;
        argumentos = a;
        return true;
    };
    // A window that refuses to close keeps the program as it is.
    acao("Cartrio1")->trigger();
    // The flag belongs to the window class and not to one object, so it applies to the window
    // already open and stays set until it is put back below.
    JanelaDeTeste::recusaFechar = true;
    dialogos->responde(Resposta::Sim);
    acao("Reiniciarprograma1")->trigger();
    // An empty name proves the starter wasn't called. The windows must be closed before the new
    // process is started, or two copies of the program could be running.
    EXPECT_TRUE(programa.isEmpty());
    EXPECT_FALSE(frame->EncerramentoSolicitado());

    JanelaDeTeste::recusaFechar = false;
    dialogos->responde(Resposta::Sim);
    // A second menu item for the same command. This time the open window gives way, so the restart
    // goes through.
    acao("ReiniciarPrograma2")->trigger();
    EXPECT_EQ(programa, QApplication::applicationFilePath());
    // The arguments have the "Name=value" form that ParametrosDeLogin reads, so the new process
    // starts with the same login and branch but has to ask for the password.
    EXPECT_EQ(argumentos, (QStringList{"Login=maria", "Filial=1"}));
    EXPECT_FALSE(argumentos.join(' ').contains("segredo"));
    EXPECT_TRUE(frame->EncerramentoSolicitado());
}

TEST_F(Quadro, InstallingAVersionAsksThenSaysWhenItCannotBeDownloaded) {
    // The versions are inserted as 3, 1, 2 so that neither the order of insertion nor the row id
    // gives the right answer. Only sorting by version number finds 3 first and 2 second.
    for (int v1 : {3, 1, 2})
        con().execRaw(QStringLiteral("INSERT INTO segVersaoSistema (idSistema, nnVersao1, nnVersao2, nnVersao3, nnVersao4, "
                                     "flAtiva, dsArquivoOrigem1, dsArquivoOrigem2, dsArquivoDestino, dsSha256) SELECT idSistema, "
                                     "%1, 0, 0, 0, 1, 'http://127.0.0.1:1/a', '', 'instalador.bin', '00' FROM segSistema "
                                     "WHERE nmSistema = 'Quorvanel'").arg(v1));
    // With three active versions the one before the newest is the second newest, never an older one.
    EXPECT_EQ(VersaoParaInstalar(con(), "Quorvanel", true).nnVersao, "3.0.0.0");
    EXPECT_EQ(VersaoParaInstalar(con(), "Quorvanel", false).nnVersao, "2.0.0.0");
    // A system name without versions gives a result whose existe is false, and callers have to
    // check it before using the other fields.
    EXPECT_FALSE(VersaoParaInstalar(con(), "Outro", true).existe);

    ASSERT_TRUE(abreQuadro());
    local->PaginaDeSuporte = "https://suporte.exemplo";
    // Drops messages recorded while the frame was opening, so the exact counts below refer to the
    // installation alone.
    dialogos->limpa();
    dialogos->responde(Resposta::Nao);
    acao("InstalarltimaVerso1")->trigger();
    // After "Nao" the question is the only message, so no download was tried: a failed attempt
    // would have added the error.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(dialogos->ultimaMensagem(), "A versão que será instalada é: 3.0.0.0\r\rDESEJA INSTALAR?");

    dialogos->limpa();
    dialogos->responde(Resposta::Sim);
    acao("InstalarPenltimaVerso2")->trigger();
    // The first message is the question and the second the error. The source address points to a
    // local port where no server is expected, so the download fails without needing a network.
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    EXPECT_EQ(dialogos->mensagens().front().texto, "A versão que será instalada é: 2.0.0.0\r\rDESEJA INSTALAR?");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não foi possível baixar o arquivo de instalação.\rBaixe da internet e faça a "
                                          "instalação manualmente.\r\rEndereço: https://suporte.exemplo");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // A failed installation must leave the program running. Only a started installer would be a
    // reason to end it.
    EXPECT_FALSE(frame->EncerramentoSolicitado());
}

TEST_F(Quadro, UncaughtExceptionsAreShownAndTheProgramGoesOn) {
    // Registers a factory that fails for the class behind "Cartrio1". The return type is written
    // out because a lambda that only throws would be deduced as returning void and would not fit
    // the factory's type.
    RegistroDeJanelas::registra(TClasseJanela{"TfrmCadCartorio", []() -> TfrmSimples* {
                                                  throw qrv::db::DbError("tabela inexistente");
                                              }});
    permissoes = {"20000"};
    ASSERT_TRUE(abreQuadro());
    // The menu item's slot catches the failure: nothing unwinds through the action's signal.
    EXPECT_NO_THROW(acao("Cartrio1")->trigger());
    // Stops the test when nothing was shown, because back() on an empty list would be undefined
    // behaviour.
    ASSERT_FALSE(dialogos->mensagens().empty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "ACONTECEU UM ERRO: \rtabela inexistente");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_TRUE(qrv::runGuarded([] {}));
    // runGuarded shows the error itself and reports it by returning false. A caller learns of the
    // failure only through that result, as the exception goes no further.
    EXPECT_FALSE(qrv::runGuarded([] { throw std::runtime_error("falhou"); }));
    EXPECT_EQ(dialogos->ultimaMensagem(), "ACONTECEU UM ERRO: \rfalhou");
    EXPECT_FALSE(frame->EncerramentoSolicitado());
}
