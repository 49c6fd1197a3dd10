// Object storage through the shared operations and the S3 client, against the s3rver double:
// upload (creating the bucket), listing of every page, byte-for-byte download, a presigned address
// the server serves, delete; a large file sent in pieces and files above the size limit refused both
// ways; and the faults: refused account, missing bucket or object, a server that does not answer in
// time, an untrusted certificate, settings missing.
#include "Dubles.h"
#include "app/ChavesDeArmazenamento.h"
#include "app/ConfiguracaoDaRede.h"
#include "app/GeralConsultas.h"
#include "platform/net/S3Client.h"
#include "support/TesteComBanco.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

using qrv::net::NetError;
using qrv::app::ChaveDoObjeto;
using qrv::app::NomeArmazenado;
using qrv::app::TPastaDaNuvem;

namespace {

QByteArray bytesDeTeste(int tamanho) {
    QByteArray dados(tamanho, Qt::Uninitialized);
    for (int i = 0; i < tamanho; ++i) dados[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return dados;
}

// The most memory the process has held so far (VmHWM of /proc/self/status), in bytes; -1 unknown.
qint64 picoDeMemoria() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return -1;
}

QByteArray resumo(const QString& caminho) {
    QFile f(caminho);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && hash.addData(&f) ? hash.result() : QByteArray();
}

QString nomeUnico(const char* base) {
    return QStringLiteral("%1-%2").arg(QLatin1String(base)).arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
}

class Armazenamento : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        bucket = nomeUnico("anexos");
        configuraConta();
        ASSERT_TRUE(pasta.isValid());
    }
    void configuraConta() { dubles::configuraArmazenamento(bucket); }
    void TearDown() override {
        dubles::limpaArmazenamento();
        TesteComBanco::TearDown();
    }
    QString arquivoLocal(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    static QByteArray conteudoDe(const QString& caminho) {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    qrv::net::S3Client cliente() { return qrv::net::S3Client(qrv::app::ContaDoArmazenamento(*local, {}, {}, {}, {})); }

    QString bucket;
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(Armazenamento, UploadCreatesTheBucketThenDownloadsByteForByteAndDeletes) {
    const QByteArray conteudo = bytesDeTeste(300 * 1024 + 17);
    const QString original = arquivoLocal(QStringLiteral("certidão de óbito.pdf"), conteudo);
    EXPECT_EQ(local->BucketDeArmazenamento(), bucket);
    ASSERT_FALSE(local->AWS_S3_ListarBuckets().contains(bucket));

    const QString chave = ChaveDoObjeto(TPastaDaNuvem::Certidoes,
                                        NomeArmazenado(TPastaDaNuvem::Certidoes, DataServidor(), original));
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, original, chave));
    EXPECT_TRUE(local->AWS_S3_ListarBuckets().contains(bucket));
    EXPECT_EQ(local->AWS_S3_ListarArquivosDoBucket(bucket, QStringLiteral("quorvanel-certidoes/")), QStringList{chave});
    EXPECT_TRUE(local->AWS_S3_ListarArquivosDoBucket(bucket, QStringLiteral("Quorvanel/")).isEmpty());

    // A second upload goes into the bucket that now exists.
    const QString outra = ChaveDoObjeto(TPastaDaNuvem::Certidoes,
                                        NomeArmazenado(TPastaDaNuvem::Certidoes, DataServidor(), original));
    ASSERT_NE(outra, chave);
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, original, outra));

    const QString baixado = pasta.filePath(QStringLiteral("baixado.pdf"));
    ASSERT_TRUE(local->AWS_S3_BaixarArquivo(bucket, chave, baixado));
    EXPECT_EQ(conteudoDe(baixado), conteudo);
    EXPECT_EQ(local->AWS_S3_BaixarParaMemoria(bucket, outra), conteudo);

    EXPECT_TRUE(local->AWS_S3_DeletarArquivo(bucket, chave));
    EXPECT_EQ(local->AWS_S3_ListarArquivosDoBucket(bucket, {}), QStringList{outra});
    // The object is gone: the download says so and leaves the local file as it was.
    EXPECT_FALSE(local->AWS_S3_BaixarArquivo(bucket, chave, baixado));
    EXPECT_EQ(conteudoDe(baixado), conteudo);
}

