#pragma once
// The main window built for a test with the real window registry: the login and the rights are the
// test's (user "maria", branch 1, the operation codes given), the steps after the login that would
// show windows of their own do nothing. nullptr when the frame did not start.
#include "app/Local.h"
#include "app/frame/ufrmPrincipal.h"

#include <QStringList>
#include <memory>

namespace teste {

inline std::unique_ptr<TfrmPrincipal> QuadroComPermissoes(TLocal& local, const QStringList& permissoes) {
    auto frame = std::make_unique<TfrmPrincipal>();
    auto& e = frame->Etapas;
    e.Login = [&local](bool) {
        local.Logado = true;
        local.idUsuario = 7;
        local.nmLogin = QStringLiteral("maria");
        local.idFilialUsuario = 1;
        return true;
    };
    e.CarregaOperacoes = [&local, permissoes] {
        local.Permissoes = permissoes;
        local.Negacoes.clear();
    };
    e.Novidades = e.MensagensInternas = e.ProtocolosDevolvidos = e.PendenciasDeAceite = e.AtualizaCPF = [] {};
    e.IniciaPrograma = [](const QString&, const QStringList&) { return false; };
    if (!frame->FormCreate({QStringLiteral("quorvanel")})) return nullptr;
    return frame;
}

}  // namespace teste
