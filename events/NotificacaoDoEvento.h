#pragma once
// The burial notice a new event of a notifying type posts to its branch: parameter 9314 holds the
// notice's text and two numbers of days after the death (vlReal, vlInteger); each number that is set
// gives one inactive message titled "NOTIFICAÇÃO INUMAÇÃO" that circulates on that day, addressed to
// the branch of the contract that holds the plot.
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::eventos {

inline constexpr int kParametroNotificacaoInumacao = 9314;
inline const QString kTituloNotificacaoInumacao = QStringLiteral("NOTIFICAÇÃO INUMAÇÃO");

struct DadosDaNotificacao {
    QString falecido;
    QString contrato;
    QString jazigo;
    QString quadra;
    QString setor;
};

// The template with "@Dias" := `dias`, "@Falecido", "@Contrato", "@Jazigo", "@Quadra" and "@Setor"
// replaced, in that order, by the trimmed values.
QString TextoDaNotificacao(const QString& modelo, int dias, const DadosDaNotificacao& d);

// Posts the notices of the event on `con` (the caller's transaction); nothing for an event without a
// deceased or without the parameter row. Returns how many were posted.
int InsereMensagemNotificacao(qrv::db::Connection& con, int idEvento, int idUsuario);

}  // namespace qrv::eventos
