#pragma once
// A fresh database for each test, on the backend the environment chooses:
//   QRV_TEST_BACKEND = sqlite (default) | postgres
//   QRV_TEST_PGSERVIDOR = "host:port" of the PostgreSQL server (default: libpq's own defaults)
// Each test copies a template holding the installed schema. The template is made once and shared by
// every test process while the schema files stay the same: it is named by a hash of them, a folder of
// the build on SQLite, a database of the server on PostgreSQL.
#include "platform/db/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace teste {

qrv::db::Backend backendDosTestes();
QString nomeDoBackend();

// Every connection the test program opens skips durable writes: its databases are thrown away.
void conexoesSemGravacaoDuravel();

// One fresh database. SQLite: files in a temporary folder, removed when destroyed. PostgreSQL: a
// database of its own until destroyed, then left for the next test to replace.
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
    std::unique_ptr<qrv::db::Connection> m_admin;  // PostgreSQL: makes the database and holds its place
};

}  // namespace teste