TEST_F(Armazenamento, FilesAboveTheSizeLimitAreRefusedBothWays) {
    const QByteArray conteudo = bytesDeTeste(1536 * 1024);
    const QString grande = arquivoLocal(QStringLiteral("grande.bin"), conteudo);
    const QString chave = QStringLiteral("Quorvanel/grande.bin");
    const QString baixado = pasta.filePath(QStringLiteral("baixado.bin"));

    // Refused before anything is sent: not even the bucket is made.
    qputenv("QRV_S3_TAMANHO_MAXIMO", "1");
    try {
        local->AWS_S3_EnviarArquivo(bucket, grande, chave);
        ADD_FAILURE() << "a file above the limit was sent";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("O arquivo \"grande.bin\" tem 1,5 MB, acima do tamanho "
                                                              "máximo de 1 MB ([Armazenamento] TamanhoMaximoDoArquivo)."));
    }
    EXPECT_FALSE(local->AWS_S3_ListarBuckets().contains(bucket));

    // Stored under a higher limit, it is not fetched under the lower one, nor written anywhere.
    qputenv("QRV_S3_TAMANHO_MAXIMO", "2");
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, grande, chave));
    EXPECT_EQ(local->AWS_S3_BaixarParaMemoria(bucket, chave), conteudo);
    qputenv("QRV_S3_TAMANHO_MAXIMO", "1");
    const QString recusa = QStringLiteral("O arquivo \"Quorvanel/grande.bin\" do armazenamento em nuvem passa do tamanho "
                                          "máximo de 1 MB ([Armazenamento] TamanhoMaximoDoArquivo) e não foi baixado.");
    for (const auto& baixa : std::vector<std::function<void()>>{
             [&] { local->AWS_S3_BaixarParaMemoria(bucket, chave); },
             [&] { local->AWS_S3_BaixarArquivo(bucket, chave, baixado); }}) {
        try {
            baixa();
            ADD_FAILURE() << "an object above the limit was fetched";
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), NetError::Kind::TooLarge);
            EXPECT_EQ(e.message(), recusa);
        }
    }
    EXPECT_FALSE(QFile::exists(baixado));

    // A limit that is no number of megabytes is said to be wrong, not taken for another.
    qputenv("QRV_S3_TAMANHO_MAXIMO", "100MB");
    try {
        local->AWS_S3_EnviarArquivo(bucket, grande, chave);
        ADD_FAILURE() << "an unreadable limit";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Configuration);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O tamanho máximo dos arquivos ([Armazenamento] "
                                                          "TamanhoMaximoDoArquivo) deve ser")))
            << e.message().toStdString();
    }
}

TEST_F(Armazenamento, ALargeFileIsSentInPiecesNotReadWhole) {
    // 48 MB written a piece at a time, so the test itself holds no copy of it.
    constexpr int kPedaco = 1024 * 1024, kPedacos = 48;
    const QString caminho = pasta.filePath(QStringLiteral("grande.bin"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray pedaco = bytesDeTeste(kPedaco);
        for (int i = 0; i < kPedacos; ++i) {
            pedaco[0] = static_cast<char>(i);
            ASSERT_EQ(f.write(pedaco), kPedaco);
        }
    }
    qputenv("QRV_S3_TAMANHO_MAXIMO", "64");
    ASSERT_TRUE(local->AWS_S3_CriaBucket(bucket));
    const qint64 antes = picoDeMemoria();
    ASSERT_GT(antes, 0);
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, caminho, QStringLiteral("Quorvanel/grande.bin")));
    // The most memory the process ever held grew by far less than the file. AddressSanitizer keeps
    // freed blocks aside for a while, so under it the growth need only stay below the file's size.
#ifdef __SANITIZE_ADDRESS__
    constexpr qint64 kLimite = qint64{kPedaco} * kPedacos;
#else
    constexpr qint64 kLimite = 16LL * 1024 * 1024;
