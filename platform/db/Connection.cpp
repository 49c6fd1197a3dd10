#include "platform/db/Connection.h"

#include "platform/core/EnvironmentSecrets.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <sqlite3.h>

namespace qrv::db {

struct Connection::SqliteState {
    SqlFunctionContext ctx;
};

namespace {

// The embedded database holds people's data: its folder and files are readable by their owner only.
// SQLite gives the -journal, -wal and -shm files it creates the mode of their database file.
constexpr QFileDevice::Permissions kOwnerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

void makeOwnerOnlyFolder(const QString& folder) {
    if (QDir(folder).exists()) return;
    if (QDir().mkpath(folder)) QFile::setPermissions(folder, kOwnerOnlyFile | QFileDevice::ExeOwner);
}

void makeOwnerOnlyFile(const QString& file) {
    QFile f(file);
    if (f.exists()) f.setPermissions(kOwnerOnlyFile);  // tightens the files of older installations
    else if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnlyFile)) f.close();  // an empty file is an empty database
}

Connection::SessionHook& sessionHook() {
    static Connection::SessionHook hook;
    return hook;
}

// A statement writing many rows inside a longer transaction keeps the pages it changes in a
// statement journal, which SQLite moves to a temporary file past 64 KiB: a booklet's invoices
// would go through the file page by page. The journal stays in memory instead, whatever its size,
// and is dropped at the statement's end: a statement of the program journals a few hundred KiB, a
// refill of 600,000 folded names over 300,000 about 11 MiB. A threshold cannot serve both: the
// booklet needs more than 128 KiB, and once a journal outgrows a threshold above that, SQLite writes
// all it kept to the file in one call, which the file layer cuts at 128 KiB - 1 bytes, and takes the
// short write for "database or disk is full". SQLite takes this only before its first connection; a
// refusal leaves its default.
constexpr int kStatementJournalAlwaysInMemory = -1;
void configuraSqliteUmaVez() {
    static const int configurado = sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, kStatementJournalAlwaysInMemory);
    Q_UNUSED(configurado);
}

}  // namespace

bool postgresConnectOptions(const ConnectionTarget& target, QString* options, QString* erro) {
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    QStringList parts{QStringLiteral("connect_timeout=10")};
    const QString mode = target.sslMode.trimmed().toLower();
    if (!mode.isEmpty()) {
        if (!modes.contains(mode)) {
            if (erro) *erro = QStringLiteral("Valor inválido para sslmode: \"%1\". Use um destes: %2.").arg(mode, modes.join(QStringLiteral(", ")));
            return false;
        }
        parts << QStringLiteral("sslmode=") + mode;
    }
    const QString cert = target.sslRootCert.trimmed();
    if (!cert.isEmpty()) {
        // Qt's driver turns every ";" into a blank before handing the options to libpq.
        static const QRegularExpression forbidden(QStringLiteral("[;\\x00-\\x1F\\x7F]"));
        if (cert.contains(forbidden)) {
            if (erro) *erro = QStringLiteral("Caminho inválido para sslrootcert: não pode conter \";\" nem caracteres de controle.");
            return false;
        }
        QString quoted = cert;
        quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
        parts << QStringLiteral("sslrootcert='") + quoted + QLatin1Char('\'');
    }
    if (options) *options = parts.join(QLatin1Char(';'));
    return true;
}

QString environmentDatabasePassword() {
    const QString senha = environmentSecret("QRV_DB_SENHA");
    return senha.isEmpty() ? environmentSecret("PGPASSWORD") : senha;
}

void Connection::setSessionHook(SessionHook hook) { sessionHook() = std::move(hook); }

const QStringList& sisterDatabases() {
    static const QStringList names{QStringLiteral("dbFolha"), QStringLiteral("dbVelmira"), QStringLiteral("dbEstoque")};
    return names;
}

ConnectionTarget ConnectionTarget::fromServidor(const QString& servidor, const QString& database,
                                                const QString& folder) {
    ConnectionTarget t;
    t.database = database;
    t.folder = folder;
    const QString s = servidor.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String(kServidorEmbutido), Qt::CaseInsensitive) == 0) {
        t.backend = Backend::SQLite;
        return t;
    }
    t.backend = Backend::PostgreSQL;
    const qsizetype colon = s.lastIndexOf(':');
    bool ok = false;
    const int port = colon > 0 ? s.mid(colon + 1).toInt(&ok) : 0;
    if (ok && port > 0) {
        t.host = s.left(colon);
        t.port = port;
    } else {
        t.host = s;
    }
    return t;
}

QString ConnectionTarget::sqliteFile() const {
    return QDir(folder).filePath(database + QStringLiteral(".sqlite"));
}

QString ConnectionTarget::sqliteSisterFile(const QString& sister) const {
    return QDir(folder).filePath(database + '.' + sister + QStringLiteral(".sqlite"));
}

