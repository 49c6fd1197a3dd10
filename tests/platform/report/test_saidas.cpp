// Outputs of a prepared report read back: PDF text, spreadsheet cells, RTF text, page pictures,
// appended reports, the preview window and the command-line tool.
#include "platform/report/Export.h"
#include "platform/report/ReportError.h"
#include "platform/report/preview/Printing.h"
#include "platform/report/preview/ufrmPreview.h"
#include "ApoioRelatorio.h"
#include "support/DialogosDeTeste.h"
#include "support/FerramentaExterna.h"
#include "support/PastasDeTeste.h"

#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>
#include <optional>

using namespace qrv::report;
using teste::dinheiro;

namespace {

// Exercises a prepared report end to end: a small invoice layout is filled from rows in memory,
// exported or shown, and the resulting files are read back and compared with literal values. The
// fixture prepares the report before each of its tests, and most tests pass that prepared result
// straight to an exporter. The preview tests queue handlers for the windows that will open and
// then call showPreview, which drives the exports from inside. The command-line tests share none
// of that state: they run the tool as a separate process and judge it by its exit code, its
// streams and the PDF it leaves.
const char* kLista = R"(<report><page>
  <title height="10"><text x="0" y="0" width="190" height="8" size="14" bold="true">Relação de Faturas</text></title>
  <pageFooter height="6"><text x="130" y="0" width="60" height="5" align="right">Página [Page] de [TotalPages]</text></pageFooter>
  <data dataset="Faturas">
   <group condition="Faturas.nmPessoa">
    <header height="6"><text x="0" y="0" width="100" height="5" bold="true">[Faturas.nmPessoa]</text></header>
    <footer height="6"><text x="40" y="0" width="60" height="5">Total do cliente</text><text x="100" y="0" width="40" height="5" align="right" format="money">[SUM(Faturas.vlFatura)]</text></footer>
   </group>
   <row height="5" newPageAfter="[Faturas.quebra]">
    <text x="40" y="0" width="60" height="5">[Faturas.cdReferencia]</text>
    <text x="100" y="0" width="40" height="5" align="right" format="money">[Faturas.vlFatura]</text>
    <box x="0" y="0" width="3" height="3" fill="#000000"/>
   </row>
  </data></page></report>)";

// Each test gets a new fixture, so a test may append pages, load another layout or change the
// export settings without disturbing the others. Files go to the fixture's own temporary folder,
// which is removed with it.
class Saidas : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    Report relatorio;
    void SetUp() override {
        QString xml = QString::fromUtf8(kLista);
        // The data set below has no "quebra" field, so the attribute that reads it is taken out
        // before loading. What remains fits on one page, and several tests count on that. The text
        // replaced here must match kLista character for character, or the replacement silently
        // does nothing.
        xml.replace(" newPageAfter=\"[Faturas.quebra]\"", "");
        relatorio.loadFile(teste::gravaLayout(pasta, "Faturas.fr3", xml));
        auto ds = std::make_shared<MemoryDataSet>(QStringList{"nmPessoa", "cdReferencia", "vlFatura"});
        // The two rows of the first client are adjacent and form one group, whose total is 1250.00
        // + 10.50 = 1260.50; Bruno's single row forms the second. The expected cells and texts in
        // the tests below come from these numbers.
        ds->addRow({"Ana D'Ávila", "01/2024", dinheiro("1250.00")}).addRow({"Ana D'Ávila", "02/2024", dinheiro("10.5")})
            .addRow({"Bruno", "01/2024", dinheiro("99.99")});
        relatorio.setDataSet("Faturas", ds);
        // The tests read relatorio.prepared(), so the layout and the data must both be in place
        // before this call.
        relatorio.prepare();
    }
    QString arquivo(const char* nome) const { return pasta.filePath(nome); }
    // The exporter's accented letters are checked as RTF escapes, so the raw bytes can be read as
    // Latin-1 and compared with ASCII markup. A file that can't be opened gives an empty string,
    // which makes the callers' contains() checks fail.
    QString rtf(const QString& arquivo) const {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return QString::fromLatin1(f.readAll());
    }
};

