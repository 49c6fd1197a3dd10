// FTP through the upload window and the one-file operations, against the pyftpdlib double (TLS
// required, a name pattern the server refuses): per-file outcome, the mixed-outcome message, only
// the stored names of files sent handed back; a refused connection; wrong password; folders.
#include "Dubles.h"
#include "app/windows/ufrmAnexarArquivosViaFTP.h"
#include "support/TesteComBanco.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <arpa/inet.h>
#include <cstring>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace qrv::ui;

namespace {

// These tests use the external FTP double, whose root folder is also reachable on the local disk.
// Results are therefore checked by reading the files directly, without trusting the FTP client
// under test.
class Ftp : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The base SetUp may have stopped at a failed ASSERT, which returns only from that
        // function, so nothing below may run then.
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
        servidor = dubles::variavel("QRV_TESTE_FTP_SERVIDOR");
        usuario = dubles::variavel("QRV_TESTE_FTP_USUARIO");
        senha = dubles::variavel("QRV_TESTE_FTP_SENHA");
        // Eight random hexadecimal digits, padded with zeros (42 gives "anexos-0000002a"), keep
        // the files of other tests and runs out of the folder counts.
        pastaRemota = QStringLiteral("anexos-%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        raizDoServidor = QDir(dubles::variavel("QRV_TESTE_FTP_PASTA"));
        ASSERT_TRUE(raizDoServidor.mkpath(pastaRemota));
        // The clock is fixed so that the stamp in the stored names can be predicted: it begins
        // with 250304102030.
        defineAgora(QDateTime(QDate(2025, 3, 4), QTime(10, 20, 30, 456)));
    }
    void TearDown() override {
        qunsetenv("QRV_REDE_CA");
        TesteComBanco::TearDown();
    }
    // The file is closed, and so flushed, when `f` goes out of scope; by then the caller has only
    // the full path.
    QString arquivoLocal(const QString& nome, const QByteArray& conteudo) {
        QFile f(local_.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    // A missing file and an empty one both give an empty array, so compare the result only with
    // contents that are not empty.
    QByteArray noServidor(const QString& caminho) {
        QFile f(raizDoServidor.filePath(caminho));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString servidor, usuario, senha, pastaRemota;
    QDir raizDoServidor;
    QTemporaryDir local_;
};

QTreeWidget* lista(QDialog& d) { return d.findChild<QTreeWidget*>(QStringLiteral("lsvArquivos")); }
// click() runs the connected slots before it returns, so the expectations that follow it see the
// finished result.
void clica(QDialog& d, const char* nome) { d.findChild<QPushButton*>(QLatin1String(nome))->click(); }

}  // namespace

// The window is driven from inside the handler, which runs while AnexarArquivosViaFTP waits for
// its modal dialog. What the window hands back is checked after that call.
TEST_F(Ftp, ThreeFilesOneRefusedSendsTwoAndHandsBackOnlyTheirNames) {
    const QByteArray a(70000, 'a');
    arquivoLocal(QStringLiteral("primeiro.txt"), a);
    arquivoLocal(QStringLiteral("segundo recusado.txt"), "b");
    arquivoLocal(QStringLiteral("terceiro é.pdf"), "ccc");
    // An entry that is already there shows that the names of the files sent are appended and the
    // list is not replaced.
    QStringList destino{QStringLiteral("já estava")};
    dialogos->aoAbrirModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Anexar arquivos"));
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(lista(d)->headerItem()->text(0), QStringLiteral("Nome"));
        EXPECT_EQ(lista(d)->columnWidth(1), 150);
        clica(d, "btnAnexar");  // nothing listed yet
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Adicione arquivos à lista e depois clique no botão 'Anexar'."));
        clica(d, "btnRemoverArquivos");  // nothing selected
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione um ou mais arquivos para remover."));
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);

        // This second handler answers the file dialog that the button below opens, so it must be
        // registered before the click.
        dialogos->aoAbrirModal([&](QDialog& escolha) {
            auto& arquivos = static_cast<QFileDialog&>(escolha);
            EXPECT_EQ(arquivos.windowTitle(), QStringLiteral("Abrir arquivos para anexar"));
            EXPECT_EQ(arquivos.fileMode(), QFileDialog::ExistingFiles);
            arquivos.setDirectory(local_.path());
            // Several names go in one string, each in quotes, the way the dialog's file name field
            // holds a multiple choice. The blanks inside a name make the quotes necessary.
            arquivos.selectFile(QStringLiteral("\"primeiro.txt\" \"segundo recusado.txt\" \"terceiro é.pdf\""));
            return int(QDialog::Accepted);
        });
        clica(d, "btnAdicionarArquivos");
        EXPECT_EQ(lista(d)->topLevelItemCount(), 3);
        EXPECT_EQ(lista(d)->topLevelItem(1)->text(0), QStringLiteral("segundo recusado.txt"));
        // The row shows only the file name; the full path needed for sending is kept in the item
        // under its own role.
        EXPECT_EQ(lista(d)->topLevelItem(1)->data(0, TfrmAnexarArquivosViaFTP::kPapelCaminho).toString(), local_.filePath(QStringLiteral("segundo recusado.txt")));

        clica(d, "btnAnexar");
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Operação Concluída!\r\rAlguns arquivos não foram enviados."));
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
        EXPECT_EQ(lista(d)->topLevelItem(0)->text(1), QStringLiteral("Concluído."));
        // Progress is held in hundredths of a percent, so 10000 is 100%.
        EXPECT_EQ(lista(d)->topLevelItem(0)->data(0, TfrmAnexarArquivosViaFTP::kPapelProgresso).toInt(), 10000);
        // The double refuses this file for its name. The refusal stays in its own row, and the
        // third file is still sent.
        EXPECT_EQ(lista(d)->topLevelItem(1)->text(1),
                  QStringLiteral("ERRO: O servidor FTP recusou o arquivo enviado."));
        EXPECT_EQ(lista(d)->topLevelItem(2)->text(1), QStringLiteral("Concluído."));
        EXPECT_TRUE(d.findChild<QLabel*>(QStringLiteral("lblStatus"))->text().isEmpty());
        // The window has set its own result during the click, and passing it on lets the caller
        // see success or cancel as in real use.
        return d.result();
    });
    ASSERT_TRUE(local->AnexarArquivosViaFTP(servidor, usuario, senha, pastaRemota, destino));
    // One entry from before plus the two files sent. The check must stop the test here, since the
    // lines below index the list.
    ASSERT_EQ(destino.size(), 3);
    EXPECT_EQ(destino[0], QStringLiteral("já estava"));
    // The server's stamp (the data layer reads the server clock to the second), then the suffix.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^250304102030\\d{3}-[0-9a-f]{8}-primeiro\\.txt$"))
                    .match(destino[1]).hasMatch())
        << destino[1].toStdString();
    // The stored name loses its accent and its blank: "terceiro é.pdf" ends as "terceiro_e.pdf".
    EXPECT_TRUE(destino[2].endsWith(QStringLiteral("-terceiro_e.pdf")));
    EXPECT_EQ(noServidor(pastaRemota + '/' + destino[1]), a);
    EXPECT_EQ(noServidor(pastaRemota + '/' + destino[2]), QByteArray("ccc"));
    // Exactly two files means that the refused one left no partial copy on the server.
    EXPECT_EQ(QDir(raizDoServidor.filePath(pastaRemota)).entryList(QDir::Files).size(), 2);
}

