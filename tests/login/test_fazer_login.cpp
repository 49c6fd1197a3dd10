// The login procedure: each check in its order, over user rows and the server's clock.
#include "BaseLogin.h"

#include "app/login/ufrmAlteraSenha.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

using qrv::login::GerarMD5;

// Runs Fazer_Login against a test database with a fixed clock and checks its return value, the
// session fields it fills in local, the messages it shows and the rows it writes. A test creates a
// user with the BaseLogin helpers, adjusts the rows by SQL, logs in and reads the outcome back.
// Answers to modal windows are registered before the login, because the window opens inside that
// call. The table tests share one database among their cases, so each case first removes what an
// earlier one could leave behind.
class FazerLogin : public BaseLogin {};

namespace {
// The same moment that BaseLogin::SetUp gives the clock. The two must agree, because stamps
// written by the login are compared with this value.
const QDateTime kAgora(QDate(2024, 3, 13), QTime(10, 0));
}

TEST_F(FazerLogin, RightPasswordFillsTheUserAndRecordsTheAccess) {
    const int id = criaUsuario("fulano", "Senha123");
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    EXPECT_TRUE(local->Logado);
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(local->idUsuario, id);
    EXPECT_EQ(local->Nome, "Fulano de Tal");
    EXPECT_EQ(local->nmLogin, "fulano");
    EXPECT_EQ(local->idFilialUsuario, idFilial);
    EXPECT_EQ(local->idLocal, idFilial);
    EXPECT_EQ(local->idFilialAdministrativaUsuario, idFilial);
    EXPECT_EQ(local->nmFilial, "MATRIZ");
    // The row holds the bare digits 12345678909; the session gets them punctuated.
    EXPECT_EQ(local->CPF, "123.456.789-09");
    EXPECT_EQ(local->idFuncionarioLogado, 0);
    EXPECT_FALSE(local->FuncionarioTemHorario);
    // With no employee linked there is no schedule, so the limits span the whole day, from
    // 00:00:00 to 23:59:59.
    EXPECT_EQ(local->DataHoraInicioExpediente, QDateTime(kAgora.date(), QTime(0, 0)));
    EXPECT_EQ(local->DataHoraFimExpediente, QDateTime(kAgora.date(), QTime(23, 59, 59)));
    EXPECT_EQ(valor("SELECT dtUltimoAcesso FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toDateTime(), kAgora);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM segConexao WHERE idPessoa = :p AND nmSistema = 'Quorvanel'", {{"p", id}}).toInt(), 1);
}

