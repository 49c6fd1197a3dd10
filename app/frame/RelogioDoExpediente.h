#pragma once
// The main window's clock: every ten minutes (and once right after each login) it ends the program
// when the pending-acceptance time limit has passed and keeps a user with a working schedule inside
// that day's schedule: no work on a day without a schedule or before the start, a warning ten minutes
// before the end with the offer of extra time, and the end of the program after the end unless extra
// time has been approved. "Now" is the program's copy of the server clock (dtServidor), advanced by
// the interval at every tick.
//
// The rule talks to the world only through Ambiente, so a test drives it with a set clock.
#include <QDateTime>
#include <QString>
#include <optional>

class TGeral;

namespace qrv::app {

class RelogioDoExpediente {
public:
    static constexpr int kIntervaloMs = 600000;   // the timer's interval
    static constexpr int kIntervaloSegundos = kIntervaloMs / 1000;

    class Ambiente {
    public:
        virtual ~Ambiente() = default;
        virtual QDateTime agoraNoServidor() = 0;                          // a fresh read of the server clock
        virtual std::optional<QDateTime> fimAprovadoHoje(int idUsuario) = 0;  // approved extra time of today
        virtual void avisa(const QString& texto) = 0;                      // a plain message box
        virtual void avisaErro(const QString& texto) = 0;                  // a message with the error icon
        virtual bool perguntaSimNao(const QString& texto) = 0;
        virtual void solicitaTempoExtra() = 0;                             // the extra-time dialog, modally
        virtual void encerraPrograma() = 0;                                // the terminate request
        virtual void mostraHora(const QString& texto) = 0;                 // the clock panel
        virtual void mantemTimer(bool ativo) = 0;
    };

    explicit RelogioDoExpediente(Ambiente& ambiente) : m_ambiente(ambiente) {}

    // One tick. A tick that comes while an earlier one is still running (its message or dialog open)
    // does not run inside it: it runs once the earlier one has finished.
    void Tick(TGeral& usuario);

    // End of the pending-acceptance time limit (server clock); invalid while no limit was set.
    QDateTime DataHoraFinalBloqueio;
    bool AvisouTempo = false;       // a start-of-day or end-of-day message was given
    bool AvisoFechamento = false;   // the ten-minute warning was given

private:
    void executa(TGeral& usuario);
    void ofereceTempoExtra();

    Ambiente& m_ambiente;
    bool m_emCurso = false;
    bool m_pendente = false;
};

}  // namespace qrv::app