// The files the system would open after an export, caught instead of opened.
class AberturasDeArquivo : public QObject {
    Q_OBJECT
public:
    // The handler is global to the application and takes over "file" URLs while this object lives.
    // Qt calls the slot by the name given here, so that string must stay equal to the slot's name,
    // and the class needs Q_OBJECT and the moc include at the end of the file.
    AberturasDeArquivo() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    // Without this the global registration would outlive the object, and later tests would no
    // longer get the desktop's own behaviour.
    ~AberturasDeArquivo() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList abertos;
public slots:
    void abre(const QUrl& url) { abertos << url.toLocalFile(); }
};

}  // namespace

TEST_F(Saidas, PdfComOTextoDasPaginas) {
    Report outro;
    outro.loadFile(teste::gravaLayout(pasta, "Capa.fr3",
        "<report><page><title height=\"10\"><text x=\"0\" y=\"0\" width=\"100\" height=\"5\">Segundo relatório</text></title></page></report>"));
    // Joins two reports that were prepared separately, one page each. The page texts were settled
    // before the join, so the first page must still read "Página 1 de 1" although the document now
    // has two pages.
    relatorio.prepared().append(outro.prepare());
    ASSERT_EQ(relatorio.prepared().pageCount(), 2);
    exportPdf(relatorio.prepared(), arquivo("faturas.pdf"));
    const QString texto = teste::textoDoPdf(arquivo("faturas.pdf"));
    // The extracted text marks page ends with form feeds; empty pieces are dropped so that a
    // trailing one does not count as a page. The size is asserted before paginas[1] is used.
    const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << texto.toStdString();
    for (const char* trecho : {"Relação de Faturas", "Ana D'Ávila", "01/2024", "1.250,00", "Total do cliente", "1.260,50", "Bruno", "99,99",
                               "Página 1 de 1"})
        EXPECT_TRUE(paginas[0].contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_TRUE(paginas[1].contains("Segundo relatório"));
    // The folder doesn't exist, so the file can't be created, and the failure must surface as a
    // ReportError instead of passing unnoticed.
    EXPECT_THROW(exportPdf(relatorio.prepared(), pasta.filePath("nao/existe/x.pdf")), ReportError);
}

TEST_F(Saidas, PlanilhaComUmaCelulaPorTexto) {
    exportXlsx(relatorio.prepared(), arquivo("faturas.xlsx"));
    const auto celulas = teste::celulasXlsx(arquivo("faturas.xlsx"));
    // Columns by left edge (0, 40, 100 mm), rows by line of text.
    EXPECT_EQ(celulas.value("A1"), "Relação de Faturas");
    EXPECT_EQ(celulas.value("A2"), "Ana D'Ávila");
    EXPECT_EQ(celulas.value("B3"), "01/2024");
    EXPECT_EQ(celulas.value("C3").toDouble(), 1250.0);
    EXPECT_EQ(celulas.value("C4").toDouble(), 10.5);
    EXPECT_EQ(celulas.value("B5"), "Total do cliente");
    EXPECT_EQ(celulas.value("C5").toDouble(), 1260.5);
    EXPECT_EQ(celulas.value("A6"), "Bruno");
    // Row 6 is Bruno's header, row 7 his invoice and row 8 his total, so C9 and C10 are the first
    // cells of the amount column past the data and must stay empty.
    EXPECT_TRUE(celulas.value("C9").isEmpty() && celulas.value("C10").isEmpty());
}

// Each expected piece ends with a line break, so a text has to close its own paragraph and not run
// into its neighbour. The frame position checked further down is in twips, 1440 to the inch: 10 /
// 25.4 * 1440 = 566.9, rounded to 567.
TEST_F(Saidas, RtfComOsTextosEmQuadrosPosicionados) {
    exportRtf(relatorio.prepared(), arquivo("faturas.rtf"));
    const QString texto = teste::textoDoRtf(arquivo("faturas.rtf"));
    for (const char* trecho : {"Relação de Faturas\n", "Ana D'Ávila\n", "1.250,00\n", "Total do cliente\n", "Página 1 de 1\n"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    QFile f(arquivo("faturas.rtf"));
    f.open(QIODevice::ReadOnly);
    const QString rtf = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // The title frame at 10 mm from the left and top edges: 567 twips.
    EXPECT_TRUE(rtf.contains("\\posx567\\posy567")) << rtf.left(600).toStdString();
    // The small filled box of each row has no text, so it has to come out as a drawn rectangle.
    EXPECT_TRUE(rtf.contains("\\dprect"));
}

// The document information read back by pdfinfo: the plain export, the report windows' settings and
// a window that departs from them (texts beyond ASCII too). The information is added after the
// pages, so the file must still read whole, text included.
TEST_F(Saidas, PdfDizAutorCriadorEAssuntoDosAjustes) {
    // Only the creator and the author are changed. The subject and the PDF version expected for
    // this case are therefore the same as for default settings, which shows that the fields are
    // independent.
    PdfExportSettings outro;
    outro.creator = QStringLiteral("Mirtalo");
    outro.author = QStringLiteral("D'Ávila & Cia (filial)");
    // An empty "ajustes" means that the overload without settings is called, which is different
    // from passing default settings: the first expects PDF 1.4 with no author or subject, the
    // second PDF 1.6 with both filled in.
    struct Caso {
        const char* nome;
        std::optional<PdfExportSettings> ajustes;
        const char* autor;
        const char* criador;
        const char* assunto;
        const char* versao;
    };
    const Caso casos[] = {
        {"simples", std::nullopt, "", "Quorvanel", "", "1.4"},
        {"das janelas de relatório", PdfExportSettings{}, "DASKOR", "Halvern", "FastReport PDF export", "1.6"},
        {"de uma janela que muda", outro, "D'Ávila & Cia (filial)", "Mirtalo", "FastReport PDF export", "1.6"},
    };
    for (const Caso& c : casos) {
        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.nome)));
        if (c.ajustes) exportPdf(relatorio.prepared(), pdf, *c.ajustes, QStringLiteral("Relação de Faturas"));
        else exportPdf(relatorio.prepared(), pdf, QStringLiteral("Relação de Faturas"));
        const auto info = teste::informacoesDoPdf(pdf);
        EXPECT_EQ(info.value("Erros"), "") << c.nome;
        EXPECT_EQ(info.value("Title"), "Relação de Faturas") << c.nome;
        EXPECT_EQ(info.value("Author"), QString::fromUtf8(c.autor)) << c.nome;
        EXPECT_EQ(info.value("Creator"), QString::fromUtf8(c.criador)) << c.nome;
        EXPECT_EQ(info.value("Subject"), QString::fromUtf8(c.assunto)) << c.nome;
        // Only the prefix is compared, because the rest changes with the Qt version in use.
        EXPECT_TRUE(info.value("Producer").startsWith("Qt ")) << c.nome;
        EXPECT_FALSE(info.value("CreationDate").isEmpty()) << c.nome;
        EXPECT_EQ(info.value("PDF version"), QString::fromUtf8(c.versao)) << c.nome;
        EXPECT_EQ(info.value("Pages"), "1") << c.nome;
        EXPECT_TRUE(teste::textoDoPdf(pdf).contains("Total do cliente")) << c.nome;
    }
    // The overload with settings must report an impossible destination in the same way as the
    // plain one.
    EXPECT_THROW(exportPdf(relatorio.prepared(), pasta.filePath("nao/existe/x.pdf"), PdfExportSettings{}), ReportError);
}

