#pragma once
// The values of a maintenance plan's group (current, new or old) filled from its monthly value: the
// bimonthly, quarterly and semiannual values are 2, 3 and 6 monthly values, the annual one 12
// monthly values less the annual discount. All in fixed point, at the two decimals the edits show.
#include "platform/core/Money.h"

#include <optional>

namespace qrv::registers {

// The annual factor 1 − p/100 of a discount of p per cent (exact for p with up to two decimals).
Money FatorAnual(Money percentualDeDesconto);

struct TValoresDoGrupo {
    Money bimestral, trimestral, semestral, anual;
};

// Nothing when the monthly value is 0 or less: the group keeps what it holds.
std::optional<TValoresDoGrupo> ValoresDoGrupo(Money mensal, Money fatorAnual);

}  // namespace qrv::registers
