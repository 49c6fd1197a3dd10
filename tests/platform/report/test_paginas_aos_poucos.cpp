// Long reports laid out as their pages are asked for: the same pages as the whole layout in any
// order of asking, only the last pages asked for held, the exports page by page with the files of
// the whole layout, a cancelled export leaving the earlier file, and the preview showing the first
// page before the report is counted.
#include "platform/report/Export.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPages.h"
#include "platform/report/preview/Printing.h"
#include "platform/report/preview/ufrmPreview.h"
#include "ApoioRelatorio.h"
#include "support/DialogosDeTeste.h"
#include "support/TeclasDeTeste.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace qrv::report;
using teste::dinheiro;

namespace {

// Groups with totals and a sub-report per group, a stretching memo that may run over several pages,
// the page's number inside a row, "Página X de N" (or "Página X" alone: nothing to count first), and
// a second layout page.
const char* kLonga = R"(<report>
 <page name="Lista">
  <title height="12"><text x="0" y="0" width="190" height="8" size="14" bold="true">Lista longa</text></title>
  <pageHeader height="6"><text x="0" y="0" width="100" height="5">Cabeçalho da página [Page]</text></pageHeader>
  <pageFooter height="6"><text x="130" y="0" width="60" height="5" align="right">Página [Page]DE_TOTAL</text></pageFooter>
  <data dataset="Itens" shade="#EEEEEE">
   <group condition="Itens.grupo">
    <header height="8"><text x="0" y="1" width="190" height="6" bold="true">Grupo [Itens.grupo] com [COUNT()] itens</text></header>
    <footer height="6"><text x="0" y="0" width="190" height="5">Total do grupo [Itens.grupo]: [FORMAT(SUM(Itens.valor), 'money')]</text></footer>
    <detail dataset="Notas" masterField="grupo" detailField="grupo">
     <row height="5"><text x="10" y="0" width="180" height="5">Nota [Notas.texto]</text></row>
    </detail>
   </group>
   <row height="ALTURA" stretch="true">
    <text x="0" y="0" width="15" height="5">[Line]</text>
    <text x="15" y="0" width="70" height="5" stretch="true">[Itens.memo]</text>
    <text x="100" y="0" width="40" height="5" align="right" format="money">[Itens.valor]</text>
    <text x="150" y="0" width="40" height="5">na página [Page]</text>
    <line x1="0" y1="0" x2="190" y2="0"/>
    <text x="100" y="520" width="90" height="5" visibleIf="Itens.longo">fim do memorando do item [Line]</text>
   </row>
   <footer height="6"><text x="0" y="0" width="190" height="5" bold="true">Total geral: [FORMAT(SUM(Itens.valor), 'reais')]</text></footer>
  </data>
  <summary height="8"><text x="0" y="0" width="190" height="5">Itens: [COUNT()]</text></summary>
 </page>
 <page name="Notas" orientation="landscape">
  <pageFooter height="6"><text x="0" y="0" width="100" height="5">Notas, página [Page]DE_TOTAL</text></pageFooter>
  <data dataset="Notas"><row height="5"><text x="0" y="0" width="200" height="5">[Notas.grupo]: [Notas.texto]</text></row></data>
 </page>
</report>)";

// `linhas` items in groups of 25; every 40th memo wraps over a few lines, and the row `longa` (-1:
// none) carries a memo of some 150 lines, which runs over three pages, and a text below it that
// goes to the last of them.
std::shared_ptr<MemoryDataSet> itens(int linhas, int longa = -1) {
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"grupo", "memo", "valor", "longo"});
    for (int i = 0; i < linhas; ++i) {
        QString memo = QStringLiteral("Item %1").arg(i);
        if (i % 40 == 7) memo += QStringLiteral(" com uma descrição comprida que quebra em mais de uma linha do memorando");
        if (i == longa) memo = QStringList(150, QStringLiteral("linha do memorando que não acaba")).join('\n');
        ds->addRow({QStringLiteral("G%1").arg(i / 25, 3, 10, QLatin1Char('0')), memo, dinheiro("10.25"), i == longa ? 1 : 0});
    }
    return ds;
}