#endif
    EXPECT_LT(picoDeMemoria() - antes, kLimite);

    const QString baixado = pasta.filePath(QStringLiteral("baixado.bin"));
    ASSERT_TRUE(local->AWS_S3_BaixarArquivo(bucket, QStringLiteral("Quorvanel/grande.bin"), baixado));
    EXPECT_EQ(resumo(baixado), resumo(caminho));
}

TEST_F(Armazenamento, ListingFollowsEveryPage) {
    ASSERT_TRUE(local->AWS_S3_CriaBucket(bucket));
    const QString arquivo = arquivoLocal(QStringLiteral("a.txt"), "abc");
    QStringList esperadas;
    for (int i = 0; i < 7; ++i) {
        const QString chave = QStringLiteral("protocolo/%1 nº%2.txt").arg(i).arg(i);
        ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, arquivo, chave));
        esperadas.append(chave);
    }
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, arquivo, QStringLiteral("Quorvanel/fora.txt")));
    EXPECT_EQ(cliente().listObjects(bucket, QStringLiteral("protocolo/"), 2), esperadas);
    EXPECT_EQ(cliente().listObjects(bucket, {}, 3).size(), 8);
    EXPECT_EQ(local->AWS_S3_ListarArquivosDoBucket(bucket, QStringLiteral("protocolo/")), esperadas);
}

TEST_F(Armazenamento, PresignedAddressIsServedWithoutCredentials) {
    const QByteArray conteudo = bytesDeTeste(4096);
    const QString chave = QStringLiteral("Quorvanel/contrato 12 (cópia).pdf");
    ASSERT_TRUE(local->AWS_S3_EnviarArquivo(bucket, arquivoLocal(QStringLiteral("c.pdf"), conteudo), chave));
    QString url;
    ASSERT_TRUE(local->AWS_S3_ObterUrlDoArquivo(bucket, chave, 600, url));
    EXPECT_TRUE(url.contains(QStringLiteral("X-Amz-Expires=600")));
    EXPECT_TRUE(url.contains(QStringLiteral("X-Amz-Signature=")));

    // A plain GET of the address, with no Authorization header, gets the object.
    qrv::net::HttpRequest pedido;
    pedido.url = url.toUtf8();
    pedido.maxResponseBytes = conteudo.size();
    const qrv::net::HttpResponse resposta =
        qrv::net::performHttp(pedido, qrv::app::OpcoesDeConexao(*local), false, QStringLiteral("o servidor"));
    EXPECT_EQ(resposta.status, 200);
    EXPECT_EQ(resposta.body, conteudo);

    // A validity out of range gives no address and says why.
    EXPECT_FALSE(local->AWS_S3_ObterUrlDoArquivo(bucket, chave, 0, url));
    EXPECT_TRUE(url.isEmpty());
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(QStringLiteral("ERO: ")));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
}

TEST_F(Armazenamento, FailuresOfTheService) {
    const QString arquivo = arquivoLocal(QStringLiteral("a.txt"), "abc");
    const QString baixado = pasta.filePath(QStringLiteral("b.txt"));

    // A missing bucket or object is the service's "no": False, nothing written.
    EXPECT_FALSE(local->AWS_S3_BaixarArquivo(bucket, QStringLiteral("Quorvanel/nada.txt"), baixado));
    EXPECT_FALSE(QFile::exists(baixado));
    try {
        local->AWS_S3_ListarArquivosDoBucket(bucket, {});
        ADD_FAILURE() << "listing a missing bucket";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Failed);
        EXPECT_EQ(e.message(), QStringLiteral("O bucket \"%1\" não existe no armazenamento em nuvem.").arg(bucket));
    }
    ASSERT_TRUE(local->AWS_S3_CriaBucket(bucket));
    EXPECT_FALSE(local->AWS_S3_BaixarArquivo(bucket, QStringLiteral("Quorvanel/nada.txt"), baixado));

    // A refused account is raised to the caller with the service's code, never with the secret.
    try {
        local->AWS_S3_EnviarArquivo(bucket, arquivo, QStringLiteral("x.txt"), QStringLiteral("CHAVEERRADA"));
        ADD_FAILURE() << "a refused account";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Refused);
        EXPECT_EQ(e.message(), QStringLiteral("O armazenamento em nuvem recusou a conta configurada (InvalidAccessKeyId)."));
    }
}

