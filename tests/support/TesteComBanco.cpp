#include "support/TesteComBanco.h"

#include "support/TesteComConexao.h"

void TesteComBanco::SetUp() {
    banco = std::make_unique<teste::BancoNovo>();
    dialogos = std::make_unique<DialogosDeTeste>();
    dm = std::make_unique<TDM>();
    DM = dm.get();
    local = std::make_unique<TLocal>();
    objLocal = local.get();
    local->Servidor = banco->servidor();
    local->DataBase = banco->database();
    local->PastaTemporaria = banco->pasta() + '/';
    // The settings file of this test alone: one in the process's folder would carry a setting a test
    // wrote (a folder for SQL texts since deleted) into the tests after it.
    local->Ini = std::make_unique<qrv::IniFile>(local->PastaTemporaria + QStringLiteral("Config.ini"));
    QString erro;
    ASSERT_TRUE(local->ConectaBD(erro)) << erro.toStdString();
}

void TesteComBanco::TearDown() {
    objLocal = nullptr;
    local.reset();
    DM = nullptr;
    dm.reset();
    dialogos.reset();
    banco.reset();
}

void TesteComBanco::defineAgora(const QDateTime& agora) {
    con().setServerClock(agora);
    local->dtServidor = agora;
}

QVariant TesteComBanco::valor(const QString& sql, const QVariantMap& params) {
    return teste::valorDaConsulta(con(), sql, params);
}
