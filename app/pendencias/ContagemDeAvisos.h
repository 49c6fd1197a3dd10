#pragma once
// How often a user has been warned of pending acceptances of one kind, and when the program closes.
// A counter row (segUsuarioBloqueioAvisos) keeps the showings made with open items (qtVisto) and the
// showings allowed (qtBloqueia; below 1: the group's number, parameter 9044). Without either number
// the warnings have no limit: the showings are counted but the program is never closed for them.
#include "platform/db/Connection.h"

#include <QString>
#include <optional>

namespace qrv::pendencias {

struct ContagemDeAvisos {
    int qtVisto = 0;          // showings, this one included
    int qtBloqueia = 0;       // showings allowed, as stored on the row
    bool semLimite = false;   // neither the row nor parameter 9044 sets a number

    int restantes() const { return qtBloqueia - qtVisto; }
    // This showing went past the allowed number: the program closes with the window.
    bool bloqueia() const { return !semLimite && qtBloqueia < qtVisto; }
};

// This showing of a kind with open items, from the row's counts and parameter 9044 (nullopt when the
// parameter is not set).
ContagemDeAvisos ContaAviso(int qtVistoDaLinha, int qtBloqueiaDaLinha, std::optional<int> parametro9044);

// Counts this showing on the row idBloqueio and stores it through
// SPUsegUsuarioBloqueioAvisos_Quantidades. The row is locked and read again inside one transaction,
// so two workstations of one user never lose a count.
ContagemDeAvisos RegistraAviso(qrv::db::Connection& con, int idBloqueio, std::optional<int> parametro9044);

// The warning under the list: its text, and whether it is the red announcement of the closing.
// `programaNomeado`: the running program is the sister program the window sends the user to.
struct AvisoDeBloqueio {
    QString texto;
    bool vermelho = false;
};
AvisoDeBloqueio TextoDoAviso(const ContagemDeAvisos& contagem, bool programaNomeado);

}  // namespace qrv::pendencias
