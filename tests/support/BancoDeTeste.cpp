#include "support/BancoDeTeste.h"

#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace teste {

namespace {
using qrv::db::Backend;
using qrv::db::Connection;
using qrv::db::ConnectionTarget;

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

void execAdmin(const QString& sql) {
    Connection admin;
    QString erro;
    if (!admin.open(alvoPg(QStringLiteral("postgres")), &erro))
        throw std::runtime_error(("PostgreSQL de teste indisponível: " + erro).toStdString());
    admin.execRaw(sql);
}

QString nomeDoModelo() {
    return QStringLiteral("qrv_modelo_%1").arg(QCoreApplication::applicationPid());
}

QTemporaryDir& pastaDoModeloSqlite() {
    static QTemporaryDir dir;
    return dir;
}

void criaModelo() {
    static bool pronto = false;
    if (pronto) return;
    if (backendDosTestes() == Backend::SQLite) {
        ConnectionTarget t = ConnectionTarget::fromServidor(QString(), QStringLiteral("dbCorporativo"),
                                                            pastaDoModeloSqlite().path());
        Connection c;
        QString erro;
        if (!c.open(t, &erro)) throw std::runtime_error(erro.toStdString());
        qrv::db::SchemaInstaller::install(c);
        c.close();
    } else {
        execAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomeDoModelo()));
        execAdmin(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(nomeDoModelo()));
        Connection c;
        QString erro;
        if (!c.open(alvoPg(nomeDoModelo()), &erro)) throw std::runtime_error(erro.toStdString());
        qrv::db::SchemaInstaller::install(c);
        c.close();
        std::atexit([] {
            try { execAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nomeDoModelo())); } catch (...) {}
        });
    }
    pronto = true;
}

std::atomic<int> g_contador{0};
}  // namespace

Backend backendDosTestes() {
    return qEnvironmentVariable("QRV_TEST_BACKEND").compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? Backend::PostgreSQL
               : Backend::SQLite;
}

QString nomeDoBackend() { return backendDosTestes() == Backend::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgres"); }

BancoNovo::BancoNovo() : m_pasta(std::make_unique<QTemporaryDir>()) {
    criaModelo();
    if (backendDosTestes() == Backend::SQLite) {
        m_servidor = QStringLiteral("embutido");
        m_database = QStringLiteral("dbCorporativo");
        const QDir modelo(pastaDoModeloSqlite().path());
        for (const QString& f : modelo.entryList(QStringList{QStringLiteral("*.sqlite")}, QDir::Files))
            QFile::copy(modelo.filePath(f), QDir(m_pasta->path()).filePath(f));
    } else {
        m_servidor = servidorPg();
        m_database = QStringLiteral("qrv_t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++g_contador);
        execAdmin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_database, nomeDoModelo()));
    }
}

BancoNovo::~BancoNovo() {
    if (backendDosTestes() == Backend::PostgreSQL) {
        try { execAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database)); } catch (...) {}
    }
}

QString BancoNovo::pasta() const { return m_pasta->path(); }

ConnectionTarget BancoNovo::alvo() const {
    if (backendDosTestes() == Backend::SQLite)
        return ConnectionTarget::fromServidor(m_servidor, m_database, pasta());
    return alvoPg(m_database);
}

}  // namespace teste
