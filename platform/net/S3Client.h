#pragma once
// A small client of the S3 object-storage protocol over libcurl: buckets, objects, listings that
// follow every page, and presigned download addresses. Every request is signed with AWS Signature
// Version 4 by our own signer (SigV4.h) and carries x-amz-content-sha256. TLS peer verification is
// always on; a plain-http endpoint is refused unless the configuration allows it.
//
// Errors throw NetError: Transport when no answer came, Refused when the service refused the
// credentials (HTTP 401/403), Failed for any other error answer (missing bucket or object, ...).
// Messages are ours, in pt-BR, and never hold the secret.
#include "platform/net/Curl.h"
#include "platform/net/SigV4.h"

#include <QDateTime>
#include <QStringList>
#include <functional>

namespace qrv::net {

struct S3Config {
    QString accessKeyId;
    QString secretAccessKey;
    QString region;
    // "https://host[:port]" or a bare "host[:port]" (https).
    QString endpoint;
    // Bucket in the path (https://host/bucket/key) instead of in the host name (https://bucket.host/key).
    bool pathStyle = false;
    bool allowPlainHttp = false;
    ConnectionOptions connection;
};

class S3Client {
public:
    explicit S3Client(S3Config config);

    QStringList listBuckets();
    bool bucketExists(const QString& bucket);
    // Creates a private bucket in the configured region.
    void createBucket(const QString& bucket);
    // Stores `data` as a private object.
    void putObject(const QString& bucket, const QString& key, const QByteArray& data);
    QByteArray getObject(const QString& bucket, const QString& key);
    void deleteObject(const QString& bucket, const QString& key);
    // Every key that begins with `prefix`, all pages of the listing (`pageSize` keys a request;
    // 0 leaves it to the service).
    QStringList listObjects(const QString& bucket, const QString& prefix, int pageSize = 0);
    // An address (percent-encoded, exactly as signed) that lets anyone download the object for
    // `expiresSeconds` without credentials.
    QByteArray presignedGetUrl(const QString& bucket, const QString& key, int expiresSeconds);

    // The clock used to sign (UTC "now"); tests may set their own.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

private:
    struct Target {
        QByteArray host;  // with ":port" when not the scheme's default
        QByteArray path;  // raw
    };
    Target target(const QString& bucket, const QString& key) const;
    HttpResponse send(const QByteArray& method, const Target& t, const QList<QPair<QByteArray, QByteArray>>& query,
                      const QByteArray& body, const QList<QPair<QByteArray, QByteArray>>& extraHeaders = {});
    // Throws NetError for an error answer (status outside 2xx), naming bucket and key when given.
    void check(const HttpResponse& r, const QString& bucket, const QString& key) const;

    S3Config m_config;
    QByteArray m_scheme;
    QByteArray m_endpointHost;
    std::function<QDateTime()> m_clock;
};

}  // namespace qrv::net
