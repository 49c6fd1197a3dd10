#pragma once
// TGeral: the shared service object every window and routine reaches through objLocal. It holds the
// logged-in user's state and the running program's identity, and offers the shared operations.
// Its operations are spread over the Geral*.cpp files by theme; this header gathers them.
#include "platform/core/IniFile.h"
#include "platform/core/Money.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// One connection choice of the settings file.
class TConexao {
public:
    QString NomeDaConexao;
    QString Servidor;
    QString Database;
};

class TGeral {
public:
    TGeral();
    virtual ~TGeral();
    TGeral(const TGeral&) = delete;
    TGeral& operator=(const TGeral&) = delete;

    // Runs after a successful login; the program's own class may add steps.
    virtual void MetodosAposLogin() {}

    // ---- Program identity, version and folders -------------------------------------------------
    bool NumeroDeVersaoDoSistema(QString& Versao1, QString& Versao2, QString& Versao3, QString& Versao4) const;
    // The per-user data folder of the desktop (XDG), empty when it does not exist.
    static QString RetornaPastaEspecialDoWindows();
    // Folder of the program's executable, ending in "/".
    static QString DiretorioAplicacao();
    // The working folder for a program folder name: <data folder>/Corporativo/<nome>/, created when missing.
    static QString MontaPastaTemporaria(const QString& nomeDaPasta);
    // "Copyright © <year> <maker>", the maker's name from the settings file.
    QString Copyright() const;

    // ---- Database connection -------------------------------------------------------------------
    // (Re)connects DM's connection to Servidor / DataBase; False with the reason in Erro.
    bool ConectaBD(QString& Erro);
    // The program's database account: from the environment or the settings file, never built in.
    QString MontaLogin() const;
    QString MontaSenha() const;

    // ---- Messages, wait window and window opening ------------------------------------------------
    // OK box captioned with the application title; error or information icon. Returns 1.
    int MSG_OK(const QString& Texto, bool IconeDeErro = false) const;
    // Yes/No question (Yes the default): 6 for Yes, 7 for No.
    int MSG_SIM_NAO(const QString& Texto) const;
    // OK/Cancel question (OK the default): 1 for OK, 2 for Cancel.
    int MSG_OK_CANCELAR(const QString& Texto) const;

    // ---- One-value queries, server date and pick lists -----------------------------------------

    // ---- Validators and formatting -------------------------------------------------------------

    // ---- Window change history -----------------------------------------------------------------

    // ---- Login and password --------------------------------------------------------------------
    // Decides whether Login / Senha may use the program and fills the user's fields. False after a
    // refusal, which has already been shown to the user.
    bool Fazer_Login(const QString& Login, const QString& Senha);
    // Forced change of an expired password: True with the new password in SenhaRetorno when confirmed.
    bool AlteraSenha(QString& SenhaRetorno);
    // Records the login of idUsuario in the database (SPIsegConexao).
    void GravaConexao();

    // ---- Operation codes and permissions -------------------------------------------------------
    // Loads the codes granted to and denied to idUsuario's groups into Permissoes / Negacoes.
    void SelecionaOperacoes();
    // Enables the actions and controls of Form from their operation codes (Tag).
    void DesabilitaOperacoes(QWidget* Form) const;
    // A code is permitted when it is 0, or when it is in Permissoes and not in Negacoes.
    bool Permitido(int Codigo) const;

    // ---- Files, exports and report loading -----------------------------------------------------

    // ---- List sorting and remaining services ---------------------------------------------------

    // ---- Fields (the logged-in user and the running program) -----------------------------------
    QString nmLogin;
    QString dsSenha;
    QString Nome;
    QString nmFilial;
    QString CPF;
    int idUsuario = 0;
    int idFuncionarioLogado = 0;
    int idCargoFuncionario = 0;
    int idCargoNivelFuncionario = 0;
    int idFilialAdministrativaUsuario = 0;
    int idFilialUsuario = 0;
    int idLocal = 0;
    int idDepartamento = 0;
    int idUsuarioCQA = 0;
    QString DataBase;
    QString Servidor;
    bool Logado = false;
    std::unique_ptr<TConexao> ConexaoPrincipal;
    TConexao* Conexao = nullptr;  // the choice made at login, not owned
    bool ContinuaAposLogin = false;
    QString Sistema;
    QString nmSistema;
    QString dsSistema;
    QColor CorSistema;
    QColor CorFontesLogin;
    QString Versao;
    QString nnVersao1, nnVersao2, nnVersao3, nnVersao4;
    int idFilialComputador = 0;
    QString nmFilialComputador;
    int idFilialAdministrativa = 0;
    QString nmFilialAdministrativa;
    QString PaginaDeSuporte;
    QString DiretorioAnexos;
    QString NomeDaPastaTemporaria;
    QString PastaTemporaria;
    bool flLimitaFunerarioGestorPendencias = false;
    QDateTime dtServidor;
    QDateTime DataHoraInicioExpediente;
    QDateTime DataHoraFimExpediente;
    bool FuncionarioTemHorario = false;
    bool DiaComRegraDefinida = false;
    int nnLogoEmpresaUsuario = 0;
    QStringList Permissoes;
    QStringList Negacoes;
    QString Coringa;
    QMap<QString, QString> diHistoricoMensagem;
    std::unique_ptr<qrv::IniFile> Ini;

protected:
    // Runs the construction steps; called by the constructor of the program's own class once it has
    // set the identity (the working folder depends on NomeDaPastaTemporaria).
    void Inicializa();

    QMap<QString, QString> diHistoricoAtual;
};

// The built-in default server: the embedded database in the working folder.
inline const QString kServidorPadrao = QStringLiteral("embutido");
inline const QString kDatabasePadrao = QStringLiteral("dbCorporativo");
