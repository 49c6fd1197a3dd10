// The login window: connection choices, version check, workstation branch, typed and command-line
// logins, and every way out.
#include "BaseLogin.h"

#include "app/login/uAtualizacao.h"
#include "app/login/ufrmLogin.h"
#include "platform/ui/Dialogos.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>

using qrv::login::BaixaArquivo;
using qrv::login::InstaladorConfere;
using qrv::login::NumeroDaVersao;

// Fixture for tests that drive the login window from inside its modal run. Each test goes through
// abre, which takes one function to run before the window opens and one while it is open. What the
// login leaves behind, in local and in the database, is checked once abre has returned.
class JanelaLogin : public BaseLogin {
protected:
    void SetUp() override {
        BaseLogin::SetUp();
        // abre hands the window this same server and database as parameters, so the session ends
        // up on the connection called "Teste".
        local->Ini->writeString("Conexao.Teste", "Servidor", banco->servidor());
        local->Ini->writeString("Conexao.Teste", "Database", banco->database());
        // This workstation already has its branch unless a test removes it.
        exec("INSERT INTO segComputador (nmComputador, idFilialAdministrativa, idFilial) VALUES (:n, :f, :f2)",
             {{"n", QSysInfo::machineHostName()}, {"f", idFilial}, {"f2", idFilial}});
        idUsuario = criaUsuario("fulano", "Senha123");
    }

    // Opens the login window on the test database; `f` acts once the window has activated.
    // `filialDoComputador` answers the workstation-branch dialog when the window opens it.
    bool abre(const std::function<void(TfrmLogin&)>& prepara, const std::function<void(TfrmLogin&)>& f,
              const std::function<int(QDialog&)>& filialDoComputador = {}) {
        // The window lives on this stack frame and the functions passed in run before executaModal
        // returns, so they may capture a test's locals by reference but must not keep the window.
        TfrmLogin janela;
        janela.EsperaAntesDeConectarMs = 0;
        janela.EsperaAtualizacaoObrigatoriaMs = 0;
        // Just the program's name, so a login under test comes from the Parametro fields that
        // prepara sets and not from arguments.
        janela.ArgumentosDaLinhaDeComando = QStringList{"quorvanel"};
        janela.ParametroServidor = banco->servidor();
        janela.ParametroDatabase = banco->database();
        if (prepara) prepara(janela);
        // Handlers are used in the order they are queued. The login window opens first and the
        // workstation-branch dialog opens from within it, so this handler must be queued before
        // filialDoComputador.
        dialogos->aoAbrirModal([&](QDialog& d) {
            // Lets the work tied to the window's activation finish first: connection, version
            // check and command-line login have already happened when f looks at the controls.
            QCoreApplication::processEvents();
            if (f) f(static_cast<TfrmLogin&>(d));
            return d.result();
        });
        if (filialDoComputador) dialogos->aoAbrirModal(filialDoComputador);
        qrv::ui::dialogos().executaModal(janela);
        // The window's own flag is returned rather than the dialog result, so that a login is told
        // apart from any other way of closing.
        return janela.FecharComOK;
    }

    // The name must belong to a child of the window: findChild gives null otherwise, and the
    // callers use the pointer at once.
    template <typename T>
    static T* campo(TfrmLogin& j, const char* nome) { return j.findChild<T*>(nome); }

    // setText does not emit editingFinished, which a user leaving the field would cause, so it is
    // emitted by hand. Tests read the branch list straight after this call.
    static void digita(TfrmLogin& j, const QString& login, const QString& senha) {
        auto* edt = campo<QLineEdit>(j, "edtLogin");
        edt->setText(login);
        emit edt->editingFinished();
        campo<QLineEdit>(j, "edtSenha")->setText(senha);
    }

    // Goes through the button as a user would, so the checks and messages behind it run before
    // this returns.
    static void entra(TfrmLogin& j) { campo<QPushButton>(j, "lblEntrar")->click(); }

    int idUsuario = 0;
};

