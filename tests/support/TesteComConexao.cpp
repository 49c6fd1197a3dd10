/*
 * Gives each test a new database with the schema installed, and a helper that reads one value from
 * a query.
 */
#include "support/TesteComConexao.h"

#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"

QVariant teste::valorDaConsulta(qrv::db::Connection& con, const QString& sql, const QVariantMap& params) {
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(params);
    q.open();
    return q.eof() ? QVariant() : q.value(0);
}

void TesteComConexao::SetUp() {
    banco = std::make_unique<teste::BancoNovo>();
    QString erro;
    ASSERT_TRUE(m_con.open(banco->alvo(), &erro)) << erro.toStdString();
    qrv::db::SchemaInstaller::install(m_con);
}

void TesteComConexao::TearDown() {
    // The connection is closed while its database still exists.
    m_con.close();
    banco.reset();
}