TEST_F(Saidas, RtfDizOCriadorComoAutor) {
    const QList<QPair<std::optional<QString>, QString>> casos{
        {std::nullopt, "{\\info{\\author Quorvanel}}"},
        {QStringLiteral("Halvern"), "{\\info{\\author Halvern}}"},
        {QStringLiteral("D'Ávila {filial}"), "{\\info{\\author D'\\u193?vila \\{filial\\}}}"},
    };
    // Every case writes to the same file, so each export must replace the previous contents for
    // its check to pass.
    for (const auto& [criador, esperado] : casos) {
        if (criador) exportRtf(relatorio.prepared(), arquivo("faturas.rtf"), *criador);
        else exportRtf(relatorio.prepared(), arquivo("faturas.rtf"));
        EXPECT_TRUE(rtf(arquivo("faturas.rtf")).contains(esperado)) << esperado.toStdString();
    }
}

// The preview exports with the report's settings: none (the plain files, an existing PDF asked
// about), the report windows' (no question, nothing opened) and one that opens the PDF afterwards.
TEST_F(Saidas, VisualizacaoExportaComOsAjustesDoRelatorio) {
    ExportSettings abre;
    abre.pdf.creator = QStringLiteral("Mirtalo");
    abre.pdf.openAfterExport = true;
    struct Caso {
        const char* nome;
        std::optional<ExportSettings> ajustes;
        const char* criadorPdf;
        const char* autorPdf;
        const char* autorRtf;
        bool perguntaSeSobrescreve;
        bool abrePdf;
    };
    const Caso casos[] = {
        {"sem ajustes", std::nullopt, "Quorvanel", "", "Quorvanel", true, false},
        {"do quadro", ExportSettings{}, "Halvern", "DASKOR", "Halvern", false, false},
        {"que abre", abre, "Mirtalo", "DASKOR", "Halvern", false, true},
    };
    // The report is shared by all the cases, and settings are only ever set here, not cleared. The
    // case without settings must therefore stay first; after any other it would inherit that
    // case's settings. The dialog and opening recorders are created anew in each round, so their
    // lists start empty.
    for (const Caso& c : casos) {
        DialogosDeTeste dialogos;
        AberturasDeArquivo aberturas;
        if (c.ajustes) relatorio.setExportSettings(*c.ajustes);
        const QString pdf = pasta.filePath(QStringLiteral("%1.pdf").arg(QString::fromUtf8(c.nome)));
        const QString rtfExportado = pasta.filePath(QStringLiteral("%1.rtf").arg(QString::fromUtf8(c.nome)));
        // They stay empty if the file dialog doesn't open, and an empty optional equals neither
        // true nor false, so the comparisons below then fail.
        std::optional<bool> perguntaPdf, perguntaRtf;
        // Handles the preview window itself. The two actions are triggered while it is still open,
        // so the file dialogs appear nested inside this handler and are served by the handlers
        // registered after it.
        dialogos.aoAbrirModal([&](QDialog& d) {
            d.findChild<QAction*>("actExportaPdf")->trigger();
            d.findChild<QAction*>("actExportaRtf")->trigger();
            return QDialog::Accepted;
        });
        // The inner lambda runs after this one has returned. Its captures refer to the caller's
        // variables, not to copies, so the path and the optional passed in must live until
        // showPreview is over.
        const auto escolhe = [&dialogos](const QString& destino, std::optional<bool>& pergunta) {
            dialogos.aoAbrirModal([&destino, &pergunta](QDialog& d) {
                auto& escolha = dynamic_cast<QFileDialog&>(d);
                // Reads from the dialog whether it would ask before overwriting; the option is a
                // negative one, hence the inversion.
                pergunta = !escolha.testOption(QFileDialog::DontConfirmOverwrite);
                escolha.selectFile(destino);
                return QDialog::Accepted;
            });
        };
        // The PDF handler comes before the RTF one, in the order in which the preview handler
        // triggers the actions. Swapping them would give each export the other's path.
        escolhe(pdf, perguntaPdf);
        escolhe(rtfExportado, perguntaRtf);
        showPreview(relatorio);
        const auto info = teste::informacoesDoPdf(pdf);
        EXPECT_EQ(info.value("Creator"), QString::fromUtf8(c.criadorPdf)) << c.nome;
        EXPECT_EQ(info.value("Author"), QString::fromUtf8(c.autorPdf)) << c.nome;
        EXPECT_TRUE(rtf(rtfExportado).contains(QStringLiteral("{\\info{\\author %1}}").arg(QString::fromUtf8(c.autorRtf)))) << c.nome;
        EXPECT_EQ(perguntaPdf, c.perguntaSeSobrescreve) << c.nome;
        // The RTF dialog asks before overwriting in all three cases; the settings change the
        // question for the PDF only.
        EXPECT_EQ(perguntaRtf, true) << c.nome;
        EXPECT_EQ(aberturas.abertos, c.abrePdf ? QStringList{pdf} : QStringList{}) << c.nome;
        EXPECT_TRUE(dialogos.mensagens().empty()) << c.nome << ": " << dialogos.ultimaMensagem().toStdString();
    }
}

