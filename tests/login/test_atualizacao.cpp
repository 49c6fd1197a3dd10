// The update's download and start: an HTTPS double on loopback (with a certificate made for the test
// and trusted through the download's own root setting, so peer verification stays on) checks the
// overall time-out, the redirect limit and the size limit; the installer starts from a path with
// blanks as one program with its own arguments.
#include <httplib.h>

#include "app/login/uAtualizacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "support/FerramentaExterna.h"
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using qrv::login::ArgumentosDoInstalador;
using qrv::login::BaixaArquivo;
using qrv::login::ExecutarPrograma;
using qrv::login::LimitesDeDownload;
using qrv::login::VersaoPublicada;

namespace {

// An HTTPS server on 127.0.0.1 with a self-signed certificate for that address.
class ServidorDeInstaladores {
public:
    ServidorDeInstaladores() {
        certificado = m_pasta.filePath("raiz.pem");
        const QString chave = m_pasta.filePath("chave.pem");
        const teste::SaidaDaFerramenta openssl =
            teste::roda("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                    "-keyout", chave, "-out", certificado, "-days", "1", "-subj", "/CN=127.0.0.1",
                                    "-addext", "subjectAltName=IP:127.0.0.1"});
        if (openssl.codigo != 0) throw std::runtime_error("openssl: " + openssl.erros.toStdString());
        m_servidor = std::make_unique<httplib::SSLServer>(QFile::encodeName(certificado).constData(),
                                                          QFile::encodeName(chave).constData());
        m_servidor->Get("/pequeno", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("instalador", "application/octet-stream");
        });
        m_servidor->Get("/grande", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(2 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        // Without an announced size: the limit must hold while the body arrives.
        m_servidor->Get("/semTamanho", [](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("application/octet-stream", [](size_t enviado, httplib::DataSink& sink) {
                if (enviado >= 2u * 1024 * 1024) {
                    sink.done();
                    return true;
                }
                const std::string bloco(64 * 1024, 'x');
                return sink.write(bloco.data(), bloco.size());
            });
        });
        // One byte every 200 ms for ever: fast enough for any low-speed guard, never finished.
        m_servidor->Get("/gotejando", [this](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                if (m_parando) return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return sink.write("x", 1);
            });
        });
        // /volta/n sends the client on to /volta/n-1; /volta/0 answers.
        m_servidor->Get(R"(/volta/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
            const int n = std::stoi(q.matches[1]);
            if (n == 0) r.set_content("instalador", "application/octet-stream");
            else r.set_redirect("/volta/" + std::to_string(n - 1));
        });
        m_porta = m_servidor->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_servidor->listen_after_bind(); });
        while (!m_servidor->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~ServidorDeInstaladores() {
        m_parando = true;
        m_servidor->stop();
        m_thread.join();
    }
    QString url(const QString& caminho) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(m_porta).arg(caminho); }

    QString certificado;

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<httplib::SSLServer> m_servidor;
    std::thread m_thread;
    std::atomic<bool> m_parando{false};
    int m_porta = 0;
};

}  // namespace

TEST(DownloadDoInstalador, TimeRedirectsAndSizeAreBounded) {
    ServidorDeInstaladores servidor;
    LimitesDeDownload limites;
    limites.segundos = 2;
    limites.redirecionamentos = 5;
    limites.bytes = 1024 * 1024;
    limites.certificadoRaiz = servidor.certificado;

    struct Caso {
        const char* caminho;
        bool baixa;
    };
    const Caso casos[] = {
        {"/pequeno", true},  {"/volta/5", true},   {"/volta/6", false},
        {"/grande", false},  {"/semTamanho", false}, {"/gotejando", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho);
        QByteArray dados;
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_EQ(BaixaArquivo(servidor.url(c.caminho), dados, {}, limites), c.baixa);
        EXPECT_LT(relogio.elapsed(), 8000);
        EXPECT_EQ(dados, c.baixa ? QByteArray("instalador") : QByteArray());
    }

    // The peer is still verified: without trusting the test's root the download fails.
    QByteArray dados;
    limites.certificadoRaiz.clear();
    EXPECT_FALSE(BaixaArquivo(servidor.url("/pequeno"), dados, {}, limites));
}

TEST(ExecucaoDoInstalador, APathWithBlanksRunsThatProgramWithItsArguments) {
    QTemporaryDir pasta;
    // Each script writes its command line, one argument a line, to the file named after it.
    const auto escreveScript = [&](const QString& caminho, const QString& saida) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + QFile::encodeName(pasta.filePath(saida)) + "'\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    const QString instalador = pasta.filePath("Meus Programas/instalador.sh");
    escreveScript(instalador, "rodou.txt");
    escreveScript(pasta.filePath("Meus"), "errado.txt");  // where a command line split at the blank lands

    VersaoPublicada v;
    v.dsParametros = QStringLiteral("/S \"/D=C:\\Arquivos de Programas\\Quorvanel\"");
    const QStringList argumentos = ArgumentosDoInstalador(v, QStringLiteral("maria"), 3);
    EXPECT_EQ(argumentos, (QStringList{"/S", "/D=C:\\Arquivos de Programas\\Quorvanel", "Login=maria", "Filial=3"}));

    ASSERT_TRUE(ExecutarPrograma(instalador, argumentos));
    QString linhas;
    for (int i = 0; i < 100 && !linhas.contains("Filial=3"); ++i) {
        QThread::msleep(50);
        QFile saida(pasta.filePath("rodou.txt"));
        if (saida.open(QIODevice::ReadOnly)) linhas = QString::fromUtf8(saida.readAll());
    }
    EXPECT_EQ(linhas.split('\n', Qt::SkipEmptyParts), QStringList{instalador} + argumentos);
    EXPECT_FALSE(QFile::exists(pasta.filePath("errado.txt")));
}