TEST_F(Ftp, AllRefusedIsCancelAndARefusedConnectionKeepsTheWindowOpen) {
    arquivoLocal(QStringLiteral("recusado.txt"), "x");
    QStringList destino;
    dialogos->aoAbrirModal([&](QDialog& d) {
        // The files are handed straight to the window, so no file dialog needs an answer here.
        static_cast<TfrmAnexarArquivosViaFTP&>(d).AdicionaArquivos({local_.filePath(QStringLiteral("recusado.txt"))});
        clica(d, "btnAnexar");
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Erro! Os arquivos não foram enviados"));
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
        // With nothing sent, the window's own result must make the caller return false.
        return d.result();
    });
    EXPECT_FALSE(local->AnexarArquivosViaFTP(servidor, usuario, senha, pastaRemota, destino));
    EXPECT_TRUE(destino.isEmpty());

    // Nobody listens on the port: the error is shown and the window waits with its list buttons off.
    QTcpServer livre;
    // Listening for a moment obtains a port that is free. Its number has to be read before
    // close(), which resets it, and after that a connection to it is refused.
    ASSERT_TRUE(livre.listen(QHostAddress::LocalHost));
    const QString semServidor = QStringLiteral("127.0.0.1:%1").arg(livre.serverPort());
    livre.close();
    dialogos->aoAbrirModal([&](QDialog& d) {
        static_cast<TfrmAnexarArquivosViaFTP&>(d).AdicionaArquivos({local_.filePath(QStringLiteral("recusado.txt"))});
        clica(d, "btnAnexar");
        EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("ERRO: Não foi possível conectar com o servidor FTP."));
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
        // A click that had finished the window would leave it hidden with a result other than 0.
        EXPECT_TRUE(d.isVisible() || d.result() == 0);
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("btnAdicionarArquivos"))->isEnabled());
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("btnRemoverArquivos"))->isEnabled());
        // The flag must be cleared after a failed connection too, because while it is set closing
        // the window asks for confirmation.
        EXPECT_FALSE(static_cast<TfrmAnexarArquivosViaFTP&>(d).FTPEmProcesso);
        // The window has not ended itself this time, so the handler has to supply the cancel.
        return int(mrCancel);
    });
    EXPECT_FALSE(local->AnexarArquivosViaFTP(semServidor, usuario, senha, pastaRemota, destino));
    EXPECT_TRUE(destino.isEmpty());
}

