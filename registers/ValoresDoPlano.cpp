/*
 * Works out a group's longer-period values from its monthly value and annual factor.
 */
#include "registers/ValoresDoPlano.h"

namespace qrv::registers {

Money FatorAnual(Money percentualDeDesconto) { return Money::fromInt(1) - percentualDeDesconto.mulDiv(1, 100); }

std::optional<TValoresDoGrupo> ValoresDoGrupo(Money mensal, Money fatorAnual) {
    if (mensal <= Money()) return std::nullopt;
    // A monthly 50 with factor 0.9 gives 100, 150, 300 and 540.
    return TValoresDoGrupo{(mensal * 2).rounded(2), (mensal * 3).rounded(2), (mensal * 6).rounded(2),
                           (mensal * 12).times(fatorAnual).rounded(2)};
}

}  // namespace qrv::registers
