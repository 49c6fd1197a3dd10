/*
 * Applies the working-hours rules once per timer tick, working on the user's record and acting
 * through the environment interface. The pending-acceptance limit comes first, whether or not
 * anyone is logged in; then the schedule is checked from missing day to start, end and closing
 * warning. The record carries state between ticks: its clock copy is advanced here, and an
 * approved extension overwrites its end of work.
 */
#include "app/frame/RelogioDoExpediente.h"

#include "app/Geral.h"

#include <QTime>

namespace qrv::app {

namespace {
const char* kFormatoHora = "hh:mm:ss";

QString hora(const QDateTime& d) { return d.time().toString(QLatin1String(kFormatoHora)); }
// Formats a span as a time of day: 5400 seconds give "01:30:00". It holds for spans under 24
// hours, since QTime wraps at midnight.
QString duracao(qint64 segundos) { return QTime(0, 0).addSecs(static_cast<int>(segundos)).toString(QLatin1String(kFormatoHora)); }
}  // namespace

void RelogioDoExpediente::Tick(TGeral& usuario) {
    if (m_emCurso) {
        // A message box runs its own event loop, so the timer can fire during one. Several such
        // ticks collapse into a single further run.
        m_pendente = true;
        return;
    }
    m_emCurso = true;
    try {
        do {
            // Cleared before the run, so that a tick arriving during it is still noticed.
            m_pendente = false;
            executa(usuario);
        } while (m_pendente);
    } catch (...) {
        // Without this reset, one exception would leave the clock marked as busy and every later
        // tick would merely be queued.
        m_emCurso = false;
        m_pendente = false;
        throw;
    }
    m_emCurso = false;
}

void RelogioDoExpediente::ofereceTempoExtra() {
    if (m_ambiente.perguntaSimNao(QStringLiteral("Deseja Solicitar Tempo Extra?"))) m_ambiente.solicitaTempoExtra();
}

void RelogioDoExpediente::executa(TGeral& u) {
    // Pending-acceptance limit.
    if (u.flLimitaFunerarioGestorPendencias && DataHoraFinalBloqueio.isValid() &&
        m_ambiente.agoraNoServidor() >= DataHoraFinalBloqueio) {
        m_ambiente.avisaErro(QStringLiteral("O Limite Definido Para Uso devido ter Bloqueio de Pendências Foi Atingido.\r"
                                            "O Sistema Será Fechado a seguir.\r"
                                            "Regularize as Pendências para Utilizar o Sistema Normalmente!"));
        m_ambiente.encerraPrograma();
        return;
    }

    if (u.Logado && u.FuncionarioTemHorario) {
        const QDateTime agora = u.dtServidor;
        if (!u.DiaComRegraDefinida) {
            m_ambiente.avisa(QStringLiteral("Você não possui expediente cadastrado para o dia de hoje.\r\rO Sistema será fechado!"));
            m_ambiente.encerraPrograma();
            return;
        }
        if (u.DataHoraInicioExpediente > agora) {
            // The flag silences only the message; the request to end the program is repeated on
            // each tick.
            if (!AvisouTempo) {
                AvisouTempo = true;
                m_ambiente.avisa(QStringLiteral("Faltam ") + duracao(agora.secsTo(u.DataHoraInicioExpediente)) +
                                 QStringLiteral(" para começar seu expediente.\r\rO início está cadastrado para ") +
                                 hora(u.DataHoraInicioExpediente) + QStringLiteral("\r\rO Sistema será fechado!"));
            }
            m_ambiente.encerraPrograma();
            return;
        }
        if (agora > u.DataHoraFimExpediente) {
            // With an end at 18:00, a clock at 18:05 and approval until 19:30, the end becomes
            // 19:30 and work goes on. An approved time already past fails the second comparison
            // and the program ends.
            if (const auto fimAprovado = m_ambiente.fimAprovadoHoje(u.idUsuario)) u.DataHoraFimExpediente = *fimAprovado;
            if (agora > u.DataHoraFimExpediente) {
                if (!AvisouTempo) {
                    AvisouTempo = true;
                    m_ambiente.avisa(QStringLiteral("O horário do seu expediente encerrou às ") + hora(u.DataHoraFimExpediente) +
                                     QStringLiteral("\r\rO Sistema será fechado!"));
                }
                ofereceTempoExtra();
                m_ambiente.encerraPrograma();
                return;
            }
        }
        // Looks one tick ahead: for an end at 18:00, 17:50:00 does not warn but 17:50:01 does.
        if (agora.addSecs(kIntervaloSegundos) > u.DataHoraFimExpediente && !AvisoFechamento) {
            AvisoFechamento = true;
            m_ambiente.avisa(QStringLiteral("Faltam menos de 10 minutos para encerrar o seu expediente.\r\r") +
                             hora(u.DataHoraFimExpediente) +
                             QStringLiteral(" O sistema será FECHADO automaticamente!\r\rFinalize e salve suas atividades."));
            ofereceTempoExtra();
        }
        if (agora > u.DataHoraFimExpediente) m_ambiente.encerraPrograma();
        m_ambiente.mostraHora(agora.time().toString(QStringLiteral("hh:mm")));
        // The next tick takes this as its current time, so 08:00 becomes 08:10 without another
        // read of the server.
        u.dtServidor = agora.addSecs(kIntervaloSegundos);
    }

    // The clock keeps running for a user with a working schedule, and while a pending-acceptance limit
    // is in force (otherwise that limit would never be enforced).
    const bool continua = u.FuncionarioTemHorario || u.flLimitaFunerarioGestorPendencias;
    m_ambiente.mantemTimer(continua);
    if (!u.FuncionarioTemHorario) m_ambiente.mostraHora(QString());
}

}  // namespace qrv::app
