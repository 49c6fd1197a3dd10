#pragma once
// The event register's rules that are more than wiring: the 48-hour edit lock and the five-year wait
// before an exhumation. Plain functions, called by the window and tested without it.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace qrv::eventos {

// Whether altering the event is refused: the server time is later than the event's own date and time
// plus 48 hours (exactly 48 hours is still within), and neither a manager released the event nor its
// place allows editing.
bool EdicaoBloqueada(const QDateTime& agora, const QDateTime& dtEvento, bool flLiberacaoEditar, bool flLiberaEdicaoEvento);

// The first day an exhumation of the deceased would no longer be held back by the rule: the date of
// the deceased's latest burial plus five years; nothing when the deceased has no burial.
std::optional<QDate> DataPermitidaDaExumacao(qrv::db::Connection& con, int idFalecido);
// Whether the user belongs to the group that may exhume before the five years.
bool UsuarioLiberaExumacao(qrv::db::Connection& con, int idUsuario);
// Whether an event of the type, dated `dataDoEvento`, is held back: an exhumation of a deceased whose
// permitted date is on or after the event's date (hours are not compared), by a user outside the group.
bool ExumacaoRetida(int idTipoEvento, const std::optional<QDate>& permitida, const QDate& dataDoEvento,
                    bool usuarioLibera);

}  // namespace qrv::eventos
