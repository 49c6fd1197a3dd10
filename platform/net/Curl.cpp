/*
 * Runs blocking libcurl transfers and turns their outcome into a response or a NetError.
 * performHttp sets up a CurlHandle with the options common to each connection, adds those of the
 * request, and calls perform, which drives the transfer through performWatched. While it runs,
 * body bytes go through collect into a Sink on performHttp's stack, and the byte counts go into
 * the handle's Watch, which libcurl's callback and the wait loop both consult. A failing result
 * code becomes an error kind through kindOf and a text through describeCurlError. Several options
 * hold bare pointers, so the request, the sink, the form and the header list must stay alive until
 * perform returns.
 */
#include "platform/net/Curl.h"

#include <QHostAddress>
#include <QIODevice>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace qrv::net {

// The constructor gives libcurl this object's address once, as the progress data. Later code
// therefore assigns into the object and must not replace it, or the callback would write through a
// dangling pointer.
struct CurlHandle::Watch {
    Progress progress;
    curl_off_t dltotal = 0, dlnow = 0, ultotal = 0, ulnow = 0;

    // False when the callback asks to stop. An upload reports what it sent; a download what it
    // received.
    bool call() const {
        // Without a callback nothing can ask for a stop, so the transfer goes on.
        if (!progress) return true;
        // With 250 of 1000 bytes sent this calls progress(250, 1000). The upload pair wins as soon
        // as either of its numbers is above zero, so the answer to an upload is not reported.
        return (ultotal > 0 || ulnow > 0) ? progress(ulnow, ultotal) : progress(dlnow, dltotal);
    }
};

