// The S3 client against a double that checks every signature the way the service does: it
// rebuilds the canonical request from what actually arrived (decoded path and query, the signed
// headers) and refuses a mismatch, so a key or a listing token encoded one way in the address and
// another way in the signature cannot pass (s3rver does not check Signature Version 4).
#include "Dubles.h"
#include "platform/net/S3Client.h"

#include <httplib.h>

#include <QRegularExpression>
#include <map>
#include <mutex>
#include <thread>

using namespace qrv::net;

namespace {

const QString kSegredo = QStringLiteral("segredo-do-dublê/+=");

class S3QueConfere : public ::testing::Test {
protected:
    void SetUp() override {
        QRV_EXIGE_DUBLES();
        servidor = std::make_unique<httplib::SSLServer>(dubles::variavel("QRV_TESTE_CERTIFICADO").toLocal8Bit().constData(),
                                                        dubles::variavel("QRV_TESTE_CHAVE").toLocal8Bit().constData());
        ASSERT_TRUE(servidor->is_valid());
        const auto atende = [this](const httplib::Request& req, httplib::Response& res) { responde(req, res); };
        servidor->Get(".*", atende);
        servidor->Put(".*", atende);
        servidor->Delete(".*", atende);
        const int porta = servidor->bind_to_any_port("127.0.0.1");
        ASSERT_GT(porta, 0);
        linha = std::thread([this] { servidor->listen_after_bind(); });
        while (!servidor->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        config.accessKeyId = QStringLiteral("AKIDQUORVANEL");
        config.secretAccessKey = kSegredo;
        config.region = QStringLiteral("sa-east-1");
        config.endpoint = QStringLiteral("https://127.0.0.1:%1").arg(porta);
        config.pathStyle = true;
        config.connection.caFile = dubles::variavel("QRV_TESTE_CA");
        config.maxObjectBytes = 1024 * 1024;
    }
    void TearDown() override {
        if (servidor) servidor->stop();
        if (linha.joinable()) linha.join();
    }

    // Checks the request's signature; then stores, serves or lists objects of one bucket.
    void responde(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> trava(mutex);
        const QByteArray autorizacao = QByteArray::fromStdString(req.get_header_value("Authorization"));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^AWS4-HMAC-SHA256 Credential=([^/]+)/(\\d{8})/([^/]+)/s3/aws4_request,"
                               "SignedHeaders=([^,]+),Signature=([0-9a-f]{64})$"))
                .match(QString::fromLatin1(autorizacao));
        sigv4::Request pedido;
        pedido.method = QByteArray::fromStdString(req.method);
        pedido.path = QByteArray::fromStdString(req.path);
        for (const auto& [nome, valor] : req.params)
            pedido.query.append({QByteArray::fromStdString(nome), QByteArray::fromStdString(valor)});
        for (const QString& nome : m.captured(4).split(';'))
            pedido.headers.append({nome.toLatin1(), QByteArray::fromStdString(req.get_header_value(nome.toStdString()))});
        pedido.payloadHash = QByteArray::fromStdString(req.get_header_value("x-amz-content-sha256"));
        const QDateTime instante = QDateTime::fromString(QString::fromStdString(req.get_header_value("x-amz-date")),
                                                         QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
        const sigv4::Credentials credenciais{m.captured(1), kSegredo, m.captured(3)};
        const bool confere = m.hasMatch() && QDateTime(instante.date(), instante.time(), Qt::UTC).isValid() &&
                             pedido.payloadHash == sigv4::sha256Hex(QByteArray::fromStdString(req.body)) &&
                             sigv4::signature(pedido, credenciais, QDateTime(instante.date(), instante.time(), Qt::UTC)) ==
                                 m.captured(5).toLatin1();
        pedidos.push_back(req.method + " " + req.path);
        if (!confere) {
            res.status = 403;
            res.set_content("<Error><Code>SignatureDoesNotMatch</Code></Error>", "application/xml");
            return;
        }
        const std::string prefixo = "/balde/";
        const std::string chave = req.path.substr(std::min(req.path.size(), prefixo.size()));
        if (req.method == "PUT") {
            objetos[chave] = req.body;
        } else if (req.method == "DELETE") {
            objetos.erase(chave);
            res.status = 204;
        } else if (req.has_param("list-type")) {
            // Pages of two keys; the token is the last key sent, with characters that need encoding.
            const std::string depois = req.has_param("continuation-token") ? req.get_param_value("continuation-token").substr(4) : "";
            std::string xml = "<ListBucketResult>";
            int n = 0;
            std::string ultima;
            bool mais = false;
            for (const auto& [k, v] : objetos) {
                if (k.rfind(req.get_param_value("prefix"), 0) != 0 || (!depois.empty() && k <= depois)) continue;
                if (n == 2) {
                    mais = true;
                    break;
                }
                xml += "<Contents><Key>" + QString::fromStdString(k).toHtmlEscaped().toStdString() + "</Key></Contents>";
                ultima = k;
                ++n;
            }
            xml += std::string("<IsTruncated>") + (mais ? "true" : "false") + "</IsTruncated>";
            if (mais)
                xml += "<NextContinuationToken>" +
                       QString::fromStdString("t+/=" + ultima).toHtmlEscaped().toStdString() + "</NextContinuationToken>";
            res.set_content(xml + "</ListBucketResult>", "application/xml");
        } else if (objetos.count(chave)) {
            res.set_content(objetos[chave], "application/octet-stream");
        } else {
            res.status = 404;
            res.set_content("<Error><Code>NoSuchKey</Code></Error>", "application/xml");
        }
    }

