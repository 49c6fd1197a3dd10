#pragma once
// The one database connection of the program (the data module's ADOConnection1): the embedded
// SQLite file or a PostgreSQL server, with nested transactions through savepoints.
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qrv::db {

enum class Backend { SQLite, PostgreSQL };

// Where to connect. `Servidor` values of the settings file map onto it through fromServidor().
struct ConnectionTarget {
    Backend backend = Backend::SQLite;
    QString host;                 // PostgreSQL host name, address or socket folder
    int port = 5432;
    QString database;             // catalogue name ("dbCorporativo")
    QString user;                 // PostgreSQL account (empty: libpq's defaults, PGUSER)
    QString password;             // never logged or shown (empty: PGPASSWORD / .pgpass)
    QString folder;               // SQLite: the folder holding the database files
    QString applicationName = QStringLiteral("Quorvanel");
    // PostgreSQL: libpq's sslmode and root certificate (empty: libpq's defaults), checked by open().
    QString sslMode;
    QString sslRootCert;
    // How long a statement waits for a row or the database another session holds before it fails
    // as busy (both backends).
    int lockTimeoutMs = 5000;

    // "embutido" or an empty server selects the embedded file <folder>/<database>.sqlite;
    // anything else is a PostgreSQL "host[:port]".
    static ConnectionTarget fromServidor(const QString& servidor, const QString& database,
                                         const QString& folder);
    QString sqliteFile() const;   // <folder>/<database>.sqlite
    QString sqliteSisterFile(const QString& sister) const;  // <folder>/<database>.<sister>.sqlite
};

// The libpq options of a PostgreSQL target, as Qt's driver takes them ("key=value;key=value"): the
// connect time-out and, when set, sslmode (one of libpq's six modes) and sslrootcert (a path, quoted
// as libpq requires; ";" and control characters are refused, so no value can add another option).
// False with the reason in pt-BR in `erro`.
bool postgresConnectOptions(const ConnectionTarget& target, QString* options, QString* erro);

// The database password the environment gave (QRV_DB_SENHA, else libpq's PGPASSWORD), kept in memory
// and no longer in the environment once read; "" when neither was set.
QString environmentDatabasePassword();

// Sister databases of the same server, reached as `dbFolha.tabela`: schemas on PostgreSQL,
// attached files on SQLite. dbFolha: payroll; dbVelmira: flower shop; dbEstoque: stock.
const QStringList& sisterDatabases();

inline constexpr const char* kServidorEmbutido = "embutido";

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes any open connection and opens the target. False with the driver's text in `erro`.
    bool open(const ConnectionTarget& target, QString* erro = nullptr);
    void close();
    bool isOpen() const;
    Backend backend() const { return m_target.backend; }
    const ConnectionTarget& target() const { return m_target; }
    QSqlDatabase database() const;

    // Nested transactions: the outermost is a real transaction, inner ones are savepoints.
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    bool inTransaction() const { return m_depth > 0; }
    int transactionDepth() const { return m_depth; }

    // Work outside the database (a bank's or a gateway's call) that what the open transaction writes
    // decides: it waits for the outermost commit and runs right after its COMMIT, in the order given;
    // the rollback of the transaction, or of the savepoint open when it was given, drops it. With no
    // transaction open it runs at once. The work reports its own outcome: it must not throw.
    void afterCommit(std::function<void()> work);

    // "Now" as the server gives it (GETDATE()); a test may fix it.
    void setServerClock(std::optional<QDateTime> fixed);
    std::optional<QDateTime> serverClock() const { return m_clock; }
    // The server's GETDATE() read on this connection (inside its transaction, when one is open).
    QDateTime serverNow();

    // Runs one statement without parameters (schema, session settings). Throws DbError. The
    // statements prepared before are forgotten, as the schema may have changed.
    void execRaw(const QString& sql);

    // A statement prepared on this connection: the query with "?" placeholders and the names of its
    // ":name" parameters in their order.
    struct PreparedStatement {
        QSqlQuery query;
        QStringList names;
    };
    // The statement `sql` (with ":name" parameters) prepared on this connection. A statement run again
    // is not prepared again: it is kept until the connection closes, execRaw runs, or forgetPrepared.
    // The caller binds every placeholder, runs it and finishes it before another query runs it.
    PreparedStatement& prepared(const QString& sql);
    void forgetPrepared(const QString& sql);

    // Runs after the session setup of every connection this process opens. The program sets none;
    // test programs use it to skip durable writes on their throwaway databases.
    using SessionHook = std::function<void(Connection&)>;
    static void setSessionHook(SessionHook hook);

private:
    void execControl(const QString& sql);
    void clearPrepared();
    void applySessionSetup();
    QString m_name;
    ConnectionTarget m_target;
    int m_depth = 0;
    struct SqliteState;
    std::unique_ptr<SqliteState> m_sqlite;
    std::unordered_map<QString, std::unique_ptr<PreparedStatement>> m_prepared;
    std::optional<QDateTime> m_clock;
    // The work waiting for the outermost commit, with the depth of the savepoint it was given in.
    std::vector<std::pair<int, std::function<void()>>> m_afterCommit;
};

}  // namespace qrv::db
