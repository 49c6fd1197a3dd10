#pragma once
// The program's application object: it catches what escapes any event's handling (notify) and hands
// it to the error handler in force (platform/core/ExceptionGuard.h), which the main window installs.
#include <QApplication>

namespace qrv::app {

class TAplicacao : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receptor, QEvent* evento) override;
};

}  // namespace qrv::app
