#pragma once
// The requester's answers to a protocol the support side returned: approval or reproval of a
// concluded protocol (statuses and a history entry written in one transaction) and the reading of a
// rejection. A refused or failed answer throws std::exception with a pt-BR message and leaves nothing
// written.
#include <QString>

namespace qrv::protocolos::RespostaAoProtocolo {

// Request status 4 and work status 5, and the history entry "Protocolo aprovado.".
void Aprova(int idProtocolo);
// Request and work status 1 (as a new protocol), and "Protocolo reprovado. MOTIVO: " + motivo.
void Reprova(int idProtocolo, const QString& motivo);
// Marks the rejection as read by the requester.
void MarcaRejeicaoLida(int idProtocolo);

}  // namespace qrv::protocolos::RespostaAoProtocolo
