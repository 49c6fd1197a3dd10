/*
 * Shows the login window modally, filled with the start parameters, and reports whether it closed
 * with OK.
 */
#include "app/login/LoginDoPrograma.h"

#include "app/login/ufrmLogin.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>

namespace qrv::login {

bool ExecutaLogin(ParametrosDeLogin& parametros, bool /*primeiroLogin*/) {
    TfrmLogin login;
    // The parameters must be in place before executaModal, which returns only after the window
    // closes.
    login.ParametroLogin = parametros.Login;
    login.ParametroSenha = parametros.Senha;
    login.ParametroServidor = parametros.Servidor;
    login.ParametroDatabase = parametros.Database;
    login.ParametroFilial = parametros.FilialComoNumero();
    login.ArgumentosDaLinhaDeComando = QApplication::arguments();
    qrv::ui::dialogos().executaModal(login);
    return login.FecharComOK;
}

}  // namespace qrv::login
