#pragma once
// An FTP session over libcurl: log in once, then store or delete files in folders of the server.
// Passive mode, binary transfers, IPv4. TLS (explicit FTPS, "AUTH TLS") is required, with peer
// verification; plain FTP only when the configuration allows it, and then TLS is still used when
// the server offers it. Errors throw NetError with our pt-BR text; the password is never logged.
#include "platform/net/Curl.h"

#include <memory>

namespace qrv::net {

struct FtpConfig {
    QString host;  // "host" or "host:port"
    int port = 21;  // used when `host` names none
    QString user;
    QString password;
    bool allowPlain = false;
    ConnectionOptions connection;
};

class FtpSession {
public:
    explicit FtpSession(FtpConfig config);
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Connects and logs in, then sends "OPTS UTF8 ON" (a server that does not know it is no error).
    void connect();
    bool connected() const { return m_handle != nullptr; }
    // Sends QUIT and closes; nothing when not connected.
    void disconnect();

    // Changes to `folder` (absolute when it begins with "/", else below the login folder) and stores
    // the local file under `remoteName`, reporting progress. Connects first when needed.
    void upload(const QString& folder, const QString& remoteName, const QString& localPath, Progress progress = {});
    // Changes to `folder` and deletes `name` there.
    void remove(const QString& folder, const QString& name);

private:
    QByteArray url(const QString& folder, const QString& name) const;
    void prepare();

    FtpConfig m_config;
    QByteArray m_base;  // "ftp://host:port"
    std::unique_ptr<CurlHandle> m_handle;
};

}  // namespace qrv::net
