// The cloud attachment viewer, offscreen against the object-storage double: thumbnails, the picture
// with its zoom steps, fit modes and rotation, a PDF page by page, the page of unavailable preview,
// downloads, and adding and deleting a stored file. The picture rules are also checked alone.
#include "AnexosDeTeste.h"
#include "app/GeralValidacao.h"
#include "app/anexos/ArquivoNaNuvem.h"
#include "app/anexos/ufrmVerArquivosNaNuvem.h"
#include "net/ServidorHttps.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

using qrv::ui::Icone;
using namespace qrv::anexos;

namespace {

// Objects are stored first, then the viewer is opened on their names; from there the tests act
// through the controls and read back the current page, the size of the picture label and the
// messages collected by dialogos.
class VerArquivosNaNuvem : public ComArmazenamento {
protected:
    void TearDown() override {
        janela.reset();
        ComArmazenamento::TearDown();
    }
    // Opens the viewer on the folder "Quorvanel" with the entries given and waits for the list.
    TfrmVerArquivosNaNuvem& abre(const QStringList& entradas) {
        janela = std::make_unique<TfrmVerArquivosNaNuvem>();
        janela->BucketName = bucket;
        janela->Pasta = "Quorvanel";
        // The second member stays null, so the entry carries no TArquivoNaNuvem with names of its
        // own.
        for (const QString& e : entradas) janela->ListaDeArquivos.append({e, nullptr});
        // A fixed size keeps the viewport, and with it the results of the fit modes, the same from
        // run to run.
        janela->resize(1000, 640);
        janela->show();
        // The list is ready only once Carregado() is true. EXPECT is used because a fatal
        // assertion cannot appear in a function that returns a value.
        EXPECT_TRUE(espera([this] { return janela->Carregado(); }));
        return *janela;
    }
    template <class W> W* c(const char* nome) { return controle<W>(*janela, nome); }
    QListWidget* lista() { return c<QListWidget>("lsvImagens"); }
    void seleciona(int linha) { lista()->setCurrentRow(linha); }
    QString pagina() { return c<QStackedWidget>("pgcArquivo")->currentWidget()->objectName(); }
    QSize tamanhoExibido() { return c<QLabel>("imgBitmap")->size(); }
    void clica(const char* botao) { c<QToolButton>(botao)->click(); }
    // Triggers the menu's action directly, so the popup never opens and blocks the test. An
    // unknown label is reported as a failure.
    void escolheZoom(const QString& rotulo) {
        for (QAction* a : c<QMenu>("popZoom")->actions())
            if (a->text() == rotulo) return a->trigger();
        ADD_FAILURE() << "sem o zoom " << rotulo.toStdString();
    }
    // Answers the next file dialog with `caminho`.
    void responderArquivo(const QString& caminho, const QString& titulo) {
        // Has to be called before the click that opens the dialog, because that click returns only
        // after the modal dialog is answered. The strings are captured by value since the callback
        // runs after this function has ended. The cast relies on the next modal dialog being a
        // QFileDialog.
        dialogos->aoAbrirModal([caminho, titulo](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), titulo);
            auto& escolha = static_cast<QFileDialog&>(d);
            escolha.setDirectory(QFileInfo(caminho).absolutePath());
            escolha.selectFile(QFileInfo(caminho).fileName());
            return int(QDialog::Accepted);
        });
    }

    std::unique_ptr<TfrmVerArquivosNaNuvem> janela;
};

}  // namespace

