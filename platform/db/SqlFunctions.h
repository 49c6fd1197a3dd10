#pragma once
// Database functions the system's SQL relies on (GETDATE, fnSemAcento, the fn... helpers).
// On PostgreSQL they are SQL functions created by the schema (*.pg.sql); on SQLite they are
// these C++ functions, registered on every connection. Both sides are tested from one table of cases.
#include <QDateTime>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

namespace qrv::db {

struct SqlFunctionContext {
    std::optional<QDateTime> clock;  // fixed server time, when a test sets one
    QDateTime now() const;           // GETDATE(): the fixed time or the local time, whole seconds
    // The connection evaluating the function, for a function that reads tables (fnItensVenda).
    sqlite3* database() const;

private:
    // The local time of the last second asked for. Turning the system clock into local time makes
    // the C library look at the time-zone file again, and a statement may ask once per row.
    mutable qint64 m_segundo = -1;
    mutable QDateTime m_agora;
};

using SqlFunction = std::function<QVariant(const QVariantList& args, const SqlFunctionContext& ctx)>;
using DeterministicSqlFunction = std::function<QVariant(const QVariantList& args)>;

// Registers a C++ function for SQLite under `name` with `argc` arguments (-1: any number).
// A function of its arguments alone is registered as deterministic: SQLite may evaluate it once for
// constant arguments and use it in an index. One that takes the context (the clock) is evaluated on
// every call.
bool registerSqliteFunction(const char* name, int argc, DeterministicSqlFunction fn);
bool registerSqliteFunction(const char* name, int argc, SqlFunction fn);

// A deterministic function written straight against SQLite's values, for one that long lists call
// once per row, where building the QVariants of a call costs more than the function itself.
using RawSqliteFunction = void (*)(sqlite3_context*, int argc, sqlite3_value** argv);
bool registerRawSqliteFunction(const char* name, int argc, RawSqliteFunction fn);

// Installs every registered function on an open SQLite handle; `ctx` must outlive the handle.
void installSqliteFunctions(sqlite3* handle, const SqlFunctionContext* ctx);

// Lower case without accents: the folding used by name comparisons (fnSemAcento).
QString foldAccentsAndCase(const QString& text);

// Date helpers for functions receiving SQLite's ISO text.
QDateTime sqlDateTime(const QVariant& v);
// "yyyy-MM-dd HH:mm:ss" of a date-time's own date and clock time, as the database keeps date-times
// (with no zone); empty without a date. Also for a local time the clock skipped, such as the midnight
// a daylight-saving summer began in Brazil (until 2019): Qt keeps it as an invalid date-time that
// still holds its date and time, whose QDateTime::toString is empty, so the date would be lost.
QString isoDateTimeText(const QDateTime& dt);
// sqlDateTime(v).date(), read straight from "yyyy-MM-dd..." text without building a local date-time
// (which costs a time zone lookup): for functions evaluated once per row.
QDate sqlDate(const QVariant& v);
// sqlDate of an argument as SQLite hands it to a raw function, its ISO text read from its bytes.
QDate sqliteDate(sqlite3_value* v);

}  // namespace qrv::db

#define QRV_SQL_CONCAT_(a, b) a##b
#define QRV_SQL_CONCAT(a, b) QRV_SQL_CONCAT_(a, b)
// QRV_SQLITE_FUNCTION("fnNome", 2, [](const QVariantList& a) { ... });             deterministic
// QRV_SQLITE_FUNCTION("fnAgora", 0, [](const QVariantList&, const SqlFunctionContext& ctx) { ... });
#define QRV_SQLITE_FUNCTION(name, argc, ...) \
    static const bool QRV_SQL_CONCAT(qrvSqlFn_, __COUNTER__) = ::qrv::db::registerSqliteFunction(name, argc, __VA_ARGS__)
