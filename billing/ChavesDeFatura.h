#pragma once
// Invoice keys typed as text ("12, 15") made safe for an SQL IN list: only whole numbers pass,
// written back from integers.
#include <QList>
#include <QString>

namespace qrv::faturas {

// The keys of a text separated by commas; an item that is not a whole number is left out.
QList<int> ChavesDeFaturas(const QString& texto);
// "12, 15" for an IN list, from integers only; empty for no key (the caller then reads no rows).
QString ListaDeChaves(const QList<int>& chaves);

}  // namespace qrv::faturas