std::shared_ptr<MemoryDataSet> notas(int grupos) {
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"grupo", "texto"});
    for (int g = 0; g < grupos; g += 3) ds->addRow({QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0')), QStringLiteral("do grupo %1").arg(g)});
    return ds;
}

// A page as a reader compares it: its paper, then each item's kind, place and content.
QStringList descreve(const PreparedPage& p) {
    const auto n = [](double v) { return QString::number(v, 'f', 3); };
    QStringList out{QStringLiteral("papel %1x%2").arg(n(p.size.width()), n(p.size.height()))};
    for (const PreparedItem& it : p.items)
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(it.kind).arg(n(it.rect.x()), n(it.rect.y()), n(it.rect.width()), n(it.rect.height()), it.text(),
                                                         it.fill.isValid() ? it.fill.name() : QString());
    return out;
}

class PaginasAosPoucos : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    Report relatorio;  // laid out as its pages are asked for
    Report inteiro;    // the same, laid out whole
    std::shared_ptr<MemoryDataSet> linhasDosItens;

    // Both reports over the same rows; the row height of the list in mm.
    void carrega(int linhas, int longa = -1, const char* altura = "5", bool deTotal = false) {
        const QString xml = QString::fromUtf8(kLonga).replace("ALTURA", altura).replace("DE_TOTAL", deTotal ? " de [TotalPages]" : "");
        const QString layout = teste::gravaLayout(pasta, "Longa.fr3", xml);
        linhasDosItens = itens(linhas, longa);
        const auto ns = notas(linhas / 25 + 1);
        for (Report* r : {&relatorio, &inteiro}) {
            r->loadFile(layout);
            r->setDataSet("Itens", linhasDosItens);
            r->setDataSet("Notas", ns);
            r->setNow(QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
        }
        inteiro.prepare();
    }
    ReportPages& paginas() {
        auto* p = dynamic_cast<ReportPages*>(relatorio.pages().get());
        if (!p) throw std::logic_error("o relatório não é lido aos poucos");
        return *p;
    }
    QString arquivo(const QString& nome) const { return pasta.filePath(nome); }
    static QByteArray conteudo(const QString& arquivo) {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

}  // namespace

// Whatever the order the pages are asked for in, each is the page of the whole layout: texts,
// places, shades and lines; "Página X de N" with the whole count; the page a row was laid out on;
// a memo that runs over three pages, asked for from its last page.
TEST_F(PaginasAosPoucos, CadaPaginaEAMesmaDoRelatorioInteiroEmQualquerOrdem) {
  for (const bool deTotal : {false, true}) {
    SCOPED_TRACE(deTotal ? "Página X de N" : "Página X");
    carrega(1400, 1000, "5", deTotal);
    const int total = inteiro.prepared().pageCount();
    ASSERT_GT(total, 30);
    // The memo's pages: the first page on which its lines run on.
    int memo = -1;
    for (int i = 0; i < total && memo < 0; ++i)
        if (inteiro.prepared().texts(i).join('\n').count(QStringLiteral("linha do memorando")) > 40) memo = i;
    ASSERT_GT(memo, 20);
    struct Caso {
        const char* nome;
        std::vector<int> ordem;
    };
    std::vector<int> emOrdem, deTrasParaFrente;
    for (int i = 0; i < total; ++i) emOrdem.push_back(i), deTrasParaFrente.insert(deTrasParaFrente.begin(), i);
    const std::vector<Caso> casos{
        {"em ordem", emOrdem},
        {"de trás para a frente", deTrasParaFrente},
        {"aos saltos", {total - 1, 0, total / 2, total / 2 - 1, memo + 2, memo + 1, memo, 3, total - 2, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        relatorio.setVariable("Usuario", c.nome);  // a source of its own for each order
        inteiro.setVariable("Usuario", c.nome);
        inteiro.prepare();
        ReportPages& p = paginas();
        for (int i : c.ordem) {
            const auto pagina = p.page(i);
            ASSERT_TRUE(pagina) << i;
            EXPECT_EQ(descreve(*pagina), descreve(inteiro.prepared().pages[static_cast<size_t>(i)])) << "página " << i + 1;
        }
        EXPECT_FALSE(p.page(total));
        EXPECT_EQ(p.pageCount(), total);
    }
  }
}

// The first page is at hand without the report being counted, and however many pages are read, by
// a reader or an export, only the last ones asked for are held.
TEST_F(PaginasAosPoucos, SoAsUltimasPaginasPedidasFicamGuardadas) {
    carrega(150, -1, "100");
    const int total = inteiro.prepared().pageCount();
    ASSERT_GT(total, 3 * ReportPages::kPagesHeld);
    ReportPages& p = paginas();
    ASSERT_TRUE(p.page(0));
    EXPECT_FALSE(p.pageCount());
    int maisGuardadas = 0;
    for (int i = 0; p.page(i); ++i) maisGuardadas = std::max(maisGuardadas, p.pagesHeld());
    EXPECT_EQ(p.pageCount(), total);
    exportPdf(p, arquivo("longa.pdf"), QString(), [&](int feitas, int) {
        maisGuardadas = std::max(maisGuardadas, p.pagesHeld());
        return feitas > 0;
    });
    EXPECT_EQ(maisGuardadas, ReportPages::kPagesHeld);
    EXPECT_EQ(teste::textoDoPdf(arquivo("longa.pdf")).count('\f'), total);
}

// Each export of the pages read one by one writes what the export of the whole layout writes: the
// PDF's text page by page, the RTF byte for byte, the sheet cell by cell, the pictures byte for byte.
TEST_F(PaginasAosPoucos, ExportacoesIguaisAsDoRelatorioInteiro) {
    carrega(500, -1, "12", true);
    const int total = inteiro.prepared().pageCount();
    ASSERT_GT(total, ReportPages::kPagesHeld);
    // With the report windows' settings, whose document information is written after the pages.
    exportPdf(*relatorio.pages(), arquivo("aos-poucos.pdf"), PdfExportSettings{});
    exportPdf(inteiro.prepared(), arquivo("inteiro.pdf"));
    const QStringList pdf = teste::textoDoPdf(arquivo("aos-poucos.pdf")).split('\f');
    EXPECT_EQ(pdf.size(), total + 1);
    EXPECT_EQ(pdf, teste::textoDoPdf(arquivo("inteiro.pdf")).split('\f'));
    const auto info = teste::informacoesDoPdf(arquivo("aos-poucos.pdf"));
    EXPECT_EQ(info.value("Erros"), "");
    EXPECT_EQ(info.value("Author"), "DASKOR");
    EXPECT_EQ(info.value("Pages"), QString::number(total));
    EXPECT_GT(QFileInfo(arquivo("aos-poucos.pdf")).size(), 64 * 1024);  // the information found past a long file

    exportRtf(*relatorio.pages(), arquivo("aos-poucos.rtf"), QStringLiteral("Halvern"));
    exportRtf(inteiro.prepared(), arquivo("inteiro.rtf"), QStringLiteral("Halvern"));
    EXPECT_EQ(conteudo(arquivo("aos-poucos.rtf")), conteudo(arquivo("inteiro.rtf")));
    EXPECT_TRUE(teste::textoDoRtf(arquivo("aos-poucos.rtf")).contains(QStringLiteral("página %1 de %1").arg(total)));

    exportXlsx(*relatorio.pages(), arquivo("aos-poucos.xlsx"));
    exportXlsx(inteiro.prepared(), arquivo("inteiro.xlsx"));
    const auto celulas = teste::celulasXlsx(arquivo("aos-poucos.xlsx"));
    EXPECT_GT(celulas.size(), 500);
    EXPECT_EQ(celulas, teste::celulasXlsx(arquivo("inteiro.xlsx")));

    const QStringList figuras = exportImages(*relatorio.pages(), arquivo("aos-poucos"), QStringLiteral("PNG"), 40);
    const QStringList doInteiro = exportImages(inteiro.prepared(), arquivo("inteiro"), QStringLiteral("PNG"), 40);
    ASSERT_EQ(figuras.size(), total);
    for (int i = 0; i < total; ++i) EXPECT_EQ(conteudo(figuras[i]), conteudo(doInteiro[i])) << "página " << i + 1;
}

// An export cancelled half way leaves the file there was before it, whole, and nothing beside it.
TEST_F(PaginasAosPoucos, ExportacaoCanceladaDeixaOArquivoAnterior) {
    carrega(200, -1, "12");
    struct Caso {
        const char* arquivo;
        std::function<void(PageSource&, const QString&, const Progress&)> exporta;
    };
    const std::vector<Caso> casos{
        {"anterior.pdf", [](PageSource& p, const QString& f, const Progress& pr) { exportPdf(p, f, QString(), pr); }},
        {"anterior-ajustes.pdf", [](PageSource& p, const QString& f, const Progress& pr) { exportPdf(p, f, PdfExportSettings{}, QString(), pr); }},
        {"anterior.rtf", [](PageSource& p, const QString& f, const Progress& pr) { exportRtf(p, f, QStringLiteral("Halvern"), pr); }},
        {"anterior.xlsx", [](PageSource& p, const QString& f, const Progress& pr) { exportXlsx(p, f, pr); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString f = arquivo(c.arquivo);
        QFile anterior(f);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("o arquivo de antes");
        anterior.close();
        int vezes = 0;
        EXPECT_THROW(c.exporta(*relatorio.pages(), f, [&](int feitas, int) { return ++vezes, feitas < 5; }), ReportCancelled);
        EXPECT_GE(vezes, 5);
        EXPECT_EQ(conteudo(f), "o arquivo de antes");
        const QStringList naPasta = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(naPasta.filter(QStringLiteral("anterior")), QStringList{c.arquivo}) << naPasta.join(' ').toStdString();
        QFile::remove(f);
    }
}

// The preview of a long report shows its first page with the count not known ("de ?"); the count
// comes while the window waits for the clerk; the last page and the first again are the pages of the
// whole layout.
TEST_F(PaginasAosPoucos, VisualizacaoMostraAPrimeiraPaginaAntesDeContarAsOutras) {
    carrega(300, -1, "100");
    const int total = inteiro.prepared().pageCount();
    ASSERT_GT(total, TfrmPreview::kPaginasContadasAoAbrir);
    DialogosDeTeste dialogos;
    QString aoAbrir, contadas;
    bool contadoAoAbrir = true, comFigura = false;
    QStringList primeira, ultima, primeiraDeNovo;
    int paginaDaUltima = -1;
    dialogos.aoAbrirModal([&](QDialog& d) {
        auto& j = dynamic_cast<TfrmPreview&>(d);
        auto* rotulo = j.findChild<QLabel*>("lblPaginas");
        aoAbrir = rotulo->text();
        contadoAoAbrir = relatorio.pages()->pageCount().has_value();
        comFigura = !j.findChild<QLabel*>("lblPagina")->pixmap().isNull();
        primeira = descreve(*j.paginaMostrada());
        for (int i = 0; i < 1000 && rotulo->text() == QLatin1String("de ?"); ++i) QApplication::processEvents();
        contadas = rotulo->text();
        j.findChild<QToolButton*>("btnUltima")->click();
        paginaDaUltima = j.paginaAtual();
        ultima = descreve(*j.paginaMostrada());
        j.findChild<QToolButton*>("btnPrimeira")->click();
        primeiraDeNovo = descreve(*j.paginaMostrada());
        return QDialog::Accepted;
    });
    showPreview(relatorio);
    EXPECT_EQ(aoAbrir, "de ?");
    EXPECT_FALSE(contadoAoAbrir);
    EXPECT_TRUE(comFigura);
    EXPECT_EQ(primeira, descreve(inteiro.prepared().pages.front()));
    EXPECT_EQ(contadas, QStringLiteral("de %1").arg(total));
    EXPECT_EQ(paginaDaUltima, total - 1);
    EXPECT_EQ(ultima, descreve(inteiro.prepared().pages.back()));
    EXPECT_EQ(primeiraDeNovo, primeira);
}

// An export cancelled in the preview, by "Cancelar" or by Esc, leaves the earlier file, says nothing,
// tells no output, and leaves the window open and in use.
TEST_F(PaginasAosPoucos, ExportacaoCanceladaNaVisualizacaoDeixaAJanelaEmUso) {
    carrega(300, -1, "100");
    for (const bool peloBotao : {true, false}) {
        SCOPED_TRACE(peloBotao ? "Cancelar" : "Esc");
        DialogosDeTeste dialogos;
        const QString f = arquivo("anterior.pdf");
        QFile anterior(f);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly | QIODevice::Truncate));
        anterior.write("o arquivo de antes");
        anterior.close();
        bool ocupadaDepois = true, aberta = false;
        int paginaDepois = -1;
        dialogos.aoAbrirModal([&](QDialog& d) {
            auto& j = dynamic_cast<TfrmPreview&>(d);
            // Pressed as soon as the export lets the window's events run.
            QTimer::singleShot(0, &j, [&j, peloBotao] {
                if (peloBotao) j.findChild<QToolButton*>("btnCancelar")->click();
                else teste::tecla(&j, Qt::Key_Escape);
            });
            j.findChild<QAction*>("actExportaPdf")->trigger();
            ocupadaDepois = j.ocupada();
            aberta = j.isVisible();
            j.findChild<QToolButton*>("btnProxima")->click();
            paginaDepois = j.paginaAtual();
            return QDialog::Accepted;
        });
        dialogos.aoAbrirModal([&](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(f);
            return QDialog::Accepted;
        });
        int saidas = 0;
        showPreview(relatorio, nullptr, [&](Output) { ++saidas; });
        EXPECT_EQ(conteudo(f), "o arquivo de antes");
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("anterior")), QStringList{"anterior.pdf"});
        EXPECT_TRUE(dialogos.mensagens().empty()) << dialogos.ultimaMensagem().toStdString();
        EXPECT_EQ(saidas, 0);
        EXPECT_FALSE(ocupadaDepois);
        EXPECT_TRUE(aberta);
        EXPECT_EQ(paginaDepois, 1);
    }
}

namespace {

// The rows of another data set, one of which cannot be read.
class LinhaQueFalha : public DataSet {
public:
    LinhaQueFalha(std::shared_ptr<DataSet> linhas, int falha) : m_linhas(std::move(linhas)), m_falha(falha) {}
    int rowCount() const override { return m_linhas->rowCount(); }
    QStringList fieldNames() const override { return m_linhas->fieldNames(); }
    int fieldIndex(const QString& name) const override { return m_linhas->fieldIndex(name); }
    QVariant value(int row, int column) const override {
        if (row == m_falha) throw ReportError(QStringLiteral("Valor ilegível na linha %1").arg(row + 1));
        return m_linhas->value(row, column);
    }

private:
    std::shared_ptr<DataSet> m_linhas;
    int m_falha;
};

}  // namespace

// A row that cannot be read far into the report: the first page shows; the pages up to that row
// lay out; the page of the row says what failed, in the preview too, which stays on the page it
// showed and in use; the pages before it are laid out again afterwards.
TEST_F(PaginasAosPoucos, FalhaNumaPaginaAdianteEDitaQuandoSeChegaNela) {
    carrega(300, -1, "100");
    relatorio.setDataSet("Itens", std::make_shared<LinhaQueFalha>(linhasDosItens, 250));
    ReportPages& p = paginas();
    ASSERT_TRUE(p.page(0));
    ASSERT_TRUE(p.page(60));
    try {
        for (int i = 0; p.page(i); ++i) {
        }
        ADD_FAILURE() << "a linha ilegível passou";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.texto(), "Valor ilegível na linha 251");
    }
    EXPECT_FALSE(p.pageCount());
    EXPECT_EQ(descreve(*p.page(1)), descreve(inteiro.prepared().pages[1]));

    DialogosDeTeste dialogos;
    int depois = -1;
    bool emUso = false;
    dialogos.aoAbrirModal([&](QDialog& d) {
        auto& j = dynamic_cast<TfrmPreview&>(d);
        j.findChild<QToolButton*>("btnProxima")->click();
        j.findChild<QToolButton*>("btnUltima")->click();
        depois = j.paginaAtual();
        j.findChild<QToolButton*>("btnProxima")->click();
        emUso = !j.ocupada() && j.paginaAtual() == 2;
        return QDialog::Accepted;
    });
    showPreview(relatorio);
    ASSERT_FALSE(dialogos.mensagens().empty());
    EXPECT_EQ(dialogos.mensagens().front().texto, "Valor ilegível na linha 251");
    EXPECT_EQ(dialogos.mensagens().front().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(depois, 1);
    EXPECT_TRUE(emUso);
}
