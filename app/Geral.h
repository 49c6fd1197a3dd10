#pragma once
// TGeral: the shared service object every window and routine reaches through objLocal. It holds the
// logged-in user's session and the running program's identity, and offers what needs them: login and
// rights, the change history, the saved SQL texts, report loading and spreadsheets shown from the
// working folder, object storage and file transfer. Its members are spread over the Geral*.cpp files
// by theme; the openers of windows, the wait window and the small dialogs are defined beside the
// windows they open (app/windows/AberturaDeJanelas.cpp, the FTP upload and password windows).
//
// A file that needs only part of it includes less:
//   app/Mensagens.h         the message boxes (MSG_OK, MSG_SIM_NAO, ...), free functions
//   app/Sessao.h            the session (user, login, branch, the session's clock): Sessao()
//
// The shared operations that need neither session nor identity are free functions under the same
// names, one header per theme, so a window includes only the theme it uses:
//   app/GeralValidacao.h    validators, null handling and formatting (ValidaCPF, RetornaNulo, ...)
//   app/GeralListas.h       pick lists, list views, grid columns, search fields (MontaCbb, AdicionaColuna, ...)
//   app/GeralConsultas.h    one-value queries, the server's date, company lookups (Volte, DataServidor, ...)
//   app/GeralArquivos.h     files and folders (EncodeB64, CompactarArquivoZIP, ...)
//   app/GeralExportacoes.h  spreadsheet cells, JSON of a row, separated lines (AddConteudoExcel, ...)
//   app/GeralDiversos.h     the character scrambler, colours, the workstation (GetHostName, ...)
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uClasses.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/IniFile.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QUrl;
class QWidget;
class TfrmCarregando;
class TfrmSimples;
namespace qrv::db {
class Query;
}
namespace qrv::report {
class Report;
}
namespace qrv::sheet {
class Planilha;
class PastaDeTrabalho;
}

// One connection choice of the settings file.
class TConexao {
public:
    QString NomeDaConexao;
    QString Servidor;
    QString Database;
};

class TGeral : public TSessao {
public:
    TGeral();
    virtual ~TGeral();
    TGeral(const TGeral&) = delete;
    TGeral& operator=(const TGeral&) = delete;

    // Runs after a successful login; the program's own class may add steps.
    virtual void MetodosAposLogin() {}

    // ---- Program identity and version ----------------------------------------------------------
    bool NumeroDeVersaoDoSistema(QString& Versao1, QString& Versao2, QString& Versao3, QString& Versao4) const;
    // "Copyright © <year> <maker>", the maker's name from the settings file.
    QString Copyright() const;
    // Whole years from the birth date to the server date of this object (dtServidor).
    int CalcularIdade(const QDateTime& dataNascimento) const;

    // ---- Database connection -------------------------------------------------------------------
    // (Re)connects DM's connection to Servidor / DataBase; False with the reason in Erro.
    bool ConectaBD(QString& Erro);
    // The program's database account: from the environment or the settings file, never built in.
    QString MontaLogin() const;
    QString MontaSenha() const;

    // ---- Wait window and window opening (the message boxes are app/Mensagens.h's) -------------------
    // Wait window over the screen while long work runs on the UI thread: shown and painted at once.
    void MSG_Carregando(const QString& PStr);
    void CarregandoAlteraTexto(const QString& Texto);
    void CarregandoFechar();
    // The wait window last shown; empty again as soon as that window goes away.
    QPointer<TfrmCarregando> LCarregando;

