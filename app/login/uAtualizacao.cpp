/*
 * Finds published versions and brings an installer onto the disk, ready to start. ConsultaVersoes
 * or VersaoParaInstalar fills a VersaoPublicada, BaixaInstaladorConferido fetches and checks its
 * bytes, GravaInstalador saves them at the path ArquivoDoInstalador gives, and ExecutarPrograma
 * starts a program with arguments such as those of ArgumentosDoInstalador. The caller joins these
 * steps and must save and start only after BaixaInstaladorConferido returned an empty message.
 */
#include "app/login/uAtualizacao.h"

#include "app/GeralArquivos.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCryptographicHash>
#include <QProcess>
#include <curl/curl.h>

namespace qrv::login {

qint64 NumeroDaVersao(const QString& v1, const QString& v2, const QString& v3, const QString& v4) {
    QString s;
    for (const QString& p : {v1, v2, v3, v4}) s += p.rightJustified(2, '0');
    return s.toLongLong();
}

namespace {
// Newest first; both readers below rely on this order instead of searching for the highest
// version. A version counts only while its system is active too.
const QString kVersoesAtivas = QStringLiteral(
    "SELECT V.nnVersao1, V.nnVersao2, V.nnVersao3, V.nnVersao4, V.flVersaoMinima, V.dsArquivoOrigem1,\n"
    "       V.dsArquivoOrigem2, V.dsArquivoDestino, V.dsParametros, V.dsSha256\n"
    "  FROM segVersaoSistema V JOIN segSistema S ON S.idSistema = V.idSistema\n"
    " WHERE S.nmSistema = :sistema AND V.flAtiva = 1 AND S.flAtiva = 1\n"
    " ORDER BY V.nnVersao1 DESC, V.nnVersao2 DESC, V.nnVersao3 DESC, V.nnVersao4 DESC");

QStringList partesDaVersao(const qrv::db::Query& q) {
    return {q.asString("nnVersao1"), q.asString("nnVersao2"), q.asString("nnVersao3"), q.asString("nnVersao4")};
}

// Copies the current row. possuiUltimaObrigatoria is left alone, because it depends on other rows
// too.
void leVersao(const qrv::db::Query& q, VersaoPublicada& r) {
    r.existe = true;
    r.obrigatoria = q.asFlag("flVersaoMinima");
    r.nnVersao = partesDaVersao(q).join('.');
    r.dsArquivoOrigem1 = q.asString("dsArquivoOrigem1").trimmed();
    r.dsArquivoOrigem2 = q.asString("dsArquivoOrigem2").trimmed();
    r.dsArquivoDestino = q.asString("dsArquivoDestino").trimmed();
    r.dsParametros = q.asString("dsParametros").trimmed();
    r.dsSha256 = q.asString("dsSha256").trimmed();
}
}  // namespace

VersaoPublicada VersaoParaInstalar(qrv::db::Connection& con, const QString& nmSistema, bool ultima) {
    qrv::db::Query q(con);
    q.setSql(kVersoesAtivas + QStringLiteral(" LIMIT 2"));
    q.bind("sistema", nmSistema).open();
    VersaoPublicada r;
    // Steps past the newest row. With a single active version this reaches the end, and existe
    // stays false.
    if (!ultima && !q.eof()) q.next();
    if (!q.eof()) leVersao(q, r);
    return r;
}

VersaoPublicada ConsultaVersoes(qrv::db::Connection& con, const QString& nmSistema, const QString& v1,
                                const QString& v2, const QString& v3, const QString& v4) {
    const qint64 atual = NumeroDaVersao(v1, v2, v3, v4);
    qrv::db::Query q(con);
    q.setSql(kVersoesAtivas);
    q.bind("sistema", nmSistema).open();
    VersaoPublicada r;
    bool obrigatoriaVista = false;
    for (; !q.eof(); q.next()) {
        const QStringList partes = partesDaVersao(q);
        const qint64 numero = NumeroDaVersao(partes[0], partes[1], partes[2], partes[3]);
        if (!r.existe && numero > atual) leVersao(q, r);
        if (!obrigatoriaVista && q.asFlag("flVersaoMinima")) {
            // Only the newest mandatory version decides; with none published the default true
            // stands.
            obrigatoriaVista = true;
            r.possuiUltimaObrigatoria = numero <= atual;
        }
    }
    return r;
}

namespace {
struct Recepcao {
    QByteArray* dados;
    qint64 limite;
};

// A body without an announced size is bounded here: a short count makes libcurl stop with an error.
size_t recebe(char* ptr, size_t size, size_t nmemb, void* destino) {
    auto* r = static_cast<Recepcao*>(destino);
    const qint64 n = static_cast<qint64>(size * nmemb);
    // Tested before appending, so the buffer never grows past the limit; a body of exactly limite
    // bytes still fits.
    if (r->dados->size() + n > r->limite) return 0;
    r->dados->append(ptr, n);
    return size * nmemb;
}

// Returning 0 lets the transfer go on; libcurl aborts on other values, so the progress function
// cannot cancel a download. It may be empty, hence the second test.
int informa(void* p, curl_off_t total, curl_off_t agora, curl_off_t, curl_off_t) {
    const auto* progresso = static_cast<const ProgressoDownload*>(p);
    if (progresso && *progresso) (*progresso)(agora, total);
    return 0;
}
}  // namespace

bool BaixaArquivo(const QString& url, QByteArray& dados, const ProgressoDownload& progresso,
                  const LimitesDeDownload& limites) {
    dados.clear();
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, endereco.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, but one that leads to plain http ends in an error.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limites.redirecionamentos);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, limites.segundos);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limites.bytes));
    const QByteArray raiz = QFile::encodeName(limites.certificadoRaiz);
    if (!raiz.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, raiz.constData());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Gives up after 60 seconds below one byte per second, well before the limit for the whole
    // transfer.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // Turns an HTTP status of 400 or more into a failure; otherwise the server's error page would
    // arrive as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recebe);
    Recepcao recepcao{&dados, limites.bytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &recepcao);
    // libcurl calls informa only when this is switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, informa);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progresso);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // A broken transfer may have left part of the body in dados.
    if (rc != CURLE_OK) dados.clear();
    return rc == CURLE_OK;
}

