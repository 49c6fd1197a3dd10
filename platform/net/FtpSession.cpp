/*
 * Drives one libcurl handle that is kept between calls, so that uploads and deletions can reuse
 * the logged-in control connection. The constructor only checks the address and builds the base
 * URL; the first operation, or an explicit connect, logs in. Each operation checks its texts, lets
 * prepare clear what the previous one left on the handle, sets its own options and performs. Files
 * and command lists are lent to the handle by pointer, so they are detached again before they go
 * out of scope, also when the transfer throws.
 */
#include "platform/net/FtpSession.h"

#include <QFile>
#include <curl/curl.h>

namespace qrv::net {

namespace {

const QString kWhat = QStringLiteral("o servidor FTP");

// Swallows listings and other received data. Returning the full byte count matters: libcurl takes
// any smaller number as a write error and aborts.
size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// A name or folder that could smuggle another command into the control connection is refused.
void checkText(const QString& text) {
    if (text.contains('\r') || text.contains('\n') || text.contains(QChar(0)))
        throw NetError(NetError::Kind::Failed, QStringLiteral("O nome \"%1\" não é válido para o servidor FTP.")
                                                   .arg(QString(text).remove('\r').remove('\n')));
}

// Owns a one-entry command list. libcurl keeps only the pointer to a list, so this object must
// outlive its use by the handle.
struct SList {
    curl_slist* list = nullptr;
    explicit SList(const QByteArray& line) { list = curl_slist_append(nullptr, line.constData()); }
    ~SList() { curl_slist_free_all(list); }
};

}  // namespace

FtpSession::FtpSession(FtpConfig config) : m_config(std::move(config)) {
    QString host = m_config.host.trimmed();
    int port = m_config.port;
    // A port in the host text overrides the configured one: "servidor:2121" gives host "servidor"
    // and port 2121. A port that is not a number or is outside 1 to 65535 becomes -1, which the
    // check below refuses.
    const qsizetype colon = host.lastIndexOf(':');
    if (colon > 0) {
        bool ok = false;
        port = host.mid(colon + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535) port = -1;
        host.truncate(colon);
    }
    if (host.isEmpty() || port <= 0 || host.contains('/') || host.contains('@') || host.contains(' '))
        throw NetError(NetError::Kind::Transport,
                       QStringLiteral("O endereço do servidor FTP não é válido: informe servidor[:porta]."));
    m_base = "ftp://" + host.toUtf8() + ':' + QByteArray::number(port);
}

FtpSession::~FtpSession() = default;

// Folder "/a b/c/" with name "x.txt" gives base + "/%2Fa%20b/c/x.txt"; the relative "a b/c" gives
// base + "/a%20b/c/x.txt". An empty name leaves a URL ending in "/", which libcurl treats as a
// directory.
QByteArray FtpSession::url(const QString& folder, const QString& name) const {
    QByteArray path;
    QString rest = folder;
    if (rest.startsWith('/')) {
        path = "/%2F";  // an absolute folder: "CWD /folder"
        rest = rest.mid(1);
    } else {
        path = "/";
    }
    while (rest.endsWith('/')) rest.chop(1);
    if (!rest.isEmpty()) path += percentEncode(rest.toUtf8(), true) + '/';
    return m_base + path + percentEncode(name.toUtf8(), false);
}

void FtpSession::prepare() {
    if (!m_handle) connect();
    CURL* curl = m_handle->get();
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
    // A deletion leaves NOBODY on; without this reset the next upload would transfer nothing.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    m_handle->setUpload(nullptr, 0);
    m_handle->setProgress({});
}

void FtpSession::connect() {
    if (m_handle) return;
    auto handle = std::make_unique<CurlHandle>(m_config.connection, "ftp");
    CURL* curl = handle->get();
    const QByteArray user = m_config.user.toUtf8();
    const QByteArray password = m_config.password.toUtf8();
    // libcurl copies string options, so these local arrays may die after the call.
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    // The casts are needed because curl_easy_setopt is variadic and reads a long here.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(m_config.allowPlain ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // Log in and send the UTF-8 option ("*": a refusal of it does not fail the call).
    SList quote("*OPTS UTF8 ON");
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote.list);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    handle->setUrl(m_base + '/');
    handle->perform(kWhat);
    // The list dies with this function, so the handle must forget it before being kept.
    curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
    // Stored only after a successful login: when perform throws, connected() stays false and the
    // next operation tries again.
    m_handle = std::move(handle);
}

void FtpSession::disconnect() { m_handle.reset(); }

void FtpSession::upload(const QString& folder, const QString& remoteName, const QString& localPath, Progress progress) {
    checkText(folder);
    checkText(remoteName);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        throw NetError(NetError::Kind::Transport, QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(localPath));
    prepare();
    m_handle->setUpload(&file, file.size());
    m_handle->setProgress(std::move(progress));
    m_handle->setUrl(url(folder, remoteName));
    try {
        m_handle->perform(kWhat);
    } catch (...) {
        m_handle->setUpload(nullptr, 0);
        throw;
    }
    m_handle->setUpload(nullptr, 0);
}

void FtpSession::remove(const QString& folder, const QString& name) {
    checkText(folder);
    checkText(name);
    prepare();
    CURL* curl = m_handle->get();
    // The name goes into the command raw, not percent-encoded, which is why line breaks had to be
    // refused first. Without a leading "*", a refused DELE fails the call.
    SList dele("DELE " + name.toUtf8());
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, dele.list);
    // No listing is fetched: libcurl only enters the folder, then runs the POSTQUOTE command
    // there.
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    m_handle->setUrl(url(folder, {}));
    try {
        m_handle->perform(kWhat);
    } catch (...) {
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
        throw;
    }
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, nullptr);
}

}  // namespace qrv::net