    // Opens a window of class tfrm. An MDI window of exactly that class already open is shown
    // again, restored to normal, and the result is 0 (frm untouched). Otherwise a new window goes
    // into frm: modal, its modal result is returned; not modal, it becomes an MDI child of the main
    // window and the result is -1. A failed creation leaves frm empty and passes the error on.
    int CriaForm(const qrv::janelas::TClasseJanela& tfrm, TfrmSimples*& frm, bool modal);
    // The same for a class of the registry, by name (std::invalid_argument when unknown).
    int CriaForm(const QString& nomeDaClasse, TfrmSimples*& frm, bool modal);
    template <class T> int CriaForm(T*& frm, bool modal) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) { return CriaForm(qrv::janelas::ClasseJanela<T>(), f, modal); });
    }
    // Opens a register window as a picker (Secundaria, Consulta as given) at Left, Top on the screen;
    // modal: its modal result (1 when a key was handed back in Coringa); otherwise shown, -1.
    // The window must be a picker (IJanelaSelecao); the opener releases it.
    int CriaFormSP(const qrv::janelas::TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left, int Top);
    template <class T> int CriaFormSP(T*& frm, bool modal, bool Consulta, int Left, int Top) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) { return CriaFormSP(qrv::janelas::ClasseJanela<T>(), f, modal, Consulta, Left, Top); });
    }
    // The same for a master-detail register, kept hidden until shown.
    int CriaFormSP_MestreDetalhe(const qrv::janelas::TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left,
                                 int Top);
    template <class T> int CriaFormSP_MestreDetalhe(T*& frm, bool modal, bool Consulta, int Left, int Top) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) {
            return CriaFormSP_MestreDetalhe(qrv::janelas::ClasseJanela<T>(), f, modal, Consulta, Left, Top);
        });
    }

    // Masked one-line input box (Mask: a Qt input mask). OK: the text in Valor, True when it is not
    // blank. Cancelled: False and Valor empty.
    bool InputComMascara(const QString& Titulo, const QString& Mensagem, const QString& Mask, QString& Valor) const;
    // Lets the user tick (or, without check boxes, choose) rows of Select, run with Parametros bound:
    // first column the key, second the caption, further ones the other columns. On OK the chosen
    // rows are appended to IDsSelecionados and the result is True.
    bool EscolherItensDoListView(const QString& Caption, const QString& Mensagem, const QStringList& Colunas,
                                 const QList<int>& LarguraColunas, const QString& Select,
                                 QList<TItemEscolhido>& IDsSelecionados, bool ExibirCheckboxes,
                                 const QVariantMap& Parametros = {}) const;

    // ---- Window change history -----------------------------------------------------------------
    // Snapshot of the tracked controls of Janela (those with a tool tip) into Lista.
    void GravaInformacoesJanela(QWidget* Janela, TListaHistoricoAlteracao& Lista) const;
    // "Alterações: <label> de: <before> para: <now>. ..." for the controls that changed, or
    // "Não foram detectadas informações alteradas.".
    QString MontaDescricaoAlteracao(QWidget* Janela, bool De, bool Para, const TListaHistoricoAlteracao& Lista) const;
    // The dictionary form: labels from diHistoricoMensagem, snapshot in diHistoricoAtual.
    QString MontaDescricaoAlteracao(QWidget* Janela, bool De, bool Para) const;
    void GravaInformacoesAtuais(QWidget* Janela);

    // ---- Login and password --------------------------------------------------------------------
    // Decides whether Login / Senha may use the program and fills the user's fields. False after a
    // refusal, which has already been shown to the user. idFilial is the branch chosen in the login
    // window (0: the user's stored one); a stored branch that is empty or deleted never refuses a login.
    bool Fazer_Login(const QString& Login, const QString& Senha, int idFilial = 0);
    // Forced change of an expired password: True with the new password in SenhaRetorno when confirmed.
    bool AlteraSenha(QString& SenhaRetorno);
    // True when Senha is the password typed at the last login (or set by its forced change); the
    // password itself is never handed out.
    bool ConfereSenhaDoLogin(const QString& Senha) const;
    // Records the login of idUsuario in the database (SPIsegConexao).
    void GravaConexao();

    // ---- Operation codes and permissions -------------------------------------------------------
    // Loads the codes granted to and denied to idUsuario's groups into Permissoes / Negacoes.
    void SelecionaOperacoes();
    // Enables the actions and controls of Form from their operation codes (Tag).
    void DesabilitaOperacoes(QWidget* Form) const;
    // A code is permitted when it is 0, or when it is in Permissoes and not in Negacoes.
    bool Permitido(int Codigo) const;

    // ---- Saved SQL texts, report loading and spreadsheets --------------------------------------
    // Saves the SQL text of QRY as <folder>/<Sistema>_<NomeArquivo>, replacing the file; the folder is
    // DiretorioAlternativo or, when empty, "CaminhoSalvarTextoSQL" of [DASKOR] in the settings file. No
    // folder: nothing is saved. The name stays inside the folder ("/", "\\" and ".." are replaced);
    // a failure to write throws std::runtime_error.
    void SalvaTextoSQL(const qrv::db::Query& QRY, const QString& NomeArquivo, const QString& DiretorioAlternativo = {}) const;
    // Clients of a contract's service; its SQL text is saved as "ContaQtdClientePlanoIndividual.SQL"
    // (SalvaTextoSQL) before it runs.
    int ContaQtdClientePlanoIndividual(int id_Contrato, int idServico, bool ConsideraFalecidos) const;
    // Loads the layout Arquivo of Relatorios/ into Report, sets "Aplicacao", "Copyright" and "Usuario"
    // and the server's clock. A missing or broken layout throws qrv::report::ReportError naming the file.
    void CarregaRelatorio(const QString& Arquivo, qrv::report::Report& Report) const;

    // Saves the sheet as NomeArquivo (".xlsx" added) in the working folder and opens it with the
    // desktop's program for spreadsheets, or, when none opens it, says where it was saved; returns the
    // file's path. Throws std::runtime_error.
    QString MostraPlanilha(const qrv::sheet::Planilha& Planilha, const QString& NomeArquivo) const;
    QString MostraPlanilha(const qrv::sheet::PastaDeTrabalho& Pasta, const QString& NomeArquivo) const;
    // The whole query as a new spreadsheet: field names in row 1, one row per record from row 2,
    // columns fitted to their texts; opened as MostraPlanilha does. Returns the file's path.
    QString QueryToExcel(qrv::db::Query& QRY) const;
    // Opens a file with the desktop's program; tests put their own opener here (none: QDesktopServices).
    std::function<bool(const QUrl&)> AbreNoDesktop;

    // ---- Object storage and file transfer -------------------------------------------------------
    // Cloud object storage (S3 protocol). Empty AccountName, AccountKey, Region or StorageEndpoint
    // take the configured account (app/ConfiguracaoDaRede.h); nothing is built in, and a value
    // configured nowhere throws qrv::net::NetError with a message saying which. Keys and stored names
    // are made by app/ChavesDeArmazenamento.h. Every call builds its own client, blocks until done
    // (connect and overall time-outs always set) and verifies the server's certificate.
    // Errors: no answer, a refused account or a missing setting throw qrv::net::NetError (pt-BR
    // message, kind Transport / Refused / Configuration) for the caller to show; False means the
    // service answered with a failure (missing bucket or object, ...).
    //
    // The bucket the program's attachments live in ([Armazenamento] Bucket).
    QString BucketDeArmazenamento() const;
    // Stores the local file as the private object nmArquivoNaNuvem, streamed from disk, creating the
    // bucket (private) when the account has none of that name. A local file that cannot be read, or
    // one above [Armazenamento] TamanhoMaximoDoArquivo, throws std::runtime_error before anything is
    // sent. Progresso (bytes sent, file size), when given, is called several times a second during
    // every request of the upload and may stop it (NetError "A transferência foi interrompida.").
    bool AWS_S3_EnviarArquivo(const QString& BucketName, const QString& nmArquivoLocal, const QString& nmArquivoNaNuvem,
                              const QString& AccountName = {}, const QString& AccountKey = {}, const QString& Region = {},
                              const QString& StorageEndpoint = {},
                              const std::function<bool(qint64, qint64)>& Progresso = {}) const;
    bool AWS_S3_DeletarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, const QString& AccountName = {},
                               const QString& AccountKey = {}, const QString& Region = {},
                               const QString& StorageEndpoint = {}) const;
    // Writes the object into nmArquivoLocal (replaced), and only once the whole object arrived. A local
    // file that cannot be written throws std::runtime_error.
    bool AWS_S3_BaixarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, const QString& nmArquivoLocal,
                              const QString& AccountName = {}, const QString& AccountKey = {}, const QString& Region = {},
                              const QString& StorageEndpoint = {}) const;
    // The object's content in memory (for viewers); a failure answer throws NetError(Failed), an
    // object above [Armazenamento] TamanhoMaximoDoArquivo NetError(TooLarge) once the limit is passed.
    QByteArray AWS_S3_BaixarParaMemoria(const QString& BucketName, const QString& nmArquivoNaNuvem,
                                        const QString& AccountName = {}, const QString& AccountKey = {},
                                        const QString& Region = {}, const QString& StorageEndpoint = {}) const;
    bool AWS_S3_CriaBucket(const QString& BucketName, const QString& AccountName = {}, const QString& AccountKey = {},
                           const QString& Region = {}, const QString& StorageEndpoint = {}) const;
    QStringList AWS_S3_ListarBuckets(const QString& AccountName = {}, const QString& AccountKey = {},
                                     const QString& Region = {}, const QString& StorageEndpoint = {}) const;
    // Every key that begins with pasta: all pages of the service's listing.
    QStringList AWS_S3_ListarArquivosDoBucket(const QString& BucketName, const QString& pasta,
                                              const QString& AccountName = {}, const QString& AccountKey = {},
                                              const QString& Region = {}, const QString& StorageEndpoint = {}) const;
    // A download address of the object valid for Duracao seconds, signed here with the storage
    // account (empty Regiao: the configured region). True with the address in url; on a failure url
    // stays empty and "ERO: " + the reason is shown.
    bool AWS_S3_ObterUrlDoArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, int Duracao, QString& url,
                                  const QString& Regiao = {}) const;

    // The group's web site ([ServicosWeb] SiteDoGrupo). For each file of Arquivos (the files the
    // user chose), posts the upload form to "/adm/Upload.aspx" under NomeArquivo (or the file's
    // cleaned name) in the folder Destino. An error answer stops with std::runtime_error "Falha ao
    // anexar arquivos! ..."; no answer throws NetError. True after the last file.
    bool AnexarArquivo(const QStringList& Arquivos, const QString& Destino, const QString& NomeArquivo) const;
    // Asks the group's web site to remove NomeArquivo from DiretorioDestino; False on any failure.
    bool ApagaArquivo(const QString& DiretorioDestino, const QString& NomeArquivo) const;
    // Downloads URLOrigem (percent-encoded here) into ArquivoDestino; False on any failure.
    bool BaixarArquivo(const QString& URLOrigem, const QString& ArquivoDestino) const;

    // FTP, with TLS (explicit FTPS) unless [Rede] PermitirSemTLS allows plain FTP. Servidor is
    // "host" (port 21) or "host:port".
    // Opens the upload window for the folder Pasta; the stored names of the files actually sent are
    // appended to ListaDeArquivosAnexados. True when the window closes with OK.
    bool AnexarArquivosViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                              const QString& Pasta, QStringList& ListaDeArquivosAnexados) const;
    // Stores nmArquivoOrigem as nmArquivoDestino in the folder Pasta ("/" put in front when
    // missing). False with "Erro ao conectar: ..." or "Erro ao enviar: ..." in Erro.
    bool AnexarUmArquivoViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                               const QString& Pasta, const QString& nmArquivoOrigem, const QString& nmArquivoDestino,
                               QString& Erro) const;
    // Deletes nmArquivo in the folder Pasta (taken as given). False with "Erro ao conectar: ..." or
    // "Erro ao excluir: ..." in Erro.
    bool DeletarUmArquivoViaFTP(const QString& Servidor, const QString& Username, const QString& Password,
                                const QString& Pasta, const QString& nmArquivo, QString& Erro) const;

    // ---- Fields (the running program; the user's session is TSessao's) ---------------------------
    QString DataBase;
    QString Servidor;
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
    QString PaginaDeSuporte;
    QString DiretorioAnexos;
    QString NomeDaPastaTemporaria;
    QString PastaTemporaria;
    bool flLimitaFunerarioGestorPendencias = false;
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
    // Hands a typed window variable to an opener working on TfrmSimples*. What frm held before is
    // never read or converted (it may be empty, stale or a sentinel): only a window the opener
    // created is handed back, and frm is left untouched when it created none.
    template <class T, class Abre> static int abreEmTipo(T*& frm, Abre&& abre) {
        TfrmSimples* janela = nullptr;
        try {
            const int r = abre(janela);
            if (janela) frm = static_cast<T*>(janela);
            return r;
        } catch (...) {
            frm = nullptr;
            throw;
        }
    }

    // Runs the construction steps; called by the constructor of the program's own class once it has
    // set the identity (the working folder depends on NomeDaPastaTemporaria).
    void Inicializa();

    QMap<QString, QString> diHistoricoAtual;

private:
    QString dsSenha;  // the password typed at login: ConfereSenhaDoLogin only
};

// The built-in default server: the embedded database in the working folder.
inline const QString kServidorPadrao = QStringLiteral("embutido");
inline const QString kDatabasePadrao = QStringLiteral("dbCorporativo");
