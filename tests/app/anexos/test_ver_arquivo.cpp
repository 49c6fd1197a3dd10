// The pre-sale file viewer, offscreen against an HTTPS double standing for the group's web server:
// the address of each registered file, pictures with zoom and rotation, PDF files opened directly,
// and the refusals. Its rules (addresses, zoom range, rotation sequence) are also checked alone.
#include "AnexosDeTeste.h"
#include "app/anexos/PaginaDoArquivo.h"
#include "app/anexos/ufrmVerArquivo.h"
#include "net/ServidorHttps.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <atomic>

using namespace qrv::anexos;

// Calls the address rules directly, with no window, database or server, so a failure here points
// at the rule itself and not at the viewer.
TEST(RegrasDaPaginaDoArquivo, AddressesOfRegisteredFiles) {
    const QString site = "https://site.exemplo.com.br:8443";
    struct Caso {
        const char* caminho;
        const char* endereco;  // nullptr: refused
    };
    // A full https address comes back as it is, only trimmed. A relative path is placed below the
    // fixed folder of the site, and its space stays a plain space. The refused ones climb with
    // "..", could name another host ("//" or "@" at the start), use another scheme, or hold a
    // backslash.
    const Caso casos[] = {
        {"https://cdn.exemplo.com/a/b.jpg", "https://cdn.exemplo.com/a/b.jpg"},
        {"  https://cdn.exemplo.com/c.pdf ", "https://cdn.exemplo.com/c.pdf"},
        {"2024/foto.jpg", "https://site.exemplo.com.br:8443/ArquivosAnexados/Quorvanel/PreVenda/2024/foto.jpg"},
        {"foto 1.jpg", "https://site.exemplo.com.br:8443/ArquivosAnexados/Quorvanel/PreVenda/foto 1.jpg"},
        {"../../segredo.txt", nullptr},
        {"a/../../b.jpg", nullptr},
        {"//outro.com/x.jpg", nullptr},
        {"@outro.com/x.jpg", nullptr},
        {"http://outro.com/x.jpg", nullptr},
        {"file:///etc/passwd", nullptr},
        {"a\\b.jpg", nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caminho);
        // The accepted cases pass the site with a slash at its end and the expected address has a
        // single one there, so the join must not double it.
        if (caso.endereco) EXPECT_EQ(EnderecoDoArquivo(site + "/", caso.caminho), caso.endereco);
        else EXPECT_THROW(EnderecoDoArquivo(site, caso.caminho), std::runtime_error);
    }
    // The extension is matched without regard to case and need not end the name: "x.pdf.bak"
    // counts as a PDF too.
    EXPECT_TRUE(EhCaminhoDePdf("contrato.PDF"));
    EXPECT_TRUE(EhCaminhoDePdf("contrato.pdf"));
    EXPECT_TRUE(EhCaminhoDePdf("x.pdf.bak"));
    EXPECT_FALSE(EhCaminhoDePdf("foto.jpg"));
}

TEST(RegrasDaPaginaDoArquivo, ZoomRangeAndRotationSequence) {
    TZoomDaPagina zoom;
    EXPECT_EQ(zoom.ZoomAtual, 100);
    // Steps are 10 points wide, so nine of them lead from 100 to 10, the lower limit. At a limit
    // the step returns false and leaves the value alone.
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(zoom.Menos());
    EXPECT_EQ(zoom.ZoomAtual, 10);
    EXPECT_FALSE(zoom.Menos());
    EXPECT_EQ(zoom.ZoomAtual, 10);
    zoom.Redefinir();
    EXPECT_EQ(zoom.ZoomAtual, 100);
    // 90 steps of 10 add 900 to the 100 restored by Redefinir, which is the upper limit of 1000.
    for (int i = 0; i < 90; ++i) EXPECT_TRUE(zoom.Mais());
    EXPECT_EQ(zoom.ZoomAtual, 1000);
    EXPECT_FALSE(zoom.Mais());

    // The class name joins the direction of the last turn with the angle measured that way. Right,
    // right, left leaves the picture 90 degrees clockwise, reported as 270 to the left. One more
    // turn right closes the circle: the name says 360 while the counter is back at 0, so the next
    // turn left starts at 90 again.
    TRotacaoDaPagina r;
    r.Gira(true);
    EXPECT_EQ(r.Classe(), "gira_direita90");
    EXPECT_EQ(r.Graus(), 90);
    r.Gira(true);
    EXPECT_EQ(r.Classe(), "gira_direita180");
    r.Gira(false);
    EXPECT_EQ(r.Classe(), "gira_esquerda270");
    EXPECT_EQ(r.Graus(), -270);
    r.Gira(true);
    EXPECT_EQ(r.Classe(), "gira_direita360");
    EXPECT_EQ(r.Contador(), 0);
    r.Gira(false);
    EXPECT_EQ(r.Classe(), "gira_esquerda90");
}

