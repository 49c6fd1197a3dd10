#pragma once
// The usual fixture: a fresh database, the data module DM connected to it, the shared service
// object objLocal (with its working folder in a temporary folder) and dialogs answered by the test.
#include "app/Local.h"
#include "app/uDM.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosDeTeste.h"

#include <gtest/gtest.h>
#include <memory>

class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The connection every window and routine uses.
    qrv::db::Connection& con() { return DM->ADOConnection1; }
    // Fixes the server's clock ("now") for the database and objLocal.
    void defineAgora(const QDateTime& agora);
    // One value of a query with bound parameters, for checks.
    QVariant valor(const QString& sql, const QVariantMap& params = {});

    std::unique_ptr<teste::BancoNovo> banco;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TLocal> local;
    std::unique_ptr<DialogosDeTeste> dialogos;
};