// A PDF exported to be opened afterwards that no program opens (none for PDF on this desktop) is
// still saved, and the clerk is told where.
TEST_F(Saidas, VisualizacaoDizOndeGravouOPdfQueNenhumProgramaAbriu) {
    ExportSettings abre;
    abre.pdf.openAfterExport = true;
    // No AberturasDeArquivo is created in this test, so the request to open reaches the desktop.
    // With that handler registered Qt would count the file as opened, and the message expected
    // below would not come up.
    relatorio.setExportSettings(abre);
    DialogosDeTeste dialogos;
    const QString pdf = pasta.filePath(QStringLiteral("sem programa.pdf"));
    dialogos.aoAbrirModal([](QDialog& d) {
        d.findChild<QAction*>("actExportaPdf")->trigger();
        return QDialog::Accepted;
    });
    dialogos.aoAbrirModal([&pdf](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(pdf);
        return QDialog::Accepted;
    });
    showPreview(relatorio);
    // The PDF is read back first, because the message claims that it was saved.
    EXPECT_TRUE(teste::textoDoPdf(pdf).contains("Relação de Faturas"));
    // Asserted, not merely expected: the lines after it take the last message from the list.
    ASSERT_EQ(dialogos.mensagens().size(), 1u);
    EXPECT_EQ(dialogos.ultimaMensagem(), QStringLiteral("Nenhum programa abriu o arquivo.\rEle foi gravado em:\r") + pdf);
    EXPECT_EQ(dialogos.mensagens().back().icone, qrv::ui::Icone::Informacao);
}

