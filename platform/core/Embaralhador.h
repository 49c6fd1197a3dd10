#pragma once
// A keyed character scrambler with feedback. It hides a text from a casual look only: it is no
// encryption and must not protect a password or any other secret.
#include <QString>
#include <cstdint>

namespace qrv {

// Each character's low byte b becomes b XOR bits 8 to 15 of the key K; then
// K := (output + K) * multKey + addKey (32-bit, wrapping). K starts as startKey.
QString encryptStr(const QString& texto, int32_t startKey, int32_t multKey, int32_t addKey);
// The inverse of encryptStr for the same keys (K is fed with the input instead of the output).
QString decryptStr(const QString& texto, int32_t startKey, int32_t multKey, int32_t addKey);

}  // namespace qrv