TEST(RegrasDoVisualizador, ThumbnailsZoomStepsAndRotation) {
    // The side that meets its limit first decides the scale. 400 × 200 is limited by the width:
    // 180 / 400 = 0.45, so the height is 90. 200 × 400 is limited by the height: 120 / 400 = 0.3,
    // so the width is 60.
    EXPECT_EQ(TamanhoDaMiniatura({400, 200}), QSize(180, 90));
    EXPECT_EQ(TamanhoDaMiniatura({200, 400}), QSize(60, 120));
    EXPECT_EQ(TamanhoDaMiniatura({180, 120}), QSize(180, 120));
    // The finished thumbnail fills the whole cell although the scaled picture takes only 180 × 90
    // of it, so icons have one size whatever the proportions.
    EXPECT_EQ(Miniatura(QImage(400, 200, QImage::Format_RGB32)).size(), QSize(180, 120));

    // The steps stop at both ends instead of wrapping round, and the two fit modes have no next
    // step: they return themselves.
    EXPECT_EQ(ZoomSeguinte(TZoom::zn25, false), TZoom::zn25);
    EXPECT_EQ(ZoomSeguinte(TZoom::zn300, true), TZoom::zn300);
    EXPECT_EQ(ZoomSeguinte(TZoom::zn100, true), TZoom::zn150);
    EXPECT_EQ(ZoomSeguinte(TZoom::zn100, false), TZoom::zn75);
    EXPECT_EQ(ZoomSeguinte(TZoom::znLargura, true), TZoom::znLargura);
    EXPECT_EQ(ZoomSeguinte(TZoom::znInteira, false), TZoom::znInteira);

    // A 400 × 200 picture turned right: 200 × 400, its top row the former left column read from the
    // bottom up; turned left, the top row is the former right column read from the top down.
    QImage img(400, 200, QImage::Format_RGB32);
    // Green carries the row number, and red is 0 in the left column but 143 (399 mod 256) in the
    // right one. An edge that was swapped or read in the wrong direction would therefore not
    // match.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 400; ++x) img.setPixel(x, y, qRgb(x % 256, y, (x * 7 + y) % 256));
    const QImage direita = GiraImagem(img, true);
    ASSERT_EQ(direita.size(), QSize(200, 400));
    for (int x = 0; x < 200; ++x) EXPECT_EQ(direita.pixel(x, 0), img.pixel(0, 199 - x));
    const QImage esquerda = GiraImagem(img, false);
    ASSERT_EQ(esquerda.size(), QSize(200, 400));
    for (int x = 0; x < 200; ++x) EXPECT_EQ(esquerda.pixel(x, 0), img.pixel(399, x));
    // Turning yields RGB888, and QImage's comparison also looks at the format, so the original is
    // converted before the two are compared.
    EXPECT_EQ(GiraImagem(GiraImagem(img, true), false), img.convertToFormat(QImage::Format_RGB888));
}

