// The group's web site routines (upload form, removal, plain download) against an HTTPS double in
// this process (cpp-httplib) that answers as the site's pages do, with the throw-away certificate
// of the test doubles.
#include "ServidorHttps.h"
#include "support/TesteComBanco.h"

#include <QFile>
#include <QTemporaryDir>
#include <mutex>

namespace {

struct Formulario {
    std::string caminho;
    std::map<std::string, std::string> campos;
    std::string nomeDoArquivo, tipoDoArquivo, conteudo;
};

class Site : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        servidor = std::make_unique<ServidorHttps>();
        ASSERT_TRUE(servidor->valido());
        const auto recebe = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> trava(mutex);
            Formulario f;
            f.caminho = req.path;
            for (const auto& [nome, parte] : req.files) {
                if (nome == "File") {
                    f.nomeDoArquivo = parte.filename;
                    f.tipoDoArquivo = parte.content_type;
                    f.conteudo = parte.content;
                } else {
                    f.campos[nome] = parte.content;
                }
            }
            recebidos.push_back(f);
            res.status = statusDaResposta;
            res.set_content("ok", "text/plain");
        };
        servidor->rotas().Post("/adm/Upload.aspx", recebe);
        servidor->rotas().Post("/protocolo/Arquivos/Upload.aspx", recebe);
        servidor->rotas().Get("/arquivos/(.*)", [](const httplib::Request& req, httplib::Response& res) {
            if (req.matches[1] == "meu contrato.pdf") res.set_content("%PDF-conteudo", "application/pdf");
            else res.status = 404;
        });
        porta = servidor->inicia();
        ASSERT_GT(porta, 0);
        endereco = servidor->endereco();
        qputenv("QRV_SITE_DO_GRUPO", (endereco + '/').toUtf8());
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
    }
    void TearDown() override {
        servidor.reset();
        qunsetenv("QRV_SITE_DO_GRUPO");
        qunsetenv("QRV_REDE_CA");
        TesteComBanco::TearDown();
    }
    QString arquivoLocal(const QString& nome, const QByteArray& conteudo) {
        QFile f(pasta.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }

    std::unique_ptr<ServidorHttps> servidor;
    int porta = 0;
    QString endereco;
    std::mutex mutex;
    std::vector<Formulario> recebidos;
    int statusDaResposta = 200;
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(Site, UploadPostsOneFormPerFileAndAnErrorAnswerStops) {
    const QString a = arquivoLocal(QStringLiteral("Ata nº 1.pdf"), QByteArray("\x00\x01PDF", 5));
    const QString b = arquivoLocal(QStringLiteral("b.txt"), "bbb");
    ASSERT_TRUE(local->AnexarArquivo({a, b}, QStringLiteral("protocolo/2025"), {}));
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0].caminho, "/adm/Upload.aspx");
    EXPECT_EQ(recebidos[0].campos["nmArquivo"], "Ata_no_1.pdf");
    EXPECT_EQ(recebidos[0].campos["dsCaminho"], "protocolo/2025");
    EXPECT_EQ(recebidos[0].campos["sgOperacao"], "I");
    EXPECT_EQ(recebidos[0].tipoDoArquivo, "application/octet-stream");
    EXPECT_EQ(recebidos[0].conteudo, std::string("\x00\x01PDF", 5));
    EXPECT_EQ(recebidos[1].campos["nmArquivo"], "b.txt");

    // A name given by the caller is used for every file; an error answer ends the run.
    recebidos.clear();
    ASSERT_TRUE(local->AnexarArquivo({b}, QStringLiteral("x"), QStringLiteral("fixo.txt")));
    EXPECT_EQ(recebidos[0].campos["nmArquivo"], "fixo.txt");
    statusDaResposta = 413;
    try {
        local->AnexarArquivo({a, b}, QStringLiteral("x"), {});
        ADD_FAILURE() << "an error answer";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Falha ao anexar arquivos! Verifique o tamanho dos mesmos, máximo de 5Mb!"));
    }
    EXPECT_EQ(recebidos.size(), 2u);
}

TEST_F(Site, RemovalAndDownloadTurnFailuresIntoFalse) {
    EXPECT_TRUE(local->ApagaArquivo(QStringLiteral("protocolo/2025"), QStringLiteral("a.pdf")));
    ASSERT_EQ(recebidos.size(), 1u);
    EXPECT_EQ(recebidos[0].caminho, "/protocolo/Arquivos/Upload.aspx");
    EXPECT_EQ(recebidos[0].campos["nmArquivo"], "a.pdf");
    EXPECT_EQ(recebidos[0].campos["dsCaminho"], "protocolo/2025");
    EXPECT_EQ(recebidos[0].campos["sgOperacao"], "D");
    EXPECT_TRUE(recebidos[0].conteudo.empty());
    statusDaResposta = 500;
    EXPECT_FALSE(local->ApagaArquivo(QStringLiteral("p"), QStringLiteral("a.pdf")));

    const QString destino = pasta.filePath(QStringLiteral("baixado.pdf"));
    // The blank of the address is percent-encoded before the request.
    ASSERT_TRUE(local->BaixarArquivo(endereco + QStringLiteral("/arquivos/meu contrato.pdf"), destino));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("%PDF-conteudo"));
    EXPECT_FALSE(local->BaixarArquivo(endereco + QStringLiteral("/arquivos/outro.pdf"), pasta.filePath("x.pdf")));
    EXPECT_FALSE(QFile::exists(pasta.filePath("x.pdf")));

    // Without the test authority the site is not trusted, and nothing is sent or saved.
    qunsetenv("QRV_REDE_CA");
    EXPECT_FALSE(local->BaixarArquivo(endereco + QStringLiteral("/arquivos/meu contrato.pdf"), pasta.filePath("y.pdf")));
    EXPECT_FALSE(local->ApagaArquivo(QStringLiteral("p"), QStringLiteral("a.pdf")));
    EXPECT_EQ(recebidos.size(), 2u);
}
