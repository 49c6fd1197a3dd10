// The working-schedule clock on the main window, the extra-time request and the pending-acceptance
// time limit, on the server's clock as the test sets it.
#include "QuadroDeTeste.h"

#include "app/frame/ufrmSolicitarTempoExtra.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using qrv::ui::Resposta;

namespace {
const QDate kDia(2024, 5, 6);
QDateTime as(int h, int m) { return QDateTime(kDia, QTime(h, m)); }
const QString kJustificativa = QStringLiteral("Fechamento do caixa do dia");  // 26 characters

}  // namespace

// Its helpers only prepare state. Both are called before abreQuadro, because the login and the
// first reading of the clock happen inside it.
class Expediente : public QuadroDeTeste {
protected:
    // A user working from 08:00 to 17:00 today, logging in at `login` (server time).
    void horario(const QDateTime& login) {
        defineAgora(login);
        // Runs later, inside the login hook, so `login` is captured by value. It comes after
        // preencheUsuario and replaces the kAgora that was put in dtServidor there.
        ajustaUsuario = [this, login] {
            local->FuncionarioTemHorario = true;
            local->DiaComRegraDefinida = true;
            local->DataHoraInicioExpediente = as(8, 0);
            local->DataHoraFimExpediente = as(17, 0);
            local->dtServidor = login;
        };
    }
    // `tempo` is the new end of the working day, not a duration. The tests take status 3 as
    // approved and 1 as still waiting.
    void pedido(const QDateTime& tempo, int status) {
        qrv::db::Query q(con());
        q.setSql("INSERT INTO tbgSolicitacaoHoraExtra (tempoSolicitado, idUsuarioSolicita, idFilialSolicita, dsJustificativa, idStatus) "
                 "VALUES (:t, 7, 1, 'x', :s)");
        q.bind("t", tempo).bind("s", status).exec();
    }
};

TEST_F(Expediente, WarningThenEndOfTheProgramAtTheEndOfTheSchedule) {
    horario(as(16, 55));
    // The question comes up during the start-up, so its answer has to be ready before abreQuadro.
    dialogos->responde(Resposta::Nao);
    ASSERT_TRUE(abreQuadro());
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    EXPECT_TRUE(dialogos->mensagens()[0].texto.startsWith("Faltam menos de 10 minutos para encerrar o seu expediente."));
    EXPECT_EQ(dialogos->mensagens()[0].icone, qrv::ui::Icone::Nenhum);
    EXPECT_EQ(dialogos->mensagens()[1].texto, "Deseja Solicitar Tempo Extra?");
    EXPECT_EQ(frame->TextoDoPainel(5), "16:55");
    EXPECT_TRUE(frame->TimerDoRelogio().isActive());
    EXPECT_EQ(frame->TimerDoRelogio().interval(), 600000);
    // One interval ahead already: 16:55 plus 600000 ms (10 minutes) is 17:05, while the panel
    // still shows 16:55. This is why the next tick counts as past 17:00 although the test does not
    // move the clock.
    EXPECT_EQ(local->dtServidor, as(17, 5));

    // The next tick is after the end: no approved extra time, the program ends.
    dialogos->responde(Resposta::Nao);
    frame->tmrRelogioTimer();
    EXPECT_TRUE(dialogos->mostrou("O horário do seu expediente encerrou às 17:00:00"));
    EXPECT_TRUE(frame->EncerramentoSolicitado());
}

TEST_F(Expediente, ApprovedExtraTimeOfTodayMovesTheEnd) {
    // Only this request is both approved and for today, so the end moves from 17:00 to 18:30. At
    // 17:05 the user is past the old end but 85 minutes from the new one, hence neither a forced
    // end nor a warning.
    pedido(as(18, 30), 3);
    pedido(as(19, 0), 1);                                // waiting, not approved
    pedido(QDateTime(kDia.addDays(-1), QTime(20, 0)), 3);  // another day
    horario(as(17, 5));
    ASSERT_TRUE(abreQuadro());
    EXPECT_FALSE(frame->EncerramentoSolicitado());
    EXPECT_EQ(local->DataHoraFimExpediente, as(18, 30));
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(frame->TextoDoPainel(5), "17:05");
}

TEST_F(Expediente, ForcedEndLetsOpenWindowsRefuseOnceThenClosesThem) {
    permissoes = {"20000"};
    horario(as(16, 55));
    dialogos->responde(Resposta::Nao);
    ASSERT_TRUE(abreQuadro());
    acao("Cartrio1")->trigger();
    // Raised only once the window is open. The flag is static, so it holds for the existing window
    // too, and the fixture lowers it again in TearDown.
    JanelaDeTeste::recusaFechar = true;

    dialogos->responde(Resposta::Nao);
    // The end has passed, but the refusal keeps the window and the program alive. The timer must
    // stay active, or there would be no second attempt.
    frame->tmrRelogioTimer();  // 17:05
    EXPECT_FALSE(frame->EncerramentoSolicitado());
    EXPECT_EQ(janelasAbertas(*frame), 1);
    EXPECT_TRUE(frame->TimerDoRelogio().isActive());

    dialogos->responde(Resposta::Nao);
    // `recusaFechar` is still true here, so the window count can only fall to 0 if its refusal is
    // no longer respected.
    frame->tmrRelogioTimer();  // 17:15: the windows are closed without asking
    EXPECT_TRUE(frame->EncerramentoSolicitado());
    EXPECT_EQ(janelasAbertas(*frame), 0);
}

