/*
 * Turns bucket and object operations into signed HTTP requests and their XML answers into lists or
 * errors. The constructor splits the endpoint into scheme and host once; target then derives host
 * and raw path for each call. Every request passes through send, which signs it and performs it,
 * and its answer through check, which throws unless the status is 2xx, so callers read a body only
 * after success. Presigned addresses use the same target and clock but send nothing.
 */
#include "platform/net/S3Client.h"

#include <QCryptographicHash>
#include <QFile>
#include <QXmlStreamReader>
#include <curl/curl.h>

namespace qrv::net {

namespace {

const QString kStorageWhat = QStringLiteral("o armazenamento em nuvem");
// The largest answer other than an object's content: a listing page of 1,000 keys of 1,024 bytes
// with their details stays well below it.
constexpr qint64 kReplyLimit = 16 * 1024 * 1024;

// The text of every element named `name`, in document order.
QStringList elementTexts(const QByteArray& xml, const QString& name) {
    // Malformed XML also ends the loop, because atEnd() turns true on a parse error; the texts
    // found up to there are returned. An error answer that is not XML therefore simply yields no
    // code.
    QStringList found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            found.append(reader.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return found;
}

QString firstText(const QByteArray& xml, const QString& name) {
    const QStringList all = elementTexts(xml, name);
    return all.isEmpty() ? QString() : all.first();
}

}  // namespace

S3Client::S3Client(S3Config config) : m_config(std::move(config)), m_clock([] { return QDateTime::currentDateTimeUtc(); }) {
    QString endpoint = m_config.endpoint.trimmed();
    while (endpoint.endsWith('/')) endpoint.chop(1);
    if (endpoint.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        m_scheme = "https";
        endpoint = endpoint.mid(8);
    } else if (endpoint.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        if (!m_config.allowPlainHttp)
            throw NetError(NetError::Kind::Transport,
                           QStringLiteral("O endereço do armazenamento em nuvem deve usar conexão segura (https://)."));
        m_scheme = "http";
        endpoint = endpoint.mid(7);
    } else {
        m_scheme = "https";
    }
    // With the scheme and trailing slashes gone, a remaining "/" means a path, which target could
    // not combine with its own, and "@" would turn the text before it into user information.
    if (endpoint.isEmpty() || endpoint.contains('/') || endpoint.contains('@'))
        throw NetError(NetError::Kind::Transport,
                       QStringLiteral("O endereço do armazenamento em nuvem não é válido: informe o servidor como "
                                      "https://servidor[:porta]."));
    // Lower case keeps the signed host equal to the one sent, since host names may be normalised
    // on the way.
    m_endpointHost = endpoint.toLower().toUtf8();
}

// For bucket "b" and key "x/y", path style gives the endpoint host with "/b/x/y", the other style
// "b." + endpoint host with "/x/y". Without a key these become "/b" and "/", and without a bucket
// the path is "/" in both. The path stays raw because the signer encodes it.
S3Client::Target S3Client::target(const QString& bucket, const QString& key) const {
    Target t;
    if (bucket.isEmpty()) {
        t.host = m_endpointHost;
        t.path = "/";
    } else if (m_config.pathStyle) {
        t.host = m_endpointHost;
        t.path = '/' + bucket.toUtf8() + (key.isEmpty() ? QByteArray() : '/' + key.toUtf8());
    } else {
        t.host = bucket.toUtf8() + '.' + m_endpointHost;
        t.path = '/' + key.toUtf8();
    }
    return t;
}

HttpResponse S3Client::send(const QByteArray& method, const Target& t, const QList<QPair<QByteArray, QByteArray>>& query,
                            const Body& body, const QList<QPair<QByteArray, QByteArray>>& extraHeaders,
                            qint64 maxAnswer, const Progress& progress) {
    // Read once: x-amz-date and the scope inside the signature must come from the same instant, or
    // the service refuses the request.
    const QDateTime now = m_clock();
    sigv4::Request signing;
    signing.method = method;
    signing.path = t.path;
    signing.query = query;
    // A streamed body must bring its hash, since the device is not read here. With no body at all
    // this is the hash of zero bytes, which is still sent and signed.
    signing.payloadHash = body.device ? body.sha256Hex : sigv4::sha256Hex(body.bytes);
    signing.headers = {{"host", t.host}, {"x-amz-content-sha256", signing.payloadHash}, {"x-amz-date", sigv4::amzDate(now)}};
    signing.headers += extraHeaders;
    const sigv4::Credentials credentials{m_config.accessKeyId, m_config.secretAccessKey, m_config.region};

    HttpRequest request;
    request.method = method;
    // The URL is built by the same encoders the signer uses. Encoding path or query in another way
    // here would make the service compute a different signature.
    request.url = m_scheme + "://" + t.host + sigv4::canonicalUri(t.path);
    if (!query.isEmpty()) request.url += '?' + sigv4::canonicalQuery(query);
    request.headers = signing.headers;
    // Appended after signing, so the signature does not cover the header that carries it.
    request.headers.append({"Authorization", sigv4::authorization(signing, credentials, now)});
    request.body = body.bytes;
    request.bodyDevice = body.device;
    request.bodySize = body.size;
    request.maxResponseBytes = maxAnswer;
    request.progress = progress ? progress : m_progress;
    // The key goes out as signed: libcurl would otherwise drop "." and ".." segments from it.
    request.pathAsIs = true;
    return performHttp(request, m_config.connection, m_config.allowPlainHttp, kStorageWhat);
}

// The order of the tests decides the message. Refused credentials come first, whatever the code; a
// missing bucket comes before the 404 test, so that it is not reported as a missing object. A 404
// without a key falls through to the general failure.
void S3Client::check(const HttpResponse& r, const QString& bucket, const QString& key) const {
    if (r.status >= 200 && r.status < 300) return;
    const QString code = firstText(r.body, QStringLiteral("Code"));
    if (r.status == 401 || r.status == 403)
        throw NetError(NetError::Kind::Refused,
                       QStringLiteral("O armazenamento em nuvem recusou a conta configurada (%1).")
                           .arg(code.isEmpty() ? QStringLiteral("HTTP %1").arg(r.status) : code),
                       r.status, code);
    if (code == QLatin1String("NoSuchBucket"))
        throw NetError(NetError::Kind::Failed,
                       QStringLiteral("O bucket \"%1\" não existe no armazenamento em nuvem.").arg(bucket), r.status,
                       code);
    if (code == QLatin1String("NoSuchKey") || (r.status == 404 && !key.isEmpty()))
        throw NetError(NetError::Kind::Failed,
                       QStringLiteral("O arquivo \"%1\" não existe no armazenamento em nuvem.").arg(key), r.status,
                       code);
    throw NetError(NetError::Kind::Failed,
                   QStringLiteral("O armazenamento em nuvem respondeu com falha (HTTP %1%2).")
                       .arg(r.status)
                       .arg(code.isEmpty() ? QString() : QStringLiteral(", ") + code),
                   r.status, code);
}

QStringList S3Client::listBuckets() {
    const HttpResponse r = send("GET", target({}, {}), {}, {}, {}, kReplyLimit);
    check(r, {}, {});
    QStringList names;
    QXmlStreamReader reader(r.body);
    // Only a Name inside a Bucket element counts; one elsewhere in the answer is passed over.
    bool inBucket = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("Bucket")) inBucket = true;
        else if (reader.isEndElement() && reader.name() == QLatin1String("Bucket")) inBucket = false;
        else if (inBucket && reader.isStartElement() && reader.name() == QLatin1String("Name"))
            names.append(reader.readElementText());
    }
    return names;
}

