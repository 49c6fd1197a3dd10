#pragma once
// The logged-in user's session: who is logged in, at which branch and workstation, and the session's
// clock. The shared service object (TGeral, reached through objLocal) is a TSessao and the login fills
// it; a file that only reads the session includes this header and reads Sessao(), not app/Geral.h.
#include <QDateTime>
#include <QString>

class TSessao {
public:
    // The user
    int idUsuario = 0;
    QString nmLogin;
    QString Nome;
    QString CPF;
    int idFuncionarioLogado = 0;
    int idCargoFuncionario = 0;
    int idCargoNivelFuncionario = 0;
    int idDepartamento = 0;
    int idUsuarioCQA = 0;
    bool Logado = false;
    // The user's branch (chosen at login; idLocal is the same branch)
    int idFilialUsuario = 0;
    QString nmFilial;
    int idLocal = 0;
    int idFilialAdministrativaUsuario = 0;
    // This workstation's branch
    int idFilialComputador = 0;
    QString nmFilialComputador;
    int idFilialAdministrativa = 0;
    QString nmFilialAdministrativa;
    // The server's date and time, read at login and advanced by the working-schedule clock.
    QDateTime dtServidor;
};

// The running program's session (objLocal's), from the main window's creation to its destruction.
TSessao& Sessao();