TEST_F(Armazenamento, NoAnswerUntrustedServerAndMissingSettingsAreRaised) {
    const QString arquivo = arquivoLocal(QStringLiteral("a.txt"), "abc");
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        NetError::Kind tipo;
        QString trecho;
    };
    // A server that takes the connection and never answers.
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
    const std::vector<Caso> casos{
        {"no answer in time",
         [&] {
             qputenv("QRV_S3_ENDERECO", QStringLiteral("https://127.0.0.1:%1").arg(mudo.serverPort()).toUtf8());
             local->Ini->writeInteger(QStringLiteral("Rede"), QStringLiteral("TempoLimite"), 800);
         },
         NetError::Kind::Transport, QStringLiteral("O armazenamento em nuvem não respondeu dentro do tempo limite.")},
        {"certificate not trusted", [&] { qunsetenv("QRV_REDE_CA"); }, NetError::Kind::Transport,
         QStringLiteral("A identidade do armazenamento em nuvem não pôde ser verificada")},
        {"plain http", [&] { qputenv("QRV_S3_ENDERECO", "http://127.0.0.1:9"); }, NetError::Kind::Transport,
         QStringLiteral("deve usar conexão segura")},
        {"no secret", [&] { qputenv("QRV_S3_SEGREDO", ""); }, NetError::Kind::Configuration,
         QStringLiteral("A chave secreta do armazenamento em nuvem não está configurada")},
        {"no endpoint", [&] { qunsetenv("QRV_S3_ENDERECO"); }, NetError::Kind::Configuration,
         QStringLiteral("O endereço do armazenamento em nuvem não está configurado")},
    };
    for (const Caso& c : casos) {
        configuraConta();
        c.prepara();
        try {
            local->AWS_S3_EnviarArquivo(bucket, arquivo, QStringLiteral("x.txt"));
            ADD_FAILURE() << c.nome;
        } catch (const NetError& e) {
            EXPECT_EQ(e.kind(), c.tipo) << c.nome;
            EXPECT_TRUE(e.message().contains(c.trecho)) << c.nome << ": " << e.message().toStdString();
        }
        local->Ini->deleteKey(QStringLiteral("Rede"), QStringLiteral("TempoLimite"));
    }
}

TEST(ChavesDeArmazenamento, StampSuffixAndCleanedNameUnderTheFolderOfEachUse) {
    const QDateTime instante(QDate(2025, 1, 2), QTime(9, 15, 30, 250));
    struct Caso {
        TPastaDaNuvem pasta;
        QString prefixo;
        QString carimbo;
    };
    const std::vector<Caso> casos{
        {TPastaDaNuvem::Contratos, QStringLiteral("Quorvanel/"), QStringLiteral("250102091530250")},
        {TPastaDaNuvem::Certidoes, QStringLiteral("quorvanel-certidoes/"), QStringLiteral("250102091530250")},
        {TPastaDaNuvem::Cremacao, QStringLiteral("quorvanel-cremacao/"), QStringLiteral("250102091530250")},
        {TPastaDaNuvem::Protocolos, QStringLiteral("protocolo/"), QStringLiteral("250102091530")},
        {TPastaDaNuvem::SemPasta, QString(), QStringLiteral("250102091530250")},
    };
    for (const Caso& c : casos) {
        const QString nome = NomeArmazenado(c.pasta, instante, QStringLiteral("/home/ana/Contrato São João.pdf"));
        const QRegularExpression forma(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(c.carimbo) + QStringLiteral("-[0-9a-f]{8}-Contrato_Sao_Joao\\.pdf")));
        EXPECT_TRUE(forma.match(nome).hasMatch()) << nome.toStdString();
        EXPECT_EQ(ChaveDoObjeto(c.pasta, nome), c.prefixo + nome);
        // The same file at the same instant never gets the same name twice.
        EXPECT_NE(NomeArmazenado(c.pasta, instante, QStringLiteral("Contrato São João.pdf")), nome);
    }
    // No folder can be reached through the name.
    EXPECT_FALSE(NomeArmazenado(TPastaDaNuvem::Contratos, instante, QStringLiteral("C:\\x\\..\\..pdf")).contains('/'));
}
