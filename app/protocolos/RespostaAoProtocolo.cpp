/*
 * Writes the requester's answer through stored procedures on the shared DM connection. Aprova and
 * Reprova differ only in the statuses and text they hand to Responde, which changes the statuses
 * first and then adds the history entry, inside one transaction. Each procedure must return 1;
 * another value goes to falha, whose exception leaves the transaction callback, so a refused
 * status change gets no history entry. MarcaRejeicaoLida is a single call and opens no transaction
 * here.
 */
#include "app/protocolos/RespostaAoProtocolo.h"

#include "app/GeralConsultas.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace qrv::protocolos::RespostaAoProtocolo {

namespace {

[[noreturn]] void falha(const QString& mensagem) { throw std::runtime_error(mensagem.toStdString()); }

void AlteraStatusProtocolo(int idProtocolo, int idStatusProducao, int idStatusSolicitacao) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUproProtocolo_AlteraStatus"));
    sp.setValue(QStringLiteral("@idProtocolo"), idProtocolo);
    sp.setValue(QStringLiteral("@idStatusSolicitacao"), idStatusSolicitacao);
    sp.setValue(QStringLiteral("@idStatusProducao"), idStatusProducao);
    sp.execProc();
    if (sp.retorno() != 1) falha(QStringLiteral("O protocolo não está mais aguardando a sua resposta."));
}

void InsereHistorico(int idProtocolo, const QString& dsHistorico) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIproHistorico2"));
    sp.setValue(QStringLiteral("@dtHistorico"), DataServidor());
    sp.setValue(QStringLiteral("@dsHistorico"), dsHistorico);
    sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
    sp.setValue(QStringLiteral("@idProtocolo"), idProtocolo);
    // An approval or reproval handles no equipment, so its entry carries a null idEquipamento.
    sp.setValue(QStringLiteral("@idEquipamento"), QVariant());
    sp.execProc();
    if (sp.retorno() != 1) falha(QStringLiteral("Não foi possível registrar o histórico do protocolo."));
}

// The new statuses and their history entry, both or neither.
void Responde(int idProtocolo, int idStatusProducao, int idStatusSolicitacao, const QString& dsHistorico) {
    qrv::db::inTransaction(DM->ADOConnection1, [&] {
        AlteraStatusProtocolo(idProtocolo, idStatusProducao, idStatusSolicitacao);
        InsereHistorico(idProtocolo, dsHistorico);
    });
}

}  // namespace

// Mind the argument order: the work status comes first (5), then the request status (4). Swapped,
// both are still plain ints and the compiler says nothing.
void Aprova(int idProtocolo) { Responde(idProtocolo, 5, 4, QStringLiteral("Protocolo aprovado.")); }

void Reprova(int idProtocolo, const QString& motivo) {
    Responde(idProtocolo, 1, 1, QStringLiteral("Protocolo reprovado. MOTIVO: ") + motivo);
}

void MarcaRejeicaoLida(int idProtocolo) {
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUproProtocolo_RejeicaoLida"));
    sp.setValue(QStringLiteral("@idProtocolo"), idProtocolo);
    sp.setValue(QStringLiteral("@flRejeicaoLida"), true);
    sp.execProc();
    if (sp.retorno() != 1) falha(QStringLiteral("O protocolo não foi encontrado."));
}

}  // namespace qrv::protocolos::RespostaAoProtocolo
