#pragma once
// The decimal edits of the interest and fine windows: right-aligned, pt-BR, two decimals shown.
#include "platform/core/Money.h"

class QLineEdit;

namespace qrv::acordos {

void PreparaCampoValor(QLineEdit* edit);
// Shows the value as "1234,56".
void MostraValor(QLineEdit* edit, Money valor);
// The value typed (pt-BR, "1.234,56" or "1234,56"); an empty or unreadable text reads 0.
Money LeValor(const QLineEdit* edit);

}  // namespace qrv::acordos