TEST_F(Expediente, ExtraTimeRequestFromTheWarningStoresTheNewEnd) {
    con().execRaw("INSERT INTO cntParametro (idParametro, vlTexto) VALUES (8979, '04:00')");
    horario(as(16, 55));
    dialogos->responde(Resposta::Sim);
    QString informacao;
    // The request window opens inside abreQuadro, after the Yes, so its handler is registered
    // beforehand. The 01:30 typed is within the 04:00 limit of parameter 8979 and is added to the
    // 17:00 end, which gives the 18:30 stored.
    dialogos->aoAbrirModal([&](QDialog& d) {
        informacao = d.findChild<QLabel*>("lblInfor")->text();
        d.findChild<QLineEdit*>("EdtHora")->setText("01:30");
        d.findChild<QPlainTextEdit*>("edtJustificativa")->setPlainText(kJustificativa);
        d.findChild<QPushButton*>("btnGravar")->click();
        return d.result();
    });
    ASSERT_TRUE(abreQuadro());
    EXPECT_EQ(informacao, "Obs.: Limite Horário Extra permitido é de 04:00 horas");
    EXPECT_EQ(dialogos->ultimaMensagem().toStdString(),
              "SOLICITAÇÃO CADASTRADA COM SUCESSO\rEntre em Contato com o Gestor pro mesmo Atender a Solicitação.");
    qrv::db::Query q(con());
    q.setSql("SELECT tempoSolicitado, idUsuarioSolicita, idFilialSolicita, dsJustificativa, idStatus FROM tbgSolicitacaoHoraExtra");
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asDateTime("tempoSolicitado"), as(18, 30));
    EXPECT_EQ(q.asInteger("idUsuarioSolicita"), 7);
    EXPECT_EQ(q.asInteger("idFilialSolicita"), 1);
    EXPECT_EQ(q.asString("dsJustificativa"), kJustificativa);
    EXPECT_NE(q.asInteger("idStatus"), 3);  // approval happens elsewhere
}

TEST_F(Expediente, ExtraTimeRequestChecksItsFields) {
    con().execRaw("INSERT INTO cntParametro (idParametro, vlTexto) VALUES (8979, '04:00')");
    // No main window and no login in this test: the two values that the login would have supplied
    // are set by hand.
    local->DataHoraFimExpediente = as(17, 0);
    local->idUsuario = 7;
    struct Caso { const char* hora; QString justificativa; const char* mensagem; };
    // An hour of 25 is treated like an empty field. The last two cases sit just past their limits:
    // 19 characters where 20 are needed, and 04:01 against the 04:00 allowed.
    const Caso casos[] = {
        {"", kJustificativa, "O Tempo Extra é Obrigatório"},
        {"25:00", kJustificativa, "O Tempo Extra é Obrigatório"},
        {"01:30", "", "A justificativa é Obrigatória"},
        {"01:30", QString(19, 'x'), "A justificativa deve contér pelo menos 20 Caracteres"},
        {"04:01", kJustificativa, "O tempo extra informado excede o máximo permitido."},
    };
    for (const Caso& c : casos) {
        // A new window for each case, so no field keeps the text of the case before.
        TfrmSolicitarTempoExtra d;
        d.show();
        d.findChild<QLineEdit*>("EdtHora")->setText(QString::fromUtf8(c.hora));
        d.findChild<QPlainTextEdit*>("edtJustificativa")->setPlainText(c.justificativa);
        d.findChild<QPushButton*>("btnGravar")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.hora;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_TRUE(d.isVisible()) << c.hora;  // stays open for another try
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgSolicitacaoHoraExtra").toInt(), 0);
    EXPECT_EQ(TfrmSolicitarTempoExtra::TempoSolicitado(as(17, 0), "01:30"), as(18, 30));
    // The sum crosses midnight: 23:00 plus 02:15 is 01:15 of the next day, so the date has to move
    // along with the time.
    EXPECT_EQ(TfrmSolicitarTempoExtra::TempoSolicitado(as(23, 0), "02:15"), QDateTime(kDia.addDays(1), QTime(1, 15)));
}

TEST_F(Expediente, PendingAcceptanceLimitEndsTheProgramAfterItsMinutes) {
    con().execRaw("INSERT INTO cntParametro (idParametro, vlInteger) VALUES (9239, 30)");
    ASSERT_TRUE(abreQuadro());
    // Replaced after the start-up and before the activation: abreQuadro had put its recording hook
    // here, and FormActivate is what calls it. Setting the flag stands for pending acceptances
    // that limit the use.
    frame->Etapas.PendenciasDeAceite = [this] { local->flLimitaFunerarioGestorPendencias = true; };
    frame->FormActivate();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Você Possui Pendências de Aceite.\rVocê Terá Apenas 30 Mintuos de Uso do sistema.\r"
                                          "Corrija as pendências para se ter o uso liberado sem restrições");
    // The limit counts from the server's time at activation: 09:00 plus the 30 minutes of
    // parameter 9239 is 09:30.
    EXPECT_EQ(frame->Relogio().DataHoraFinalBloqueio, kAgora.addSecs(30 * 60));

    // One minute before the limit the tick changes nothing. At exactly 09:30 it ends the program,
    // so the limit itself already counts as reached.
    defineAgora(kAgora.addSecs(29 * 60));
    frame->tmrRelogioTimer();
    EXPECT_FALSE(frame->EncerramentoSolicitado());
    EXPECT_TRUE(frame->TimerDoRelogio().isActive());
    defineAgora(kAgora.addSecs(30 * 60));
    frame->tmrRelogioTimer();
    EXPECT_TRUE(dialogos->mostrou("O Limite Definido Para Uso devido ter Bloqueio de Pendências Foi Atingido."));
    EXPECT_TRUE(frame->EncerramentoSolicitado());
}
