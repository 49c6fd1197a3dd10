#pragma once
// The contract models of a maintenance plan. A plan stores each model as "Relatorios\" followed by
// the model's report file name; the file lies inside the report folder, so a name never carries a
// folder of its own, a drive or "..".
#include <QString>
#include <QVariant>

namespace qrv::registers {

inline const QString kPrefixoDoModelo = QStringLiteral("Relatorios\\");
// The column keeps 55 characters, prefix included.
constexpr int kTamanhoDaUrlDoModelo = 55;

// The bare name of a stored value: trimmed, with every "Relatorios\" (or "Relatorios/", any case) removed.
QString NomeDoModelo(const QString& url);
// A name a plan may store: not blank, no "/", "\", ":" or "..", and short enough for the column.
bool NomeDeModeloValido(const QString& nome);
// What a plan stores for the model shown: Null when none is chosen.
QVariant UrlDoModelo(const QString& nome);
// A stored value is Null or the prefix followed by a valid name.
bool UrlDeModeloValida(const QVariant& url);

}  // namespace qrv::registers
