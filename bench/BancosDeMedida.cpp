#include "BancosDeMedida.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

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

Medida mede(Connection& c, const std::function<void(Query&)>& prepara, int vezes) {
    std::vector<double> tempos;
    int linhas = 0;
    for (int r = 0; r <= vezes; ++r) {
        Query q(c);
        prepara(q);
        QElapsedTimer t;
        t.start();
        q.open();
        const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
        linhas = q.recordCount();
        if (r > 0) tempos.push_back(ms);
    }
    std::sort(tempos.begin(), tempos.end());
    return Medida{tempos[tempos.size() / 2], linhas};
}

}  // namespace bancos
