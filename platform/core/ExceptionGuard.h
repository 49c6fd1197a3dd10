#pragma once
// Exceptions must not unwind through Qt: its event dispatch and signal delivery are not written for
// them (Qt's own frames are left without their clean-up, so objects leak and a button can stay
// pressed). Every place where Qt enters our code catches what escapes there and hands it to the
// error handler the main window installs; the program then goes on. The application object guards
// every event (notify); a slot is guarded by connecting it through guarded().
#include <QString>

#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace qrv {

using ErrorHandler = std::function<void(const QString& message)>;

// Installs the handler of every exception caught at an entry from Qt; an empty one brings back the
// default, which writes the message to the standard error.
void setErrorHandler(ErrorHandler handler);

// The message an exception carries ("Erro desconhecido." when it is not a std::exception).
QString exceptionMessage(const std::exception_ptr& e);

// Runs `f`; an exception escaping it goes to the handler. False when one did.
bool runGuarded(const std::function<void()>& f);

// The slot `f` guarded: connect(sender, signal, context, qrv::guarded([this] { ... })). It takes
// the signal's arguments `f` takes, as `f` itself would.
template <class F>
auto guarded(F f) {
    return [f = std::move(f)](auto&&... args) requires std::invocable<const F&, decltype(args)...> {
        runGuarded([&] { std::invoke(f, std::forward<decltype(args)>(args)...); });
    };
}

}  // namespace qrv
