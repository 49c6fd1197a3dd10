// Attachments of internal messages downloaded from the attachment web server, here an HTTPS double in
// this process (cpp-httplib) with the throw-away certificate of the test doubles.
#include "ServidorHttps.h"
#include "support/TesteComBanco.h"

#include "app/frame/ufrmExibirMensagem.h"


#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <mutex>

namespace {

// The list is found by its Qt object name, so renaming the widget in the window breaks these tests
// at run time, not when compiling.
QListWidget* lista(TfrmExibirMensagem& j) { return j.findChild<QListWidget*>("lsvArquivos"); }

// Each test gets its own HTTPS server, which serves what the test puts in `arquivos` and records
// what the window asked for. The route runs on httplib's threads while the test runs on its own,
// hence the mutex.
class AnexoDeMensagem : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a half-prepared `local` and connection.
        if (HasFatalFailure()) return;
        // A skip or failure here leaves SetUp at once, but TearDown still runs, with `servidor`
        // still null.
        QRV_EXIGE_DUBLES();
        servidor = std::make_unique<ServidorHttps>();
        ASSERT_TRUE(servidor->valido());
        // The group in the pattern gives the decoded name, the key of `arquivos`, while `target`
        // keeps the address as it was sent, with its %20 escapes. The group also accepts slashes,
        // which the "../../" case needs.
        servidor->rotas().Get("/anexos/ArquivosAnexados/MensagensUsuario/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> trava(mutex);
            pedidos.push_back(req.target);
            agentes.push_back(req.get_header_value("User-Agent"));
            const auto it = arquivos.find(req.matches[1]);
            if (it == arquivos.end()) res.status = 404;
            else res.set_content(it->second, "application/octet-stream");
        });
        // The address in the next line contains the port, which is known only after this call.
        ASSERT_GT(servidor->inicia(), 0);
        local->DiretorioAnexos = servidor->endereco() + QStringLiteral("/anexos");
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
        local->idUsuario = 7;
        con().execRaw("INSERT INTO tbgMensagem (idMensagem, dsTitulo) VALUES (5, 'Com anexos')");
    }
    void TearDown() override {
        // Stopping the server first joins its thread. The route writes to members declared after
        // `servidor`, and those are destroyed before it, so a late request must not find them
        // gone.
        servidor.reset();
        qunsetenv("QRV_REDE_CA");
        TesteComBanco::TearDown();
    }

    // Double-clicks the attachment of the window that has `nome` and chooses the test's folder.
    void baixa(TfrmExibirMensagem& janela, const QString& nome) {
        // The answer to the folder dialog has to be registered before the double click, because
        // the dialog opens while the signal is being handled.
        dialogos->aoAbrirModal([this](QDialog& d) {
            auto& f = dynamic_cast<QFileDialog&>(d);
            EXPECT_EQ(f.windowTitle(), "Selecione uma pasta para baixar os arquivos:");
            f.setDirectory(pasta.path());
            f.selectFile(pasta.path());
            return qrv::ui::mrOk;
        });
        // The list shows the name without its 16 leading digits: "2405061200000000Ata.pdf" is
        // looked up as "Ata.pdf".
        const auto achados = lista(janela)->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << nome.toStdString();
        emit lista(janela)->itemDoubleClicked(achados.first());
    }

    // The marker for a missing file keeps it from being taken for an empty one.
    QByteArray conteudo(const QString& nome) {
        QFile f(QDir(pasta.path()).filePath(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ausente)");
    }

    std::unique_ptr<ServidorHttps> servidor;
    std::mutex mutex;
    std::map<std::string, std::string> arquivos;  // by name as the server has it
    std::vector<std::string> pedidos, agentes;
    QTemporaryDir pasta;
};

}  // namespace

TEST_F(AnexoDeMensagem, TheChosenAttachmentIsSavedUnderItsStoredName) {
    const std::string grande(300000, 'x');
    arquivos["2405061200000000Ata.pdf"] = "%PDF-ata";
    arquivos["2405061100000000Pauta da reunião.docx"] = grande;
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, '2405061200000000Ata.pdf')");
    // The blanks around this stored name must not reach the request or the saved file.
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, ' 2405061100000000Pauta da reunião.docx ')");
    TfrmExibirMensagem janela;
    janela.idMensagem = 5;
    janela.show();

    baixa(janela, "Ata.pdf");
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Download Concluído!"));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    EXPECT_EQ(conteudo("2405061200000000Ata.pdf"), "%PDF-ata");
    EXPECT_EQ(janela.findChild<QLabel*>("lblStatus")->text(), QStringLiteral("Download Concluído!"));

    // Blanks travel as %20; the file keeps a safe form of the stored name.
    baixa(janela, "Pauta da reunião.docx");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[1], "/anexos/ArquivosAnexados/MensagensUsuario/2405061100000000Pauta%20da%20reuni%C3%A3o.docx");
    EXPECT_EQ(agentes[1], "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(conteudo("2405061100000000Pauta_da_reuniao.docx"), QByteArray::fromStdString(grande));
    // The maximum of the progress is the size of the last download in bytes, 300000.
    EXPECT_EQ(janela.ProgressoMax, 300000);
}

TEST_F(AnexoDeMensagem, AFailedDownloadWritesNothingAndSaysWhy) {
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, '2405061200000000Sumiu.pdf')");
    con().execRaw("INSERT INTO tbgArquivoMensagem (idMensagem, nmArquivo) VALUES (5, '2405061300000000../../fora.txt')");
    arquivos["2405061300000000../../fora.txt"] = "dentro";
    TfrmExibirMensagem janela;
    janela.idMensagem = 5;
    janela.show();

    // The name is in the table but not in `arquivos`, so the route answers 404.
    baixa(janela, "Sumiu.pdf");
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Erro: ErroHTTP | Mensagem: O servidor de anexos não entregou o arquivo (HTTP 404)."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());

    // A name that points out of the folder is saved inside it.
    baixa(janela, "../../fora.txt");
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Download Concluído!"));
    const QStringList gravados = QDir(pasta.path()).entryList(QDir::Files);
    // This must hold before first() is used, and it also shows that the failed download left
    // nothing behind.
    ASSERT_EQ(gravados.size(), 1);
    EXPECT_FALSE(gravados.first().contains('/'));
    EXPECT_FALSE(QFile::exists(QDir(pasta.path()).filePath("../fora.txt")));

    // Without the test authority the server is not trusted.
    qunsetenv("QRV_REDE_CA");
    baixa(janela, "../../fora.txt");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro: ErroDeRede | Mensagem: A identidade d")) << dialogos->ultimaMensagem().toStdString();

    // The folder dialog cancelled: nothing is requested.
    const size_t antes = pedidos.size();
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    emit lista(janela)->itemDoubleClicked(lista(janela)->item(0));
    EXPECT_EQ(pedidos.size(), antes);
}
