#pragma once
// Numbers and amounts as the workstation shows them (Brazilian Portuguese: 1.234,56 and R$ 1.234,56),
// read and written by fixed rules, whatever the machine's locale.
#include "platform/core/Money.h"

#include <QString>

namespace qrv {

// A number typed or shown on screen: the text without "R$", "." and "%", read with the decimal
// comma ("R$ 1.234,56" is 1234.56, "50%" is 50); an empty rest is 0. Throws std::invalid_argument
// when the rest is no number.
Money converteStrToMoney(const QString& texto);

// The value written through a format of the system's general formatter: literal text around one
// "%[-][width][.decimals]type", type "n" (thousands separators, two decimals unless given), "f" (no
// thousands separators) or "m" (currency with thousands separators, "R$ 1.234,56"); "%%" is a
// percent sign. Throws std::invalid_argument for any other format.
QString formataNumero(const QString& formato, Money valor);

// Compares two screen numbers exactly ("1.200,50" against "950"): -1, 0 or 1; nullopt when either
// is not a number once its thousands points are removed.
std::optional<int> comparaNumerosPtBr(const QString& a, const QString& b);

}  // namespace qrv
