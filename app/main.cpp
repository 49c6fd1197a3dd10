// The program's entry: application, data module, main window, message loop.
#include "app/Local.h"
#include "app/uDM.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvanel"));

    TDM dm;
    DM = &dm;
    // The data module connects to the built-in default database as it is created.
    {
        TLocal inicial;
        objLocal = &inicial;
        QString erro;
        const bool ok = inicial.ConectaBD(erro);
        objLocal = nullptr;
        if (!ok) {
            QMessageBox::critical(nullptr, QStringLiteral("Quorvanel"), erro);
            return 1;
        }
    }

    TLocal local;
    objLocal = &local;
    QMainWindow frmPrincipal;
    frmPrincipal.setObjectName(QStringLiteral("frmPrincipal"));
    frmPrincipal.setWindowTitle(local.dsSistema);
    frmPrincipal.showMaximized();
    const int rc = app.exec();
    objLocal = nullptr;
    DM = nullptr;
    return rc;
}