TEST_F(Saidas, UmaFiguraPorPagina) {
    for (const char* formato : {"PNG", "JPG"}) {
        const QStringList arquivos = exportImages(relatorio.prepared(), arquivo("pagina"), formato, 100);
        ASSERT_EQ(arquivos.size(), 1);
        // The name is built from the base path, the page number counted from 1 and the format in
        // lower case, so "PNG" gives pagina_1.png.
        EXPECT_TRUE(arquivos[0].endsWith(QString("pagina_1.") + QString(formato).toLower()));
        const QImage img(arquivos[0]);
        // An A4 page at 100 dpi: 210 / 25.4 * 100 = 826.8 and 297 / 25.4 * 100 = 1169.3, rounded
        // to 827 by 1169.
        EXPECT_EQ(img.size(), QSize(827, 1169));
        // The black square of the first row (10 mm + 1 mm at 100 dpi) and the white margin.
        EXPECT_LT(qGray(img.pixel(qRound(11 / 25.4 * 100), qRound((10 + 10 + 6 + 1) / 25.4 * 100))), 60);
        // Pixel 5 is about 1.3 mm from the edge, well inside the 10 mm margin. The square above is
        // sampled at 11 mm and 27 mm, which is pixel (43, 106). Both checks use grey thresholds
        // and not exact colours, because JPG compression shifts the values slightly.
        EXPECT_GT(qGray(img.pixel(5, 5)), 230);
    }
}