TEST_F(JanelaLogin, TypedLoginStoresTheChosenBranchAndCloses) {
    const int outra = criaFilial("FILIAL NORTE");
    // The visibility row is what makes the second branch available to this user; creating the
    // branch does not do it.
    exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", idUsuario}, {"f", outra}});
    const bool ok = abre({}, [&](TfrmLogin& j) {
        EXPECT_FALSE(campo<QLineEdit>(j, "edtLogin")->isHidden());
        EXPECT_EQ(campo<QLabel>(j, "lblMensagens")->text(), "Digite seu login e senha para acesso ao sistema");
        EXPECT_FALSE(campo<QComboBox>(j, "cmbConexao")->isHidden());  // Principal and Teste
        digita(j, "fulano", "Senha123");
        auto* filiais = campo<QComboBox>(j, "cmbFilial");
        // The prompt line at index 0 plus two branches. ASSERT here leaves the lambda, not the
        // test: the modal run then ends normally and the checks after abre still run.
        ASSERT_EQ(filiais->count(), 3);
        EXPECT_EQ(filiais->currentData().toInt(), idFilial);  // the user's current branch
        filiais->setCurrentIndex(filiais->findData(outra));
        entra(j);
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(local->Conexao->NomeDaConexao, "Teste");
    // The chosen branch must reach both the running session and the user's row, where it becomes
    // the current branch offered at the next login.
    EXPECT_EQ(local->idFilialUsuario, outra);
    EXPECT_EQ(local->nmFilial, "FILIAL NORTE");
    EXPECT_EQ(valor("SELECT idFilial FROM segUsuario WHERE idPessoa = :p", {{"p", idUsuario}}).toInt(), outra);
}

TEST_F(JanelaLogin, WrongPasswordKeepsTheBranchAndTheWindow) {
    const int outra = criaFilial("FILIAL NORTE");
    exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", idUsuario}, {"f", outra}});
    const bool ok = abre({}, [&](TfrmLogin& j) {
        digita(j, "fulano", "errada");
        auto* filiais = campo<QComboBox>(j, "cmbFilial");
        // A branch other than the stored one is picked, so that a write made before the password
        // check would show in the last expectation.
        filiais->setCurrentIndex(filiais->findData(outra));
        entra(j);
        // Zero is the result of a dialog that nobody has ended, so the refusal left the window
        // open. The test must then close it itself.
        EXPECT_EQ(j.result(), 0);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Login ou senha inválido!");
        j.done(qrv::ui::mrCancel);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(valor("SELECT idFilial FROM segUsuario WHERE idPessoa = :p", {{"p", idUsuario}}).toInt(), idFilial);
}

TEST_F(JanelaLogin, AStoredBranchThatIsEmptyOrDeletedDoesNotRefuseTheRightPassword) {
    const int outra = criaFilial("FILIAL NORTE");
    exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", idUsuario}, {"f", outra}});
    // The null QVariant stands for a user with no stored branch, and 987654 for a branch that no
    // longer exists.
    for (const QVariant& guardada : {QVariant(), QVariant(987654)}) {
        // Needed in every round, because the successful login of the round before has stored a
        // valid branch in this row.
        exec("UPDATE segUsuario SET idFilial = :f WHERE idPessoa = :p", {{"f", guardada}, {"p", idUsuario}});
        dialogos->limpa();
        const bool ok = abre({}, [&](TfrmLogin& j) {
            digita(j, "fulano", "Senha123");
            auto* filiais = campo<QComboBox>(j, "cmbFilial");
            filiais->setCurrentIndex(filiais->findData(outra));
            entra(j);
        });
        // The traced value is 0 for the null case and 987654 for the other, which tells the rounds
        // apart on failure.
        EXPECT_TRUE(ok) << guardada.toInt();
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(local->idFilialUsuario, outra);
        EXPECT_EQ(local->nmFilial, "FILIAL NORTE");
        EXPECT_EQ(valor("SELECT idFilial FROM segUsuario WHERE idPessoa = :p", {{"p", idUsuario}}).toInt(), outra);
    }
}

TEST_F(JanelaLogin, ABranchWithoutACompanyPictureShowsTheDefaultNotThePreviousLogo) {
    exec("INSERT INTO tbgEmpresa (nmRazaoSocial, nmFantasia, flDesativado) VALUES ('Outra S.A.', 'OUTRA', 0)");
    // The row just inserted has the highest id, which is how the test learns the ids of both the
    // company and the branch.
    const int empresa = valor("SELECT MAX(idEmpresa) FROM tbgEmpresa").toInt();
    exec("INSERT INTO tbgFilial (nmFilial, idEmpresa, idFilialAdministrativa, flDesativada) VALUES ('SUL', :e, :f, 0)",
         {{"e", empresa}, {"f", idFilial}});
    const int sul = valor("SELECT MAX(idFilial) FROM tbgFilial").toInt();
    exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", idUsuario}, {"f", sul}});
    QPixmap logo(8, 8);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // The picture is tied to the company by its trade name, not by an id, so this text must equal
    // nmFantasia in the insert above.
    exec("INSERT INTO segImagemSistemas (nmFantasiaEmpresa, imgLogin) VALUES ('OUTRA', :i)", {{"i", png}});
    abre({}, [&](TfrmLogin& j) {
        digita(j, "fulano", "x");
        auto* filiais = campo<QComboBox>(j, "cmbFilial");
        auto* imagem = campo<QLabel>(j, "imgPrincipal");
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is sent by hand for the window to react.
        auto escolhe = [&](int id) {
            filiais->setCurrentIndex(filiais->findData(id));
            emit filiais->activated(filiais->currentIndex());
        };
        // The branch with a picture has to come first: without a logo already on display, the
        // later check for an empty image would prove nothing.
        escolhe(sul);
        EXPECT_FALSE(imagem->pixmap().isNull());
        escolhe(idFilial);  // its company has no picture, nor is there one for every company
        EXPECT_TRUE(imagem->pixmap().isNull());
        EXPECT_EQ(j.ImagemPadrao, QByteArray());  // the window's design has no picture
        j.done(qrv::ui::mrCancel);
    });
}

// Each row spoils one thing and leaves the rest valid, so the expected message can come from that
// check alone. In the last row the branch still counts as chosen, and the unknown login is what
// gets refused.
TEST_F(JanelaLogin, EntrarChecksTable) {
    struct Caso { const char* login; const char* senha; bool escolheFilial; const char* mensagem; };
    const Caso casos[] = {
        {"", "Senha123", true, "Digite o login do usuário."},
        {"fulano", "", true, "Digite a senha do usuário."},
        {"fulano", "Senha123", false, "Selecione uma filial."},
        {"ninguem", "Senha123", true, "Login ínválido!"},
    };
    abre({}, [&](TfrmLogin& j) {
        for (const Caso& c : casos) {
            // Every round starts from a login that exists, because the branch list depends on the
            // user. The case's own login is then set without editingFinished, so the list and its
            // selection stay in place.
            digita(j, "fulano", "x");  // a branch list to choose from
            auto* filiais = campo<QComboBox>(j, "cmbFilial");
            // Index 0 is the prompt line, which counts as no branch chosen; index 1 is the first
            // real branch.
            filiais->setCurrentIndex(c.escolheFilial ? 1 : 0);
            campo<QLineEdit>(j, "edtLogin")->setText(QString::fromUtf8(c.login));
            campo<QLineEdit>(j, "edtSenha")->setText(QString::fromUtf8(c.senha));
            dialogos->limpa();
            entra(j);
            EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
            EXPECT_FALSE(j.FecharComOK);
        }
        j.done(qrv::ui::mrCancel);
    });
}

// Nothing here presses the button: login, password and branch given as parameters are enough for
// the window to log in during its activation.
TEST_F(JanelaLogin, CommandLineLoginEntersWithoutShowingTheFields) {
    const bool ok = abre(
        [&](TfrmLogin& j) {
            j.ParametroLogin = "fulano";
            j.ParametroSenha = "Senha123";
            j.ParametroFilial = idFilial;
        },
        [&](TfrmLogin& j) { EXPECT_TRUE(campo<QLineEdit>(j, "edtLogin")->isHidden()); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(local->Logado);
    EXPECT_EQ(local->idFilialUsuario, idFilial);
}

TEST_F(JanelaLogin, CommandLineBranchNotOfTheUserLogsIntoTheFirstBranch) {
    const bool ok = abre(
        [&](TfrmLogin& j) {
            j.ParametroLogin = "fulano";
            j.ParametroSenha = "Senha123";
            // No branch has this id. The login is still accepted and falls back to the first
            // branch of the user's list, here idFilial.
            j.ParametroFilial = 987654;
        },
        {});
    EXPECT_TRUE(ok);
    EXPECT_EQ(local->idFilialUsuario, idFilial);
}

TEST_F(JanelaLogin, FailedCommandLineLoginShowsTheFieldsAgain) {
    const bool ok = abre(
        [&](TfrmLogin& j) {
            j.ParametroLogin = "fulano";
            j.ParametroSenha = "errada";
            j.ParametroFilial = idFilial;
        },
        [&](TfrmLogin& j) {
            // The refused attempt took place during activation, so its message is already there
            // when this function starts.
            EXPECT_EQ(dialogos->ultimaMensagem(), "Login ou senha inválido!");
            EXPECT_FALSE(campo<QLineEdit>(j, "edtLogin")->isHidden());
            EXPECT_FALSE(campo<QPushButton>(j, "lblEntrar")->isHidden());
            // The refused password must not stay behind; what the user types next is what counts.
            EXPECT_TRUE(j.ParametroSenha.isEmpty());
            // The user now types the right password.
            digita(j, "fulano", "Senha123");
            entra(j);
        });
    EXPECT_TRUE(ok);
}

TEST_F(JanelaLogin, RestartWithoutPasswordShowsTheLoginFilledIn) {
    const int outra = criaFilial("Norte");
    exec("INSERT INTO segVisibilidadeFilial (idUsuario, idFilial) VALUES (:p, :f)", {{"p", idUsuario}, {"f", outra}});
    const bool ok = abre(
        [&](TfrmLogin& j) {
            // ParametroSenha stays empty, so no login is attempted and no error appears; the
            // parameters just fill in the fields.
            j.ParametroLogin = "fulano";
            j.ParametroFilial = outra;
        },
        [&](TfrmLogin& j) {
            EXPECT_TRUE(dialogos->mensagens().empty());
            EXPECT_FALSE(campo<QLineEdit>(j, "edtLogin")->isHidden());
            EXPECT_EQ(campo<QLineEdit>(j, "edtLogin")->text(), "fulano");
            // The branch from the parameters wins over the one stored for the user, which is still
            // idFilial.
            EXPECT_EQ(campo<QComboBox>(j, "cmbFilial")->currentData().toInt(), outra);
            // Only the password is typed.
            campo<QLineEdit>(j, "edtSenha")->setText("Senha123");
            entra(j);
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(local->idFilialUsuario, outra);
}

TEST_F(JanelaLogin, UnreachableServerEndsTheProgram) {
    // The same address goes into the settings and into the parameters. Port 1 on the local machine
    // is expected to have no listener, so the connection fails without needing a network.
    local->Ini->writeString("Conexao.Fora", "Servidor", "127.0.0.1:1");
    local->Ini->writeString("Conexao.Fora", "Database", "dbCorporativo");
    const bool ok = abre(
        [](TfrmLogin& j) {
            j.ParametroServidor = "127.0.0.1:1";
            j.ParametroDatabase = "dbCorporativo";
        },
        {});
    EXPECT_FALSE(ok);
    // First the connection error itself, then the closing message. ASSERT guards the indexed
    // access on the next line.
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    EXPECT_TRUE(dialogos->mensagens()[0].texto.startsWith("Erro: "));
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: Não foi possível conectar ao banco de dados.");
}

TEST_F(JanelaLogin, ChangingToAnUnreachableServerKeepsTheWindow) {
    local->Ini->writeString("Conexao.Fora", "Servidor", "127.0.0.1:1");
    abre({}, [&](TfrmLogin& j) {
        auto* conexoes = campo<QComboBox>(j, "cmbConexao");
        ASSERT_EQ(conexoes->count(), 3);
        // In the order of the file's sections.
        EXPECT_EQ(conexoes->itemText(0), "Teste");
        EXPECT_EQ(conexoes->itemText(1), "Fora");
        EXPECT_EQ(conexoes->itemText(2), "Principal");
        // Emitting the signal with index 1 acts as the user picking "Fora", while the window was
        // opened on the reachable test database.
        emit conexoes->activated(1);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Não foi possível conectar! Escolha outro servidor.");
        EXPECT_EQ(j.result(), 0);
        j.done(qrv::ui::mrCancel);
    });
}

TEST_F(JanelaLogin, OnlyThePrincipalChoiceHidesTheComboAndIsRewritten) {
    // Without this section a single connection is left to choose from, which is the condition for
    // hiding the combo.
    local->Ini->eraseSection("Conexao.Teste");
    local->Ini->writeString("Conexao.Principal", "Servidor", "editado-a-mao");
    // The embedded default database is new: this workstation has no branch yet; the user gives up.
    const bool ok = abre(
        {}, [&](TfrmLogin& j) { EXPECT_TRUE(campo<QComboBox>(j, "cmbConexao")->isHidden()); },
        [](QDialog&) { return qrv::ui::mrCancel; });
    EXPECT_FALSE(ok);
    EXPECT_FALSE(local->ContinuaAposLogin);
    // The value edited by hand has been replaced by the built-in one, so changes to this section
    // do not survive opening the window.
    EXPECT_EQ(local->Ini->readString("Conexao.Principal", "Servidor"), "embutido");
    EXPECT_EQ(local->Ini->readString("Conexao.Principal", "Database"), "dbCorporativo");
    ASSERT_NE(local->Conexao, nullptr);
    EXPECT_EQ(local->Conexao->NomeDaConexao, "Principal");
}

TEST_F(JanelaLogin, WorkstationBranchIsAskedOnce) {
    // Removes the row SetUp wrote, so the window has to open the workstation-branch dialog,
    // answered by the third argument of abre.
    exec("DELETE FROM segComputador");
    const int outra = criaFilial("FILIAL NORTE");
    abre({}, [](TfrmLogin& j) { j.done(qrv::ui::mrCancel); }, [&](QDialog& d) {
        auto* cmb = d.findChild<QComboBox*>("cmbFilial");
        EXPECT_EQ(cmb->itemText(0), " -- SELECIONE A FILIAL DESTE COMPUTADOR -- ");
        EXPECT_EQ(cmb->count(), 3);  // every active branch: the workstation has no administrative branch yet
        // The list, filled as the dialog shows, shows its first line whole.
        EXPECT_GE(cmb->width(), cmb->fontMetrics().horizontalAdvance(cmb->itemText(0)) + 20);
        // Pressed with the prompt line still selected: the dialog warns and stays open, so the
        // second press below can succeed.
        d.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a Filial deste computador.");
        cmb->setCurrentIndex(cmb->findData(outra));
        d.findChild<QPushButton*>("btnOK")->click();
        return d.result();
    });
    EXPECT_EQ(local->idFilialComputador, outra);
    EXPECT_EQ(local->nmFilialComputador, "FILIAL NORTE");
    // The login itself was cancelled, yet the workstation's branch is kept: the two steps are
    // independent.
    EXPECT_TRUE(local->ContinuaAposLogin);
    EXPECT_EQ(valor("SELECT idFilial FROM segComputador").toInt(), outra);
    // The administrative branch is stored in its own column and is idFilial, not the branch just
    // picked.
    EXPECT_EQ(valor("SELECT idFilialAdministrativa FROM segComputador").toInt(), idFilial);

    // Next time the workstation is known and nothing is asked.
    dialogos->limpa();
    // No handler is given for the branch dialog, since the stored row should make it unnecessary.
    EXPECT_TRUE(abre({}, [](TfrmLogin& j) {
        digita(j, "fulano", "Senha123");
        entra(j);
    }));
    EXPECT_EQ(local->idFilialComputador, outra);
    EXPECT_EQ(local->nmFilialAdministrativa, "MATRIZ");
}

// ---- Version check ----------------------------------------------------------------------------

class Atualizacao : public JanelaLogin {
protected:
    void publica(int v1, bool obrigatoria, const QString& url, const QString& sha = "00") {
        exec("INSERT INTO segVersaoSistema (idSistema, nnVersao1, nnVersao2, nnVersao3, nnVersao4, flAtiva, flVersaoMinima, "
             "dsArquivoOrigem1, dsArquivoOrigem2, dsArquivoDestino, dsParametros, dsSha256) "
             "SELECT idSistema, :v1, 0, 0, 0, 1, :o, :u, '', 'instalador.bin', '/S', :sha FROM segSistema WHERE nmSistema = 'Quorvanel'",
             {{"v1", v1}, {"o", obrigatoria ? 1 : 0}, {"u", url}, {"sha", sha}});
    }
};

TEST_F(Atualizacao, DeclinedOptionalVersionLetsTheLoginGoOn) {
    publica(99, false, "https://127.0.0.1:1/instalador.bin");
    // Queued before the window opens, because the question comes during activation, ahead of any
    // typing.
    dialogos->responde(qrv::ui::Resposta::Nao);
    const bool ok = abre({}, [](TfrmLogin& j) {
        digita(j, "fulano", "Senha123");
        entra(j);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dialogos->mensagens().at(0).texto, "Existe uma nova versão deste programa: 99.0.0.0\r\rDESEJA ATUALIZAR?");
}

TEST_F(Atualizacao, MandatoryVersionThatCannotBeDownloadedEndsTheProgram) {
    for (const QString& url : {QString("https://127.0.0.1:1/instalador.bin"), QString("http://127.0.0.1:1/instalador.bin")}) {
        SCOPED_TRACE(url.toStdString());
        // Leaves one published version per round; otherwise the row with the previous address
        // would still be there.
        exec("DELETE FROM segVersaoSistema");
        publica(99, true, url);
        dialogos->limpa();
        EXPECT_FALSE(abre({}, {}));
        ASSERT_EQ(dialogos->mensagens().size(), 1u);  // no question for a mandatory version
        // Only the beginning is compared, leaving room for further text after the instructions.
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(
            "Não foi possível baixar o arquivo de instalação.\rBaixe da internet e faça a instalação manualmente."));
    }
}

// The optional 99 is newer than the mandatory 98, but the mandatory one decides: the user gets no
// choice to decline, and the window ends without a login after a single message.
TEST_F(Atualizacao, OptionalVersionUnderANewerMandatoryOneIsNotAsked) {
    publica(98, true, "https://127.0.0.1:1/a.bin");
    publica(99, false, "https://127.0.0.1:1/b.bin");
    EXPECT_FALSE(abre({}, {}));
    EXPECT_EQ(dialogos->mensagens().size(), 1u);
}

TEST(Versoes, EightDigitNumbersAndChecksum) {
    EXPECT_GT(NumeroDaVersao("1", "10", "0", "3"), NumeroDaVersao("1", "9", "9", "9"));
    EXPECT_EQ(NumeroDaVersao("1", "2", "3", "4"), 1020304);
    const QByteArray dados("instalador");
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
    // Hexadecimal case must not matter, as the published checksum may be written either way.
    EXPECT_TRUE(InstaladorConfere(dados, sha.toUpper()));
    EXPECT_FALSE(InstaladorConfere(dados + "x", sha));
    // An empty checksum is a refusal, not a reason to skip the comparison.
    EXPECT_FALSE(InstaladorConfere(dados, ""));
    QByteArray baixado;
    // A file address is refused even though it names a local path, and the output buffer stays
    // empty.
    EXPECT_FALSE(BaixaArquivo("file:///etc/hostname", baixado));
    EXPECT_TRUE(baixado.isEmpty());
}

TEST(ClarearCor, RoundsHalfToEvenWithinTheRange) {
    // Each channel is multiplied by 1.3: 128 gives 166.4 and so 166, while 0 stays 0.
    EXPECT_EQ(TfrmLogin::ClarearCor(QColor(0, 128, 128), 0.3), QColor(0, 166, 166));
    // Exact halves go to the even neighbour, and 250 gives 325, which is capped at 255.
    EXPECT_EQ(TfrmLogin::ClarearCor(QColor(5, 15, 250), 0.3), QColor(6, 20, 255));   // 6.5 -> 6, 19.5 -> 20
}
