// The program's entry: application, data module, main window, message loop.
#include "app/Local.h"
#include "app/uDM.h"
#include "app/uLinhaDeComando.h"
#include "app/uPrimeiraExecucao.h"
#include "app/ufrmLogin.h"
#include "platform/ui/Dialogos.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <iostream>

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
        bool ok = inicial.ConectaBD(erro);
        // A database without users gets its administrator now.
        if (ok) ok = PreparaPrimeiraExecucao(DM->ADOConnection1, erro);
        objLocal = nullptr;
        if (!ok) {
            std::cerr << erro.toStdString() << std::endl;
            QMessageBox::critical(nullptr, QStringLiteral("Quorvanel"), erro);
            return 1;
        }
    }

    TLocal local;
    objLocal = &local;
    {
        const ParametrosDaLinhaDeComando p = LeLinhaDeComando(QApplication::arguments());
        TfrmLogin login;
        login.ParametroLogin = p.Login;
        login.ParametroSenha = p.Senha;
        login.ParametroServidor = p.Servidor;
        login.ParametroDatabase = p.Database;
        login.ParametroFilial = p.FilialNumero();
        qrv::ui::dialogos().executaModal(login);
        if (!login.FecharComOK) return 0;
    }
    QMainWindow frmPrincipal;
    frmPrincipal.setObjectName(QStringLiteral("frmPrincipal"));
    frmPrincipal.setWindowTitle(local.dsSistema);
    frmPrincipal.showMaximized();
    const int rc = app.exec();
    objLocal = nullptr;
    DM = nullptr;
    return rc;
}