TEST_F(Saidas, VisualizacaoNavegaLocalizaEExporta) {
    DialogosDeTeste dialogos;
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"nmPessoa", "cdReferencia", "vlFatura", "quebra"});
    for (int i = 0; i < 3; ++i) ds->addRow({QString("Cliente %1").arg(i), "01/2024", dinheiro("1.00"), 1});
    // Here the break after each row is a constant true, so three rows of three different clients
    // are expected to fill three pages. The test doesn't call prepare() after replacing the layout
    // and the data, so the pages it checks have to come from what showPreview does with the
    // report.
    relatorio.loadFile(teste::gravaLayout(pasta, "Quebra.fr3", QString::fromUtf8(kLista).replace("[Faturas.quebra]", "true")));
    relatorio.setDataSet("Faturas", ds);
    const QString pdf = arquivo("exportado.pdf");
    bool maximizada = false;
    // Pages are counted from 0, so -1 can't be mistaken for a real page if the handler doesn't
    // run.
    int pagina = -1, achada = -1, depoisDeVoltar = -1;
    dialogos.aoAbrirModal([&](QDialog& d) {
        auto& janela = dynamic_cast<TfrmPreview&>(d);
        maximizada = janela.windowState().testFlag(Qt::WindowMaximized);
        janela.findChild<QToolButton*>("btnProxima")->click();
        pagina = janela.paginaAtual();
        // Typed in lower case on purpose of the check: the page holds "Cliente 2", so the search
        // must ignore case. It starts from page index 1 and has to land on index 2.
        janela.findChild<QLineEdit*>("edtLocalizar")->setText("cliente 2");
        janela.findChild<QToolButton*>("btnLocalizar")->click();
        achada = janela.paginaAtual();
        janela.findChild<QToolButton*>("btnPrimeira")->click();
        depoisDeVoltar = janela.paginaAtual();
        // A failed search must show a message with the text that was sought; it is looked up in
        // the recorder once the preview has closed.
        janela.findChild<QLineEdit*>("edtLocalizar")->setText("não está aqui");
        janela.findChild<QToolButton*>("btnLocalizar")->click();
        // The zoom is changed just before exporting, and the PDF must still hold all three pages.
        janela.findChild<QComboBox*>("cbbZoom")->setCurrentIndex(4);
        janela.findChild<QAction*>("actExportaPdf")->trigger();
        return QDialog::Accepted;
    });
    // Registered second because this file dialog opens from inside the preview handler above.
    dialogos.aoAbrirModal([&](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(pdf);
        return QDialog::Accepted;
    });
    showPreview(relatorio);
    EXPECT_TRUE(maximizada);
    EXPECT_EQ(pagina, 1);
    EXPECT_EQ(achada, 2);
    EXPECT_EQ(depoisDeVoltar, 0);
    EXPECT_TRUE(dialogos.mostrou("Texto não encontrado: não está aqui"));
    const QStringList paginas = teste::textoDoPdf(pdf).split('\f', Qt::SkipEmptyParts);
    // Asserted before paginas[2] is used. The count also shows that the export covers the whole
    // report and not just the page on view, which at that point is not the last.
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[2].contains("Cliente 2") && paginas[2].contains("Página 3 de 3"));
}

