/*
 * Finds the newest active version of a system in the database, downloads a file over HTTPS,
 * compares its SHA-256 and starts a program. The functions share no state and do not call one
 * another in sequence: the caller carries the file names and dsSha256 from ConsultaVersoes to the
 * later steps. A download should pass InstaladorConfere before its program is handed to
 * ExecutarPrograma.
 */
#include "app/uAtualizacao.h"

#include "platform/db/Query.h"

#include <QCryptographicHash>
#include <QProcess>
#include <curl/curl.h>

qint64 NumeroDaVersao(const QString& v1, const QString& v2, const QString& v3, const QString& v4) {
    QString s;
    for (const QString& p : {v1, v2, v3, v4}) s += p.rightJustified(2, '0');
    return s.toLongLong();
}

VersaoPublicada ConsultaVersoes(qrv::db::Connection& con, const QString& nmSistema, const QString& v1,
                                const QString& v2, const QString& v3, const QString& v4) {
    const qint64 atual = NumeroDaVersao(v1, v2, v3, v4);
    qrv::db::Query q(con);
    q.setSql(QStringLiteral(
        "SELECT V.nnVersao1, V.nnVersao2, V.nnVersao3, V.nnVersao4, V.flVersaoMinima, V.dsArquivoOrigem1,\n"
        "       V.dsArquivoOrigem2, V.dsArquivoDestino, V.dsParametros, V.dsSha256\n"
        "  FROM segVersaoSistema V JOIN segSistema S ON S.idSistema = V.idSistema\n"
        " WHERE S.nmSistema = :sistema AND V.flAtiva = 1 AND S.flAtiva = 1\n"
        " ORDER BY V.nnVersao1 DESC, V.nnVersao2 DESC, V.nnVersao3 DESC, V.nnVersao4 DESC"));
    q.bind("sistema", nmSistema).open();
    VersaoPublicada r;
    bool obrigatoriaVista = false;
    for (; !q.eof(); q.next()) {
        const QStringList partes{q.asString("nnVersao1"), q.asString("nnVersao2"), q.asString("nnVersao3"),
                                 q.asString("nnVersao4")};
        const qint64 numero = NumeroDaVersao(partes[0], partes[1], partes[2], partes[3]);
        // Only the first newer row is taken; r.existe keeps older ones from overwriting it.
        if (!r.existe && numero > atual) {
            r.existe = true;
            r.obrigatoria = q.asFlag("flVersaoMinima");
            r.nnVersao = partes.join('.');
            r.dsArquivoOrigem1 = q.asString("dsArquivoOrigem1").trimmed();
            r.dsArquivoOrigem2 = q.asString("dsArquivoOrigem2").trimmed();
            r.dsArquivoDestino = q.asString("dsArquivoDestino").trimmed();
            r.dsParametros = q.asString("dsParametros").trimmed();
            r.dsSha256 = q.asString("dsSha256").trimmed();
        }
        // Tested on every row, because the newest mandatory version may be older than the one
        // offered.
        if (!obrigatoriaVista && q.asFlag("flVersaoMinima")) {
            obrigatoriaVista = true;
            r.possuiUltimaObrigatoria = numero <= atual;
        }
    }
    return r;
}

namespace {
// libcurl calls this for each block received; returning a count other than the block's size would
// abort the transfer.
size_t recebe(char* ptr, size_t size, size_t nmemb, void* destino) {
    static_cast<QByteArray*>(destino)->append(ptr, static_cast<qsizetype>(size * nmemb));
    return size * nmemb;
}

// Returning 0 lets the transfer go on. The total is 0 while the size is unknown, so the progress
// function must not divide by it unchecked.
int informa(void* p, curl_off_t total, curl_off_t agora, curl_off_t, curl_off_t) {
    const auto* progresso = static_cast<const ProgressoDownload*>(p);
    if (progresso && *progresso) (*progresso)(agora, total);
    return 0;
}
}  // namespace

bool BaixaArquivo(const QString& url, QByteArray& dados, const ProgressoDownload& progresso) {
    dados.clear();
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) return false;
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const QByteArray endereco = url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, endereco.constData());
    // The restriction is set for redirects too, since FOLLOWLOCATION would otherwise be free to
    // leave HTTPS.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Gives up when the speed stays below 1 byte per second for 60 seconds; a slow but moving
    // download has no overall limit.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    // Makes HTTP answers of 400 and above fail, so an error page is not returned as the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &dados);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, informa);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progresso);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // A broken transfer may have left part of the file here; callers get the whole content or
    // nothing.
    if (rc != CURLE_OK) dados.clear();
    return rc == CURLE_OK;
}

// A version published without a hash is refused. Letter case and surrounding blanks in the
// published hash do not matter.
bool InstaladorConfere(const QByteArray& dados, const QString& sha256) {
    if (sha256.trimmed().isEmpty()) return false;
    const QString calculado = QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
    return calculado.compare(sha256.trimmed(), Qt::CaseInsensitive) == 0;
}

// A program path with spaces must be in double quotes to stay one part. True means only that the
// process started; its end and exit code are not followed.
bool ExecutarPrograma(const QString& Linha) {
    QStringList partes = QProcess::splitCommand(Linha);
    if (partes.isEmpty()) return false;
    const QString programa = partes.takeFirst();
    return QProcess::startDetached(programa, partes);
}
