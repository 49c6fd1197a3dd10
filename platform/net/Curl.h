#pragma once
// The one place where libcurl handles are made: every transfer of the network clients gets peer and
// host verification on, connect and overall time-outs, only the protocols it names, and our own
// pt-BR text for a failure. Blocking calls, run on the calling thread; while one lasts, its progress
// callback is called several times a second, also when nothing arrives, so a window can stay
// responsive and offer a cancel.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
typedef void CURL;

namespace qrv::net {

// Time-outs of one call, in milliseconds. Both are always set: a call never waits for ever.
struct Timeouts {
    int connectMs = 5000;
    int totalMs = 60000;
};

// What every connection of a client shares: time-outs and trust.
struct ConnectionOptions {
    Timeouts timeouts;
    // A PEM file of certificate authorities to trust besides the system's; empty: the system's only.
    QString caFile;
};

// Progress of a transfer: bytes done and bytes announced (0 when the size is not known). Returning
// false stops the transfer (NetError "A transferência foi interrompida."). It is called at least
// every tenth of a second while the transfer lasts, with the same numbers when nothing moved.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// An easy handle with the common options set; frees itself.
class CurlHandle {
public:
    // `protocols`: the protocols allowed, as libcurl names them ("https", "http,https", "ftp").
    CurlHandle(const ConnectionOptions& options, const char* protocols);
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    CURL* get() const { return m_curl; }
    // Sets the URL (already percent-encoded) and the progress callback of the next transfer.
    void setUrl(const QByteArray& url);
    void setProgress(Progress progress);
    // The next transfer uploads `size` bytes read from `device` (from its current position) as
    // they are sent, never all at once; nullptr: no upload. The device must outlive the transfer.
    void setUpload(QIODevice* device, qint64 size);
    // Runs the transfer; a failure of the transfer itself throws NetError(Transport) describing
    // `what` ("o armazenamento em nuvem", "o servidor FTP", ...).
    void perform(const QString& what);
    // The last reply code (HTTP status or FTP code).
    long responseCode() const;
    // libcurl's result code of the last transfer (0: it succeeded), for clients that tell the stages of
    // a failure apart.
    int lastResult() const { return m_lastResult; }

    struct Watch;  // the progress callback and the last numbers it was given

private:
    // curl_easy_perform, with the progress callback called between waits of at most 100 ms.
    int performWatched();

    CURL* m_curl = nullptr;
    void* m_multi = nullptr;  // CURLM*, kept for the handle's life: its connections are reused
    bool m_http = false;
    int m_lastResult = 0;
    char m_error[256] = {};
    std::unique_ptr<Watch> m_watch;
};

// A plain HTTP(S) request and its answer.
struct HttpRequest {
    QByteArray method = "GET";
    QByteArray url;                                  // percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;  // sent as given
    QByteArray body;                                 // sent for PUT and POST
    // A body streamed from a device instead (PUT): `bodySize` bytes from its current position.
    QIODevice* bodyDevice = nullptr;
    qint64 bodySize = 0;
    // Parts of a multipart/form-data body (POST); when present they replace `body`.
    struct FormPart {
        QByteArray name;
        QByteArray data;
        QString filePath;  // when set, the part is this file's content
        QByteArray fileName;
        QByteArray contentType;
    };
    QList<FormPart> form;
    // Follows up to five redirections, to the protocols the call allows only.
    bool followRedirects = false;
    // Called as the answer (or the upload) arrives; may stop the transfer.
    Progress progress;
    // The largest answer body accepted, in bytes; every call sets one that fits its use. A larger
    // answer is refused while it arrives (the transfer stops): NetError(TooLarge).
    qint64 maxResponseBytes = 0;
    // Sends the path exactly as given, "." and ".." segments included (object keys are names, not
    // folders, and are signed as they stand).
    bool pathAsIs = false;
    // A client certificate and its private key (PEM texts) for mutual TLS, handed to libcurl from
    // memory: the key is never written to a file. Empty: no client certificate.
    QByteArray clientCertificatePem;
    QByteArray clientKeyPem;
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// Performs the request; any HTTP status comes back in the answer, transfer failures throw. A
// request without maxResponseBytes is a fault of the caller (std::invalid_argument).
HttpResponse performHttp(const HttpRequest& request, const ConnectionOptions& options, bool allowPlainHttp,
                         const QString& what);

// A reply's body as a message may quote it: its text with line breaks and runs of blanks made one
// space, cut at `maxChars` characters with "…" and the reply's size in bytes. A service may answer
// with a whole page (or a megabyte of it); a clerk reads the start.
QString readableExcerpt(const QByteArray& body, int maxChars = 400);

// Whether `host` names this machine's loopback interface ("localhost", 127.0.0.0/8, ::1 with or
// without brackets): the only place a client may call over plain http without a setting for it.
bool isLoopbackHost(const QString& host);

// The text of a transfer failure in pt-BR, naming the peer (`what`).
QString describeCurlError(int code, const QString& what);

// Each byte of `text` outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XY (upper-case hex);
// "/" kept when `keepSlash`.
QByteArray percentEncode(const QByteArray& text, bool keepSlash);

}  // namespace qrv::net
