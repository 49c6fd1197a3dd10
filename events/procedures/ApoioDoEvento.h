#pragma once
// What the procedures of the event's satellites share.
#include "platform/db/StoredProc.h"

namespace qrv::eventos {

// Whether the event named by @idEvento exists.
bool EventoExiste(qrv::db::ProcCall& c);

// Registers the procedures of the services rendered with their employees and of the notes of extra
// information of a register whose tables carry `sufixo` ("Evento", "Cremacao"): SPIqrvServicoPrestado<s>,
// SPIqrvServicoFuncionario<s>, SPDqrvServicoPrestado<s>, SPIqrv<s>InformacaoExtra and
// SPDqrv<s>InformacaoExtra over qrv<s>, qrvServicoPrestado<s>, qrvServicoFuncionario<s> and
// qrv<s>InformacaoExtra. -1 when the register's row or the service is not there. Returns true.
bool RegistraDetalhesDoRegistro(const QString& sufixo);
// Deletes the employees of the service named by @idServico<sufixo>.
void ExcluiFuncionariosDoServico(qrv::db::ProcCall& c, const QString& sufixo);

}  // namespace qrv::eventos
