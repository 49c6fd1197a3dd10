/*
 * Changes a contract's status through a stored procedure and records the change in its history.
 * Both public functions run their steps inside EmTransacao and let a refusal out as a thrown
 * DbError, so status and history stand or fall together. GravaStatus is their shared step and
 * opens no transaction of its own.
 */
#include "contracts/StatusDoContrato.h"

#include "records/qrvHistorico.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

using qrv::registros::contratos::EmTransacao;
using qrv::registros::contratos::GravaHistoricoContrato;
namespace historico = qrv::registros::contratos::historico;

namespace qrv::contratos {

namespace {

void GravaStatus(qrv::db::Connection& con, int idContrato, int idStatus, int idUsuario) {
    qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvContrato_Status"));
    sp.setValue(QStringLiteral("@idContrato"), idContrato);
    sp.setValue(QStringLiteral("@idStatus"), idStatus);
    sp.setValue(QStringLiteral("@idUsuario"), idUsuario);
    sp.execProc();
    // 1 alone means done; any other answer goes on to the error.
    if (sp.asInteger(QStringLiteral("@Retorno")) == 1) return;
    // The refusal's cause, for the message.
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM qrvStatus WHERE idStatus = :s"));
    q.bind(QStringLiteral("s"), idStatus).open();
    // The answer does not tell the causes apart, so the status table is asked: without a row the
    // status is at fault, otherwise the contract is reported as not found.
    if (q.asInteger(QStringLiteral("n")) == 0)
        throw qrv::db::DbError(
            QStringLiteral("O status do contrato não pôde ser alterado: o status %1 não está cadastrado.").arg(idStatus));
    throw qrv::db::DbError(QStringLiteral("O status do contrato não pôde ser alterado: o contrato não foi encontrado."));
}

}  // namespace

void MudaStatusManual(qrv::db::Connection& con, int idContrato, int idUsuario, bool ativar, const QString& motivo) {
    EmTransacao(con, [&](qrv::db::Connection& c) {
        GravaStatus(c, idContrato, ativar ? kStatusAtivo : kStatusCancelado, idUsuario);
        GravaHistoricoContrato(c, idContrato, idUsuario, false,
                               ativar ? historico::AtivacaoManual(motivo) : historico::CancelamentoManual(motivo));
    });
}

void FazDistrato(qrv::db::Connection& con, int idContrato, int idJazigo, int idUsuario) {
    EmTransacao(con, [&](qrv::db::Connection& c) {
        GravaHistoricoContrato(c, idContrato, idUsuario, false, historico::Distrato());
        GravaStatus(c, idContrato, kStatusCancelado, idUsuario);
        // Leaves the lambda normally, so a contract without a plot keeps the status and history
        // written above.
        if (idJazigo < 1) return;
        qrv::db::StoredProc sp(c, QStringLiteral("sp_remove_jazigo_contrato"));
        sp.setValue(QStringLiteral("@idJazigo"), idJazigo);
        sp.execProc();
        // Here -1 is the refusal, unlike the status procedure, where 1 is the success.
        if (sp.asInteger(QStringLiteral("@Retorno")) == -1)
            throw qrv::db::DbError(QStringLiteral("O jazigo não pôde ser removido do contrato."));
    });
}

}  // namespace qrv::contratos
