/*
 * Turns down each login with a message and returns false.
 */
#include "app/LoginDoPrograma.h"

#include "app/Local.h"

bool ExecutaLogin(ParametrosDeLogin& /*parametros*/, bool /*primeiroLogin*/) {
    objLocal->MSG_OK(QStringLiteral("Login indisponível."), true);
    return false;
}
