#pragma once
// TGeral: the shared service object every window and routine reaches through objLocal. It holds the
// logged-in user's state and the running program's identity, and offers the shared operations.
// Its operations are spread over the Geral*.cpp files by theme; this header gathers them.
#include "app/RegistroDeJanelas.h"
#include "app/uClasses.h"
#include "platform/core/IniFile.h"
#include "platform/core/Money.h"
#include "platform/ui/ModeloConsulta.h"

#include <QColor>
#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QAbstractButton;
class QIODevice;
class QUrl;
class QPainter;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTableView;
class QTreeWidget;
class QWidget;
class TfrmCarregando;
class TfrmSimples;
namespace qrv::db {
class Connection;
class Query;
}  // namespace qrv::db
namespace qrv::report {
class Report;
}
namespace qrv::sheet {
class Planilha;
}

using qrv::ui::TFormatoColunaDbGrid;
using enum qrv::ui::TFormatoColunaDbGrid;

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
    // The application title: the caption of every message box and the start of "Aplicacao" on reports.
    static QString TituloDaAplicacao();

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
    int CriaForm(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal);
    // The same for a class of the registry, by name (std::invalid_argument when unknown).
    int CriaForm(const QString& nomeDaClasse, TfrmSimples*& frm, bool modal);
    template <class T> int CriaForm(T*& frm, bool modal) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) { return CriaForm(ClasseJanela<T>(), f, modal); });
    }
    // Opens a register window as a picker (Secundaria, Consulta as given) at Left, Top on the screen;
    // modal: its modal result (1 when a key was handed back in Coringa); otherwise shown, -1.
    // The window must be a picker (IJanelaSelecao); the opener releases it.
    int CriaFormSP(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left, int Top);
    template <class T> int CriaFormSP(T*& frm, bool modal, bool Consulta, int Left, int Top) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) { return CriaFormSP(ClasseJanela<T>(), f, modal, Consulta, Left, Top); });
    }
    // The same for a master-detail register, kept hidden until shown.
    int CriaFormSP_MestreDetalhe(const TClasseJanela& tfrm, TfrmSimples*& frm, bool modal, bool Consulta, int Left,
                                 int Top);
    template <class T> int CriaFormSP_MestreDetalhe(T*& frm, bool modal, bool Consulta, int Left, int Top) {
        return abreEmTipo(frm, [&](TfrmSimples*& f) {
            return CriaFormSP_MestreDetalhe(ClasseJanela<T>(), f, modal, Consulta, Left, Top);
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
    // Makes an edit and its search button one search field: the button inside the edit's right end,
    // Enter clicks it, an empty edit shows "Pressione Enter para pesquisar..." while focused.
    static void BtnEdit(QLineEdit* Edit, QAbstractButton* Botao);

    // ---- One-value queries, server date and pick lists -----------------------------------------
    // Column Campo of the first row of Comando, run on DM's connection with Parametros bound by
    // name; Null (or Default) when there is no row. Errors pass to the caller.
    static QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros = {});
    static QVariant Volte(const QString& Comando, const QString& Campo, const QVariantMap& Parametros,
                          const QVariant& Default);
    // Column Campo of the parameter row named Nome.
    static QVariant VolteParametro(const QString& Nome, const QString& Campo);
    // An open query owned by the caller, on Conexao or on DM's connection.
    static std::unique_ptr<qrv::db::Query> NovaQuery(const QString& Comando, const QVariantMap& Parametros = {},
                                                     qrv::db::Connection* Conexao = nullptr);
    // The server's "now".
    static QDateTime DataServidor();

    // Pick lists: each item keeps its row's integer key (platform/ui/ItemComChave.h).
    static void MontaCbb(const QString& TextoPadrao, const QString& CampoChave, const QString& CampoTexto,
                         QComboBox* CBB, qrv::db::Query& QRY, bool FecharQuery);
    static void MontaClb(const QString& CampoChave, const QString& CampoTexto, QListWidget* CLB,
                         qrv::db::Query& QRY, bool LimpaCheckListAntesAdicionar, bool FecharQuery);
    static void MontaListBox(const QString& CampoChave, const QString& CampoTexto, QListWidget* LB,
                             qrv::db::Query& QRY, bool FecharQuery);
    static void CarregaCombo(QComboBox* CB, const QString& Comando, const QString& Campo, bool Todos,
                             const QVariantMap& Parametros = {});
    static int CbbChave(const QComboBox* CBB);
    static QString CbbChaveStr(const QComboBox* CBB);
    static int RetornaIndexComboBox(const QComboBox* CBB, int ItemID);
    static int CbbIndiceDoObjeto(const QComboBox* CBB, int ID);
    static QString ChavesClb(const QListWidget* CLB);
    static QString ChavesLsv(const QTreeWidget* LSV);
    // Four lines over the ticked items from Indice on: keys, texts, "1" when none or all are
    // ticked (else "0"), texts in single quotes.
    static QStringList RetornaValoresCheckList(const QListWidget* clb, int Indice);
    static QString RetornaValoresListView(const QTreeWidget* lsv, int Indice, bool flVerificaSeMarcado,
                                          const QString& Delimitador);
    static int ListView_GetColumnIndex(const QTreeWidget* LSV, const QString& ColumnCaption);

    // Grid columns: the grid must be bound to an open query (qrv::ui::ligaGrade).
    static void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid,
                               TFormatoColunaDbGrid Formato);
    static void AdicionaColuna(const QString& Campo, const QString& Titulo, int Tamanho, QTableView* Grid,
                               int TipoFormato);

    // Company and contract lookups.
    static int LogomarcaDaEmpresa(int idFilial);
    static QString PlanoDaEmpresa(int idFilial);
    static QString NomeFantasiaDaEmpresa(int idFilial);
    static int CodigoContrato(int idFatura);
    static bool ClienteAdimplente(int cdContrato);
    static bool BonusAnualGerado(int cdContrato, const QString& dsAno);
    // Its SQL text is saved as "ContaQtdClientePlanoIndividual.SQL" (SalvaTextoSQL) before it runs.
    int ContaQtdClientePlanoIndividual(int id_Contrato, int idServico, bool ConsideraFalecidos) const;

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
    // Saves the SQL text of QRY as <folder>/<Sistema>_<NomeArquivo>, replacing the file; the folder is
    // DiretorioAlternativo or, when empty, "CaminhoSalvarTextoSQL" of [DASKOR] in the settings file. No
    // folder: nothing is saved. The name stays inside the folder ("/", "\\" and ".." are replaced);
    // a failure to write throws std::runtime_error.
    void SalvaTextoSQL(const qrv::db::Query& QRY, const QString& NomeArquivo, const QString& DiretorioAlternativo = {}) const;
    // Loads the layout Arquivo of Relatorios/ into Report, sets "Aplicacao", "Copyright" and "Usuario"
    // and the server's clock. A missing or broken layout throws qrv::report::ReportError naming the file.
    void CarregaRelatorio(const QString& Arquivo, qrv::report::Report& Report) const;

    // Spreadsheet cells of the export windows (rows and columns from 1). An invalid colour is the
    // default colour; colour values of the original form (red in the low byte) go through
    // qrv::sheet::corDoValorBgr. Formula texts are Excel's (English function names, "," between
    // arguments).
    static void AddCabecalhoExcel(int Linha, int Coluna, const QVariant& Conteudo, qrv::sheet::Planilha& Planilha,
                                  const QColor& corFonte, const QColor& corInterior, bool Dinheiro, int TamanhoFonte,
                                  bool Negrito, bool ConteudoTexto);
    // Size 9; white fill on odd rows, light grey ($DBD9D7) on even ones.
    static void AddConteudoExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro,
                                 qrv::sheet::Planilha& Planilha, bool ConteudoTexto, bool flFormula);
    static void AddRodapeExcel(int Linha, int Coluna, const QVariant& Conteudo, bool Dinheiro, bool flFormula,
                               qrv::sheet::Planilha& Planilha, const QColor& corFonte, const QColor& corInterior);
    static void PintaCelulaExcel(int Linha, int Coluna, qrv::sheet::Planilha& Planilha, const QColor& Cor);
    // Saves the sheet as NomeArquivo (".xlsx" added) in the working folder and opens it with the
    // desktop's program for spreadsheets; returns the file's path. Throws std::runtime_error.
    QString MostraPlanilha(const qrv::sheet::Planilha& Planilha, const QString& NomeArquivo) const;
    // The whole query as a new spreadsheet: field names in row 1, one row per record from row 2,
    // columns fitted to their texts; opened as MostraPlanilha does. Returns the file's path.
    QString QueryToExcel(qrv::db::Query& QRY) const;
    // Opens a file with the desktop's program; tests put their own opener here (none: QDesktopServices).
    std::function<bool(const QUrl&)> AbreNoDesktop;

    // The current row of an open query as one compact JSON object ("{}" when closed or empty).
    enum TRotuloJson { rjFieldName, rjDisplayLabel };
    enum TFormatoDataJson { djPadraoBrasileiro, djSQLServer, djJavaScript_ISO8601 };
    static QString QueryToJson(const qrv::db::Query& QRY, TRotuloJson RotuloJson, TFormatoDataJson FormatoDataHora);
    // A JSON object's text re-written indented (the text as it is when it is not a JSON object).
    static QString FormataJSON(const QString& TextoJson);
    // The field Coluna (from 1) of a separated line, every double quote removed.
    static QString RetornaColunaCSV(const QString& Texto, const QString& Separador, int Coluna);

    // A file's bytes in Base64, lines broken every 76 characters; throws when the file cannot be read.
    static QByteArray EncodeB64(const QString& DiretorioArquivo);
    // Decodes Base64 text into the file nmArquivo (replaced); throws when it cannot be written.
    static void DecodeB64(const QString& TextoBase64, const QString& nmArquivo);
    // Writes TEXTO as UTF-8 without byte-order mark, replacing the file; a blank text writes nothing.
    static void SalvaComoUTF8(const QString& dsPathArquivo, const QString& TEXTO);
    // Size in bytes, -1 when there is no such file.
    static qint64 TamanhoDoArquivo(const QString& fileName);
    // "#.## GB", "#.## MB", "#.## KB" or "#.## bytes" in units of 1024, with a decimal comma.
    static QString FormatarTamanhoDeArquivo(qint64 bytes);
    // Packs nmPastaArquivo/nmArquivo into a ZIP archive beside it (extension ".zip"); True when made.
    static bool CompactarArquivoZIP(const QString& nmArquivo, const QString& nmPastaArquivo);
    // The folder chooser captioned Title, starting at Root when given: True with the folder in Dir
    // when the user confirms.
    static bool SelectDirectory(const QString& Title, const QString& Root, QString& Dir);
    // The type of a file or of the data of a device from its leading bytes ("PDF", "PNG", ...;
    // "Desconhecido" when not recognised). The device's position is kept.
    static QString DetectarTipoDeArquivo(const QString& nmArquivo);
    static QString DetectarTipoDeArquivo_EmMemoria(QIODevice& Stream);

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
    // Reads the whole local file and stores it as the private object nmArquivoNaNuvem, creating the
    // bucket (private) when the account has none of that name. A local file that cannot be read
    // throws std::runtime_error.
    bool AWS_S3_EnviarArquivo(const QString& BucketName, const QString& nmArquivoLocal, const QString& nmArquivoNaNuvem,
                              const QString& AccountName = {}, const QString& AccountKey = {}, const QString& Region = {},
                              const QString& StorageEndpoint = {}) const;
    bool AWS_S3_DeletarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, const QString& AccountName = {},
                               const QString& AccountKey = {}, const QString& Region = {},
                               const QString& StorageEndpoint = {}) const;
    // Writes the object into nmArquivoLocal (replaced), and only once the whole object arrived. A local
    // file that cannot be written throws std::runtime_error.
    bool AWS_S3_BaixarArquivo(const QString& BucketName, const QString& nmArquivoNaNuvem, const QString& nmArquivoLocal,
                              const QString& AccountName = {}, const QString& AccountKey = {}, const QString& Region = {},
                              const QString& StorageEndpoint = {}) const;
    // The object's content in memory (for viewers); a failure answer throws NetError(Failed).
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
    // Hands a typed window variable to an opener working on TfrmSimples*.
    template <class T, class Abre> static int abreEmTipo(T*& frm, Abre&& abre) {
        TfrmSimples* janela = frm;
        try {
            const int r = abre(janela);
            frm = static_cast<T*>(janela);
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
};

// The built-in default server: the embedded database in the working folder.
inline const QString kServidorPadrao = QStringLiteral("embutido");
inline const QString kDatabasePadrao = QStringLiteral("dbCorporativo");