TEST_F(VerArquivosNaNuvem, PicturesArePreviewedZoomedAndRotatedAndTheRestSaysSo) {
    const QImage larga = figura(400, 200);
    guarda("Quorvanel/larga.png", codifica(larga, "PNG"));
    guarda("Quorvanel/alta.dat", codifica(figura(200, 400), "JPG"));  // a JPEG whatever its name
    // Qt writes no GIF: a one-pixel GIF by hand.
    guarda("Quorvanel/velha.gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw=="));
    guarda("Quorvanel/mapa.bmp", codifica(figura(30, 30), "BMP"));
    // The little-endian TIFF signature followed by filler. The length 4 is given explicitly
    // because the signature ends in a zero byte, at which a plain C string would stop.
    guarda("Quorvanel/scanner.tif", QByteArray("II*\0", 4) + QByteArray(64, 'x'));
    abre({"larga.png", "alta.dat", "velha.gif", "mapa.bmp", "scanner.tif"});
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(lista()->count(), 5);
    EXPECT_EQ(lista()->item(0)->text(), "larga.png");
    // Nothing is selected on opening, which is why the rotation buttons are still hidden below.
    // Adding and deleting stay hidden until MostraInclusaoEExclusao(true) is called.
    EXPECT_EQ(lista()->selectedItems().size(), 0);
    EXPECT_FALSE(c<QToolButton>("btnGirarParaDireita")->isVisible());
    EXPECT_FALSE(c<QToolButton>("btnIncluirArquivo")->isVisible());
    EXPECT_FALSE(c<QToolButton>("btnExcluirArquivo")->isVisible());
    // Thumbnails: each picture scaled into its 180 × 120 cell.
    EXPECT_EQ(lista()->item(0)->icon().availableSizes().value(0, QSize(180, 120)), QSize(180, 120));

    // Every picture type is recognised by its bytes; the TIFF is not previewed.
    for (int i = 0; i < 4; ++i) {
        seleciona(i);
        EXPECT_EQ(pagina(), "tbsImagem") << i;
    }
    seleciona(4);
    EXPECT_EQ(pagina(), "tbsIndisponivel");
    EXPECT_FALSE(c<QToolButton>("btnGirarParaDireita")->isVisible());

    // 100% shows the natural size; the steps end at 300% and 25%.
    seleciona(0);
    EXPECT_TRUE(c<QToolButton>("btnGirarParaDireita")->isVisible());
    EXPECT_TRUE(c<QToolButton>("btnGirarParaEsquerda")->isVisible());
    EXPECT_EQ(tamanhoExibido(), QSize(400, 200));
    // Four clicks from 100% are enough to reach 300%, where the 400 × 200 picture measures 1200 ×
    // 600.
    for (int i = 0; i < 4; ++i) clica("btnAumentarZoom");
    EXPECT_EQ(janela->Zoom, TZoom::zn300);
    EXPECT_EQ(tamanhoExibido(), QSize(1200, 600));
    escolheZoom("25%");
    EXPECT_EQ(tamanhoExibido(), QSize(100, 50));
    clica("btnDiminuirZoom");
    EXPECT_EQ(janela->Zoom, TZoom::zn25);
    // The fit modes disable both steps.
    escolheZoom("Imagem inteira");
    EXPECT_FALSE(c<QToolButton>("btnAumentarZoom")->isEnabled());
    EXPECT_FALSE(c<QToolButton>("btnDiminuirZoom")->isEnabled());
    // The fit modes leave 20 pixels of the viewport free. In this window the height is the
    // limiting side, so the 2:1 picture is twice as wide as it is high, give or take one pixel of
    // rounding.
    const int altura = c<QScrollArea>("sbxImagem")->viewport()->height() - 20;
    EXPECT_EQ(tamanhoExibido().height(), altura);
    EXPECT_NEAR(tamanhoExibido().width(), altura * 2, 1);
    escolheZoom("Largura da imagem");
    // This mode looks at the width alone; the height follows from the proportions and may exceed
    // the viewport.
    EXPECT_EQ(tamanhoExibido().width(), c<QScrollArea>("sbxImagem")->viewport()->width() - 20);
    EXPECT_FALSE(c<QToolButton>("btnAumentarZoom")->isEnabled());
    escolheZoom("100%");
    EXPECT_TRUE(c<QToolButton>("btnAumentarZoom")->isEnabled());

    // Turning right: 200 × 400, the former left column (red, blue at its top) as the top row.
    clica("btnGirarParaDireita");
    EXPECT_EQ(tamanhoExibido(), QSize(200, 400));
    const QImage exibida = c<QLabel>("imgBitmap")->pixmap().toImage();
    ASSERT_EQ(exibida.size(), QSize(200, 400));
    // At 100% the label holds the picture pixel for pixel. After a right turn, column x of the top
    // row comes from row 199 - x of the old left column, so x = 199 is the old top-left corner and
    // x = 0 the old row 199.
    EXPECT_EQ(exibida.pixel(199, 0), qRgb(0, 0, 255));
    EXPECT_EQ(exibida.pixel(0, 0), larga.pixel(0, 199));
    clica("btnGirarParaEsquerda");
    EXPECT_EQ(tamanhoExibido(), QSize(400, 200));

    // Deselecting leaves the picture page empty.
    lista()->clearSelection();
    EXPECT_TRUE(c<QLabel>("imgBitmap")->pixmap().isNull());
    EXPECT_FALSE(c<QToolButton>("btnGirarParaDireita")->isVisible());
}

