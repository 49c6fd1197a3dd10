/*
 * Turns the error a driver reported into the DbError the user reads: the native code is sorted
 * into a kind by the rules of its backend, and the kind picks the message.
 */
#include "platform/db/DbError.h"

#include "platform/db/Connection.h"

#include <QSqlError>

namespace qrv::db {

namespace {

DbError::Kind kindOf(const QSqlError& error, Backend backend) {
    const QString code = error.nativeErrorCode();
    if (backend == Backend::SQLite) {
        // Text that is no number, an empty one included, leaves ok false and ends as Other. With
        // 517 (0x205) the mask leaves 5, so it counts as busy.
        bool ok = false;
        const int primary = code.toInt(&ok) & 0xFF;  // extended codes keep the primary one in the low byte
        if (!ok) return DbError::Kind::Other;
        if (primary == 5 || primary == 6) return DbError::Kind::Busy;       // SQLITE_BUSY, SQLITE_LOCKED
        if (primary == 11 || primary == 26) return DbError::Kind::Damaged;  // SQLITE_CORRUPT, SQLITE_NOTADB
        return DbError::Kind::Other;
    }
    // SQLSTATE: lock not available (lock_timeout), deadlock, serialization failure; data or index corrupted.
    if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("40001"))
        return DbError::Kind::Busy;
    if (code == QLatin1String("XX001") || code == QLatin1String("XX002")) return DbError::Kind::Damaged;
    return DbError::Kind::Other;
}

}  // namespace

DbError DbError::fromDriver(const QSqlError& error, Backend backend, const QString& context) {
    const QString detail = error.text().trimmed();
    switch (const Kind kind = kindOf(error, backend)) {
        case Kind::Busy: return DbError(kMensagemBancoOcupado, detail, kind);
        case Kind::Damaged: return DbError(kMensagemBancoDanificado, detail, kind);
        case Kind::Other: break;
    }
    // Without driver text there is nothing to put after "Detalhe: ", so the context stands alone
    // and detail() stays empty.
    if (detail.isEmpty()) return DbError(context);
    return DbError(context + QStringLiteral("\rDetalhe: ") + detail, detail);
}

}  // namespace qrv::db