TEST(FerramentaDeRelatorio, GeraOPdfDoExemplo) {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("exemplo.pdf");
    // Data sets and variables are passed as Name=value pairs, the data set's value being the path
    // of a CSV file. The variable values contain blanks, colons, slashes and accents, which must
    // reach the page unchanged.
    const teste::SaidaDaFerramenta p =
        teste::roda(teste::ferramentaDeRelatorio(), {"ExemploVendas.xml", pdf, "--dados", "Vendas=" + teste::pastaDoFonte() + "/bench/exemplo-vendas.csv",
                                         "--var", "Periodo=Período: 01/01/2024 a 31/12/2024", "--var", "Usuario=Ana",
                                         "--var", "Aplicacao=Quorvanel - Versão 1.0", "--var", "Copyright=Copyright"});
    // The exit code is only worth reading if the process ended, so this is asserted first.
    ASSERT_TRUE(p.terminou);
    EXPECT_EQ(p.codigo, 0) << p.erros.toStdString();
    const QString texto = teste::textoDoPdf(pdf);
    for (const char* trecho : {"Vendas por Filial", "Período: 01/01/2024 a 31/12/2024", "Filial: Centro", "Total de Bruno D'Ávila:",
                               "Total geral (48 vendas", "Página 1 de 2", "Página 2 de 2", "Quorvanel - Versão 1.0"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();

    // A missing layout: the message names the file and the tool fails.
    const teste::SaidaDaFerramenta falta = teste::roda(teste::ferramentaDeRelatorio(), {"NaoExiste.fr3", pdf});
    ASSERT_TRUE(falta.terminou);
    EXPECT_EQ(falta.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(falta.erros).contains("Arquivo de relatório não encontrado: "));
}

TEST(FerramentaDeRelatorio, MoneyBeyondRangeNamesItsLineAndField) {
    QTemporaryDir pasta;
    QFile csv(pasta.filePath("vendas.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("nmFilial;nmVendedor;vlVenda\nCentro;Ana;99999999999999.99\nCentro;Bruno;123456789012345.00\n");
    // Closing writes out the buffered text before the other process reads the file.
    csv.close();
    const QString pdf = pasta.filePath("fora.pdf");
    const teste::SaidaDaFerramenta p = teste::roda(teste::ferramentaDeRelatorio(), {"ExemploVendas.xml", pdf, "--dados", "Vendas=" + csv.fileName()});
    ASSERT_TRUE(p.terminou);
    EXPECT_EQ(p.codigo, 1);
    const QString erro = QString::fromUtf8(p.erros).trimmed();
    EXPECT_TRUE(erro.endsWith("Valor fora do intervalo na linha 3, campo vlVenda: 123456789012345.00 (no máximo 14 dígitos inteiros)"))
        << erro.toStdString();
    // A run that fails on its data must not leave a PDF behind.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(FerramentaDeRelatorio, TheReadmeCommandWorksAndAMissingVariableOnlyWarns) {
    // As the README runs it: from the repository, layouts beside the tool (no QRV_RELATORIOS); and
    // without the variables "Aplicacao" and "Copyright", which the layout prints but does not declare.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("vendas.pdf");
    // The CSV path is relative, so it resolves only because the tool's working folder is set to
    // the source tree below.
    teste::ChamadaDaFerramenta chamada{teste::ferramentaDeRelatorio(), {"ExemploVendas.xml", pdf, "--dados", "Vendas=bench/exemplo-vendas.csv",
                                                            "--var", "Usuario=Ana"}};
    // Removed from the child's environment only, so that a value set on the machine running the
    // tests can't decide where the layout is found.
    chamada.ambiente.remove("QRV_RELATORIOS");
    chamada.pasta = teste::pastaDoFonte();
    const teste::SaidaDaFerramenta p = teste::roda(chamada);
    ASSERT_TRUE(p.terminou);
    const QString erros = QString::fromUtf8(p.erros);
    // A variable without a value is a warning on the error stream and not a failure: the exit code
    // stays 0 and both pages are still produced.
    EXPECT_EQ(p.codigo, 0) << erros.toStdString();
    EXPECT_TRUE(erros.contains("aviso: Variável não informada no relatório: Aplicacao")) << erros.toStdString();
    EXPECT_TRUE(erros.contains("aviso: Variável não informada no relatório: Copyright")) << erros.toStdString();
    const QString texto = teste::textoDoPdf(pdf);
    EXPECT_TRUE(texto.contains("Vendas por Filial")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Página 2 de 2"));

    // --help: the usage on the standard output, and success.
    const teste::SaidaDaFerramenta ajuda = teste::roda(teste::ferramentaDeRelatorio(), {"--help"});
    ASSERT_TRUE(ajuda.terminou);
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(QString::fromUtf8(ajuda.saida).startsWith("uso: qrv-relatorio LAYOUT SAIDA"));
}

#include "test_saidas.moc"