TEST_F(VerArquivosNaNuvem, APdfIsShownPageByPageFromTheWorkingFolder) {
    const QByteArray documento = pdf(3);
    guarda("Quorvanel/contrato assinado.pdf", documento);
    abre({"contrato assinado.pdf"});
    ASSERT_EQ(lista()->count(), 1);
    seleciona(0);
    EXPECT_EQ(pagina(), "tbsPDF");
    EXPECT_FALSE(c<QToolButton>("btnGirarParaDireita")->isVisible());
    QPdfDocument* doc = janela->DocumentoPdf();
    ASSERT_EQ(doc->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(doc->pageCount(), 3);
    auto* vista = c<QPdfView>("pdfVisualizador");
    // Page numbers of the navigator start at 0, so 2 is the third and last page.
    vista->pageNavigator()->jump(2, {});
    EXPECT_EQ(vista->pageNavigator()->currentPage(), 2);
    // The copy in the working folder, under the name shown made safe.
    const QString copia = local->PastaTemporaria + "ArquivosAmazonS3/" + NomeDeArquivoSeguro("contrato assinado.pdf");
    // The shown document is also a file on disk, and it must match the stored object byte for
    // byte.
    EXPECT_EQ(conteudoDe(copia), documento);
    // A name given by the opener never leads the copy out of the working folder's subfolder.
    janela.reset();
    // Built by hand because abre passes no TArquivoNaNuvem. The folder ends in a slash here and
    // the entry already begins with it; the object must be found all the same.
    janela = std::make_unique<TfrmVerArquivosNaNuvem>();
    janela->BucketName = bucket;
    janela->Pasta = "Quorvanel/";
    auto hostil = std::make_shared<TArquivoNaNuvem>();
    hostil->nmArquivo = "../../fora.pdf";
    hostil->nmArquivoNaNuvem = "contrato assinado.pdf";
    janela->ListaDeArquivos.append({"Quorvanel/contrato assinado.pdf", hostil});
    janela->show();
    ASSERT_TRUE(espera([this] { return janela->Carregado(); }));
    seleciona(0);
    EXPECT_EQ(pagina(), "tbsPDF");
    // From the subfolder ArquivosAmazonS3, climbing two levels would end beside the working folder
    // and climbing one would end inside it, so both places are checked.
    EXPECT_FALSE(QFile::exists(local->PastaTemporaria + "../fora.pdf"));
    EXPECT_FALSE(QFile::exists(local->PastaTemporaria + "fora.pdf"));
    const QStringList copias = QDir(local->PastaTemporaria + "ArquivosAmazonS3").entryList(QDir::Files);
    // The first window's copy outlives that window, and the second window adds its own under
    // another name, which makes two.
    EXPECT_EQ(copias.size(), 2) << copias.join(", ").toStdString();
    // Fetched again because the earlier view was destroyed with the first window.
    vista = c<QPdfView>("pdfVisualizador");

    // Zoom modes reach the PDF view.
    escolheZoom("Largura da imagem");
    EXPECT_EQ(vista->zoomMode(), QPdfView::ZoomMode::FitToWidth);
    escolheZoom("Imagem inteira");
    EXPECT_EQ(vista->zoomMode(), QPdfView::ZoomMode::FitInView);
    escolheZoom("150%");
    EXPECT_EQ(vista->zoomMode(), QPdfView::ZoomMode::Custom);
    EXPECT_DOUBLE_EQ(vista->zoomFactor(), 1.5);
}

TEST_F(VerArquivosNaNuvem, ADownloadIsByteForByteInTheChosenFolderAndAFailedOneWritesNothing) {
    const QByteArray bytes = codifica(figura(64, 32), "PNG");
    guarda("Quorvanel/foto.png", bytes);
    // The second name has no stored object, so loading gives one error message and goes on to
    // finish the list.
    abre({"foto.png", "sumiu.png"});
    // The missing object still gets its item, with nothing to preview.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro ao baixar arquivo para a memória. ERRO: "));
    ASSERT_EQ(lista()->count(), 2);

    // Without a selection the click ends in a message and no file dialog is opened.
    clica("btnDownload");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o arquivo que deseja baixar.");
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);

    ASSERT_TRUE(QDir(pasta.path()).mkpath("baixados"));
    const QString destino = pasta.filePath("baixados");
    seleciona(0);
    dialogos->aoAbrirModal([destino](QDialog& d) {
        auto& escolha = static_cast<QFileDialog&>(d);
        EXPECT_EQ(d.windowTitle(), "Salvar arquivos da nuvem");
        EXPECT_EQ(escolha.acceptMode(), QFileDialog::AcceptSave);
        escolha.setDirectory(destino);
        escolha.selectFile("minha foto.png");
        return int(QDialog::Accepted);
    });
    // Drops the earlier messages so that the next check sees only what this download produced.
    dialogos->limpa();
    clica("btnDownload");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The name typed in the dialog goes through NomeDeArquivoSeguro before the file is written, so
    // the expected path is built the same way.
    const QString salvo = QDir(destino).filePath(NomeDeArquivoSeguro("minha foto.png"));
    EXPECT_EQ(conteudoDe(salvo), bytes);

    seleciona(1);
    EXPECT_EQ(pagina(), "tbsIndisponivel");
    // The item without content can still be selected and its download tried; the object is
    // missing, so an error is shown and no empty or partial file may stay in the folder.
    dialogos->aoAbrirModal([destino](QDialog& d) {
        static_cast<QFileDialog&>(d).setDirectory(destino);
        static_cast<QFileDialog&>(d).selectFile("sumiu.png");
        return int(QDialog::Accepted);
    });
    clica("btnDownload");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Erro ao baixar o arquivo.")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(destino).filePath("sumiu.png")));
}

