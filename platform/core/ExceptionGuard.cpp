#include "platform/core/ExceptionGuard.h"

#include <QtGlobal>

namespace qrv {

namespace {
ErrorHandler& currentHandler() {
    static ErrorHandler handler;
    return handler;
}
}  // namespace

void setErrorHandler(ErrorHandler handler) { currentHandler() = std::move(handler); }

QString exceptionMessage(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& erro) {
        return QString::fromUtf8(erro.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

bool runGuarded(const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        const QString message = exceptionMessage(std::current_exception());
        // A copy: the handler may install another while it runs.
        const ErrorHandler handler = currentHandler();
        try {
            if (handler) {
                handler(message);
                return false;
            }
        } catch (...) {
            // The handler failed too (its message box could not be shown): the message is not lost.
        }
        qCritical("%s", qUtf8Printable(message));
        return false;
    }
}

}  // namespace qrv
