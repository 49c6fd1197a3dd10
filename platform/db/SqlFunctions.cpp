/*
 * Keeps a process-wide list of SQL functions written in C++ and creates them on each SQLite
 * connection given to installSqliteFunctions(). When a statement uses one, SQLite enters call(),
 * which turns the arguments into QVariants, runs the function with the connection's context and
 * turns the result back; raw functions skip that conversion. Registration has to be finished
 * before the first install, because the installed functions point into the list. The remaining
 * helpers fold text and read or write dates in the ISO form stored on SQLite.
 */
#include "platform/db/SqlFunctions.h"

#include "platform/db/FoldedText.h"

#include <QMap>
#include <cstdio>
#include <sqlite3.h>

namespace qrv::db {

namespace {
// When raw is set, fn is empty and SQLite calls raw directly.
struct Entry { QByteArray name; int argc; SqlFunction fn; bool deterministic; RawSqliteFunction raw = nullptr; };
// A function-local static is built on first use, so registrations made during static
// initialisation find it ready whatever the order of the source files.
std::vector<Entry>& entries() { static std::vector<Entry> e; return e; }

// The user data of one function on one connection. SQLite owns the Bound, but not ctx, which must
// outlive the connection's use of the function.
struct Bound { const Entry* entry; const SqlFunctionContext* ctx; };

// Lengths are passed explicitly, so text or a blob with a zero byte inside arrives whole. NULL
// becomes an invalid QVariant.
QVariant fromSqlite(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return QVariant();
    }
}

// A date and time as SQLite's ISO text ("yyyy-MM-dd HH:mm:ss"), written by hand: a function may
// return one per row, and QDateTime::toString goes through the calendar and the locale each time.
void resultadoDeDataHora(sqlite3_context* c, QDate d, QTime t) {
    // Years outside 1 to 9999 would not fit the four-digit form below, so Qt formats them; an
    // invalid date comes out as empty text.
    if (!d.isValid() || !t.isValid() || d.year() < 1 || d.year() > 9999) {
        const QByteArray texto = QDateTime(d, t).toString("yyyy-MM-dd HH:mm:ss").toUtf8();
        sqlite3_result_text(c, texto.constData(), texto.size(), SQLITE_TRANSIENT);
        return;
    }
    // The text takes 19 characters and a terminator. SQLITE_TRANSIENT makes SQLite copy it before
    // this buffer goes away.
    char texto[24];
    const int n = std::snprintf(texto, sizeof texto, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                                t.minute(), t.second());
    sqlite3_result_text(c, texto, n, SQLITE_TRANSIENT);
}

// Booleans become 0 or 1, and a date gets midnight, as in "2024-03-05 00:00:00". Types without a
// case of their own go out as their QString text.
void toSqlite(sqlite3_context* c, const QVariant& r) {
    if (!r.isValid() || r.isNull()) { sqlite3_result_null(c); return; }
    switch (r.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt:
    case QMetaType::ULongLong:
        sqlite3_result_int64(c, r.toLongLong()); return;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_result_double(c, r.toDouble()); return;
    case QMetaType::QDateTime: {
        const QDateTime dt = r.toDateTime();
        resultadoDeDataHora(c, dt.date(), dt.time()); return;
    }
    case QMetaType::QDate:
        resultadoDeDataHora(c, r.toDate(), QTime(0, 0)); return;
    case QMetaType::QByteArray: {
        const QByteArray b = r.toByteArray();
        sqlite3_result_blob(c, b.constData(), b.size(), SQLITE_TRANSIENT); return;
    }
    default: {
        const QByteArray t = r.toString().toUtf8();
        sqlite3_result_text(c, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

// The connection of the function being evaluated (a function may itself evaluate one, on this thread).
thread_local sqlite3* t_conexaoDaFuncao = nullptr;

void call(sqlite3_context* c, int argc, sqlite3_value** argv) {
    auto* b = static_cast<Bound*>(sqlite3_user_data(c));
    QVariantList args;
    for (int i = 0; i < argc; ++i) args << fromSqlite(argv[i]);
    // Saved and put back so that, after a nested call, the outer function sees its own connection
    // again.
    sqlite3* const anterior = t_conexaoDaFuncao;
    t_conexaoDaFuncao = sqlite3_context_db_handle(c);
    try {
        // An exception must not unwind through SQLite's C code, so it becomes the statement's
        // error, and the restore below still runs.
        toSqlite(c, b->entry->fn(args, *b->ctx));
    } catch (const std::exception& e) {
        sqlite3_result_error(c, e.what(), -1);
    }
    t_conexaoDaFuncao = anterior;
}
}  // namespace

// Null when no function is being evaluated through call() on this thread; raw functions do not set
// it.
sqlite3* SqlFunctionContext::database() const { return t_conexaoDaFuncao; }

QDateTime SqlFunctionContext::now() const {
    // A set clock is cut to the whole second: 10:15:30.250 loses 250 ms and gives 10:15:30.000.
    if (clock) return clock->time().msec() == 0 ? *clock : clock->addMSecs(-clock->time().msec());
    const qint64 segundo = QDateTime::currentMSecsSinceEpoch() / 1000;
    // The local date-time is rebuilt only when the second changes, so calls for many rows within
    // one second share the same value.
    if (segundo != m_segundo) {
        m_agora = QDateTime::fromSecsSinceEpoch(segundo);
        m_segundo = segundo;
    }
    return m_agora;
}

// The function sees only its arguments, so it is marked deterministic, which lets SQLite reuse a
// result for the same arguments. The wrapper drops the context to fit the common signature.
bool registerSqliteFunction(const char* name, int argc, DeterministicSqlFunction fn) {
    auto call = [fn = std::move(fn)](const QVariantList& args, const SqlFunctionContext&) { return fn(args); };
    entries().push_back(Entry{QByteArray(name), argc, std::move(call), true});
    return true;
}

// The function is installed with no user data, so it must work from its SQLite arguments alone,
// and it must be deterministic.
bool registerRawSqliteFunction(const char* name, int argc, RawSqliteFunction fn) {
    entries().push_back(Entry{QByteArray(name), argc, SqlFunction(), true, fn});
    return true;
}

// Not marked deterministic, because the result may depend on the context, such as its clock.
bool registerSqliteFunction(const char* name, int argc, SqlFunction fn) {
    entries().push_back(Entry{QByteArray(name), argc, std::move(fn), false});
    return true;
}

void installSqliteFunctions(sqlite3* handle, const SqlFunctionContext* ctx) {
    for (const Entry& e : entries()) {
        if (e.raw) {
            sqlite3_create_function_v2(handle, e.name.constData(), e.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, e.raw, nullptr,
                                       nullptr, nullptr);
            continue;
        }
        // &e points into the vector: a later registration could move the entries and leave this
        // pointer dangling.
        auto* bound = new Bound{&e, ctx};
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        // SQLite runs the deleter when the function is replaced or the connection closes.
        sqlite3_create_function_v2(handle, e.name.constData(), e.argc, flags, bound, call,
                                   nullptr, nullptr, [](void* p) { delete static_cast<Bound*>(p); });
    }
    // fnSemAcento, called once per row a list sorted by names reads (FoldedText.h).
    installFoldingFunction(handle);
}

// Decomposition splits an accented letter into its base and its marks, and the marks are dropped:
// "São" gives "sao". Letters with no decomposition, such as "ø", stay.
QString foldAccentsAndCase(const QString& text) {
    const QString d = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing) out.append(ch);
    return out.toLower();
}

// Milliseconds are dropped and no time zone conversion is made; an invalid date gives a null
// string.
QString isoDateTimeText(const QDateTime& dt) {
    const QDate d = dt.date();
    if (!d.isValid()) return QString();
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

QDateTime sqlDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return {};
    // Cutting at 19 characters discards fractions of a second: "2024-03-05 10:20:30.123" reads as
    // 10:20:30. Text with only a date falls through to the last attempt and becomes the start of
    // that day.
    QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (!dt.isValid()) dt = QDateTime::fromString(s.left(19), "yyyy-MM-ddTHH:mm:ss");
    if (!dt.isValid()) dt = QDate::fromString(s.left(10), "yyyy-MM-dd").startOfDay();
    return dt;
}

namespace {
// The date "yyyy-MM-dd" that the `n` characters at `s` begin with; invalid when they do not.
template <class Ch>
QDate isoDatePrefix(const Ch* s, qsizetype n) {
    const auto digito = [s](int i) { return s[i] >= '0' && s[i] <= '9'; };
    const auto numero = [s](int de, int quantos) {
        int r = 0;
        for (int i = de; i < de + quantos; ++i) r = r * 10 + (s[i] - '0');
        return r;
    };
    // The length is tested first, so the indexes up to 9 are in range. Whatever follows the tenth
    // character is ignored.
    if (n < 10 || s[4] != '-' || s[7] != '-' || !digito(0) || !digito(1) || !digito(2) || !digito(3) || !digito(5) ||
        !digito(6) || !digito(8) || !digito(9))
        return {};
    // QDate itself rejects impossible dates: "2024-13-01" passes the digit tests but gives an
    // invalid date, and the callers then try the general route.
    return QDate(numero(0, 4), numero(5, 2), numero(8, 2));
}
}  // namespace

// Text in ISO form is read without Qt's format parser; other values and forms go through
// sqlDateTime().
QDate sqlDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        const QDate d = isoDatePrefix(reinterpret_cast<const char16_t*>(s.constData()), s.size());
        if (d.isValid()) return d;
    }
    return sqlDateTime(v).date();
}

// Reads SQLite's own bytes, with no QString built for the usual row. Leading spaces fail here but
// are trimmed by sqlDate().
QDate sqliteDate(sqlite3_value* v) {
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const unsigned char* s = sqlite3_value_text(v);
        const QDate d = isoDatePrefix(s, sqlite3_value_bytes(v));
        if (d.isValid()) return d;
    }
    return sqlDate(fromSqlite(v));
}

// The helpers every read may use.
QRV_SQLITE_FUNCTION("GETDATE", 0, [](const QVariantList&, const SqlFunctionContext& ctx) {
    // Leaves as ISO text through toSqlite(), and follows the context's clock when one is set.
    return QVariant(ctx.now());
});

}  // namespace qrv::db
