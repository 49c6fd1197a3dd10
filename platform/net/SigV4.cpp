/*
 * Computes signatures as a chain of pure functions: a request becomes its canonical text, that
 * text's hash goes into the string to sign, and a key derived from the secret signs it. The
 * results are either a header value or a URL query. The service rebuilds the same texts from what
 * it receives, so each separator, sort order and encoding here must match the protocol byte for
 * byte.
 */
#include "platform/net/SigV4.h"

#include "platform/net/Curl.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <algorithm>

namespace qrv::net::sigv4 {

namespace {

// Returns the raw digest, not hex, because the key derivation feeds it back in as a key. Qt takes
// the message first, the reverse of this function's order.
QByteArray hmac(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// Gives "yyyyMMdd/us-east-1/s3/aws4_request". The day is cut from the full stamp, so it is the UTC
// day and agrees with x-amz-date.
QByteArray scope(const Credentials& c, const QDateTime& instant) {
    return amzDate(instant).left(8) + '/' + c.region.toUtf8() + '/' + c.service.toUtf8() + "/aws4_request";
}

// Headers by lower-case name, values trimmed with inner runs of blanks made one, sorted by name.
QList<QPair<QByteArray, QByteArray>> canonicalHeaders(const Request& r) {
    QList<QPair<QByteArray, QByteArray>> h;
    for (const auto& [name, value] : r.headers) h.append({name.trimmed().toLower(), value.simplified()});
    // Sorted after lower-casing, since capitals would otherwise come first.
    std::sort(h.begin(), h.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return h;
}

// Each step's result is the key of the next, in the same order as the scope's parts. The key thus
// holds for one day, region and service only.
QByteArray signingKey(const Credentials& c, const QDateTime& instant) {
    QByteArray k = hmac("AWS4" + c.secretAccessKey.toUtf8(), amzDate(instant).left(8));
    k = hmac(k, c.region.toUtf8());
    k = hmac(k, c.service.toUtf8());
    return hmac(k, "aws4_request");
}

}  // namespace

QByteArray sha256Hex(const QByteArray& data) { return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex(); }

QByteArray canonicalUri(const QByteArray& path) {
    return path.isEmpty() ? QByteArray("/") : percentEncode(path, true);
}

QByteArray canonicalQuery(const QList<QPair<QByteArray, QByteArray>>& query) {
    QList<QPair<QByteArray, QByteArray>> encoded;
    for (const auto& [name, value] : query) encoded.append({percentEncode(name, false), percentEncode(value, false)});
    // Sorting must follow encoding, which can change the order: raw "é" comes after "a", but its
    // encoded form "%C3%A9" comes before it.
    std::sort(encoded.begin(), encoded.end());
    QByteArrayList parts;
    for (const auto& [name, value] : encoded) parts.append(name + '=' + value);
    return parts.join('&');
}

// Converting to UTC may change the day: 21:30:00 at UTC-3 becomes T003000Z of the next day.
QByteArray amzDate(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray signedHeaders(const Request& request) {
    QByteArrayList names;
    for (const auto& h : canonicalHeaders(request)) names.append(h.first);
    return names.join(';');
}

QByteArray canonicalRequest(const Request& request) {
    QByteArray headers;
    // Each header line ends with its own line break, so the one added after the block makes the
    // blank line the format requires.
    for (const auto& [name, value] : canonicalHeaders(request)) headers += name + ':' + value + '\n';
    return request.method + '\n' + canonicalUri(request.path) + '\n' + canonicalQuery(request.query) + '\n' + headers +
           '\n' + signedHeaders(request) + '\n' + request.payloadHash;
}

QByteArray stringToSign(const Request& request, const Credentials& credentials, const QDateTime& instant) {
    return "AWS4-HMAC-SHA256\n" + amzDate(instant) + '\n' + scope(credentials, instant) + '\n' +
           sha256Hex(canonicalRequest(request));
}

QByteArray signature(const Request& request, const Credentials& credentials, const QDateTime& instant) {
    return hmac(signingKey(credentials, instant), stringToSign(request, credentials, instant)).toHex();
}

QByteArray authorization(const Request& request, const Credentials& credentials, const QDateTime& instant) {
    return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKeyId.toUtf8() + '/' + scope(credentials, instant) +
           ",SignedHeaders=" + signedHeaders(request) + ",Signature=" + signature(request, credentials, instant);
}

QByteArray presignedQuery(const QByteArray& host, const QByteArray& path, const Credentials& credentials,
                          const QDateTime& instant, int expiresSeconds) {
    Request r;
    r.method = "GET";
    r.path = path;
    r.query = {{"X-Amz-Algorithm", "AWS4-HMAC-SHA256"},
               {"X-Amz-Credential", credentials.accessKeyId.toUtf8() + '/' + scope(credentials, instant)},
               {"X-Amz-Date", amzDate(instant)},
               {"X-Amz-Expires", QByteArray::number(expiresSeconds)},
               {"X-Amz-SignedHeaders", "host"}};
    r.headers = {{"host", host}};
    r.payloadHash = "UNSIGNED-PAYLOAD";
    // The signature covers the other parameters, so it can only be added after them; being hex, it
    // needs no encoding. Only the host header is signed, so a plain GET needs no special headers.
    return canonicalQuery(r.query) + "&X-Amz-Signature=" + signature(r, credentials, instant);
}

}  // namespace qrv::net::sigv4