TEST_F(VerArquivosNaNuvem, AFileIsAddedUnderTheFolderAndDeletedAfterTheQuestion) {
    guarda("Quorvanel/primeiro.png", codifica(figura(20, 20), "PNG"));
    abre({"primeiro.png"});
    janela->MostraInclusaoEExclusao(true);
    EXPECT_TRUE(c<QToolButton>("btnIncluirArquivo")->isVisible());

    const QByteArray bytes = codifica(figura(30, 10), "PNG");
    responderArquivo(arquivo("nova foto.png", bytes), "Selecionar arquivos para enviar para a nuvem");
    clica("btnIncluirArquivo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Arquivo incluído com sucesso!");
    ASSERT_EQ(lista()->count(), 2);
    EXPECT_EQ(lista()->item(1)->text(), "nova foto.png");
    const QStringList guardados = objetos();
    ASSERT_EQ(guardados.size(), 2);
    // The stored key is looked up by a part of the name, so the test does not depend on its exact
    // form; the item in the list shows the name as chosen.
    const QString nova = guardados.filter("nova").value(0);
    EXPECT_EQ(objeto(nova), bytes);

    // No selection, then "Não" keeps it, then "Sim" deletes the object the item came from.
    lista()->clearSelection();
    clica("btnExcluirArquivo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione um arquivo para excluir.");
    seleciona(1);
    // The answer is set before the click because the question is modal. "Não" must leave both
    // objects in the store.
    dialogos->responde(qrv::ui::Resposta::Nao);
    clica("btnExcluirArquivo");
    EXPECT_EQ(objetos().size(), 2);
    dialogos->responde(qrv::ui::Resposta::Sim);
    clica("btnExcluirArquivo");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Arquivo excluido com sucesso!");
    EXPECT_EQ(objetos(), QStringList{"Quorvanel/primeiro.png"});
    EXPECT_EQ(lista()->count(), 1);
    // The window's own list shrinks together with the visible one. If they went out of step, a row
    // would no longer match its entry.
    EXPECT_EQ(janela->ListaDeArquivos.size(), 1);
}

TEST_F(VerArquivosNaNuvem, WebAddressesAreFetchedOnlyOverHttps) {
    ServidorHttps servidor;
    ASSERT_TRUE(servidor.valido());
    const std::string bytes = codifica(figura(50, 25), "PNG").toStdString();
    servidor.rotas().Get("/fotos/lapide.png", [bytes](const httplib::Request&, httplib::Response& res) {
        res.set_content(bytes, "image/png");
    });
    servidor.rotas().Get("/antiga.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/fotos/lapide.png");
    });
    ASSERT_GT(servidor.inicia(), 0);
    // Full addresses are used as they stand, although abre also sets the folder "Quorvanel". The
    // item's text is the last part of the path.
    abre({servidor.endereco() + "/fotos/lapide.png", servidor.endereco() + "/antiga.png",
          "http://127.0.0.2:9/fotos/lapide.png"});
    ASSERT_EQ(lista()->count(), 3);
    EXPECT_EQ(lista()->item(0)->text(), "lapide.png");
    seleciona(0);
    EXPECT_EQ(pagina(), "tbsImagem");
    EXPECT_EQ(tamanhoExibido(), QSize(50, 25));
    seleciona(1);  // redirected on the same server
    EXPECT_EQ(pagina(), "tbsImagem");
    // Plain http is refused before any request.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("https")) << dialogos->ultimaMensagem().toStdString();
    seleciona(2);
    EXPECT_EQ(pagina(), "tbsIndisponivel");
}
