#pragma once
// The application-wide exception handler. Qt has no global handler of its own, so the program's
// application object catches what escapes any event's handling (notify) and hands it to the handler
// in force, which the main window installs; the program then goes on.
#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace qrv::app {

using TratadorDeExcecao = std::function<void(const QString& mensagem)>;

// Installs the handler (the main window's AppException); an empty one brings back the default,
// which writes the message to the standard error.
void DefineTratadorDeExcecoes(TratadorDeExcecao tratador);
// The message an exception carries.
QString MensagemDaExcecao(const std::exception_ptr& e);
// Runs `f`; an exception escaping it goes to the handler. False when one did.
bool ExecutaProtegido(const std::function<void()>& f);

class TAplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override;
};

}  // namespace qrv::app
