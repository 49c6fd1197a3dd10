#pragma once
// Sending one e-mail over SMTP through libcurl: always encrypted (STARTTLS required on the submission
// port, TLS from the first byte on 465, never plain text), the server's certificate checked against the
// trust of ConnectionOptions, connect and total time-outs; one HTML part in UTF-8, with names and
// subject encoded so accents travel. A failure says whether the connection or the login failed
// (nothing was handed over) or the server refused or broke off the message itself.
#include "platform/net/Curl.h"

#include <QString>
#include <QStringList>

namespace qrv::net {

struct SmtpConfig {
    QString host;
    int port = 587;
    QString user;
    QString password;  // never logged nor shown
    ConnectionOptions connection;
};

struct SmtpMessage {
    QString fromAddress;
    QString fromName;
    QString replyTo;
    QStringList to;
    QString subject;
    QString html;
};

class SmtpError : public NetError {
public:
    enum class Stage {
        Connection,  // name, connection, TLS, certificate, login
        Sending,     // the server refused the sender, a recipient or the message, or the exchange broke
    };
    SmtpError(Stage stage, Kind kind, const QString& message) : NetError(kind, message), m_stage(stage) {}
    Stage stage() const { return m_stage; }

private:
    Stage m_stage;
};

// The message as it goes over the wire (headers and the body in Base64), lines ended by CRLF. An
// address with a line break, a "<" or ">" or without "@" throws SmtpError(Sending) before anything is sent.
QByteArray composeSmtpMessage(const SmtpMessage& message, const QDateTime& date);

// Sends `message`; throws SmtpError on any failure, NetError(Configuration) when host or port is missing.
void sendSmtp(const SmtpConfig& config, const SmtpMessage& message);

}  // namespace qrv::net
