#pragma once
// The main window over a fresh database, with a login answered by the test and a few windows
// registered under the menu map's class names.
#include "app/frame/ufrmPrincipal.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmSimples.h"
#include "support/TesteComBanco.h"

#include <QCloseEvent>
#include <functional>
#include <memory>

// A window the menu opens in the tests; `recusaFechar` makes its close ask and refuse.
class JanelaDeTeste : public TfrmSimples {
public:
    JanelaDeTeste() { setObjectName(QStringLiteral("JanelaDeTeste")); }
    static inline bool recusaFechar = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (recusaFechar) {
            e->ignore();
            return;
        }
        TfrmSimples::closeEvent(e);
    }
};

// The MDI windows of the frame that are showing.
int janelasAbertas(TfrmPrincipalPai& f);

class QuadroDeTeste : public TesteComBanco {
protected:
    static const QDateTime kAgora;

    void SetUp() override;
    void TearDown() override;

    // Creates the main window and runs its start-up; the login succeeds as `loginOk` says.
    bool abreQuadro(bool loginOk = true, const QStringList& argumentos = {QStringLiteral("quorvanel")});
    // The user the test's login logs in.
    void preencheUsuario();
    QAction* acao(const QString& nome) const;

    std::unique_ptr<TfrmPrincipal> frame;
    std::vector<QString> etapas;  // the hooks called, in order
    QStringList permissoes, negacoes;
    int logins = 0;
    std::function<void()> ajustaUsuario;  // runs after the test's login filled the user
    // The frame's own notices (news, messages, pending acceptances, CPF prompt) instead of the
    // recording hooks.
    bool avisosDoQuadro = false;
};
