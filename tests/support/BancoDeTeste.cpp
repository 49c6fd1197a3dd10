#include "support/BancoDeTeste.h"

#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <stdexcept>

namespace teste {

namespace {
using qrv::db::Backend;
using qrv::db::Connection;
using qrv::db::ConnectionTarget;
using qrv::db::SchemaInstaller;

// Changes when the way a template is made changes beyond the schema files themselves.
constexpr char kVersaoDoModelo[] = "1";

// Advisory locks (class, key) on the PostgreSQL server. The templates: shared while a test copies
// one, exclusive while one is made and older ones are dropped. The places: a test's database is
// "qrv_teste_<n>", held by the test for its whole run through the lock on place n.
constexpr int kTravaModelos = 0x515256;
constexpr int kTravaVagas = 0x515257;

[[noreturn]] void falha(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// The schema as this backend installs it, hashed: the name of the template.
QString hashDoEsquema() {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(QByteArrayView(kVersaoDoModelo));
    h.addData(nomeDoBackend().toUtf8());
    for (const QString& nome : SchemaInstaller::files()) {
        QFile f(QStringLiteral(":/schema/") + nome);
        if (!f.open(QIODevice::ReadOnly)) falha(QStringLiteral("Esquema ilegível: ") + nome);
        h.addData(nome.toUtf8());
        h.addData(QByteArrayView("\n", 1));
        h.addData(SchemaInstaller::translate(QString::fromUtf8(f.readAll()), backendDosTestes()).toUtf8());
    }
    return QString::fromLatin1(h.result().toHex().left(16));
}

void instalaEsquema(const ConnectionTarget& alvo) {
    Connection c;
    QString erro;
    if (!c.open(alvo, &erro)) falha(erro);
    SchemaInstaller::install(c);
}

// ---- SQLite: the template is a folder of the build; each test copies its files.

QString modeloSqlite() {
    static QString pronto;
    if (!pronto.isEmpty()) return pronto;
    QDir raiz(QStringLiteral(QRV_TEST_MODELOS));
    const QString nome = QStringLiteral("sqlite-") + hashDoEsquema();
    const QString pasta = raiz.filePath(nome);
    if (!QFileInfo::exists(pasta)) {
        if (!raiz.mkpath(QStringLiteral("."))) falha(QStringLiteral("Pasta inválida: ") + raiz.path());
        QLockFile trava(raiz.filePath(QStringLiteral("sqlite.lock")));
        trava.setStaleLockTime(0);  // stale only when its process is gone
        if (!trava.lock()) falha(QStringLiteral("Trava dos modelos indisponível: ") + raiz.path());
        if (!QFileInfo::exists(pasta)) {
            const QString nova = pasta + QStringLiteral(".novo");
            QDir(nova).removeRecursively();
            instalaEsquema(ConnectionTarget::fromServidor(QString(), QStringLiteral("dbCorporativo"), nova));
            // Renamed whole, so other processes see a complete template or none.
            if (!raiz.rename(nova, pasta)) falha(QStringLiteral("Modelo não gravado: ") + pasta);
            for (const QString& velho : raiz.entryList(QStringList{QStringLiteral("sqlite-*")}, QDir::Dirs))
                if (velho != nome) QDir(raiz.filePath(velho)).removeRecursively();
        }
    }
    pronto = pasta;
    return pronto;
}

// ---- PostgreSQL: the template is a database named by the hash; each test's database is its copy.

QString servidorPg() {
    const QString s = qEnvironmentVariable("QRV_TEST_PGSERVIDOR");
    return s.isEmpty() ? QStringLiteral("localhost") : s;
}

ConnectionTarget alvoPg(const QString& database) {
    ConnectionTarget t = ConnectionTarget::fromServidor(servidorPg(), database, QString());
    t.user = qEnvironmentVariable("QRV_DB_USUARIO");
    t.password = qrv::db::environmentDatabasePassword();  // the program under test takes it from the environment
    return t;
}

QVariant valorAdmin(Connection& admin, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q(admin.database());
    q.prepare(sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) falha(QStringLiteral("PostgreSQL de teste: ") + q.lastError().text());
    return q.next() ? q.value(0) : QVariant();
}

bool existeBanco(Connection& admin, const QString& nome) {
    return valorAdmin(admin, QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {nome}).toInt() > 0;
}

void travaModelos(Connection& admin, bool compartilhada) {
    valorAdmin(admin, compartilhada ? QStringLiteral("SELECT pg_advisory_lock_shared(?, ?)") : QStringLiteral("SELECT pg_advisory_lock(?, ?)"),
               {kTravaModelos, 0});
}

void destravaModelos(Connection& admin, bool compartilhada) {
    valorAdmin(admin, compartilhada ? QStringLiteral("SELECT pg_advisory_unlock_shared(?, ?)") : QStringLiteral("SELECT pg_advisory_unlock(?, ?)"),
               {kTravaModelos, 0});
}

void criaModeloPg(Connection& admin, const QString& modelo) {
    travaModelos(admin, false);
    if (!existeBanco(admin, modelo)) {
        const QString novo = modelo + QStringLiteral("_novo");
        admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(novo));
        admin.execRaw(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(novo));
        instalaEsquema(alvoPg(novo));
        admin.execRaw(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(novo, modelo));
        // Nobody connects to it, so a copy never finds it busy.
        admin.execRaw(QStringLiteral("ALTER DATABASE %1 WITH ALLOW_CONNECTIONS false").arg(modelo));
        QSqlQuery velhos(admin.database());
        velhos.prepare(QStringLiteral("SELECT datname FROM pg_database WHERE datname LIKE 'qrv\\_modelo\\_%' AND datname <> ?"));
        velhos.addBindValue(modelo);
        QStringList nomes;
        if (velhos.exec())
            while (velhos.next()) nomes << velhos.value(0).toString();
        for (const QString& velho : nomes) admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(velho));
    }
    destravaModelos(admin, false);
}

// The first free place; its lock is held until the admin connection closes, when the test ends
// (or dies). The database of the place stays until the next test that takes the place replaces it:
// by then every connection of the old test has gone, so dropping it never waits for one to close,
// and at most one database per test running at once is left on the server.
QString reservaVaga(Connection& admin) {
    for (int vaga = 1; vaga <= 1000; ++vaga)
        if (valorAdmin(admin, QStringLiteral("SELECT pg_try_advisory_lock(?, ?)"), {kTravaVagas, vaga}).toBool())
            return QStringLiteral("qrv_teste_%1").arg(vaga);
    falha(QStringLiteral("Nenhum lugar livre para o banco de teste."));
}

// Replaces `banco` by a copy of the template, making the template first when this schema has none.
void copiaModeloPg(Connection& admin, const QString& banco) {
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
    const QString modelo = QStringLiteral("qrv_modelo_") + hashDoEsquema();
    // On a server without disk syncs (the test server of scripts/test.sh) a file copy of the
    // template is several times quicker than the default of PostgreSQL 15, which writes every page
    // of the copy to the log; with syncs, the checkpoints of a file copy make it the slower one.
    const bool copiaDeArquivos =
        valorAdmin(admin, QStringLiteral("SELECT current_setting('server_version_num')::int >= 150000 "
                                         "AND current_setting('fsync') = 'off'")).toBool();
    for (int tentativa = 0; tentativa < 3; ++tentativa) {
        travaModelos(admin, true);
        if (existeBanco(admin, modelo)) {
            admin.execRaw(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2%3")
                              .arg(banco, modelo, copiaDeArquivos ? QStringLiteral(" STRATEGY FILE_COPY") : QString()));
            destravaModelos(admin, true);
            return;
        }
        destravaModelos(admin, true);
        criaModeloPg(admin, modelo);
    }
    falha(QStringLiteral("Modelo do banco de teste indisponível: ") + modelo);
}
}  // namespace