// Refusals: each shows its one message, leaves Logado false and stamps what the procedure stamps.
TEST_F(FazerLogin, RefusalsTable) {
    struct Caso {
        const char* nome;
        // Runs after the user is created and receives its id, so a case can alter that row or link
        // an employee to it.
        std::function<void(int id)> prepara;
        QString login, senha;
        QString mensagem;        // empty: accepted
        bool tentativa;          // dtTentativaLogin stamped
    };
    // A wrong password and an unknown login show the same message, but only an existing user gets
    // the attempt stamped. The password comparison is case-sensitive, and the quoted login must be
    // taken as plain text that matches nobody.
    const Caso casos[] = {
        {"senha errada", [](int) {}, "fulano", "errada", "Login ou senha inválido!", true},
        {"senha em outra caixa", [](int) {}, "fulano", "senha123", "Login ou senha inválido!", true},
        {"login desconhecido", [](int) {}, "beltrano", "Senha123", "Login ou senha inválido!", false},
        {"login com apóstrofo", [](int) {}, "o'brien' OR '1'='1", "Senha123", "Login ou senha inválido!", false},
        {"sem senha guardada", [this](int id) { exec("UPDATE segUsuario SET dsSenha = NULL WHERE idPessoa = :p", {{"p", id}}); },
         "fulano", "Senha123", "Login ou senha inválido!", true},
        {"desativado agora", [this](int id) { exec("UPDATE segUsuario SET dtInativo = :d WHERE idPessoa = :p", {{"d", kAgora}, {"p", id}}); },
         "fulano", "Senha123", "USUÁRIO 'FULANO' DESATIVADO A PARTIR DO DIA 13/03/2024\r\rSem premissão para acessar o programa.", true},
        {"desativado daqui a um minuto", [this](int id) {
             // One minute ahead is still active, while the case above, with dtInativo equal to the
             // current time, is refused. Together they fix the limit: the user is out from that
             // exact moment on.
             exec("UPDATE segUsuario SET dtInativo = :d WHERE idPessoa = :p", {{"d", kAgora.addSecs(60)}, {"p", id}}); },
         "fulano", "Senha123", "", false},
        {"sem vínculo exigido", [this](int) { exec("INSERT INTO cntParametro (idParametro, vlBoolean) VALUES (8915, 1)"); },
         "fulano", "Senha123", "ATENÇÃO!\r\rUSUÁRIO SEM VÍNCULO NO DIVEN.\r\rEntre em contato com o Gestor.", false},
        {"vínculo exigido e presente", [this](int id) {
             // The parameter makes an employee link compulsory; passing false keeps the job from
             // asking for a schedule, so the link alone decides this case.
             exec("INSERT INTO cntParametro (idParametro, vlBoolean) VALUES (8915, 1)");
             vinculaFuncionario(id, QVariant(), false); },
         "fulano", "Senha123", "", false},
        {"cargo exige horário e não há", [this](int id) { vinculaFuncionario(id, QVariant(), true); },
         "fulano", "Senha123", "ATENÇÃO!\r\rUSUÁRIO SEM HORÁRIO DE EXPEDIENTE DEFINIDO.\r\rEntre em contato com o Gestor.", false},
        {"cargo exige horário, usuário dispensado", [this](int id) {
             // The same job and missing schedule as in the case above, but the flag on the user's
             // row lifts the requirement.
             vinculaFuncionario(id, QVariant(), true);
             exec("UPDATE segUsuario SET flBurlaLimiteHorarioExpediente = 1 WHERE idPessoa = :p", {{"p", id}}); },
         "fulano", "Senha123", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Two cases insert this parameter; left in place, it would make later cases demand an
        // employee link.
        exec("DELETE FROM cntParametro WHERE idParametro = 8915");
        // Goes before the user's row, because the subselect finds the id through it.
        exec("DELETE FROM segVisibilidadeFilial WHERE idUsuario IN (SELECT idPessoa FROM segUsuario WHERE nmLogin = 'fulano')");
        // The tbgPessoa rows stay, so the next user gets a new id and employees linked in earlier
        // cases no longer match.
        exec("DELETE FROM segUsuario WHERE nmLogin = 'fulano'");
        dialogos->limpa();
        const int id = criaUsuario("fulano", "Senha123");
        c.prepara(id);
        // An accepted case leaves this true, which would hide a refusal that fails to clear it or
        // leave it false.
        local->Logado = false;
        const bool ok = local->Fazer_Login(c.login, c.senha);
        EXPECT_EQ(ok, c.mensagem.isEmpty());
        EXPECT_EQ(local->Logado, ok);
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        } else {
            ASSERT_EQ(dialogos->mensagens().size(), 1u);
            EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        }
        // Looked up by the id of fulano even when the case logs in under another name, so an
        // unknown login must leave this user's row untouched.
        const QVariant tentativa = valor("SELECT dtTentativaLogin FROM segUsuario WHERE idPessoa = :p", {{"p", id}});
        EXPECT_EQ(!tentativa.isNull(), c.tentativa);
    }
}

