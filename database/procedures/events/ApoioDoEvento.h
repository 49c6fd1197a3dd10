#pragma once
// What the procedures of the event's satellites share.
#include "platform/db/StoredProc.h"

namespace qrv::db::eventos {

// Whether the event named by @idEvento exists.
bool EventoExiste(ProcCall& c);

}  // namespace qrv::db::eventos
