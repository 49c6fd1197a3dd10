#pragma once
// The program's login step, as the main window runs it at start-up and at every later login:
// true when the login window closed with a successful login.
#include "app/login/ParametrosDeLogin.h"

namespace qrv::login {

bool ExecutaLogin(ParametrosDeLogin& parametros, bool primeiroLogin);

}  // namespace qrv::login
