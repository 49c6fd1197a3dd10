#pragma once
// The event register's rules that are more than wiring: the 48-hour edit lock and the wait before an
// exhumation. Plain functions, called by the window and tested without it.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace qrv::eventos {

// Whether altering the event is refused: the server time is later than the event's own date and time
// plus 48 hours (exactly 48 hours is still within), and neither a manager released the event nor its
// place allows editing.
bool EdicaoBloqueada(const QDateTime& agora, const QDateTime& dtEvento, bool flLiberacaoEditar, bool flLiberaEdicaoEvento);

// The last day an exhumation of the deceased is held back: the limit of contracts/PrazoDaExumacao.h
// for the deceased's latest burial and the place of that burial's contract; nothing when the deceased
// has no burial.
std::optional<QDate> DataPermitidaDaExumacao(qrv::db::Connection& con, int idFalecido);
// Whether the user belongs to the group that may exhume before the wait is over.
bool UsuarioLiberaExumacao(qrv::db::Connection& con, int idUsuario);
// Whether an event of the type, dated `dataDoEvento`, is held back: an exhumation of a deceased whose
// permitted date is on or after the event's date (hours are not compared), by a user outside the group.
bool ExumacaoRetida(int idTipoEvento, const std::optional<QDate>& permitida, const QDate& dataDoEvento,
                    bool usuarioLibera);

}  // namespace qrv::eventos
