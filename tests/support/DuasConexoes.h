#pragma once
// Two workstations at once: one piece of work run in two threads, each on its own connection to the
// same database, both let go together once their connections are open.
#include "platform/db/Connection.h"

#include <QString>
#include <array>
#include <functional>

namespace teste {

// Runs `trabalho(conexao, i)` for i = 0 and 1 at the same moment; the failure of each (what its
// exception said, or why its connection did not open), empty when none.
std::array<QString, 2> emDuasConexoes(const qrv::db::ConnectionTarget& alvo,
                                      const std::function<void(qrv::db::Connection&, int)>& trabalho);

}  // namespace teste
