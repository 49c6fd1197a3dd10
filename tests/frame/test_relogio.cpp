// The working-schedule clock's rule, driven by a set clock and a recording world.
#include "app/Local.h"
#include "app/frame/RelogioDoExpediente.h"

#include <gtest/gtest.h>
#include <functional>

using qrv::app::RelogioDoExpediente;

namespace {

// A fixed day keeps the tests independent of the machine's clock. The start, the end and the ticks
// all fall on it.
const QDate kHoje(2024, 5, 6);
QDateTime hojeAs(int h, int m) { return QDateTime(kHoje, QTime(h, m)); }

// Records what the clock did, in order; answers its questions from a queue.
class MundoDeTeste : public RelogioDoExpediente::Ambiente {
public:
    // The answer to a direct question to the server. It is separate from the time that tick puts
    // into the user's data, and a test may set the two differently.
    QDateTime agora;
    std::optional<QDateTime> aprovado;
    std::vector<QString> eventos;
    // One fixed answer for all questions until a test changes it. The default is no.
    bool respostaTempoExtra = false;
    bool timerAtivo = true;
    // A marker that tells "never written" from "written as empty", which is what a user without a
    // schedule gets.
    QString hora = QStringLiteral("(intocada)");
    std::function<void()> aoSolicitar;

