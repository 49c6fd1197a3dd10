#pragma once
// A numbered series of plots (or vertical drawers) created at once in one block: codes n written in
// decimal digits without leading zeros, for every n from the first to the last number.
#include <QStringList>
#include <functional>

namespace qrv::db {
class Connection;
}

namespace qrv::registers {

struct SerieDeJazigos {
    int idLocal = 0;
    int idSetor = 0;
    int idQuadra = 0;
    int idTipoJazigo = 0;
    bool flVertical = false;  // the place's: ordinary plots in a horizontal place, vertical drawers in a vertical one
    int de = 0;
    int ate = 0;
    int quantidade() const { return ate - de + 1; }
};

// The most plots one series may create.
constexpr int kMaximoDaSerie = 5000;

// The codes of the series that the block already has, in rising order.
QStringList CodigosExistentes(qrv::db::Connection& con, const SerieDeJazigos& serie);

// Writes the series in rising order through SPIqrvJazigo3, all in one transaction on `con`;
// `progresso(feitos)` runs after each plot. At the first refusal or error the transaction is rolled
// back whole and DbError is thrown saying what happened: nothing of the series remains.
void GravaSerie(qrv::db::Connection& con, const SerieDeJazigos& serie, const std::function<void(int)>& progresso);

}  // namespace qrv::registers