bool InstaladorConfere(const QByteArray& dados, const QString& sha256) {
    // A version published without a checksum is refused, not accepted unchecked.
    if (sha256.trimmed().isEmpty()) return false;
    const QString calculado = QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
    return calculado.compare(sha256.trimmed(), Qt::CaseInsensitive) == 0;
}

bool ExecutarPrograma(const QString& Programa, const QStringList& Argumentos) {
    if (Programa.isEmpty()) return false;
    // The started program lives on after this one ends; true tells nothing about how it finished.
    return QProcess::startDetached(Programa, Argumentos);
}

QStringList ArgumentosDoInstalador(const VersaoPublicada& v, const QString& login, int idFilial) {
    // The published parameters are a list of their own ("/S /D=..."), split as a command line.
    QStringList argumentos = QProcess::splitCommand(v.dsParametros);
    // Added after the split, each as one element, so a login with blanks stays a single argument.
    argumentos << QStringLiteral("Login=") + login << QStringLiteral("Filial=") + QString::number(idFilial);
    return argumentos;
}

QString ArquivoDoInstalador(const VersaoPublicada& v) {
    QString pasta = RetornaPastaEspecialDoWindows();
    if (pasta.isEmpty()) pasta = DiretorioAplicacao();
    if (!pasta.endsWith('/')) pasta += '/';
    const QString arquivo = pasta + v.dsArquivoDestino;
    QDir().mkdir(QFileInfo(arquivo).absolutePath());
    return arquivo;
}

QString BaixaInstaladorConferido(const VersaoPublicada& v, const QString& paginaDeSuporte, QByteArray& dados,
                                 const std::function<bool(const QString& url, QByteArray& dados)>& baixa) {
    const QString manual =
        QStringLiteral("\rBaixe da internet e faça a instalação manualmente.\r\rEndereço: ") + paginaDeSuporte;
    // The second address is tried only when the first download fails; a file that arrives but does
    // not match its checksum ends the attempt.
    if (!baixa(v.dsArquivoOrigem1, dados) && !baixa(v.dsArquivoOrigem2, dados))
        return QStringLiteral("Não foi possível baixar o arquivo de instalação.") + manual;
    if (!InstaladorConfere(dados, v.dsSha256))
        return QStringLiteral("O arquivo de instalação baixado não confere com a versão publicada e não será executado.") +
               manual;
    return {};
}

bool GravaInstalador(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    // A short write counts as failure, as on a full disk.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(dados) != dados.size()) return false;
    // Closing writes out what is still buffered before the permissions change.
    f.close();
    // Adds the owner's right to execute to the permissions already there. If that cannot be set,
    // the file's existence is enough for success.
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner) || QFileInfo::exists(arquivo);
}

}  // namespace qrv::login