// Compares exactly, case included, against a full bucket listing, so each call costs one request.
// A failed listing throws instead of returning false.
bool S3Client::bucketExists(const QString& bucket) { return listBuckets().contains(bucket); }

void S3Client::createBucket(const QString& bucket) {
    // Outside us-east-1 the region goes in the body.
    QByteArray body("");
    // The region is escaped because it becomes XML text. For us-east-1 the body stays empty but
    // not null, so the PUT still carries one.
    if (m_config.region != QLatin1String("us-east-1"))
        body = "<CreateBucketConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><LocationConstraint>" +
               m_config.region.toHtmlEscaped().toUtf8() + "</LocationConstraint></CreateBucketConfiguration>";
    check(send("PUT", target(bucket, {}), {}, Body{body}, {{"x-amz-acl", "private"}}, kReplyLimit), bucket, {});
}

void S3Client::putObject(const QString& bucket, const QString& key, const QByteArray& data) {
    // A null array would go out as a GET-like request without body.
    const QByteArray body = data.isNull() ? QByteArray("") : data;
    check(send("PUT", target(bucket, key), {}, Body{body}, {{"x-amz-acl", "private"}}, kReplyLimit), bucket, key);
}

// The hash has to be known before the first byte goes out, hence two passes over one open file.
// Its content must stay the same between them: the service compares what it receives with the
// signed hash and refuses a difference.
void S3Client::putObjectFromFile(const QString& bucket, const QString& key, const QString& localPath, Progress progress) {
    const auto unreadable = [&] {
        return NetError(NetError::Kind::Transport, QStringLiteral("Não foi possível ler o arquivo \"%1\".").arg(localPath));
    };
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) throw unreadable();
    const qint64 size = file.size();
    // The signature carries the content's hash: a first pass takes it, a piece at a time.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    for (;;) {
        // Only the first n bytes of the buffer are valid: a 2.5 MiB file arrives as 1, 1 and 0.5
        // MiB. Zero means the end and -1 an error; both leave the loop and are told apart below.
        const qint64 n = file.read(piece.data(), piece.size());
        if (n <= 0) break;
        hash.addData(QByteArrayView(piece.constData(), n));
        // Only this call's own callback is asked while hashing; the client's general one takes
        // part from send on. Stopping here gives the same text as a transfer stopped by its
        // callback.
        if (progress && !progress(0, size))
            throw NetError(NetError::Kind::Transport, describeCurlError(CURLE_ABORTED_BY_CALLBACK, kStorageWhat));
    }
    // The rewind is essential: the first pass left the position at the end, and the upload would
    // find nothing to read.
    if (file.error() != QFileDevice::NoError || !file.seek(0)) throw unreadable();
    Body body;
    body.device = &file;
    body.size = size;
    body.sha256Hex = hash.result().toHex();
    check(send("PUT", target(bucket, key), {}, body, {{"x-amz-acl", "private"}}, kReplyLimit, progress), bucket, key);
}

