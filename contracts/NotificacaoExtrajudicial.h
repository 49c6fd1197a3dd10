#pragma once
// The three extrajudicial notices of a contract: which notice is due on a day, and the write that
// records it. A notice is due ten days after the previous one (dates compared without their time);
// asked earlier, the current notice is repeated and nothing is written; after the third every print
// repeats it.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace qrv::contratos {

// The notice row of a contract as read (idNotificacao 0: the contract has none).
struct NotificacoesDoContrato {
    int idNotificacao = 0;
    QDateTime primeira, segunda, terceira;  // invalid while not issued
};

struct NotificacaoDevida {
    int etapa = 1;               // 1, 2 or 3
    bool grava = false;          // a new date is to be recorded for it
};

NotificacoesDoContrato LeNotificacoes(qrv::db::Connection& con, int idContrato);
NotificacaoDevida NotificacaoDoDia(const NotificacoesDoContrato& n, const QDate& hoje);
// Records `hoje` as the date of the due notice (SPIqrvNotificacaoExtrajudicial for the first,
// SPUqrvNotificacaoExtrajudicial for the others); throws DbError when the procedure refuses.
void GravaNotificacao(qrv::db::Connection& con, int idContrato, const NotificacoesDoContrato& n,
                      const NotificacaoDevida& devida, const QDate& hoje);
// Starts the notices of a contract without any, dated `agora` (with its time); false when the
// contract already has its row.
bool IncluiContratoNasNotificacoes(qrv::db::Connection& con, int idContrato, const QDateTime& agora);

// The notice code printed: the contract's code and "/01", "/02" or "/03".
QString CodigoDaNotificacao(const QString& cdContrato, int etapa);
// The layout of a notice: the first two share one, the third has its own.
QString ArquivoDaNotificacao(int etapa);

}  // namespace qrv::contratos