namespace {

// Runs the viewer against real rows and a local HTTPS server. Tests register paths for a contract
// first and open the window afterwards, because the combo box is filled by MontaArquivos inside
// abre.
class VerArquivo : public AnexosDeTeste {
protected:
    void SetUp() override {
        AnexosDeTeste::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // setup would go on over a broken base.
        if (HasFatalFailure()) return;
        QRV_EXIGE_DUBLES();
        servidor = std::make_unique<ServidorHttps>();
        ASSERT_TRUE(servidor->valido());
        const std::string foto = codifica(figura(300, 150), "JPG").toStdString();
        const std::string documento = pdf(2).toStdString();
        // The group after the folder is the registered path. One picture exists; another path gets
        // 404 but is still counted, so pedidos shows whether a request was made at all. The
        // picture is captured by value because the handler runs after SetUp has returned.
        servidor->rotas().Get("/ArquivosAnexados/Quorvanel/PreVenda/(.*)",
                              [this, foto](const httplib::Request& req, httplib::Response& res) {
                                  ++pedidos;
                                  if (req.matches[1] == "2024/lapide.jpg") res.set_content(foto, "image/jpeg");
                                  else res.status = 404;
                              });
        // Lies outside the folder of registered files, so only a full address in the row leads to
        // it. Its upper-case extension also exercises the PDF check.
        servidor->rotas().Get("/externo/Planta.PDF", [this, documento](const httplib::Request&, httplib::Response& res) {
            ++pedidos;
            res.set_content(documento, "application/pdf");
        });
        ASSERT_GT(servidor->inicia(), 0);
        // These variables belong to the whole process, hence their removal in TearDown; left
        // behind, they would point later tests at a server that is gone.
        qputenv("QRV_SITE_DO_GRUPO", (servidor->endereco() + '/').toUtf8());
        qputenv("QRV_REDE_CA", dubles::variavel("QRV_TESTE_CA").toUtf8());
    }
    // Undoes SetUp in reverse: the window goes before the server it talks to, and the base comes
    // last. It also works after a SetUp that stopped early, since resetting an empty pointer does
    // nothing.
    void TearDown() override {
        janela.reset();
        servidor.reset();
        qunsetenv("QRV_SITE_DO_GRUPO");
        qunsetenv("QRV_REDE_CA");
        AnexosDeTeste::TearDown();
    }
    void registra(int idContrato, const QString& caminho) {
        valor("INSERT INTO qrvArquivoContrato (idContrato, dsCaminho) VALUES (:c, :d) RETURNING idArquivoContrato",
              {{"c", idContrato}, {"d", caminho}});
    }
    // The contract must be set before MontaArquivos. A second call replaces the window, so control
    // pointers taken from the earlier one are no longer valid.
    TfrmVerArquivo& abre(int idContrato) {
        janela = std::make_unique<TfrmVerArquivo>();
        janela->idContrato = idContrato;
        janela->MontaArquivos();
        janela->show();
        return *janela;
    }
    template <class W> W* c(const char* nome) { return controle<W>(*janela, nome); }
    // A missing button is recorded as a failure instead of dereferencing null. On a disabled
    // button Qt's click() does nothing.
    void clica(const char* botao) {
        if (auto* b = janela->findChild<QAbstractButton*>(botao)) b->click();
        else ADD_FAILURE() << "sem o botão " << botao;
    }
    QString pagina() { return c<QStackedWidget>("pgcVisualizacao")->currentWidget()->objectName(); }
    bool habilitados(std::initializer_list<const char*> botoes) {
        bool todos = true;
        for (const char* b : botoes) todos = todos && c<QToolButton>(b)->isEnabled();
        return todos;
    }
    // Not the negation of habilitados: with one button enabled and another disabled, both
    // functions return false.
    bool desabilitados(std::initializer_list<const char*> botoes) {
        bool nenhum = true;
        for (const char* b : botoes) nenhum = nenhum && !c<QToolButton>(b)->isEnabled();
        return nenhum;
    }
    // Measures a mapped unit line, which gives the zoom factor at any rotation. Reading the
    // horizontal scale of the matrix would give 0 after a quarter turn.
    double escala() { return c<QGraphicsView>("gvwFigura")->transform().map(QLineF(0, 0, 1, 0)).length(); }

    std::unique_ptr<ServidorHttps> servidor;
    std::unique_ptr<TfrmVerArquivo> janela;
    // Atomic because the server's handlers increment it outside the test's own thread.
    std::atomic<int> pedidos{0};
};

}  // namespace

