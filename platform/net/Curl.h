#pragma once
// The one place where libcurl handles are made: every transfer of the network clients gets peer and
// host verification on, connect and overall time-outs, only the protocols it names, and our own
// pt-BR text for a failure. Blocking calls, run on the calling thread.
#include "platform/net/NetError.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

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
// false stops the transfer (NetError "A transferência foi interrompida.").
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
    // Runs the transfer; a failure of the transfer itself throws NetError(Transport) describing
    // `what` ("o armazenamento em nuvem", "o servidor FTP", ...).
    void perform(const QString& what);
    // The last reply code (HTTP status or FTP code).
    long responseCode() const;

private:
    CURL* m_curl = nullptr;
    char m_error[256] = {};
    Progress m_progress;
};

// A plain HTTP(S) request and its answer.
struct HttpRequest {
    QByteArray method = "GET";
    QByteArray url;                                  // percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;  // sent as given
    QByteArray body;                                 // sent for PUT and POST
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
};

struct HttpResponse {
    long status = 0;
    QByteArray body;
};

// Performs the request; any HTTP status comes back in the answer, transfer failures throw.
HttpResponse performHttp(const HttpRequest& request, const ConnectionOptions& options, bool allowPlainHttp,
                         const QString& what);

// Whether `host` names this machine's loopback interface ("localhost", 127.0.0.0/8, ::1 with or
// without brackets): the only place a client may call over plain http without a setting for it.
bool isLoopbackHost(const QString& host);

// The text of a transfer failure in pt-BR, naming the peer (`what`).
QString describeCurlError(int code, const QString& what);

// Each byte of `text` outside the unreserved set (A-Z a-z 0-9 - . _ ~) as %XY (upper-case hex);
// "/" kept when `keepSlash`.
QByteArray percentEncode(const QByteArray& text, bool keepSlash);

}  // namespace qrv::net
