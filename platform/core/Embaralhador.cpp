/*
 * Runs one loop for both directions. XOR with the same key byte undoes itself, so restoring works
 * as long as the key takes the same steps; it is therefore fed with the scrambled byte both times,
 * the output in encryptStr and the input in decryptStr.
 */
#include "platform/core/Embaralhador.h"

namespace qrv {

namespace {

QString embaralha(const QString& texto, int32_t startKey, int32_t multKey, int32_t addKey, bool realimentaSaida) {
    uint32_t k = static_cast<uint32_t>(startKey);
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        const uint32_t b = c.unicode() & 0xFFu;
        const uint32_t o = (b ^ (k >> 8)) & 0xFFu;
        // The arithmetic is unsigned because it is meant to wrap, and signed overflow would be
        // undefined.
        k = ((realimentaSaida ? o : b) + k) * static_cast<uint32_t>(multKey) + static_cast<uint32_t>(addKey);
        r += QChar(static_cast<char16_t>(o));
    }
    return r;
}

}  // namespace

QString encryptStr(const QString& texto, int32_t startKey, int32_t multKey, int32_t addKey) {
    return embaralha(texto, startKey, multKey, addKey, true);
}

QString decryptStr(const QString& texto, int32_t startKey, int32_t multKey, int32_t addKey) {
    return embaralha(texto, startKey, multKey, addKey, false);
}

}  // namespace qrv
