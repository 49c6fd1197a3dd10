// TGeral: the database connection of the program.
#include "app/Geral.h"
#include "app/uDM.h"

#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"

namespace {
// The program's database account comes from the installation, never from the code:
// the environment first, then the settings file (the password only from the environment,
// or PostgreSQL's own PGPASSWORD / .pgpass when left empty).
const char* kSecaoBanco = "BancoDeDados";
}

QString TGeral::MontaLogin() const {
    const QString env = qEnvironmentVariable("QRV_DB_USUARIO");
    if (!env.isEmpty()) return env;
    return Ini ? Ini->readString(QLatin1String(kSecaoBanco), QStringLiteral("Usuario")) : QString();
}

QString TGeral::MontaSenha() const { return qEnvironmentVariable("QRV_DB_SENHA"); }

bool TGeral::ConectaBD(QString& Erro) {
    Erro.clear();
    if (!DM) {
        Erro = QStringLiteral("O módulo de dados não foi criado.");
        return false;
    }
    qrv::db::ConnectionTarget alvo = qrv::db::ConnectionTarget::fromServidor(Servidor, DataBase, PastaTemporaria);
    alvo.user = MontaLogin();
    alvo.password = MontaSenha();
    alvo.applicationName = nmSistema;
    if (!DM->ADOConnection1.open(alvo, &Erro)) return false;
    // A new or older database gets the schema files it is missing.
    try {
        qrv::db::SchemaInstaller::install(DM->ADOConnection1);
    } catch (const qrv::db::DbError& e) {
        Erro = e.message();
        DM->ADOConnection1.close();
        return false;
    }
    return DM->ADOConnection1.isOpen();
}
