#pragma once
// The data layer's fixture: a fresh database and one open connection to it, with nothing of the
// program above the data layer (no data module, no objLocal).
#include "platform/db/Connection.h"
#include "support/BancoDeTeste.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace teste {
// One value (first column, first row; Null when there is none) of a query with bound parameters.
QVariant valorDaConsulta(qrv::db::Connection& con, const QString& sql, const QVariantMap& params = {});
}  // namespace teste

class TesteComConexao : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    qrv::db::Connection& con() { return m_con; }
    // Fixes the server's clock ("now") of the connection.
    void defineAgora(const QDateTime& agora) { m_con.setServerClock(agora); }
    QVariant valor(const QString& sql, const QVariantMap& params = {}) { return teste::valorDaConsulta(m_con, sql, params); }

    std::unique_ptr<teste::BancoNovo> banco;

private:
    qrv::db::Connection m_con;
};
