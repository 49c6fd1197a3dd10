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
    // The largest object getObject accepts, in bytes (required): a larger one is refused as it
    // arrives, NetError(TooLarge).
    qint64 maxObjectBytes = 0;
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
    // Stores the local file as a private object, read twice in pieces (to sign its hash, then to send
    // it), never whole in memory. `progress` reports the bytes sent of the file's size (0 while it is
    // being read to sign) and may stop the upload. A file that cannot be read throws
    // NetError(Transport).
    void putObjectFromFile(const QString& bucket, const QString& key, const QString& localPath, Progress progress = {});
    QByteArray getObject(const QString& bucket, const QString& key);
    void deleteObject(const QString& bucket, const QString& key);
    // Every key that begins with `prefix`, all pages of the listing (`pageSize` keys a request;
    // 0 leaves it to the service).
    QStringList listObjects(const QString& bucket, const QString& prefix, int pageSize = 0);
    // An address (percent-encoded, exactly as signed) that lets anyone download the object for
    // `expiresSeconds` without credentials.
    QByteArray presignedGetUrl(const QString& bucket, const QString& key, int expiresSeconds);

    // Called during every request of this client (as Progress); returning false stops the request.
    void setProgress(Progress progress) { m_progress = std::move(progress); }

private:
    struct Target {
        QByteArray host;  // with ":port" when not the scheme's default
        QByteArray path;  // raw
    };
    // What a request sends: bytes in memory, or a device streamed with the hash already taken.
    struct Body {
        Body() = default;
        explicit Body(QByteArray inMemory) : bytes(std::move(inMemory)) {}
        QByteArray bytes;
        QIODevice* device = nullptr;
        qint64 size = 0;
        QByteArray sha256Hex;
    };
    Target target(const QString& bucket, const QString& key) const;
    // `maxAnswer`: the largest answer body accepted. `progress`, when set, replaces the client's.
    HttpResponse send(const QByteArray& method, const Target& t, const QList<QPair<QByteArray, QByteArray>>& query,
                      const Body& body, const QList<QPair<QByteArray, QByteArray>>& extraHeaders, qint64 maxAnswer,
                      const Progress& progress = {});
    // Throws NetError for an error answer (status outside 2xx), naming bucket and key when given.
    void check(const HttpResponse& r, const QString& bucket, const QString& key) const;

    S3Config m_config;
    QByteArray m_scheme;
    QByteArray m_endpointHost;
    std::function<QDateTime()> m_clock;
    Progress m_progress;
};

}  // namespace qrv::net
