#pragma once
// Amounts in Brazilian Portuguese words, as written on receipts and contracts.
#include "platform/core/Money.h"

#include <QString>
#include <QTime>
#include <cstdint>

namespace qrv {

// "um real", "dois mil e quinhentos reais", "um milhão de reais", "dez reais e um centavo",
// "cinquenta centavos"; "zero" for nothing. An integer part of 16 or more digits gives
// "Erro: valor superior a 999 trilhões.". `centavos` is 0 to 99.
QString extensoEmReais(uint64_t reais, int centavos);

// The amount rounded to centavos in words as above; a negative amount is preceded by "menos ".
QString valorPorExtenso(Money valor);

// A whole number in words, masculine ("zero", "um", "dois mil e um", "um milhão"): the count of
// drawers on a declaration.
QString numeroPorExtenso(uint64_t n);

// The time of day in words, hours feminine and minutes omitted when 0: "uma hora", "zero hora",
// "vinte e duas horas e um minuto", "quatorze horas e trinta minutos".
QString horaPorExtenso(const QTime& hora);

}  // namespace qrv
