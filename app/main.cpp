// The program's entry: application, data module, main window, message loop.
#include "app/Local.h"
#include "app/frame/TraducoesDoQt.h"
#include "app/frame/TratamentoDeExcecoes.h"
#include "app/frame/ufrmPrincipal.h"
#include "app/login/LoginDoPrograma.h"
#include "app/login/uPrimeiraExecucao.h"
#include "app/uDM.h"
#include "platform/core/EnvironmentSecrets.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/ui/Dialogos.h"

#include <QMessageBox>
#include <exception>
#include <iostream>

using qrv::login::ExecutaLogin;
using qrv::login::PreparaPrimeiraExecucao;

int main(int argc, char* argv[]) {
    // No program started from here (calculator, installer) inherits a password.
    qrv::takeEnvironmentSecrets();
    qrv::keepFreedHeapForReuse();
    qrv::keepLocalTimeZoneLoaded();
    // Declared outside the try block, so it is still alive when an exception has unwound the
    // window and the data module, and the handler below can still show its dialog.
    qrv::app::TAplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvanel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvanel"));
    if (!qrv::app::InstalaTraducoesDoQt(app))
        std::cerr << "Traduções do Qt para o português não encontradas (pacote qt6-translations-l10n)." << std::endl;
    try {
        TDM dm;
        DM = &dm;
        // The data module connects to the built-in default database as it is created; a database
        // without users gets its administrator now.
        {
            // The connection settings of this block are temporary: objLocal points at inicial
            // while the two steps below run and is reset to null before inicial is destroyed.
            TLocal inicial;
            objLocal = &inicial;
            QString erro;
            bool ok = inicial.ConectaBD(erro);
            // Runs only after a successful connection. Both steps write to the same erro, so the
            // message shown belongs to the step that failed.
            if (ok) ok = PreparaPrimeiraExecucao(DM->ADOConnection1, erro);
            objLocal = nullptr;
            if (!ok) {
                std::cerr << erro.toStdString() << std::endl;
                QMessageBox::critical(nullptr, QStringLiteral("Quorvanel"), erro);
                return 1;
            }
        }

        int rc = 0;
        {
            TfrmPrincipal frmPrincipal;
            // The lambda keeps a reference to frmPrincipal, which outlives the message loop
            // because both sit in this block.
            frmPrincipal.Etapas.Login = [&frmPrincipal](bool primeiroLogin) {
                return ExecutaLogin(frmPrincipal.Parametros, primeiroLogin);
            };
            // When this returns false the loop is not started and rc stays 0, so the process ends
            // without an error code.
            if (frmPrincipal.FormCreate(QApplication::arguments())) {
                frmPrincipal.showMaximized();
                rc = app.exec();
            }
        }
        // The window's block has already closed, so its destructor still found DM set. Clearing it
        // here, before dm goes out of scope, leaves no dangling global.
        DM = nullptr;
        return rc;
    } catch (const std::exception& e) {
        qrv::ui::dialogos().mensagem(QStringLiteral("Quorvanel"), QStringLiteral("ACONTECEU UM ERRO: \r") + QString::fromUtf8(e.what()),
                                     qrv::ui::Icone::Erro, qrv::ui::Botoes::Ok);
        return 1;
    }
}