Connection::Connection() : m_name(QStringLiteral("qrv-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

bool Connection::isOpen() const {
    return QSqlDatabase::contains(m_name) && database().isOpen();
}

void Connection::close() {
    clearPrepared();
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = database();
        if (db.isOpen()) db.close();
    }
    m_depth = 0;
    m_afterCommit.clear();
    m_sqlite.reset();
}

bool Connection::open(const ConnectionTarget& target, QString* erro) {
    if (erro) erro->clear();
    close();
    if (QSqlDatabase::contains(m_name)) QSqlDatabase::removeDatabase(m_name);
    m_target = target;
    const bool sqlite = target.backend == Backend::SQLite;
    QSqlDatabase db = QSqlDatabase::addDatabase(sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), m_name);
    if (sqlite) {
        configuraSqliteUmaVez();
        if (!target.database.isEmpty()) makeOwnerOnlyFolder(target.folder);
        if (target.database.isEmpty() || !QDir(target.folder).exists()) {
            if (erro) *erro = QStringLiteral("Pasta do banco de dados inválida: ") + target.folder;
            return false;
        }
        makeOwnerOnlyFile(target.sqliteFile());
        for (const QString& sister : sisterDatabases()) makeOwnerOnlyFile(target.sqliteSisterFile(sister));
        db.setDatabaseName(target.sqliteFile());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(0, target.lockTimeoutMs)));
    } else {
        QString options;
        if (!postgresConnectOptions(target, &options, erro)) return false;
        // Each value goes to the driver on its own, never pasted into one connection string.
        db.setHostName(target.host);
        db.setPort(target.port);
        db.setDatabaseName(target.database);
        if (!target.user.isEmpty()) db.setUserName(target.user);
        if (!target.password.isEmpty()) db.setPassword(target.password);
        db.setConnectOptions(options);
    }
    if (!db.open()) {
        if (erro)
            *erro = DbError::fromDriver(db.lastError(), target.backend,
                                        QStringLiteral("Não foi possível conectar ao banco de dados."))
                        .message();
        return false;
    }
    try {
        applySessionSetup();
    } catch (const DbError& e) {
        if (erro) *erro = e.message();
        db.close();
        return false;
    }
    return true;
}

void Connection::applySessionSetup() {
    QSqlDatabase db = database();
    if (m_target.backend == Backend::SQLite) {
        m_sqlite = std::make_unique<SqliteState>();
        m_sqlite->ctx.clock = m_clock;
        const QVariant h = db.driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0) {
            sqlite3* handle = *static_cast<sqlite3* const*>(h.data());
            if (handle) installSqliteFunctions(handle, &m_sqlite->ctx);
        }
        execRaw(QStringLiteral("PRAGMA foreign_keys = ON"));
        // SQLite's own page cache is 2 MB: a report over a large portfolio reads each invoice's booklet,
        // contract and address again and again, and went to the operating system for nearly every page
        // (its statements took twice as long at 100,000 contracts). 32 MB keeps them; the temporary
        // tables of a statement's sorts and kept subqueries stay in memory, as its rows do anyway.
        execRaw(QStringLiteral("PRAGMA cache_size = -32768"));
        execRaw(QStringLiteral("PRAGMA temp_store = MEMORY"));
        for (const QString& sister : sisterDatabases()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("ATTACH DATABASE ? AS ") + sister);
            q.addBindValue(m_target.sqliteSisterFile(sister));
            if (!q.exec()) throw DbError::fromDriver(q.lastError(), m_target.backend);
        }
        // Views over sister tables live in the temporary schema on SQLite (a stored view may not
        // reach into an attached file); the schema installer records them for every connection.
        // (A new file has no such table yet; a damaged one says so.)
        QSqlQuery views(db);
        if (views.exec(QStringLiteral("SELECT dsSQL FROM sysVisaoTemporaria ORDER BY idVisao"))) {
            QStringList ddl;
            while (views.next()) ddl << views.value(0).toString();
            for (const QString& sql : ddl) execRaw(sql);
        } else {
            const DbError e = DbError::fromDriver(views.lastError(), m_target.backend);
            if (e.kind() == DbError::Kind::Damaged) throw e;
        }
    } else {
        execRaw(QStringLiteral("SET application_name = 'Quorvanel'"));
        execRaw(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        // The program's statements are the clerk's, waited for at the screen: one of a second or two
        // (a report over a large portfolio) gains nothing from the server compiling its expressions,
        // which it does on a large estimate and which then takes longer than the statement itself. A
        // server without that compiler has no such setting, and nothing to turn off.
        execRaw(QStringLiteral("SELECT set_config('jit', 'off', false) WHERE current_setting('jit', true) IS NOT NULL"));
        QSqlQuery lock(db);
        lock.prepare(QStringLiteral("SELECT set_config('lock_timeout', ?, false)"));
        lock.addBindValue(QString::number(qMax(0, m_target.lockTimeoutMs)));
        if (!lock.exec()) throw DbError::fromDriver(lock.lastError(), m_target.backend);
        setServerClock(m_clock);
    }
    if (sessionHook()) sessionHook()(*this);
}

