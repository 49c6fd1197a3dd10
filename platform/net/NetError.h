#pragma once
// Failure of a network client (HTTP, object storage, FTP). The message is always ours, in pt-BR,
// and never carries a credential.
#include <QString>
#include <stdexcept>

namespace qrv::net {

class NetError : public std::runtime_error {
public:
    enum class Kind {
        Transport,  // no answer: name, connection, TLS, time-out, local file
        Refused,    // the service refused who we are (bad key, signature, password, permission)
        Failed,     // the service answered and said no (missing bucket or object, refused file, ...)
        Configuration,  // the settings lack an address or a credential the call needs
        TooLarge,   // the answer passed the size the call accepts; the transfer was stopped
    };
    NetError(Kind kind, const QString& message, long status = 0, const QString& serviceCode = {})
        : std::runtime_error(message.toStdString()), m_kind(kind), m_message(message), m_status(status),
          m_serviceCode(serviceCode) {}

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }
    // HTTP status or FTP reply code of the answer; 0 when there was none.
    long status() const { return m_status; }
    // The service's own error code when it gave one ("NoSuchKey", ...).
    const QString& serviceCode() const { return m_serviceCode; }

private:
    Kind m_kind;
    QString m_message;
    long m_status;
    QString m_serviceCode;
};

}  // namespace qrv::net
