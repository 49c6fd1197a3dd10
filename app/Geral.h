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
#include <QVariant>
#include <memory>

class QPainter;
class QTreeWidget;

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
    // Screen dates and times are Brazilian Portuguese (dd/mm/yyyy, hh:mm[:ss]) whatever the locale.
    // A date, a date with time or a time alone; when not DataObrigatoria, also a text without digits.
    static bool ValidaData(const QString& Data, bool DataObrigatoria);
    static bool ValidaHora(const QString& Hora, bool HoraObrigatoria);
    // Digits only (callers strip masks with RetornaNumeros).
    static bool ValidaCPF(const QString& cpf);
    static bool ValidaCNPJ(const QString& cnpj);
    static bool ValidaEmail(const QString& email);
    static bool ValidaCelular(const QString& celular);

    static QVariant IIF(bool Condicao, const QVariant& RetornoTrue, const QVariant& RetornoFalse);
    // Optional procedure parameters: number 0 or blank text gives Null, texts are trimmed, a value of
    // another kind gives QVariant().
    static QVariant RetornaNulo(const QVariant& Valor);
    static QVariant ValidaValor(const QVariant& Valor);
    static QVariant ISNULL(const QVariant& Expressao, const QVariant& Default);
    // Formato is a Qt date format ("dd/MM/yyyy"); Null, the zero date or an invalid date give Default.
    static QString ISNULL_DateTime_ToStr(const QVariant& Data, const QString& Formato, const QString& Default);
    // Formato as "%n", "%m", "%f" or "%.4n"; Null gives Default.
    static QString ISNULL_Float_ToStr(const QVariant& Numero, const QString& Formato, const QString& Default);
    static QString ISNULL_Integer_ToStr(const QVariant& Numero, const QString& Default);

    static QString CompletaString(const QString& texto, int Qtd, QChar Caractere, bool Direita);
    // The screen date Dias days later as "yyyy-MM-dd"; throws std::invalid_argument for no date.
    static QString FormataData(const QString& Data, int Dias);
    // "R$ 1.234,56" is 1234.56, "50%" is 50, "" is 0; throws std::invalid_argument for no number.
    static qrv::Money ConverteStrToFloat(const QString& valor);
    static QString RetornaNumeros(const QString& Texto);
    static QString RemoveCaractereEsquerda(const QString& conteudo, QChar caractere);
    static QString RemoveAcento(const QString& pText);
    static QString TrocaCaracterEspecial(const QString& Texto, bool SubstituirCaracteresEspeciais);
    // For anything used as a file name or storage key: TrocaCaracterEspecial with the special
    // characters replaced, and no "/", "\\" or ".." left.
    static QString NomeDeArquivoSeguro(const QString& Texto);
    static QString AjustaStringParaURL(const QString& FileName);
    static QString ObterNomeArquivoDaUrl(const QString& Url, bool Decodificar);
    // GTIN-13 check digit of the first 12 digits.
    static QString Digito(const QString& cod);
    static QString valorPorExtenso(qrv::Money vlr);
    // Whole years from the birth date to the server date of this object (dtServidor).
    int CalcularIdade(const QDateTime& dataNascimento) const;

    // ---- Window change history -----------------------------------------------------------------

    // ---- Login and password --------------------------------------------------------------------

    // ---- Operation codes and permissions -------------------------------------------------------

    // ---- Files, exports and report loading -----------------------------------------------------

    // ---- List sorting and remaining services ---------------------------------------------------
    // Sorts the list view by the clicked column: ascending, then descending, then ascending, ...
    // (ligaOrdenacaoPorColuna in platform/ui/OrdenacaoDeLista.h binds it to the header clicks).
    static void ListViewColumnClick(QTreeWidget* ListView, int Column);
    // A keyed character scrambler; hides a text from a casual look only, it is no encryption.
    static QString EncryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey);
    static QString DecryptSTR(const QString& InString, int StartKey, int MultKey, int AddKey);
    static void DesenhaGradiente(QPainter& Canvas, int Width, int Height, const QColor& CorInicial,
                                 const QColor& CorFinal, bool Horizontal);
    static QColor IncColor(const QColor& MyColor, double Factor);
    static QString GetNomeComputador();
    static QString GetHostName();
    static QString GetLocalIP();
    // One ICMP echo to Servidor, waiting at most TimeOut milliseconds; False when ICMP may not be sent.
    static bool VerificaConexaoLocal(const QString& Servidor, int TimeOut);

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
