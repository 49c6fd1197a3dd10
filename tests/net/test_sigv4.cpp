// The signer against the signing examples published in the S3 documentation (Signature Version 4,
// example credentials AKIAIOSFODNN7EXAMPLE, 24 May 2013, us-east-1, bucket examplebucket): the test
// server accepts any signature, so these are what keeps a wrong one from passing.
#include "platform/net/SigV4.h"

#include <gtest/gtest.h>

using namespace qrv::net;

namespace {

const sigv4::Credentials kExemplo{QStringLiteral("AKIAIOSFODNN7EXAMPLE"),
                                  QStringLiteral("wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"), QStringLiteral("us-east-1")};
const QDateTime kInstante = QDateTime(QDate(2013, 5, 24), QTime(0, 0), Qt::UTC);
const QByteArray kHost = "examplebucket.s3.amazonaws.com";
const QByteArray kVazio = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

}  // namespace

TEST(SigV4, PublishedHeaderExamples) {
    struct Caso {
        const char* nome;
        sigv4::Request pedido;
        QByteArray assinatura;
    };
    const QByteArray corpoPut = "Welcome to Amazon S3.";
    const std::vector<Caso> casos{
        {"GET Object",
         {"GET", "/test.txt", {}, {{"Host", kHost}, {"Range", "bytes=0-9"}, {"x-amz-content-sha256", kVazio},
                                   {"x-amz-date", "20130524T000000Z"}}, kVazio},
         "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"PUT Object",
         {"PUT", "/test$file.text", {},
          {{"Host", kHost}, {"Date", "Fri, 24 May 2013 00:00:00 GMT"},
           {"x-amz-content-sha256", sigv4::sha256Hex(corpoPut)}, {"x-amz-date", "20130524T000000Z"},
           {"x-amz-storage-class", "REDUCED_REDUNDANCY"}},
          sigv4::sha256Hex(corpoPut)},
         "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {"GET Bucket Lifecycle",
         {"GET", "/", {{"lifecycle", ""}}, {{"Host", kHost}, {"x-amz-content-sha256", kVazio},
                                           {"x-amz-date", "20130524T000000Z"}}, kVazio},
         "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"GET Bucket (List Objects)",
         {"GET", "/", {{"prefix", "J"}, {"max-keys", "2"}},
          {{"Host", kHost}, {"x-amz-content-sha256", kVazio}, {"x-amz-date", "20130524T000000Z"}}, kVazio},
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(sigv4::signature(c.pedido, kExemplo, kInstante), c.assinatura) << c.nome;
    }
    // The intermediate values of the GET example, and the header built from them.
    const sigv4::Request& get = casos[0].pedido;
    EXPECT_EQ(sigv4::canonicalRequest(get),
              "GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
              "x-amz-content-sha256:" + kVazio + "\nx-amz-date:20130524T000000Z\n\n"
              "host;range;x-amz-content-sha256;x-amz-date\n" + kVazio);
    EXPECT_EQ(sigv4::stringToSign(get, kExemplo, kInstante),
              "AWS4-HMAC-SHA256\n20130524T000000Z\n20130524/us-east-1/s3/aws4_request\n"
              "7344ae5b7ee6c3e7e6b0fe0640412a37625d1fbfff95c48bbb2dc43964946972");
    EXPECT_EQ(sigv4::authorization(get, kExemplo, kInstante),
              "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
              "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date,"
              "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
    EXPECT_EQ(sigv4::sha256Hex(corpoPut), "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072");
}

TEST(SigV4, PublishedPresignedUrlExample) {
    const QByteArray query = sigv4::presignedQuery(kHost, "/test.txt", kExemplo, kInstante, 86400);
    EXPECT_EQ(query,
              "X-Amz-Algorithm=AWS4-HMAC-SHA256&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%2Fus-east-1%2Fs3%2F"
              "aws4_request&X-Amz-Date=20130524T000000Z&X-Amz-Expires=86400&X-Amz-SignedHeaders=host&"
              "X-Amz-Signature=aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404");
}

TEST(SigV4, PathsAndQueriesAreEncodedOnce) {
    EXPECT_EQ(sigv4::canonicalUri("/bucket/Quorvanel/ação 1+1=2 (x)~.pdf"),
              "/bucket/Quorvanel/a%C3%A7%C3%A3o%201%2B1%3D2%20%28x%29~.pdf");
    EXPECT_EQ(sigv4::canonicalUri(""), "/");
    EXPECT_EQ(sigv4::canonicalQuery({{"prefix", "a b/c"}, {"list-type", "2"}, {"continuation-token", "x+y="}}),
              "continuation-token=x%2By%3D&list-type=2&prefix=a%20b%2Fc");
}