    std::unique_ptr<httplib::SSLServer> servidor;
    std::thread linha;
    std::mutex mutex;
    std::map<std::string, std::string> objetos;
    std::vector<std::string> pedidos;
    S3Config config;
};

}  // namespace

TEST_F(S3QueConfere, KeysWithAnyCharacterAndPagedListingsAreSignedAsSent) {
    S3Client s3(config);
    // Keys with "." and ".." segments are names like any other (another tool may have stored them):
    // they go out exactly as signed.
    const QStringList chaves{QStringLiteral("Quorvanel/ação 1+1=2 (x).pdf"), QStringLiteral("Quorvanel/a&b?c#d.txt"),
                             QStringLiteral("Quorvanel/100%~'!*.txt"), QStringLiteral("Quorvanel/z z.txt"),
                             QStringLiteral("Quorvanel/./ponto.txt"), QStringLiteral("Quorvanel/x/../dois-pontos.txt"),
                             QStringLiteral("Quorvanel/.."), QStringLiteral("protocolo/fora.txt")};
    for (const QString& chave : chaves) s3.putObject(QStringLiteral("balde"), chave, chave.toUtf8() + "\x00\xff");
    for (const QString& chave : chaves) EXPECT_EQ(s3.getObject(QStringLiteral("balde"), chave), chave.toUtf8() + "\x00\xff");
    // Seven keys under "Quorvanel/" in pages of two: four requests, each token signed as sent.
    QStringList esperadas = chaves.mid(0, 7);
    esperadas.sort();
    QStringList listadas = s3.listObjects(QStringLiteral("balde"), QStringLiteral("Quorvanel/"));
    listadas.sort();
    EXPECT_EQ(listadas, esperadas);
    s3.deleteObject(QStringLiteral("balde"), chaves[1]);
    s3.deleteObject(QStringLiteral("balde"), chaves[5]);
    EXPECT_EQ(objetos.size(), 6u);
    EXPECT_EQ(objetos.count("Quorvanel/x/../dois-pontos.txt"), 0u);

    // A wrong secret is refused by the checking double, as the service would.
    S3Config errada = config;
    errada.secretAccessKey = QStringLiteral("outro");
    try {
        S3Client(errada).getObject(QStringLiteral("balde"), chaves[0]);
        ADD_FAILURE() << "a wrong secret";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Refused);
        EXPECT_EQ(e.serviceCode(), QStringLiteral("SignatureDoesNotMatch"));
    }
}
