// The session hook: the program's own SQLite files keep their durable writes; test programs turn
// them off on every database of the connection, sister files included.
#include "platform/db/Connection.h"
#include "support/BancoDeTeste.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qrv::db::Connection;
using qrv::db::ConnectionTarget;

namespace {

QString pragma(Connection& c, const QString& banco, const QString& nome) {
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("PRAGMA %1.%2").arg(banco, nome)) || !q.next()) return QStringLiteral("?");
    return q.value(0).toString().toLower();
}

struct Esperado {
    const char* synchronous;
    const char* journal;
};

void confere(const Esperado& esperado) {
    QTemporaryDir pasta;
    Connection c;
    QString erro;
    ASSERT_TRUE(c.open(ConnectionTarget::fromServidor("embutido", "dbCorporativo", pasta.path()), &erro))
        << erro.toStdString();
    QStringList bancos{"main"};
    bancos += qrv::db::sisterDatabases();
    for (const QString& b : bancos) {
        EXPECT_EQ(pragma(c, b, "synchronous"), esperado.synchronous) << b.toStdString();
        EXPECT_EQ(pragma(c, b, "journal_mode"), esperado.journal) << b.toStdString();
    }
}

}  // namespace

TEST(SessaoDeTeste, TheProgramKeepsSqliteDefaultsAndTestProgramsSkipSyncsOnEveryFile) {
    Connection::setSessionHook(nullptr);
    confere({"2", "delete"});  // FULL sync, rollback journal on disk
    teste::conexoesSemGravacaoDuravel();
    confere({"0", "memory"});
}
