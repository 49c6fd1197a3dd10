#pragma once
// A fresh database for each test, on the backend the environment chooses:
//   QRV_TEST_BACKEND = sqlite (default) | postgres
//   QRV_TEST_PGSERVIDOR = "host:port" of the PostgreSQL server (default: libpq's own defaults)
// The schema is installed once per test program into a template, which each test copies.
#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace teste {

qrv::db::Backend backendDosTestes();
QString nomeDoBackend();

// One fresh database; dropped (PostgreSQL) or removed (SQLite) when destroyed.
class BancoNovo {
public:
    BancoNovo();
    ~BancoNovo();
    // `Servidor` and `Database` values that select this database, as the settings file would.
    QString servidor() const { return m_servidor; }
    QString database() const { return m_database; }
    // The folder the SQLite files live in (also used as the working folder).
    QString pasta() const;
    qrv::db::ConnectionTarget alvo() const;

private:
    QString m_servidor;
    QString m_database;
    std::unique_ptr<QTemporaryDir> m_pasta;
};

}  // namespace teste
