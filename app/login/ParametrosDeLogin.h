#pragma once
// The values the command line gives the login: "Login=", "Senha=", "Servidor=", "Database=",
// "Filial=". The login window reads them; after every completed login window the login, the password
// and the branch are cleared, so a later login never reuses them.
#include <QString>
#include <QStringList>

namespace qrv::login {

struct ParametrosDeLogin {
    QString Login;
    QString Senha;
    QString Servidor;
    QString Database;
    QString Filial;

    // Every argument, the program path included, is compared by exact, case-sensitive prefix;
    // a later argument with the same key wins; nothing else is recognised.
    static ParametrosDeLogin DaLinhaDeComando(const QStringList& argumentos);
    // The branch as a whole number: 0 when blank or not a whole number.
    int FilialComoNumero() const;
    // After a completed login window: the server and database stay.
    void LimpaAposLogin();
};

}  // namespace qrv::login