// Unlike the refusals in the table, a blank field shows no message at all.
TEST_F(FazerLogin, EmptyLoginOrPasswordIsRefusedSilently) {
    criaUsuario("fulano", "Senha123");
    EXPECT_FALSE(local->Fazer_Login("", "Senha123"));
    EXPECT_FALSE(local->Fazer_Login("fulano", ""));
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(FazerLogin, VacationEndingTodayReactivatesTheUser) {
    // Days from today to the end of the vacation: 0 ends today, -3 ended three days ago and 1 ends
    // tomorrow.
    struct Caso { int diasAteOFim; bool entra; };
    for (const Caso c : {Caso{0, true}, Caso{-3, true}, Caso{1, false}}) {
        SCOPED_TRACE(c.diasAteOFim);
        // The check on flInativo below reads the table without a filter, so it must hold this
        // case's row alone.
        exec("DELETE FROM dbFolha.folFerias");
        exec("DELETE FROM dbFolha.folFuncionario");
        exec("DELETE FROM segVisibilidadeFilial WHERE idUsuario IN (SELECT idPessoa FROM segUsuario WHERE nmLogin = 'fulano')");
        exec("DELETE FROM segUsuario WHERE nmLogin = 'fulano'");
        dialogos->limpa();
        const int id = criaUsuario("fulano", "Senha123");
        const int func = vinculaFuncionario(id, QVariant(), false);
        // Ten days before 13 March is 3 March, the date expected in the refusal message.
        exec("UPDATE segUsuario SET dtInativo = :d WHERE idPessoa = :p", {{"d", kAgora.addDays(-10)}, {"p", id}});
        // The end is set at 23:00 while the clock says 10:00. The case with 0 days still gets in,
        // so the day counts and not the hour.
        exec("INSERT INTO dbFolha.folFerias (idFuncionario, dtInicioFerias, dtFimFerias, flInativo) VALUES (:f, :i, :fim, 0)",
             {{"f", func}, {"i", kAgora.addDays(-10)}, {"fim", QDateTime(kAgora.date().addDays(c.diasAteOFim), QTime(23, 0))}});
        EXPECT_EQ(local->Fazer_Login("fulano", "Senha123"), c.entra);
        // Getting in clears the deactivation and marks the vacation as inactive; a refusal leaves
        // both as they were.
        EXPECT_EQ(valor("SELECT dtInativo FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).isNull(), c.entra);
        EXPECT_EQ(valor("SELECT flInativo FROM dbFolha.folFerias").toInt(), c.entra ? 1 : 0);
        if (!c.entra) {
            EXPECT_TRUE(dialogos->mostrou("DESATIVADO A PARTIR DO DIA 03/03/2024"));
        }
    }
}

TEST_F(FazerLogin, ExpiredPasswordLeadsToTheChangeWindow) {
    const int id = criaUsuario("fulano", "Senha123");
    const QDateTime vencida = kAgora.addDays(-1);
    exec("UPDATE segUsuario SET dtVencimentoSenha = :v WHERE idPessoa = :p", {{"v", vencida}, {"p", id}});
    // Plays the user inside the change window: fills the three fields, presses OK and hands back
    // the result that the click left in the dialog.
    dialogos->aoAbrirModal([](QDialog& d) {
        EXPECT_TRUE(static_cast<TfrmAlteraSenha&>(d).AlteracaoObrigatoria);
        d.findChild<QLineEdit*>("EdtSenhaAtual")->setText("Senha123");
        d.findChild<QLineEdit*>("EdtSenhaNova")->setText("Nova#Senha9");
        d.findChild<QLineEdit*>("EdtSenhaNova2")->setText("Nova#Senha9");
        d.findChild<QPushButton*>("btnOK")->click();
        return d.result();
    });
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    EXPECT_TRUE(dialogos->mostrou("ATENÇÃO! SUA SENHA EXPIROU!"));
    EXPECT_TRUE(dialogos->mostrou("A sua senha foi alterada com sucesso!"));
    EXPECT_TRUE(local->ConfereSenhaDoLogin("Nova#Senha9"));
    EXPECT_FALSE(local->ConfereSenhaDoLogin("Senha123"));
    EXPECT_EQ(valor("SELECT dsSenha FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toString(), GerarMD5("Nova#Senha9"));
    // The new term counts from the old expiry and not from today: 12 March 2024 at 10:00 becomes
    // 12 March 2025 at 10:00.
    EXPECT_EQ(valor("SELECT dtVencimentoSenha FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toDateTime(),
              vencida.addMonths(12));
}

TEST_F(FazerLogin, ExpiredPasswordNotChangedRefusesAfterRecordingTheAccess) {
    const int id = criaUsuario("fulano", "Senha123");
    // An expiry equal to the current time already counts as expired.
    exec("UPDATE segUsuario SET dtVencimentoSenha = :v WHERE idPessoa = :p", {{"v", kAgora}, {"p", id}});
    dialogos->aoAbrirModal([](QDialog& d) {
        d.findChild<QPushButton*>("btnCancelar")->click();
        return d.result();
    });
    EXPECT_FALSE(local->Fazer_Login("fulano", "Senha123"));
    EXPECT_EQ(dialogos->ultimaMensagem(), "Como a senha não foi alterada, o acesso ao sistema não será permitido.");
    // The access stamp and the connection row are written even though the login ends in a refusal,
    // so neither proves that the user got in.
    EXPECT_FALSE(valor("SELECT dtUltimoAcesso FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).isNull());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM segConexao WHERE idPessoa = :p", {{"p", id}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT dsSenha FROM segUsuario WHERE idPessoa = :p", {{"p", id}}).toString(), GerarMD5("Senha123"));
}

// Today's working hours; the login itself lets the user in even outside them (the frame's clock
// enforces them), with the limits it found.
TEST_F(FazerLogin, WorkingHoursTable) {
    struct Caso {
        const char* nome;
        QString inicio, fim;
        QTime agora;
        bool dispensado;
        QTime esperadoInicio, esperadoFim;
        bool temHorario, diaDefinido;
    };
    // The seconds tell two whole days apart: blank hours in a schedule give 00:00 to 23:59 with
    // both flags true, while an exempt user gets 23:59:59 with both false, as if no schedule
    // existed.
    const Caso casos[] = {
        {"dentro do horário", "08:00", "17:00", QTime(10, 0), false, QTime(8, 0), QTime(17, 0), true, true},
        {"fora do horário", "08:00", "17:00", QTime(20, 0), false, QTime(8, 0), QTime(17, 0), true, true},
        {"texto sem dígitos", "  :  ", "  :  ", QTime(10, 0), false, QTime(0, 0), QTime(23, 59), true, true},
        {"usuário dispensado", "08:00", "17:00", QTime(20, 0), true, QTime(0, 0), QTime(23, 59, 59), false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM dbFolha.folFuncionario");
        exec("DELETE FROM segVisibilidadeFilial WHERE idUsuario IN (SELECT idPessoa FROM segUsuario WHERE nmLogin = 'fulano')");
        exec("DELETE FROM segUsuario WHERE nmLogin = 'fulano'");
        const QDateTime agora(kAgora.date(), c.agora);
        // Only the time changes between cases; the date stays on a Wednesday, the one day that
        // criaHorarioQuarta fills in.
        defineAgora(agora);
        const int id = criaUsuario("fulano", "Senha123");
        exec("UPDATE segUsuario SET flBurlaLimiteHorarioExpediente = :b WHERE idPessoa = :p", {{"b", c.dispensado ? 1 : 0}, {"p", id}});
        const int func = vinculaFuncionario(id, criaHorarioQuarta(c.inicio, c.fim), true);
        ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123")) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(local->idFuncionarioLogado, func);
        // The level that vinculaFuncionario writes into the career row.
        EXPECT_EQ(local->idCargoNivelFuncionario, 3);
        EXPECT_EQ(local->dtServidor, agora);
        EXPECT_EQ(local->FuncionarioTemHorario, c.temHorario);
        EXPECT_EQ(local->DiaComRegraDefinida, c.diaDefinido);
        EXPECT_EQ(local->DataHoraInicioExpediente, QDateTime(agora.date(), c.esperadoInicio));
        EXPECT_EQ(local->DataHoraFimExpediente, QDateTime(agora.date(), c.esperadoFim));
    }
}

TEST_F(FazerLogin, ScheduleWithoutTodayKeepsTheWholeDay) {
    // The schedule below covers Wednesdays only, so on this day it has no rule to apply.
    defineAgora(QDateTime(QDate(2024, 3, 14), QTime(10, 0)));  // a Thursday
    const int id = criaUsuario("fulano", "Senha123");
    vinculaFuncionario(id, criaHorarioQuarta("08:00", "17:00"), true);
    ASSERT_TRUE(local->Fazer_Login("fulano", "Senha123"));
    // Having a schedule and having a rule for today are separate facts: the first is true here,
    // the second false, and the limit falls back to the end of the day.
    EXPECT_TRUE(local->FuncionarioTemHorario);
    EXPECT_FALSE(local->DiaComRegraDefinida);
    EXPECT_EQ(local->DataHoraFimExpediente, QDateTime(QDate(2024, 3, 14), QTime(23, 59, 59)));
}

TEST_F(FazerLogin, MalformedScheduleIsAnUnexpectedError) {
    const int id = criaUsuario("fulano", "Senha123");
    // The start lacks the hh:mm form used by the other schedules. Unlike blank hours, which mean
    // the whole day, such text makes the login fail.
    vinculaFuncionario(id, criaHorarioQuarta("8h", "17:00"), true);
    EXPECT_FALSE(local->Fazer_Login("fulano", "Senha123"));
    // Only the fixed beginning is compared, since the rest carries the text of the error itself.
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("ACONTECEU UM ERRO INESPERADO. Mensagem de erro:\r\r"));
}

// Derives from TesteComBanco directly, skipping the BaseLogin setup that creates the initial
// administrator.
class SemUsuarios : public TesteComBanco {};

TEST_F(SemUsuarios, LoginSaysThereIsNoUserYet) {
    EXPECT_FALSE(local->Fazer_Login("admin", "x"));
    EXPECT_EQ(dialogos->ultimaMensagem().toStdString(),
              "AINDA NÃO EXISTEM USUÁRIOS CADASTRADOS NO SISTEMA!\r\rO programa será encerrado.");
}
