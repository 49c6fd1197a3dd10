#pragma once
// AWS Signature Version 4 for the S3 protocol: the canonical request, the string to sign, the
// signing key and the signature, for the Authorization header and for presigned URLs.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

namespace qrv::net::sigv4 {

struct Credentials {
    QString accessKeyId;
    QString secretAccessKey;
    QString region;
    QString service = QStringLiteral("s3");
};

// One request as it is signed. Names and values are raw (not yet encoded); the signer encodes them.
struct Request {
    QByteArray method;
    QByteArray path;                                // raw path: "/bucket/key with blanks"
    QList<QPair<QByteArray, QByteArray>> query;   // raw names and values
    QList<QPair<QByteArray, QByteArray>> headers; // every header to sign, "host" among them
    QByteArray payloadHash;                         // hex SHA-256 of the body, or "UNSIGNED-PAYLOAD"
};

// Lower-case hex SHA-256.
QByteArray sha256Hex(const QByteArray& data);
// The URI path as S3 signs it: each byte outside A-Z a-z 0-9 - . _ ~ percent-encoded, "/" kept.
QByteArray canonicalUri(const QByteArray& path);
// Names and values encoded, sorted by name then value, joined by "&".
QByteArray canonicalQuery(const QList<QPair<QByteArray, QByteArray>>& query);
// "x-amz-date" stamp of an instant: yyyyMMddTHHmmssZ in UTC.
QByteArray amzDate(const QDateTime& instant);

QByteArray signedHeaders(const Request& request);
QByteArray canonicalRequest(const Request& request);
QByteArray stringToSign(const Request& request, const Credentials& credentials, const QDateTime& instant);
QByteArray signature(const Request& request, const Credentials& credentials, const QDateTime& instant);
// The value of the Authorization header.
QByteArray authorization(const Request& request, const Credentials& credentials, const QDateTime& instant);

// The query of a presigned GET of `path` on `host`, valid `expiresSeconds` from `instant`
// (X-Amz-Algorithm ... X-Amz-Signature), ready to follow "?".
QByteArray presignedQuery(const QByteArray& host, const QByteArray& path, const Credentials& credentials,
                          const QDateTime& instant, int expiresSeconds);

}  // namespace qrv::net::sigv4
