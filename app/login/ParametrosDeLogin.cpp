/*
 * Picks the login values out of the program's arguments and keeps them as text.
 */
#include "app/login/ParametrosDeLogin.h"

namespace qrv::login {

ParametrosDeLogin ParametrosDeLogin::DaLinhaDeComando(const QStringList& argumentos) {
    ParametrosDeLogin p;
    // Pairs each prefix with the member it fills; a new parameter needs only a new entry here.
    const struct {
        const char* chave;
        QString ParametrosDeLogin::*campo;
    } chaves[] = {{"Login=", &ParametrosDeLogin::Login},
                  {"Senha=", &ParametrosDeLogin::Senha},
                  {"Servidor=", &ParametrosDeLogin::Servidor},
                  {"Database=", &ParametrosDeLogin::Database},
                  {"Filial=", &ParametrosDeLogin::Filial}};
    for (const QString& arg : argumentos)
        for (const auto& c : chaves) {
            const QLatin1String chave(c.chave);
            // "Filial=12" stores "12", and a bare "Filial=" stores an empty text.
            if (arg.startsWith(chave, Qt::CaseSensitive)) p.*c.campo = arg.mid(chave.size());
        }
    return p;
}

int ParametrosDeLogin::FilialComoNumero() const {
    bool ok = false;
    // " 12 " gives 12; "12a" gives 0.
    const int n = Filial.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void ParametrosDeLogin::LimpaAposLogin() {
    Login.clear();
    Senha.clear();
    Filial.clear();
}

}  // namespace qrv::login
