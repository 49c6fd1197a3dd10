#include "BancosDeMedida.h"

#include "platform/db/DbError.h"

#include <QCoreApplication>
#include <QTemporaryDir>

using namespace qrv::db;

namespace bancos {

bool NosDoisBancos(const QString& nome, const Medicao& mede) {
    QString erro;
    {
        QTemporaryDir pasta;
        Connection sqlite;
        if (!sqlite.open(ConnectionTarget::fromServidor(QString(), nome, pasta.path()), &erro)) throw DbError(erro);
        mede(sqlite, Backend::SQLite);
    }
    const QString servidor = qEnvironmentVariable("QRV_TEST_PGSERVIDOR");
    if (servidor.isEmpty()) return false;
    auto alvo = [&](const QString& database) {
        ConnectionTarget t = ConnectionTarget::fromServidor(servidor, database, QString());
        t.user = qEnvironmentVariable("QRV_DB_USUARIO");
        t.password = qEnvironmentVariable("QRV_DB_SENHA");
        return t;
    };
    const QString banco = QStringLiteral("%1_%2").arg(nome.toLower()).arg(QCoreApplication::applicationPid());
    Connection admin;
    if (!admin.open(alvo(QStringLiteral("postgres")), &erro)) throw DbError(erro);
    admin.execRaw(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(banco));
    try {
        Connection pg;
        if (!pg.open(alvo(banco), &erro)) throw DbError(erro);
        mede(pg, Backend::PostgreSQL);
    } catch (...) {
        admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
        throw;
    }
    admin.execRaw(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
    return true;
}

}  // namespace bancos