TEST_F(Ftp, ClosingDuringARunAsksFirst) {
    TfrmAnexarArquivosViaFTP janela;
    janela.show();
    // Setting the flag by hand stands for a running transfer, so the question on closing is tested
    // without a server or any timing.
    janela.FTPEmProcesso = true;
    // The reply is prepared beforehand, since close() asks the question before it returns.
    dialogos->responde(Resposta::Nao);
    janela.close();
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QStringLiteral("O sistema está anexando arquivos. Se fechar esta tela o processamento será encerrado.\r"
                             "Deseja realmente fechar esta tela?"));
    dialogos->responde(Resposta::Sim);
    janela.close();
    EXPECT_FALSE(janela.isVisible());
}

TEST(ProgressoDoFtp, TextAndHundredthsOfAPercent) {
    struct Caso {
        qint64 feito, total;
        QString texto;
        int centesimos;
    };
    // The value is rounded, not cut: 2 of 3 is 6666.67 hundredths and gives 6667, while 1 of 3
    // gives 3333. A total of 0 would divide by zero, so it yields 0 whatever was done, and its
    // fixed text has a point where the others have a comma.
    const std::vector<Caso> casos{{0, 0, QStringLiteral("0.00 %"), 0},
                                  {500, 0, QStringLiteral("0.00 %"), 0},
                                  {1, 3, QStringLiteral("33,33 %"), 3333},
                                  {2, 3, QStringLiteral("66,67 %"), 6667},
                                  {3, 3, QStringLiteral("100,00 %"), 10000}};
    for (const Caso& c : casos) {
        // Starting at -1 reveals a call that leaves the output unset, even in the cases that
        // expect 0.
        int centesimos = -1;
        EXPECT_EQ(TfrmAnexarArquivosViaFTP::TextoDoProgresso(c.feito, c.total, centesimos), c.texto);
        EXPECT_EQ(centesimos, c.centesimos) << c.texto.toStdString();
    }
}