TEST_F(VerArquivo, APictureOnTheWebServerIsZoomedAndRotated) {
    registra(contrato, "2024/lapide.jpg");
    registra(contrato, servidor->endereco() + "/externo/Planta.PDF");
    abre(contrato);
    auto* arquivos = c<QComboBox>("cbbArquivo");
    ASSERT_EQ(arquivos->count(), 2);
    EXPECT_EQ(arquivos->currentIndex(), 0);
    EXPECT_EQ(arquivos->currentText(), "2024/lapide.jpg");

    clica("btnVisualiza");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(pagina(), "tbsFigura");
    EXPECT_TRUE(janela->Visivel());
    EXPECT_TRUE(habilitados({"btnMais", "btnMenos", "btnRedefinir", "btnDireita", "btnEsquerda"}));
    EXPECT_DOUBLE_EQ(escala(), 1.0);

    // Nine clicks go from 100 to 10; the tenth, below, must change nothing.
    for (int i = 0; i < 9; ++i) clica("btnMenos");
    EXPECT_EQ(janela->ZoomAtual(), 10);
    clica("btnMenos");
    EXPECT_EQ(janela->ZoomAtual(), 10);
    EXPECT_NEAR(escala(), 0.1, 1e-9);
    clica("btnRedefinir");
    EXPECT_EQ(janela->ZoomAtual(), 100);
    clica("btnMais");
    EXPECT_NEAR(escala(), 1.1, 1e-9);

    clica("btnDireita");
    clica("btnDireita");
    EXPECT_EQ(janela->Rotacao().Classe(), "gira_direita180");
    clica("btnEsquerda");
    EXPECT_EQ(janela->Rotacao().Classe(), "gira_esquerda270");
    // Turned by -270 degrees: the x axis points down.
    const QPointF eixo = c<QGraphicsView>("gvwFigura")->transform().map(QPointF(1, 0));
    // The mapped length is 1.1 and not 1, so the 110% zoom set before the turns is kept through
    // them.
    EXPECT_NEAR(eixo.x(), 0, 1e-9);
    EXPECT_NEAR(eixo.y(), 1.1, 1e-9);

    // The standard view: no rotation, zoom still there.
    clica("btnPadrao");
    EXPECT_TRUE(janela->Visivel());
    EXPECT_TRUE(habilitados({"btnMais", "btnMenos", "btnRedefinir"}));
    EXPECT_TRUE(desabilitados({"btnDireita", "btnEsquerda"}));
    EXPECT_DOUBLE_EQ(escala(), 1.0);

    // The PDF at its full https address opens directly, without zoom or rotation.
    arquivos->setCurrentIndex(1);
    clica("btnVisualiza");
    EXPECT_EQ(pagina(), "tbsPDF");
    EXPECT_FALSE(janela->Visivel());
    EXPECT_TRUE(desabilitados({"btnMais", "btnMenos", "btnRedefinir", "btnDireita", "btnEsquerda"}));
    // Fatal, because the page count means nothing unless the document has loaded.
    ASSERT_EQ(janela->DocumentoPdf()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(janela->DocumentoPdf()->pageCount(), 2);
}

TEST_F(VerArquivo, MissingFilesAndForbiddenPathsShowAMessageAndFetchNothing) {
    // A contract without files.
    abre(contrato);
    clica("btnVisualiza");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem Arquivo Pra visualizar");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    EXPECT_FALSE(janela->Visivel());

    registra(contrato, "../../../etc/passwd");
    registra(contrato, "http://127.0.0.1:9/foto.jpg");
    registra(contrato, "sumiu.jpg");
    // The rows were added after the first window was filled, so a new one is opened to list them.
    abre(contrato);
    auto* arquivos = c<QComboBox>("cbbArquivo");
    ASSERT_EQ(arquivos->count(), 3);
    for (int i = 0; i < 2; ++i) {
        arquivos->setCurrentIndex(i);
        clica("btnVisualiza");
        EXPECT_EQ(pagina(), "tbsMensagem");
        EXPECT_TRUE(c<QLabel>("lblMensagem")->text().startsWith("Não foi possível abrir o arquivo."))
            << c<QLabel>("lblMensagem")->text().toStdString();
    }
    // Must be read before "sumiu.jpg" is tried, since that request does reach the server and is
    // counted.
    EXPECT_EQ(pedidos.load(), 0);
    // A file the server does not have.
    arquivos->setCurrentIndex(2);
    clica("btnVisualiza");
    EXPECT_EQ(pagina(), "tbsMensagem");
    EXPECT_TRUE(c<QLabel>("lblMensagem")->text().contains("404"));
    // Plain text keeps a path or server reply with markup characters from being rendered as rich
    // text.
    EXPECT_EQ(c<QLabel>("lblMensagem")->textFormat(), Qt::PlainText);
}

TEST_F(VerArquivo, TheOpenersWindowListsTheContractsFilesAndFreesItselfWhenClosed) {
    registra(contrato, "2024/lapide.jpg");
    // The window is not held by the fixture. QPointer turns null when the object is destroyed,
    // which lets the test observe the deletion without owning it.
    QPointer<TfrmVerArquivo> aberta = TfrmVerArquivo::Abre(contrato);
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(aberta->isVisible());
    EXPECT_FALSE(aberta->isModal());
    EXPECT_EQ(controle<QComboBox>(*aberta, "cbbArquivo")->currentText(), "2024/lapide.jpg");
    aberta->close();
    // Closing only schedules the deletion. No event loop runs here, so the deferred delete has to
    // be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(aberta.isNull());
}
