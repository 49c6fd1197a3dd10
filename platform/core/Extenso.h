#pragma once
// Amounts in Brazilian Portuguese words, as written on receipts and contracts.
#include "platform/core/Money.h"

#include <QString>
#include <cstdint>

namespace qrv {

// "um real", "dois mil e quinhentos reais", "um milhão de reais", "dez reais e um centavo",
// "cinquenta centavos"; "zero" for nothing. An integer part of 16 or more digits gives
// "Erro: valor superior a 999 trilhões.". `centavos` is 0 to 99.
QString extensoEmReais(uint64_t reais, int centavos);

// The amount rounded to centavos in words as above; a negative amount is preceded by "menos ".
QString valorPorExtenso(Money valor);

}  // namespace qrv