// Each operation returns false and puts the reason in `erro`, whose beginning names the step that
// failed: connecting, sending or deleting.
TEST_F(Ftp, OneFileOperationsAndTheirErrorTexts) {
    const QString origem = arquivoLocal(QStringLiteral("um.txt"), "conteúdo");
    QString erro;
    // Without the leading "/" the upload still goes to the folder of that name at the root.
    ASSERT_TRUE(local->AnexarUmArquivoViaFTP(servidor, usuario, senha, pastaRemota, origem, QStringLiteral("um.txt"), erro))
        << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(noServidor(pastaRemota + QStringLiteral("/um.txt")), QByteArray("conteúdo"));

    ASSERT_TRUE(local->DeletarUmArquivoViaFTP(servidor, usuario, senha, pastaRemota, QStringLiteral("um.txt"), erro))
        << erro.toStdString();
    EXPECT_FALSE(QFile::exists(raizDoServidor.filePath(pastaRemota + QStringLiteral("/um.txt"))));

    // The file is already gone, so deleting it a second time is an error and not a silent success.
    EXPECT_FALSE(local->DeletarUmArquivoViaFTP(servidor, usuario, senha, pastaRemota, QStringLiteral("um.txt"), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao excluir: "))) << erro.toStdString();

    EXPECT_FALSE(local->AnexarUmArquivoViaFTP(servidor, usuario, QStringLiteral("senha-errada"), pastaRemota, origem,
                                              QStringLiteral("dois.txt"), erro));
    EXPECT_EQ(erro, QStringLiteral("Erro ao conectar: O servidor FTP recusou o usuário ou a senha."));

    // Connection and login succeed here; the server refuses the target name, so the text speaks of
    // sending.
    EXPECT_FALSE(local->AnexarUmArquivoViaFTP(servidor, usuario, senha, pastaRemota, origem,
                                              QStringLiteral("um recusado.txt"), erro));
    EXPECT_EQ(erro, QStringLiteral("Erro ao enviar: O servidor FTP recusou o arquivo enviado."));

    // The server's certificate is checked: without our authority it is not trusted.
    qunsetenv("QRV_REDE_CA");
    EXPECT_FALSE(local->AnexarUmArquivoViaFTP(servidor, usuario, senha, pastaRemota, origem, QStringLiteral("t.txt"), erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao conectar: A identidade do servidor FTP não pôde ser verificada")))
        << erro.toStdString();
}

namespace {

// An FTP server without TLS: it refuses AUTH and every login, and records the commands it got.
class FtpSemTls {
public:
    // The port is left at 0 so that the system picks a free one, and getsockname reads it back.
    // Listening starts before the thread does, so a client that connects early waits in the queue
    // and is not refused.
    FtpSemTls() {
        m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        ::bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), tamanho);
        ::listen(m_escuta, 4);
        ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
        m_porta = ntohs(endereco.sin_port);
        // The thread starts in the body because it uses m_mutex and m_comandos, which are declared
        // after m_linha and exist only by now.
        m_linha = std::thread([this] { atende(); });
    }
    // The shutdown wakes an accept that no client ever reached; closing the socket alone might
    // leave it blocked.
    ~FtpSemTls() {
        ::shutdown(m_escuta, SHUT_RDWR);
        ::close(m_escuta);
        // If a client did connect, this waits until it hangs up, so the FTP operation must be over
        // before the object ends.
        m_linha.join();
    }
    QString servidor() const { return QStringLiteral("127.0.0.1:%1").arg(m_porta); }
    // It returns a copy made under the lock, so the caller can go through it while the thread may
    // still be adding commands.
    QStringList comandos() {
        std::lock_guard<std::mutex> trava(m_mutex);
        return m_comandos;
    }

private:
    // It serves a single connection until the client leaves and then ends. A further attempt needs
    // a new object.
    void atende() {
        const int conexao = ::accept(m_escuta, nullptr, nullptr);
        // A negative value is the normal way out when the destructor shuts the socket down before
        // any client came.
        if (conexao < 0) return;
        // With MSG_NOSIGNAL, writing to a client that has hung up returns an error; otherwise
        // SIGPIPE would end the whole test process.
        const auto envia = [conexao](const char* texto) { return ::send(conexao, texto, std::strlen(texto), MSG_NOSIGNAL); };
        // An FTP client waits for this greeting before it sends its first command.
        envia("220 Servidor de teste sem TLS\r\n");
        std::string recebido;
        char buffer[256];
        for (;;) {
            const ssize_t n = ::recv(conexao, buffer, sizeof buffer, 0);
            // Zero means that the client closed the connection, and a negative value is an error;
            // both end the conversation.
            if (n <= 0) break;
            recebido.append(buffer, static_cast<size_t>(n));
            size_t fim;
            // TCP keeps no line boundaries, so one read may bring half a command or several. From
            // "AUTH TLS\r\nUS" the loop takes "AUTH TLS" and keeps "US" for the next read.
            while ((fim = recebido.find("\r\n")) != std::string::npos) {
                const QString comando = QString::fromStdString(recebido.substr(0, fim));
                recebido.erase(0, fim + 2);
                {
                    std::lock_guard<std::mutex> trava(m_mutex);
                    // Only the word PASS is recorded, so the password never gets into the list or
                    // into a failure message.
                    m_comandos.append(comando.section(' ', 0, 0).toUpper() == QLatin1String("PASS") ? QStringLiteral("PASS")
                                                                                                    : comando);
                }
                // USER gets a request for the password and PASS a refusal. Everything else, AUTH
                // included, is answered as unknown, which is how the client learns that there is
                // no TLS.
                if (comando.startsWith(QLatin1String("USER"))) envia("331 Senha, por favor.\r\n");
                else if (comando.startsWith(QLatin1String("PASS"))) envia("530 Login incorrect.\r\n");
                else envia("500 Command not understood.\r\n");
            }
        }
        ::close(conexao);
    }

    int m_escuta = -1;
    int m_porta = 0;
    std::thread m_linha;
    // Guards m_comandos, which the server thread fills and the test reads.
    std::mutex m_mutex;
    QStringList m_comandos;
};

}  // namespace

// The upload fails in both halves, since this server accepts no login. What tells them apart is
// the error text and whether USER was sent.
TEST_F(Ftp, PlainFtpOnlyWhenTheSettingAllowsIt) {
    const QString origem = arquivoLocal(QStringLiteral("um.txt"), "x");
    QString erro;
    {
        // The inner scope ends this server before the second half, which needs one of its own
        // because each serves just one connection.
        FtpSemTls semTls;
        EXPECT_FALSE(local->AnexarUmArquivoViaFTP(semTls.servidor(), usuario, senha, pastaRemota, origem,
                                                  QStringLiteral("um.txt"), erro));
        EXPECT_EQ(erro, QStringLiteral("Erro ao conectar: O servidor FTP não oferece conexão segura (TLS)."));
        // The user name and password never went out in the clear.
        for (const QString& c : semTls.comandos()) EXPECT_FALSE(c.startsWith(QLatin1String("USER"))) << c.toStdString();
    }
    local->Ini->writeBool(QStringLiteral("Rede"), QStringLiteral("PermitirSemTLS"), true);
    FtpSemTls semTls;
    EXPECT_FALSE(local->AnexarUmArquivoViaFTP(semTls.servidor(), usuario, senha, pastaRemota, origem,
                                              QStringLiteral("um.txt"), erro));
    // Reaching the password refusal shows that the client went on without TLS once the setting
    // allowed it.
    EXPECT_EQ(erro, QStringLiteral("Erro ao conectar: O servidor FTP recusou o usuário ou a senha."));
    EXPECT_TRUE(semTls.comandos().contains(QStringLiteral("USER ") + usuario));
}