void Connection::execRaw(const QString& sql) {
    clearPrepared();
    execControl(sql);
}

// Transactions and savepoints: on SQLite the statements are kept prepared; PostgreSQL does not
// prepare them.
void Connection::execControl(const QString& sql) {
    if (m_target.backend == Backend::SQLite) {
        QSqlQuery& q = prepared(sql).query;
        const bool ok = q.exec();
        const QSqlError error = q.lastError();
        q.finish();
        if (!ok) throw DbError::fromDriver(error, m_target.backend);
        return;
    }
    QSqlQuery q(database());
    if (!q.exec(sql)) throw DbError::fromDriver(q.lastError(), m_target.backend);
}

namespace {
// Enough for the statements a window or a procedure runs again and again; beyond it the cache starts over.
constexpr size_t kMaxPrepared = 256;
}  // namespace

Connection::PreparedStatement& Connection::prepared(const QString& sql) {
    const auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) return *it->second;
    if (m_prepared.size() >= kMaxPrepared) clearPrepared();
    auto p = std::make_unique<PreparedStatement>(PreparedStatement{QSqlQuery(database()), {}});
    const QString positional = toPositional(sql, &p->names, m_target.backend == Backend::SQLite);
    p->query.setForwardOnly(true);
    p->query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!p->query.prepare(positional)) throw DbError::fromDriver(p->query.lastError(), m_target.backend);
    return *m_prepared.emplace(sql, std::move(p)).first->second;
}

void Connection::forgetPrepared(const QString& sql) { m_prepared.erase(sql); }

void Connection::clearPrepared() { m_prepared.clear(); }

void Connection::setServerClock(std::optional<QDateTime> fixed) {
    m_clock = fixed;
    if (!isOpen()) return;
    if (m_target.backend == Backend::SQLite) {
        if (m_sqlite) m_sqlite->ctx.clock = fixed;
        return;
    }
    QSqlQuery q(database());
    q.prepare(QStringLiteral("SELECT set_config('qrv.agora', ?, false)"));
    q.addBindValue(fixed ? isoDateTimeText(*fixed) : QString());
    if (!q.exec()) throw DbError::fromDriver(q.lastError(), m_target.backend);
}

QDateTime Connection::serverNow() {
    Query q(*this);
    q.setSql(QStringLiteral("SELECT GETDATE() AS agora"));
    q.open();
    return sqlDateTime(q.value(QStringLiteral("agora")));
}

void Connection::beginTrans() {
    if (m_depth == 0)
        execControl(m_target.backend == Backend::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    else
        execControl(QStringLiteral("SAVEPOINT qrv_sp%1").arg(m_depth));
    ++m_depth;
}

void Connection::commitTrans() {
    if (m_depth <= 0) throw DbError(QStringLiteral("Nenhuma transação aberta."));
    --m_depth;
    if (m_depth > 0) {
        execControl(QStringLiteral("RELEASE SAVEPOINT qrv_sp%1").arg(m_depth));
        // What the released savepoint kept now goes with the level around it.
        for (auto& [nivel, trabalho] : m_afterCommit) nivel = std::min(nivel, m_depth);
        return;
    }
    // Taken before the COMMIT: a COMMIT that fails drops it with the transaction.
    std::vector<std::pair<int, std::function<void()>>> depois;
    depois.swap(m_afterCommit);
    try {
        execControl(QStringLiteral("COMMIT"));
    } catch (...) {
        // A COMMIT the database refuses (a deferred constraint, a busy file) ends the transaction as a
        // rollback does: PostgreSQL ends it itself, SQLite leaves it open and it is rolled back here, so
        // the connection is not left inside a transaction it no longer counts.
        try {
            execControl(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // Nothing was open any more.
        }
        throw;
    }
    for (auto& [nivel, trabalho] : depois) {
        try {
            trabalho();
        } catch (...) {
            // The work tells its own failures; one that escapes must not turn a done COMMIT into an error.
        }
    }
}

void Connection::afterCommit(std::function<void()> work) {
    if (m_depth == 0) {
        work();
        return;
    }
    m_afterCommit.emplace_back(m_depth, std::move(work));
}

void Connection::rollbackTrans() {
    if (m_depth <= 0) throw DbError(QStringLiteral("Nenhuma transação aberta."));
    // The work given inside what rolls back goes with it.
    std::erase_if(m_afterCommit, [this](const auto& p) { return p.first >= m_depth; });
    --m_depth;
    if (m_depth == 0) {
        execControl(QStringLiteral("ROLLBACK"));
    } else {
        execControl(QStringLiteral("ROLLBACK TO SAVEPOINT qrv_sp%1").arg(m_depth));
        execControl(QStringLiteral("RELEASE SAVEPOINT qrv_sp%1").arg(m_depth));
    }
}

}  // namespace qrv::db