Backend backendDosTestes() {
    return qEnvironmentVariable("QRV_TEST_BACKEND").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? Backend::PostgreSQL
               : Backend::SQLite;
}

QString nomeDoBackend() { return backendDosTestes() == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }

void conexoesSemGravacaoDuravel() {
    Connection::setSessionHook([](Connection& c) {
        if (c.backend() == Backend::PostgreSQL) {
            c.execRaw(QStringLiteral("SET synchronous_commit = off"));
            return;
        }
        QStringList bancos{QStringLiteral("main")};
        bancos += qrv::db::sisterDatabases();
        for (const QString& b : bancos) {
            c.execRaw(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(b));
            c.execRaw(QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(b));
        }
    });
}

BancoNovo::BancoNovo() : m_pasta(std::make_unique<QTemporaryDir>()) {
    if (backendDosTestes() == Backend::SQLite) {
        m_servidor = QStringLiteral("embutido");
        m_database = QStringLiteral("dbCorporativo");
        const QDir modelo(modeloSqlite());
        for (const QString& f : modelo.entryList(QStringList{QStringLiteral("*.sqlite")}, QDir::Files))
            if (!QFile::copy(modelo.filePath(f), QDir(m_pasta->path()).filePath(f)))
                falha(QStringLiteral("Cópia do modelo falhou: ") + f);
    } else {
        m_servidor = servidorPg();
        m_admin = std::make_unique<Connection>();
        QString erro;
        if (!m_admin->open(alvoPg(QStringLiteral("postgres")), &erro))
            falha(QStringLiteral("PostgreSQL de teste indisponível: ") + erro);
        m_database = reservaVaga(*m_admin);
        copiaModeloPg(*m_admin, m_database);
    }
}

BancoNovo::~BancoNovo() {
    // The place is freed when the admin connection closes. The test's own connections finish
    // closing first, so whoever takes the place next drops the database without waiting on them.
    if (!m_admin) return;
    QElapsedTimer espera;
    espera.start();
    try {
        while (valorAdmin(*m_admin, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?"), {m_database}).toInt() > 0
               && espera.elapsed() < 2000)
            QThread::msleep(1);
    } catch (const std::exception&) {
    }
}

QString BancoNovo::pasta() const { return m_pasta->path(); }

ConnectionTarget BancoNovo::alvo() const {
    if (backendDosTestes() == Backend::SQLite)
        return ConnectionTarget::fromServidor(m_servidor, m_database, pasta());
    return alvoPg(m_database);
}

}  // namespace teste
