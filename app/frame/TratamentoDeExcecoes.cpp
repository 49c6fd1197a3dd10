/*
 * Runs Qt's delivery of each event inside the exception guard; notify answers false when the
 * delivery throws.
 */
#include "app/frame/TratamentoDeExcecoes.h"

#include "platform/core/ExceptionGuard.h"

namespace qrv::app {

bool TAplicacao::notify(QObject* receptor, QEvent* evento) {
    bool resultado = false;
    qrv::runGuarded([&] { resultado = QApplication::notify(receptor, evento); });
    return resultado;
}

}  // namespace qrv::app