    QDateTime agoraNoServidor() override { return agora; }
    std::optional<QDateTime> fimAprovadoHoje(int) override { return aprovado; }
    void avisa(const QString& t) override { eventos.push_back(QStringLiteral("aviso: ") + t); }
    void avisaErro(const QString& t) override { eventos.push_back(QStringLiteral("erro: ") + t); }
    bool perguntaSimNao(const QString& t) override {
        eventos.push_back(QStringLiteral("pergunta: ") + t);
        return respostaTempoExtra;
    }
    // The event is recorded before the callback runs, so whatever the callback records appears
    // after "tempo extra".
    void solicitaTempoExtra() override {
        eventos.push_back(QStringLiteral("tempo extra"));
        if (aoSolicitar) aoSolicitar();
    }
    // Only records the request. The test carries on, so later ticks can show what happens if the
    // end is put off.
    void encerraPrograma() override { eventos.push_back(QStringLiteral("encerra")); }
    void mostraHora(const QString& t) override { hora = t; }
    void mantemTimer(bool ativo) override { timerAtivo = ativo; }
};

class Relogio : public ::testing::Test {
protected:
    // The base case is user 7, logged in, with a working day from 08:00 to 17:00. Each test
    // changes only what it is about.
    void SetUp() override {
        u.Logado = true;
        u.idUsuario = 7;
        u.FuncionarioTemHorario = true;
        u.DiaComRegraDefinida = true;
        u.DataHoraInicioExpediente = hojeAs(8, 0);
        u.DataHoraFimExpediente = hojeAs(17, 0);
    }
    // Puts the time into the user's data first, because Tick works from that copy. With a schedule
    // Tick also moves the copy ten minutes ahead.
    void tick(const QDateTime& agora) {
        u.dtServidor = agora;
        relogio.Tick(u);
    }
    TLocal u;
    MundoDeTeste mundo;
    // Has to stay below mundo: members are built in order of declaration, and the clock is given
    // mundo in its constructor.
    RelogioDoExpediente relogio{mundo};
};

const QString kPergunta = QStringLiteral("pergunta: Deseja Solicitar Tempo Extra?");
const QString kAvisoDezMinutos = QStringLiteral(
    "aviso: Faltam menos de 10 minutos para encerrar o seu expediente.\r\r17:00:00 O sistema será FECHADO "
    "automaticamente!\r\rFinalize e salve suas atividades.");

TEST_F(Relogio, UserWithoutScheduleSeesNothingAndTheClockStops) {
    u.FuncionarioTemHorario = false;
    // 23:00 is well past the 17:00 end, so silence here comes from the missing schedule and not
    // from the hour.
    tick(hojeAs(23, 0));
    EXPECT_TRUE(mundo.eventos.empty());
    EXPECT_FALSE(mundo.timerAtivo);
    EXPECT_EQ(mundo.hora, QString());
    EXPECT_EQ(u.dtServidor, hojeAs(23, 0));  // the copy of the clock is kept only for a schedule
}

TEST_F(Relogio, DayWithoutRuleEndsTheProgram) {
    u.DiaComRegraDefinida = false;
    tick(hojeAs(10, 0));
    EXPECT_EQ(mundo.eventos, (std::vector<QString>{
                                 QStringLiteral("aviso: Você não possui expediente cadastrado para o dia de hoje.\r\rO Sistema será fechado!"),
                                 QStringLiteral("encerra")}));
    // The tick ends before it reaches the display, so the marker is still there.
    EXPECT_EQ(mundo.hora, QStringLiteral("(intocada)"));
}

TEST_F(Relogio, BeforeTheStartTheMessageComesOnceAndEveryTickEnds) {
    // From 07:30 to 08:00 makes the 00:30:00 in the message. The second tick at 07:40 finds
    // AvisouTempo set and only asks for the end again.
    tick(hojeAs(7, 30));
    tick(hojeAs(7, 40));
    EXPECT_EQ(mundo.eventos,
              (std::vector<QString>{QStringLiteral("aviso: Faltam 00:30:00 para começar seu expediente.\r\r"
                                                   "O início está cadastrado para 08:00:00\r\rO Sistema será fechado!"),
                                    QStringLiteral("encerra"), QStringLiteral("encerra")}));
    EXPECT_TRUE(relogio.AvisouTempo);
}

TEST_F(Relogio, WarningTenMinutesBeforeTheEndComesOnce) {
    tick(hojeAs(16, 50));  // 16:50 + 10 min is not later than 17:00
    EXPECT_TRUE(mundo.eventos.empty());
    EXPECT_EQ(mundo.hora, QStringLiteral("16:50"));
    // The tick moved the copy from 16:50 to 17:00, while the display kept the 16:50 it was given.
    EXPECT_EQ(u.dtServidor, hojeAs(17, 0));
    EXPECT_TRUE(mundo.timerAtivo);

    // 16:51 plus ten minutes is 17:01, later than 17:00, so the warning starts here.
    tick(hojeAs(16, 51));
    EXPECT_EQ(mundo.eventos, (std::vector<QString>{kAvisoDezMinutos, kPergunta}));
    // Approved extra time moves the end; no second warning before the new end.
    mundo.eventos.clear();
    mundo.aprovado = hojeAs(18, 30);
    // 17:05 is past the old end, but the approved 18:30 is fetched first and replaces it. At 18:25
    // the ten-minute margin is crossed again, and the warning already given keeps it silent.
    tick(hojeAs(17, 5));
    tick(hojeAs(18, 25));
    EXPECT_TRUE(mundo.eventos.empty());
    EXPECT_EQ(u.DataHoraFimExpediente, hojeAs(18, 30));
}

TEST_F(Relogio, AnsweringYesOpensTheExtraTimeRequest) {
    mundo.respostaTempoExtra = true;
    tick(hojeAs(16, 55));
    EXPECT_EQ(mundo.eventos, (std::vector<QString>{kAvisoDezMinutos, kPergunta, QStringLiteral("tempo extra")}));
}

TEST_F(Relogio, AfterTheEndWithoutApprovalTheProgramEnds) {
    // With no approval the end stays at 17:00. The question is still asked, but the program is
    // told to end whatever the answer.
    tick(hojeAs(17, 5));
    EXPECT_EQ(mundo.eventos,
              (std::vector<QString>{QStringLiteral("aviso: O horário do seu expediente encerrou às 17:00:00\r\rO Sistema será fechado!"),
                                    kPergunta, QStringLiteral("encerra")}));
    EXPECT_EQ(mundo.hora, QStringLiteral("(intocada)"));
    // A later tick (the end was put off) ends again without repeating the message.
    mundo.eventos.clear();
    tick(hojeAs(17, 15));
    EXPECT_EQ(mundo.eventos, (std::vector<QString>{kPergunta, QStringLiteral("encerra")}));
}

TEST_F(Relogio, PendingAcceptanceLimitEndsTheProgramAtItsTime) {
    u.FuncionarioTemHorario = false;
    u.flLimitaFunerarioGestorPendencias = true;
    relogio.DataHoraFinalBloqueio = hojeAs(10, 30);
    mundo.agora = hojeAs(10, 29);
    tick(hojeAs(10, 0));
    EXPECT_TRUE(mundo.eventos.empty());
    EXPECT_TRUE(mundo.timerAtivo);  // kept running so the limit is enforced
    // The limit is compared with the server's own time, not with the 10:10 passed to tick.
    // Equality is enough: at 10:30 the limit has been reached.
    mundo.agora = hojeAs(10, 30);
    tick(hojeAs(10, 10));
    // The size is asserted first because the lines below index both entries.
    ASSERT_EQ(mundo.eventos.size(), 2u);
    EXPECT_EQ(mundo.eventos[0], QStringLiteral("erro: O Limite Definido Para Uso devido ter Bloqueio de Pendências Foi Atingido.\r"
                                               "O Sistema Será Fechado a seguir.\r"
                                               "Regularize as Pendências para Utilizar o Sistema Normalmente!"));
    EXPECT_EQ(mundo.eventos[1], QStringLiteral("encerra"));
}

TEST_F(Relogio, ATickDuringAnOpenDialogWaitsForTheEarlierTick) {
    mundo.respostaTempoExtra = true;
    int ticksDentro = 0;
    mundo.aoSolicitar = [&] {
        // The timer fires while the first extra-time dialog is open.
        if (ticksDentro++ == 0) relogio.Tick(u);
        mundo.eventos.push_back(QStringLiteral("diálogo fechado"));
    };
    // The first tick moves the time from 16:55 to 17:05. The nested call only leaves a request,
    // which runs once the dialog has closed and therefore finds the day already over.
    tick(hojeAs(16, 55));
    // The second tick ran after the first had finished (now 17:05: after the end).
    EXPECT_EQ(mundo.eventos,
              (std::vector<QString>{kAvisoDezMinutos, kPergunta, QStringLiteral("tempo extra"), QStringLiteral("diálogo fechado"),
                                    QStringLiteral("aviso: O horário do seu expediente encerrou às 17:00:00\r\rO Sistema será fechado!"),
                                    kPergunta, QStringLiteral("tempo extra"), QStringLiteral("diálogo fechado"),
                                    QStringLiteral("encerra")}));
    // Two dialogs were opened, one by the first tick and one by the deferred tick, so the nested
    // request was neither lost nor run twice.
    EXPECT_EQ(ticksDentro, 2);
}

}  // namespace
