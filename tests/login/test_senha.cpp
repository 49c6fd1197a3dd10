// The password digest, the complexity level, the change rules and the change window.
#include "BaseLogin.h"

#include "app/login/ufrmAlteraSenha.h"
#include "platform/ui/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using qrv::login::GerarMD5;
using qrv::login::NivelDeComplexidade;
using qrv::login::NomeDoNivel;
using qrv::login::ValidacaoSenha;
using qrv::login::ValidaAlteracaoSenha;

// The digest is taken over seven-bit text: a character outside ASCII becomes one question mark
// before hashing, and the result is upper-case hex. Empty text still has a digest of its own
// rather than an empty result. dsSenha holds digests in this form, so hashing UTF-8 bytes instead
// would change the digest of an accented password.
TEST(Senha, DigestIsUpperCaseMd5OfSevenBitText) {
    EXPECT_EQ(GerarMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(GerarMD5(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(GerarMD5(QString::fromUtf8("senhaç")), GerarMD5("senha?"));
    EXPECT_EQ(GerarMD5(QString::fromUtf8("ã€")), GerarMD5("??"));
}

TEST(Senha, ComplexityLevels) {
    struct Caso { const char* senha; int nivel; };
    // The level counts the kinds of character present: ASCII letters, digits and everything else.
    // Upper and lower case are one kind, while accented letters and the space fall into the last.
    // "Ação1" has A and o, then ç and ã, then 1, which makes 3; "çÇ" has a single kind and stays
    // at 1.
    const Caso casos[] = {{"", 0}, {"abcdef", 1}, {"123", 1}, {"abc123", 2}, {"abc123!", 3},
                          {"Ação1", 3}, {"çÇ", 1}, {"Éé", 1}, {"a b", 2}};
    for (const Caso c : casos) EXPECT_EQ(NivelDeComplexidade(QString::fromUtf8(c.senha)), c.nivel) << c.senha;
    EXPECT_EQ(NomeDoNivel(2), QString::fromUtf8("MÉDIO"));
    EXPECT_EQ(NomeDoNivel(0), "");
}

TEST(Senha, ChangeRulesInOrder) {
    struct Caso { int nivel, minimo; const char *atual, *nova, *repete; const char* mensagem; ValidacaoSenha::Campo campo; };
    using C = ValidacaoSenha::Campo;
    // The first rule broken gives the message, so the order of the checks matters: an empty new
    // password is reported as missing, not as too short. A level or minimum of -1 means the
    // parameter was not found. The minimum is inclusive: "abc123" passes a minimum of 6 and is
    // then refused for its level.
    const Caso casos[] = {
        {-1, 6, "Velha1", "Nova12", "Nova12", "ERRO: Não foi encontrado o parâmetro 'SENHA - Nivel de Complexidade' na tabela de parâmetros. Informe ao programador do sistema.", C::Nenhum},
        {2, -1, "Velha1", "Nova12", "Nova12", "ERRO: Não foi encontrado o parâmetro 'SENHA - Tamanho Minimo' na tabela de parâmetros. Informe ao programador do sistema.", C::Nenhum},
        {2, 6, "", "Nova12", "Nova12", "Você deve digitar a senha atual!", C::SenhaAtual},
        {2, 6, "velha1", "Nova12", "Nova12", "A senha atual está incorreta!", C::SenhaAtual},
        {2, 6, "Velha1", "", "", "Você deve digitar a nova senha!", C::SenhaNova},
        {2, 6, "Velha1", "Nova12", "Nova13", "As Novas Senhas que foram digitadas estão diferentes!", C::SenhaNova},
        {1, 1, "Velha1", "Velha1", "Velha1", "A Nova Senha não pode ser igual à senha atual.", C::SenhaNova},
        {1, 6, "Velha1", "Nov12", "Nov12", "ERRO: A senha deve conter no mínimo 6 caracteres.", C::SenhaNova},
        {3, 6, "Velha1", "abc123", "abc123", "A senha deve ter no mínimo o nível DIFÍCIL de complexidade. Foi digitada uma senha de nível MÉDIO.", C::SenhaNova},
        {4, 6, "Velha1", "abc123!", "abc123!", "A senha deve ter no mínimo o nível  de complexidade. Foi digitada uma senha de nível DIFÍCIL.", C::SenhaNova},
        {3, 6, "Velha1", "abc123!", "abc123!", "", C::Nenhum},
    };
    for (const Caso& c : casos) {
        // The rules receive the check of the current password as a function, so they run here
        // without a login or a database. The comparison is case-sensitive, which is why "velha1"
        // fails.
        const auto confere = [](const QString& s) { return s == "Velha1"; };
        const ValidacaoSenha v = ValidaAlteracaoSenha(c.nivel, c.minimo, confere, QString::fromUtf8(c.atual),
                                                      QString::fromUtf8(c.nova), QString::fromUtf8(c.repete));
        EXPECT_EQ(v.mensagem, QString::fromUtf8(c.mensagem)) << c.nova;
        // The field alone does not tell success: Nenhum also comes with a missing parameter. Only
        // the empty message means the change is accepted.
        EXPECT_EQ(v.campo, c.campo) << c.mensagem;
    }
}

class AlteraSenha : public BaseLogin {
protected:
    // Opens the window as the frame's menu does and lets `f` type and click.
    int abre(bool obrigatoria, const std::function<void(TfrmAlteraSenha&)>& f) {
        TfrmAlteraSenha janela;
        janela.AlteracaoObrigatoria = obrigatoria;
        // The handler must be set before executaModal, which hands it the open window. Returning
        // d.result() lets the window's own buttons decide the outcome.
        dialogos->aoAbrirModal([&](QDialog& d) {
            f(static_cast<TfrmAlteraSenha&>(d));
            return d.result();
        });
        return qrv::ui::dialogos().executaModal(janela);
    }
    // The fields are found by object name, so renaming one in the window makes findChild return
    // null here.
    static void digita(TfrmAlteraSenha& j, const QString& atual, const QString& nova, const QString& repete) {
        j.findChild<QLineEdit*>("EdtSenhaAtual")->setText(atual);
        j.findChild<QLineEdit*>("EdtSenhaNova")->setText(nova);
        j.findChild<QLineEdit*>("EdtSenhaNova2")->setText(repete);
    }
};

TEST_F(AlteraSenha, VoluntaryChangeKeepsTheExpiryAndStoresTheDigest) {
    const int id = criaUsuario("fulano", "Senha123");
    const QDateTime vence(QDate(2024, 6, 1), QTime(0, 0));
    exec("UPDATE segUsuario SET dtVencimentoSenha = :v WHERE idPessoa = :p", {{"v", vence}, {"p", id}});
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    const int r = abre(false, [](TfrmAlteraSenha& j) {
        EXPECT_EQ(j.findChild<QLabel*>("lblNome")->text(), "FULANO - Fulano de Tal");
        EXPECT_EQ(j.MinCaracteresExigido, 8);
        EXPECT_EQ(j.NivelComplexidadeExigido, 2);
        // Eight letters meet the minimum length, so only the level can refuse this one.
        digita(j, "Senha123", "abcdefgh", "abcdefgh");
        EXPECT_EQ(j.findChild<QLabel*>("lblNivel")->text(), QString::fromUtf8("FÁCIL"));
        j.findChild<QPushButton*>("btnOK")->click();  // level 1 of 2: refused, the window stays
        EXPECT_EQ(j.result(), 0);
        digita(j, "Senha123", "abcdefg1", "abcdefg1");
        EXPECT_EQ(j.findChild<QLabel*>("lblNivel")->text(), QString::fromUtf8("MÉDIO"));
        j.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_EQ(r, qrv::ui::mrOk);
    EXPECT_TRUE(dialogos->mostrou("Foi digitada uma senha de nível FÁCIL."));
    EXPECT_EQ(dialogos->ultimaMensagem(), "A sua senha foi alterada com sucesso!");
    // The new password is stored as its digest, never as typed text.
    EXPECT_EQ(valor("SELECT dsSenha FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toString(), GerarMD5("abcdefg1"));
    EXPECT_EQ(valor("SELECT dtVencimentoSenha FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toDateTime(), vence);
    EXPECT_TRUE(local->ConfereSenhaDoLogin("Senha123"));  // the menu's change does not touch the remembered one
    EXPECT_FALSE(local->ConfereSenhaDoLogin("abcdefg1"));
}

TEST_F(AlteraSenha, MissingParameterBlocksTheChange) {
    criaUsuario("fulano", "Senha123");
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    exec("DELETE FROM cntParametro WHERE nmParametro = 'SENHA - Tamanho Minimo'");
    abre(false, [](TfrmAlteraSenha& j) {
        digita(j, "Senha123", "abcdefg1", "abcdefg1");
        j.findChild<QPushButton*>("btnOK")->click();
        EXPECT_EQ(j.result(), 0);
        // The refused change left the window open with result 0, so it is closed by hand.
        j.findChild<QPushButton*>("btnCancelar")->click();
    });
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("ERRO: Não foi encontrado o parâmetro 'SENHA - Tamanho Minimo'"));
    EXPECT_EQ(valor("SELECT dsSenha FROM segUsuario WHERE nmLogin = 'fulano'").toString(), GerarMD5("Senha123"));
}

TEST_F(AlteraSenha, FailingStoreSaysSoAndCloses) {
    criaUsuario("fulano", "Senha123");
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    // Changed only after the login, so the current password is still accepted and the failure
    // comes from the store.
    local->idUsuario = 999999;  // a user row that is not there
    const int r = abre(false, [](TfrmAlteraSenha& j) {
        digita(j, "Senha123", "abcdefg1", "abcdefg1");
        j.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_EQ(r, qrv::ui::mrCancel);
    // Stops the test before the unsigned size() - 2 below could wrap around with fewer than two
    // messages.
    ASSERT_GE(dialogos->mensagens().size(), 2u);
    // The cause is shown first and the plain failure message last.
    EXPECT_TRUE(dialogos->mensagens()[dialogos->mensagens().size() - 2].texto.startsWith("Houve um erro: "));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não foi possível alterar a sua senha!");
}