QByteArray S3Client::getObject(const QString& bucket, const QString& key) {
    // The configured object limit replaces the general reply limit here, and it applies to an
    // error answer's body as well.
    HttpResponse r = send("GET", target(bucket, key), {}, {}, {}, m_config.maxObjectBytes);
    check(r, bucket, key);
    return r.body;
}

void S3Client::deleteObject(const QString& bucket, const QString& key) {
    check(send("DELETE", target(bucket, key), {}, {}, {}, kReplyLimit), bucket, key);
}

// With a page size of 2 and five matching keys, three requests bring 2, 2 and 1 keys. A failure on
// a later page throws, so a partial list is never returned.
QStringList S3Client::listObjects(const QString& bucket, const QString& prefix, int pageSize) {
    QStringList keys;
    QByteArray token;
    for (;;) {
        QList<QPair<QByteArray, QByteArray>> query{{"list-type", "2"}, {"prefix", prefix.toUtf8()}};
        if (pageSize > 0) query.append({"max-keys", QByteArray::number(pageSize)});
        if (!token.isEmpty()) query.append({"continuation-token", token});
        const HttpResponse r = send("GET", target(bucket, {}), query, {}, {}, kReplyLimit);
        check(r, bucket, {});
        keys += elementTexts(r.body, QStringLiteral("Key"));
        // An answer without this element also counts as the last page.
        if (firstText(r.body, QStringLiteral("IsTruncated")) != QLatin1String("true")) break;
        const QByteArray next = firstText(r.body, QStringLiteral("NextContinuationToken")).toUtf8();
        // An empty token would restart at the first page and a repeated one would fetch the same
        // page again, so either would loop forever.
        if (next.isEmpty() || next == token)
            throw NetError(NetError::Kind::Failed,
                           QStringLiteral("O armazenamento em nuvem interrompeu a listagem do bucket \"%1\".").arg(bucket),
                           r.status);
        token = next;
    }
    return keys;
}

// Computed locally: neither the object's existence nor the account is checked, so a wrong key
// shows only when the address is used.
QByteArray S3Client::presignedGetUrl(const QString& bucket, const QString& key, int expiresSeconds) {
    const Target t = target(bucket, key);
    const sigv4::Credentials credentials{m_config.accessKeyId, m_config.secretAccessKey, m_config.region};
    const QByteArray query = sigv4::presignedQuery(t.host, t.path, credentials, m_clock(), expiresSeconds);
    return m_scheme + "://" + t.host + sigv4::canonicalUri(t.path) + '?' + query;
}

}  // namespace qrv::net
