// TGeral: the database connection of the program.
#include "app/Geral.h"
#include "app/uDM.h"

#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"

namespace {
// The program's database account comes from the installation, never from the code:
// the environment first, then the settings file (the password only from the environment,
// or PostgreSQL's own .pgpass when left empty). TLS to the server: sslmode and sslrootcert of the
// same section, as libpq names them.
const char* kSecaoBanco = "BancoDeDados";
}

QString TGeral::MontaLogin() const {
    const QString env = qEnvironmentVariable("QRV_DB_USUARIO");
    if (!env.isEmpty()) return env;
    return Ini ? Ini->readString(QLatin1String(kSecaoBanco), QStringLiteral("Usuario")) : QString();
}

QString TGeral::MontaSenha() const { return qrv::db::environmentDatabasePassword(); }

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
    if (Ini) {
        alvo.sslMode = Ini->readString(QLatin1String(kSecaoBanco), QStringLiteral("sslmode"));
        alvo.sslRootCert = Ini->readString(QLatin1String(kSecaoBanco), QStringLiteral("sslrootcert"));
    }
    if (!DM->ADOConnection1.open(alvo, &Erro)) return false;
    // A new or older database gets the schema files it is missing; a current one is left alone, so
    // the program's account needs data rights only.
    QString etapa;
    try {
        if (!qrv::db::SchemaInstaller::pending(DM->ADOConnection1).isEmpty()) {
            etapa = QStringLiteral("O banco de dados precisa ser criado ou atualizado para esta versão do programa, "
                                   "e isso não foi possível com esta conta.\r");
            qrv::db::SchemaInstaller::install(DM->ADOConnection1);
        }
    } catch (const qrv::db::DbError& e) {
        Erro = etapa + e.message();
        DM->ADOConnection1.close();
        return false;
    }
    return DM->ADOConnection1.isOpen();
}