namespace {

// The answer's body, refused once it would pass the call's limit.
struct Sink {
    QByteArray body;
    // Stays 0 until performHttp sets it, and with 0 any non-empty body is refused.
    qint64 limit = 0;
    // libcurl reports a refused chunk just as a write error, so this flag keeps the reason for
    // performHttp to read afterwards.
    bool tooLarge = false;
};

// The limit is inclusive and a chunk is taken whole or not at all: with a limit of 100 and 90
// bytes stored, 10 more are accepted, while 11 set tooLarge and leave the 90 as they were. A
// return value other than the number of bytes offered makes libcurl end the transfer.
size_t collect(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const auto n = static_cast<qsizetype>(size * count);
    if (sink->body.size() + n > sink->limit) {
        sink->tooLarge = true;
        return 0;  // stops the transfer
    }
    sink->body.append(data, n);
    return size * count;
}

// Returning 0 tells libcurl that the upload has no more data. A read error is -1, which must not
// be cast to size_t, where it would become a huge byte count, so it is mapped to libcurl's abort
// value.
size_t readDevice(char* buffer, size_t size, size_t count, void* device) {
    const qint64 n = static_cast<QIODevice*>(device)->read(buffer, static_cast<qint64>(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

// Stores the numbers before asking, so performWatched can repeat them while nothing moves. A
// non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, the same code performWatched
// uses for its own stop.
int reportProgress(void* p, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow) {
    auto* watch = static_cast<CurlHandle::Watch*>(p);
    watch->dltotal = dltotal;
    watch->dlnow = dlnow;
    watch->ultotal = ultotal;
    watch->ulnow = ulnow;
    return watch->call() ? 0 : 1;
}

// Needed where a message starts with the peer's name, which callers pass with a lower-case
// article: "o servidor FTP" becomes "O servidor FTP".
QString capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

// Codes not listed count as Transport. That includes the write error caused by collect, which is
// why performHttp replaces that error with a TooLarge one.
NetError::Kind kindOf(CURLcode code) {
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return NetError::Kind::Refused;
    case CURLE_FILESIZE_EXCEEDED:
        return NetError::Kind::TooLarge;
    case CURLE_UPLOAD_FAILED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_QUOTE_ERROR:
        return NetError::Kind::Failed;
    default:
        return NetError::Kind::Transport;
    }
}

}  // namespace

// Decides from the text alone, without a name lookup: a name other than "localhost" does not parse
// as an address, gives a null QHostAddress and is answered with false. For "[::1]", of 5
// characters, mid(1, 3) leaves "::1".
bool isLoopbackHost(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    QString address = host;
    if (address.startsWith('[') && address.endsWith(']')) address = address.mid(1, address.size() - 2);
    const QHostAddress ip(address);
    return !ip.isNull() && ip.isLoopback();
}

// The texts rely on `what` starting with its Portuguese article. "d%1" and "n%1" join with it, so
// "o servidor FTP" gives "do servidor FTP" and "no servidor FTP"; a name without the article would
// read wrongly.
QString describeCurlError(int code, const QString& what) {
    switch (static_cast<CURLcode>(code)) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("Não foi possível encontrar o endereço d%1.").arg(what);
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Não foi possível conectar com %1.").arg(what);
    case CURLE_OPERATION_TIMEDOUT:
        return capitalised(QStringLiteral("%1 não respondeu dentro do tempo limite.").arg(what));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("A identidade d%1 não pôde ser verificada: o certificado não é confiável.").arg(what);
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Falha ao estabelecer a conexão segura com %1.").arg(what);
    case CURLE_USE_SSL_FAILED:
        return capitalised(QStringLiteral("%1 não oferece conexão segura (TLS).").arg(what));
    case CURLE_LOGIN_DENIED:
        return capitalised(QStringLiteral("%1 recusou o usuário ou a senha.").arg(what));
    case CURLE_REMOTE_ACCESS_DENIED:
        return capitalised(QStringLiteral("%1 recusou o acesso à pasta ou ao arquivo.").arg(what));
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("O arquivo não foi encontrado n%1.").arg(what);
    case CURLE_UPLOAD_FAILED:
        return capitalised(QStringLiteral("%1 recusou o arquivo enviado.").arg(what));
    case CURLE_QUOTE_ERROR:
        return capitalised(QStringLiteral("%1 recusou o comando.").arg(what));
    case CURLE_ABORTED_BY_CALLBACK:
        return QStringLiteral("A transferência foi interrompida.");
    case CURLE_READ_ERROR:
        return QStringLiteral("Não foi possível ler o arquivo local a enviar.");
    case CURLE_UNSUPPORTED_PROTOCOL:
        return QStringLiteral("O endereço d%1 usa um protocolo não permitido.").arg(what);
    case CURLE_FILESIZE_EXCEEDED:
        return QStringLiteral("A resposta d%1 passou do tamanho máximo aceito e foi recusada.").arg(what);
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("O endereço d%1 não é válido.").arg(what);
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
        return QStringLiteral("A comunicação com %1 foi interrompida.").arg(what);
    default:
        return QStringLiteral("Falha de comunicação com %1 (código %2).").arg(what).arg(code);
    }
}

// Works on bytes, not characters: "ã" in UTF-8 is C3 A3 and becomes "%C3%A3". "%" is encoded too,
// so text that is already encoded changes again ("%20" gives "%2520"); encode each piece exactly
// once.
QByteArray percentEncode(const QByteArray& text, bool keepSlash) {
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // The worst case is three output bytes for each input byte, so the loop does not reallocate.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // char may be signed; without this cast a byte such as 0xC3 would be negative and index
        // outside the hex table.
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved || (keepSlash && c == '/')) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

CurlHandle::CurlHandle(const ConnectionOptions& options, const char* protocols) : m_watch(std::make_unique<Watch>()) {
    // A function-local static: libcurl's global set-up runs once per process, also when several
    // threads build their first handle together. If it fails, each later construction throws as
    // well.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    m_curl = initialised ? curl_easy_init() : nullptr;
    // A substring test, so "https" and "http,https" both count while "ftp" does not. perform uses
    // it to choose the message about a peer that does not speak HTTP.
    m_http = QByteArray(protocols).contains("http");
    if (!m_curl)
        throw NetError(NetError::Kind::Transport, QStringLiteral("Não foi possível iniciar a comunicação de rede."));
    // libcurl keeps this pointer and may write to it during a transfer, so the buffer is a member
    // that lives as long as the handle.
    curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_error);
    // Keeps libcurl from using signals for its time-outs, which would be unsuitable in a process
    // with several threads.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_curl, CURLOPT_PROTOCOLS_STR, protocols);
    // Redirections obey the same list: with "https" alone, a redirection to an http address fails
    // instead of being followed.
    curl_easy_setopt(m_curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host being called; the line above checks
    // the chain of trust.
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!options.caFile.isEmpty()) {
        const QByteArray ca = options.caFile.toLocal8Bit();
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, ca.constData());  // copied by libcurl
    }
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.timeouts.connectMs));
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeouts.totalMs));
    // libcurl leaves its progress function uncalled by default, so this has to be 0 for
    // reportProgress to run.
    curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, m_watch.get());
}

CurlHandle::~CurlHandle() {
    // performWatched has already detached the easy handle, so it can be freed first and the multi
    // handle, which owns the open connections, after it.
    if (m_curl) curl_easy_cleanup(m_curl);
    // Closes the connections the transfers left open (an FTP session says QUIT here).
    if (m_multi) curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

// libcurl copies the string, so the caller's buffer may go away after this call.
void CurlHandle::setUrl(const QByteArray& url) { curl_easy_setopt(m_curl, CURLOPT_URL, url.constData()); }

// The callback stays in place for later transfers on this handle until another one is set.
void CurlHandle::setProgress(Progress progress) { m_watch->progress = std::move(progress); }

// With nullptr all four options return to their no-upload values, size -1 meaning unknown, so a
// handle that has uploaded can be used for another kind of transfer. The device is not owned here.
void CurlHandle::setUpload(QIODevice* device, qint64 size) {
    curl_easy_setopt(m_curl, CURLOPT_UPLOAD, device ? 1L : 0L);
    curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, device ? readDevice : nullptr);
    curl_easy_setopt(m_curl, CURLOPT_READDATA, device);
    curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(device ? size : -1));
}

// Returns a CURLcode as an int. The multi handle is created on first use and kept, and the easy
// handle is attached just for the duration of one transfer. Each round lets libcurl work, looks
// for the finished message, waits for the network and then asks the progress callback.
int CurlHandle::performWatched() {
    auto* multi = static_cast<CURLM*>(m_multi);
    if (!multi) {
        multi = curl_multi_init();
        if (!multi) return CURLE_OUT_OF_MEMORY;
        m_multi = multi;
    }
    // From here on each way out must reach curl_multi_remove_handle, or the next transfer could
    // not attach the handle again; hence the breaks instead of returns in the loop.
    if (curl_multi_add_handle(multi, m_curl) != CURLM_OK) return CURLE_FAILED_INIT;
    *m_watch = Watch{std::move(m_watch->progress)};
    CURLcode result = CURLE_OK;
    for (bool done = false; !done;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        // The result is copied out at once because the message it sits in does not survive the
        // removal of the handle.
        while (const CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == m_curl) {
                result = message->data.result;
                done = true;
            }
        }
        if (done) break;
        // Waits for the network at most 100 ms, then lets the caller look up (and stop the transfer)
        // even when nothing arrived: libcurl itself calls back only once a second on a silent peer.
        if (curl_multi_poll(multi, nullptr, 0, 100, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!m_watch->call()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
    }
    // Also ends a transfer that was stopped half way. Completed connections stay in the multi
    // handle for the next call.
    curl_multi_remove_handle(multi, m_curl);
    return result;
}

void CurlHandle::perform(const QString& what) {
    m_error[0] = '\0';
    const auto rc = static_cast<CURLcode>(performWatched());
    // Stored before any throw, so a caller that catches the NetError can still read lastResult().
    m_lastResult = rc;
    if (rc == CURLE_OK) return;
    // A peer that answered with something else than HTTP (another service on that port): libcurl
    // calls it an unsupported protocol (HTTP/0.9) or a weird reply, although the address was allowed.
    char* peer = nullptr;
    curl_easy_getinfo(m_curl, CURLINFO_PRIMARY_IP, &peer);
    // An address with no reply code means that a connection was made but no HTTP status was
    // understood. Without this test, a URL whose protocol was refused before connecting would get
    // the wrong message.
    const bool answered = peer && *peer && responseCode() == 0;
    if (m_http && (rc == CURLE_WEIRD_SERVER_REPLY || (rc == CURLE_UNSUPPORTED_PROTOCOL && answered)))
        throw NetError(NetError::Kind::Transport,
                       capitalised(QStringLiteral("%1 respondeu algo que não é HTTP: confira o endereço e a porta "
                                                  "configurados.").arg(what)));
    throw NetError(kindOf(rc), describeCurlError(rc, what), responseCode());
}

// Gives 0 when no reply code has been received, which perform relies on.
long CurlHandle::responseCode() const {
    long code = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// A UTF-8 character takes at most 4 bytes, so for 400 characters 1604 bytes are enough to decode.
// The size suffix comes on top of maxChars.
QString readableExcerpt(const QByteArray& body, int maxChars) {
    // Only as much of the body as can reach the excerpt is decoded.
    const QString text = QString::fromUtf8(body.left(qsizetype(maxChars) * 4 + 4)).simplified();
    // Both tests are needed: a body of 5000 bytes that starts with long runs of blanks may shrink
    // to a short text, yet part of it was not decoded and the suffix must say so.
    if (text.size() <= maxChars && body.size() <= qsizetype(maxChars) * 4 + 4) return text;
    return text.left(maxChars).trimmed() + QStringLiteral("… (resposta de %1 bytes)").arg(body.size());
}

// The kind of body is chosen in a fixed order: form, then HEAD, then device, then the in-memory
// body. Options are set on a fresh handle for each call, so nothing carries over from an earlier
// request.
HttpResponse performHttp(const HttpRequest& request, const ConnectionOptions& options, bool allowPlainHttp,
                         const QString& what) {
    if (request.maxResponseBytes <= 0)
        throw std::invalid_argument("performHttp: the request sets no limit for its answer (maxResponseBytes)");
    CurlHandle handle(options, allowPlainHttp ? "http,https" : "https");
    CURL* curl = handle.get();
    handle.setUrl(request.url);
    handle.setProgress(request.progress);
    // Without this a 3xx status comes back to the caller as the answer.
    if (request.followRedirects) {
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    }
    if (request.pathAsIs) curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (!request.clientCertificatePem.isEmpty()) {
        // Copied by libcurl (CURL_BLOB_COPY): the request's buffers need not outlive the option.
        curl_blob cert{const_cast<char*>(request.clientCertificatePem.constData()),
                       static_cast<size_t>(request.clientCertificatePem.size()), CURL_BLOB_COPY};
        curl_blob key{const_cast<char*>(request.clientKeyPem.constData()), static_cast<size_t>(request.clientKeyPem.size()),
                      CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "PEM");
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &cert);
        curl_easy_setopt(curl, CURLOPT_SSLKEYTYPE, "PEM");
        curl_easy_setopt(curl, CURLOPT_SSLKEY_BLOB, &key);
    }

    // An answer that announces more than the limit is refused before its body; one that does not
    // say its size is stopped as it passes the limit.
    Sink sink;
    sink.limit = request.maxResponseBytes;
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    // Owns the form until after the transfer, since libcurl reads the parts while it sends them.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, curl_mime_free);
    if (!request.form.isEmpty()) {
        mime.reset(curl_mime_init(curl));
        for (const HttpRequest::FormPart& p : request.form) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, p.name.constData());
            // A file path wins over `data`. It also gives the part a file name taken from the
            // path, so an explicit fileName has to be applied after it.
            if (!p.filePath.isEmpty()) curl_mime_filedata(part, p.filePath.toLocal8Bit().constData());
            else curl_mime_data(part, p.data.constData(), static_cast<size_t>(p.data.size()));
            if (!p.fileName.isEmpty()) curl_mime_filename(part, p.fileName.constData());
            if (!p.contentType.isEmpty()) curl_mime_type(part, p.contentType.constData());
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime.get());
    } else if (request.method == "HEAD") {
        // Tells libcurl that no body follows; changing just the method word would leave it waiting
        // for one.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    } else if (request.bodyDevice) {
        handle.setUpload(request.bodyDevice, request.bodySize);
    } else if (request.method == "PUT" || request.method == "POST") {
        // The explicit size lets a body contain zero bytes. libcurl does not copy the data on the
        // next line, so request.body must stay unchanged until perform returns.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    }
    // Replaces just the method word. A PUT with an in-memory body was set up as a POST above and
    // gets its name here; GET, HEAD and POST already follow from the options.
    if (request.method != "GET" && request.method != "HEAD" && request.method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.constData());

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).constData());
    // No form content type of our own body, and no waiting for "100 Continue".
    if (request.form.isEmpty() && (!request.body.isNull() || request.bodyDevice)) {
        // The test above uses isNull, so an empty but non-null body still gets a content type. A
        // type given by the caller, in any letter case, is kept.
        bool typed = false;
        for (const auto& h : request.headers) typed = typed || h.first.compare("content-type", Qt::CaseInsensitive) == 0;
        if (!typed) headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
    }
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> freeHeaders(headers, curl_slist_free_all);

    try {
        handle.perform(what);
    } catch (const NetError&) {
        // collect's refusal arrives as a plain write error, so it is translated here into the kind
        // callers expect for an oversized answer. Other errors pass through unchanged.
        if (sink.tooLarge)
            throw NetError(NetError::Kind::TooLarge, describeCurlError(CURLE_FILESIZE_EXCEEDED, what),
                           handle.responseCode());
        throw;
    }
    HttpResponse response;
    // Statuses such as 404 or 500 reach this point too, because libcurl counts them as completed
    // transfers.
    response.status = handle.responseCode();
    response.body = std::move(sink.body);
    return response;
}

}  // namespace qrv::net
