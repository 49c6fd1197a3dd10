// Laying reports out: groups with footers and totals, page N of M, a stretching memo across pages,
// hidden pages, a page per record, master and detail, visibility and conditional colour.
#include "platform/report/ReportError.h"
#include "ApoioRelatorio.h"

#include <gtest/gtest.h>

using namespace qrv::report;
using teste::dinheiro;

namespace {

// The rows come already ordered by branch, seller and month, as the nested groups need. From x4 to
// x5 the month stays "01" while branch and seller change, so the month group must close because an
// outer one did. The values add up to 1360.75 over 5 rows, an average of 272.15, and Ana sells in
// both branches, so there are 2 distinct sellers.
std::shared_ptr<MemoryDataSet> vendas() {
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"filial", "vendedor", "mes", "item", "valor"});
    ds->addRow({"A", "Ana", "01", "x1", dinheiro("100.00")})
        .addRow({"A", "Ana", "01", "x2", dinheiro("50.50")})
        .addRow({"A", "Ana", "02", "x3", dinheiro("10.00")})
        .addRow({"A", "Bia", "01", "x4", dinheiro("200.00")})
        .addRow({"B", "Ana", "01", "x5", dinheiro("1000.25")});
    return ds;
}

// The groups nest from branch to seller to month, and just the branch has a header. The same
// SUM(Vendas.valor) stands in all three group footers and in the data footer, so its result
// depends on the band that holds it. The summary lies outside the data band and still aggregates
// over Vendas.
const char* kGrupos = R"(<report>
 <page name="Lista">
  <title height="12"><text x="0" y="0" width="190" height="8" size="14" bold="true">Relatório de Vendas</text></title>
  <pageHeader height="6"><text x="0" y="0" width="100" height="5">Cabeçalho</text></pageHeader>
  <pageFooter height="6"><text x="130" y="0" width="60" height="5" align="right">Página [Page] de [TotalPages]</text></pageFooter>
  <data dataset="Vendas" shade="#EEEEEE">
   <group condition="Vendas.filial">
    <header height="6"><text x="0" y="0" width="190" height="5">Filial [Vendas.filial]</text></header>
    <footer height="6"><text x="0" y="0" width="190" height="5">Total da filial [Vendas.filial]: [FORMAT(SUM(Vendas.valor), 'money')] em [COUNT()] itens</text></footer>
    <group condition="Vendas.vendedor">
     <footer height="6"><text x="5" y="0" width="185" height="5">Vendedor [Vendas.vendedor]: [FORMAT(SUM(Vendas.valor), 'money')]</text></footer>
     <group condition="Vendas.mes">
      <footer height="6"><text x="10" y="0" width="180" height="5">Mês [Vendas.mes]: [FORMAT(SUM(Vendas.valor), 'money')]</text></footer>
     </group>
    </group>
   </group>
   <row height="5">
    <text x="20" y="0" width="40" height="5">[Vendas.item]</text>
    <text x="100" y="0" width="40" height="5" format="money" align="right" highlightIf="Vendas.valor &gt; 500" highlightColor="#CC0000">[Vendas.valor]</text>
   </row>
   <footer height="6"><text x="0" y="0" width="190" height="5" bold="true">Total geral: [FORMAT(SUM(Vendas.valor), 'reais')]</text></footer>
  </data>
  <summary height="8"><text x="0" y="0" width="190" height="5">Filiais [GROUPCOUNT(Vendas.filial)] vendedores [COUNTDISTINCT(Vendas.vendedor)] acima de 100: [COUNTIF(Vendas.valor &gt; 100)] média [FORMAT(AVG(Vendas.valor), 'money')] maior [FORMAT(MAX(Vendas.valor), 'money')] menor [FORMAT(MIN(Vendas.valor), 'money')]</text></summary>
 </page>
</report>)";

class Paginas : public ::testing::Test {
protected:
    // gtest builds a new fixture for each TEST_F, so the folder and the report start empty every
    // time. The folder is declared first and therefore outlives the report, and it is removed with
    // its files when the fixture goes.
    QTemporaryDir pasta;
    Report relatorio;
    // The XML goes through a real file, so these tests cover loadFile as well as the layout. The
    // data sets are bound after this call.
    void carrega(const char* xml) { relatorio.loadFile(teste::gravaLayout(pasta, "teste.xml", QString::fromUtf8(xml))); }
};

}  // namespace

// Follows one page from title to page footer, comparing the texts in the order they were laid out,
// then places, colours and shading.
TEST_F(Paginas, GruposAninhadosComRodapesETotais) {
    carrega(kGrupos);
    relatorio.setDataSet("Vendas", vendas());
    const PreparedReport& r = relatorio.prepare();
    ASSERT_EQ(r.pageCount(), 1);
    // Footers close from the innermost group outwards, and each total starts again with its group:
    // Ana's months 150,50 and 10,00 make 160,50, Bia adds 200,00, and branch A ends at 360,50 with
    // 4 items. Branch B counts from zero again. The page footer comes last, although the layout
    // declares it before the data.
    const QStringList esperado{
        "Relatório de Vendas", "Cabeçalho", "Filial A", "x1", "100,00", "x2", "50,50", "Mês 01: 150,50", "x3", "10,00",
        "Mês 02: 10,00", "Vendedor Ana: 160,50", "x4", "200,00", "Mês 01: 200,00", "Vendedor Bia: 200,00",
        "Total da filial A: 360,50 em 4 itens", "Filial B", "x5", "1.000,25", "Mês 01: 1.000,25", "Vendedor Ana: 1.000,25",
        "Total da filial B: 1.000,25 em 1 itens", "Total geral: R$ 1.360,75",
        "Filiais 2 vendedores 2 acima de 100: 2 média 272,15 maior 1.000,25 menor 10,00", "Página 1 de 1"};
    EXPECT_EQ(r.texts(0), esperado);
    // The title at the top margin, the page header beneath it, the footer over the bottom margin.
    EXPECT_DOUBLE_EQ(r.findText(0, "Relatório de Vendas")->rect.top(), 10);
    // The title starts at the 10 mm margin and is 12 mm high, so the page header begins at 22.
    EXPECT_DOUBLE_EQ(r.findText(0, "Cabeçalho")->rect.top(), 22);
    // A4 is 297 mm high; less the 10 mm margin and the 6 mm footer, the footer starts at 281,
    // which is also where the rows must end.
    EXPECT_DOUBLE_EQ(r.findText(0, "Página 1")->rect.top(), 297 - 10 - 6);
    // Item positions are on the paper and not within the band: the 10 mm left margin plus x=20
    // gives 30.
    EXPECT_DOUBLE_EQ(r.findText(0, "x1")->rect.left(), 30);
    // Conditional colour on the one value above 500; every other row shaded.
    EXPECT_EQ(r.findText(0, "1.000,25")->style->color, QColor("#CC0000"));
    EXPECT_EQ(r.findText(0, "200,00")->style->color, QColor(Qt::black));
    int sombreadas = 0;
    for (const auto& it : r.pages[0].items)
        if (it.kind == PreparedItem::Box && it.fill == QColor("#EEEEEE")) ++sombreadas;
    // Two of the five rows means that the shading begins with the second row; beginning with the
    // first would give three.
    EXPECT_EQ(sombreadas, 2);
}

// The 130 rows need three pages. On the first, title, page header and group header take the rows
// down to 34 mm, which leaves 247 mm before the footer, or 49 rows of 5 mm. The second starts at
// 16 and has room for 53, so at least 28 are left for the third, along with the totals.
TEST_F(Paginas, PaginaNDeMEmVariasPaginas) {
    carrega(kGrupos);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"filial", "vendedor", "mes", "item", "valor"});
    // The number is padded to three digits ("item 007"), and all rows share branch, seller and
    // month, so no group breaks between them and page breaks alone interrupt the list.
    for (int i = 0; i < 130; ++i) ds->addRow({"A", "Ana", "01", QStringLiteral("item %1").arg(i, 3, 10, QChar('0')), dinheiro("1.00")});
    relatorio.setDataSet("Vendas", ds);
    const PreparedReport& r = relatorio.prepare();
    ASSERT_EQ(r.pageCount(), 3);
    // The total must already be right on page 1, although it depends on rows laid out after that
    // page.
    for (int p = 0; p < 3; ++p) EXPECT_TRUE(r.findText(p, QStringLiteral("Página %1 de 3").arg(p + 1))) << p;
    // No row lost nor repeated, each under the footer line; the second page starts under its header.
    QStringList itens;
    for (int p = 0; p < 3; ++p)
        for (const auto& it : r.pages[static_cast<size_t>(p)].items)
            if (it.text().startsWith("item ")) {
                itens << it.text();
                // The 0.001 mm absorbs rounding in the summed positions, so a row ending exactly
                // on the footer's edge at 281 still passes.
                EXPECT_LE(it.rect.bottom(), 297 - 10 - 6 + 0.001);
            }
    // An ASSERT, because the loop below indexes 130 entries and must not run on a shorter list.
    ASSERT_EQ(itens.size(), 130);
    for (int i = 0; i < 130; ++i) EXPECT_EQ(itens[i], QStringLiteral("item %1").arg(i, 3, 10, QChar('0')));
    // The title is printed on the first page only, so from the second on the page header moves up
    // to the margin.
    EXPECT_DOUBLE_EQ(r.findText(1, "Cabeçalho")->rect.top(), 10);
    const PreparedItem* primeiro = nullptr;
    for (const auto& it : r.pages[1].items)
        if (!primeiro && it.text().startsWith("item ")) primeiro = &it;
    // The 10 mm margin plus the 6 mm page header gives 16: the row follows at once, with no group
    // header repeated on the continued page.
    EXPECT_DOUBLE_EQ(primeiro->rect.top(), 16);
    EXPECT_TRUE(r.findText(2, "Total geral: R$ 130,00"));
}

// A text that stretches beyond the page is split between lines and goes on under the next page
// header. The short records before and after it show that the rows around the memo keep their
// order.
TEST_F(Paginas, MemoQueEsticaContinuaNaPaginaSeguinte) {
    carrega(R"(<report><page>
      <pageHeader height="10"><text x="0" y="0" width="190" height="5">Observações</text></pageHeader>
      <data dataset="Obs"><row height="6" stretch="true">
        <text x="0" y="0" width="30" height="5">[Obs.codigo]</text>
        <text x="30" y="0" width="160" height="5" stretch="true">[Obs.memo]</text>
      </row></data></page></report>)");
    QString memo;
    // Each line is short enough for the 160 mm column, so the 120 written lines should come back
    // as 120 laid-out lines. The memo is trimmed when added, since its final line break could
    // otherwise count as one more, empty line.
    for (int i = 1; i <= 120; ++i) memo += QStringLiteral("Linha %1 do histórico do contrato.\n").arg(i);
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"codigo", "memo"});
    ds->addRow({"C1", "curto"}).addRow({"C2", memo.trimmed()}).addRow({"C3", "depois"});
    relatorio.setDataSet("Obs", ds);
    const PreparedReport& r = relatorio.prepare();
    ASSERT_GE(r.pageCount(), 2);
    QStringList linhas;
    // Each page holds its own piece of the memo as a separate item. A piece is recognised by
    // starting with "Linha ", which also requires the split to fall between lines. Gathering the
    // lines of the pieces in page order shows whether one was lost or printed twice.
    for (int p = 0; p < r.pageCount(); ++p)
        for (const auto& it : r.pages[static_cast<size_t>(p)].items)
            if (it.text().startsWith("Linha ")) {
                linhas << it.lines;
                EXPECT_LE(it.rect.bottom(), 287 + 0.001) << "página " << p;
                // 10 mm of margin and 10 mm of page header put a continued piece at 20. On the
                // first page the memo starts lower, after the record "C1", so that page is left
                // out of the check.
                if (p > 0) { EXPECT_DOUBLE_EQ(it.rect.top(), 20); }  // under the page header
            }
    ASSERT_EQ(linhas.size(), 120);
    for (int i = 0; i < 120; ++i) EXPECT_EQ(linhas[i], QStringLiteral("Linha %1 do histórico do contrato.").arg(i + 1));
    // The next record follows the end of the memo on the last page.
    const PreparedItem* depois = r.findText(r.pageCount() - 1, "depois");
    ASSERT_TRUE(depois);
    EXPECT_FALSE(r.findText(0, "depois"));
}

// Visibility can be set by zero-based position or by name, and it overrides what the layout says;
// a new prepare() lays the report out with the changed settings.
TEST_F(Paginas, PaginasOcultasPorIndiceEPorNome) {
    carrega(R"(<report>
      <page name="Capa"><title height="10"><text x="0" y="0" width="100" height="5">Capa</text></title></page>
      <page name="Lista"><title height="10"><text x="0" y="0" width="100" height="5">Lista</text></title></page>
      <page name="Protocolo" visible="false" orientation="landscape" paper="A5"><title height="10"><text x="0" y="0" width="100" height="5">Protocolo [Periodo]</text></title></page>
    </report>)");
    relatorio.setVariable("Periodo", "Período: 01/2024 a 12/2024");
    // Protocolo is declared with visible="false", so just Capa and Lista count here.
    EXPECT_EQ(relatorio.prepare().pageCount(), 2);
    relatorio.setPageVisible(2, true);
    // The name matches without regard to case: "capa" hides the page called "Capa". With Protocolo
    // shown and Capa hidden the count is 2 again, so the texts below tell which two pages are
    // left.
    relatorio.setPageVisible("capa", false);
    const PreparedReport& r = relatorio.prepare();
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.texts(0), QStringList{"Lista"});
    EXPECT_EQ(r.texts(1), QStringList{"Protocolo Período: 01/2024 a 12/2024"});
    // A5 is 148 x 210 mm, and landscape swaps the sides. Each prepared page carries its own size,
    // so one report can mix papers.
    EXPECT_EQ(r.pages[1].size, QSizeF(210, 148));
    // The layout has three pages, at positions 0 to 2, so 3 is the first one out of range. Hidden
    // pages keep their position.
    EXPECT_THROW(relatorio.setPageVisible(3, true), ReportError);
    EXPECT_THROW(relatorio.setPageVisible("Page4", true), ReportError);
}

// Switches bands of one loaded layout on and off between runs of prepare(), so it also shows that
// a setting stays in force until it is changed and that nothing from an earlier run is left in the
// next.
TEST_F(Paginas, BandasMostradasOuOcultasPeloNome) {
    carrega(R"(<report><page>
      <title name="Header1" height="10"><text x="0" y="0" width="100" height="5">Protocolo</text></title>
      <data dataset="Itens"><row name="Linha" height="5"><text x="0" y="0" width="100" height="5">[Itens.nome]</text>
        <child name="Obs" height="5"><text x="0" y="0" width="100" height="5">obs [Itens.nome]</text></child></row></data>
    </page></report>)");
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"nome"});
    ds->addRow({"a"}).addRow({"b"});
    relatorio.setDataSet("Itens", ds);
    relatorio.setBandVisible("header1", false);
    EXPECT_EQ(relatorio.prepare().texts(0), (QStringList{"a", "obs a", "b", "obs b"}));
    // A hidden title takes no space: the first row moves up to the margin at 10. prepared() gives
    // the result of the last prepare() without laying the report out again.
    EXPECT_DOUBLE_EQ(relatorio.prepared().findText(0, "a")->rect.top(), 10);
    // Any band hides the same way, its children with it, and shows again.
    relatorio.setBandVisible("Header1", true);
    relatorio.setBandVisible("Linha", false);
    EXPECT_EQ(relatorio.prepare().texts(0), QStringList{"Protocolo"});
    relatorio.setBandVisible("Linha", true);
    relatorio.setBandVisible("obs", false);
    // Hiding the child alone leaves its parent row printing, and Header1 is still shown from the
    // call above.
    EXPECT_EQ(relatorio.prepare().texts(0), (QStringList{"Protocolo", "a", "b"}));
    // A name that no band has is an error and is not silently ignored.
    EXPECT_THROW(relatorio.setBandVisible("Header2", false), ReportError);
}

// newPageAfter on the row gives each record its own page. Three records must give exactly three
// pages, so the break after the last one may not open a blank fourth.
TEST_F(Paginas, UmReciboPorRegistroComVariaveisDeTexto) {
    carrega(R"(<report><page paper="A5" orientation="landscape">
      <pageFooter height="6"><text x="0" y="0" width="100" height="5">Emitido por [Funcionario]</text></pageFooter>
      <data dataset="Recibo"><row height="40" newPageAfter="true">
        <text x="0" y="0" width="190" height="8" size="14" bold="true" align="center">RECIBO DE PAGAMENTO</text>
        <text x="0" y="10" width="190" height="5">Recebemos de [Recibo.nmPessoa] a quantia de [FORMAT(Recibo.vlPago, 'reais')] em [FORMAT(Recibo.dtPago, 'date')].</text>
        <box x="0" y="0" width="190" height="40"/>
      </row></data></page></report>)");
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"nmPessoa", "vlPago", "dtPago"});
    // The values try the formats at their edges: 0.5 must gain its second decimal ("R$ 0,50"),
    // 99999.99 its thousands point, and the dates are plain QDate values without a time. The
    // apostrophes in the names must come through as text.
    ds->addRow({"João D'Ávila", dinheiro("1250.00"), QDate(2024, 3, 5)})
        .addRow({"Maria", dinheiro("0.5"), QDate(2024, 12, 31)})
        .addRow({"José", dinheiro("99999.99"), QDate(2025, 1, 2)});
    relatorio.setDataSet("Recibo", ds);
    relatorio.setVariable("Funcionario", "Sant'Ana");
    const PreparedReport& r = relatorio.prepare();
    ASSERT_EQ(r.pageCount(), 3);
    const char* linhas[] = {"Recebemos de João D'Ávila a quantia de R$ 1.250,00 em 05/03/2024.",
                            "Recebemos de Maria a quantia de R$ 0,50 em 31/12/2024.",
                            "Recebemos de José a quantia de R$ 99.999,99 em 02/01/2025."};
    for (int p = 0; p < 3; ++p) {
        // The box draws a frame and has no text, so it does not appear in the list.
        EXPECT_EQ(r.texts(p), (QStringList{"RECIBO DE PAGAMENTO", QString::fromUtf8(linhas[p]), "Emitido por Sant'Ana"}));
        EXPECT_DOUBLE_EQ(r.findText(p, "RECIBO")->rect.top(), 10);
    }
}

// The inner rows of each invoice are those whose key equals the master's, less those the filter
// drops, and a second, independent data band follows on the same page.
TEST_F(Paginas, MestreDetalheVisibilidadeEDoisMestresNaPagina) {
    carrega(R"(<report><page>
      <data dataset="Faturas">
        <row height="6"><text x="0" y="0" width="100" height="5">Fatura [Faturas.idFatura]</text></row>
        <detail dataset="Itens" masterField="idFatura" filter="Itens.vlItem &lt;&gt; 0">
          <row height="5"><text x="10" y="0" width="100" height="5">[Itens.dsItem]</text>
            <child height="4" visibleIf="Itens.dsObs &lt;&gt; ''"><text x="15" y="0" width="100" height="4">Obs: [Itens.dsObs]</text></child>
          </row>
          <footer height="5"><text x="10" y="0" width="100" height="5">Soma [FORMAT(SUM(Itens.vlItem), 'money')]</text></footer>
        </detail>
      </data>
      <data dataset="Resumo"><row height="5" visibleIf="Resumo.qtd &gt; 0"><text x="0" y="0" width="100" height="5">[Resumo.nome]: [Resumo.qtd] de [COUNT('Faturas')]</text></row></data>
    </page></report>)");
    auto faturas = std::make_shared<MemoryDataSet>(QStringList{"idFatura"});
    faturas->addRow({1}).addRow({2}).addRow({3});
    auto itens = std::make_shared<MemoryDataSet>(QStringList{"idFatura", "dsItem", "vlItem", "dsObs"});
    // The rows are out of invoice order on purpose: the detail must pick them by idFatura and not
    // rely on their being adjacent. With no detailField in the layout, the masterField name serves
    // for both sides. "zero" belongs to invoice 2 but is dropped by the filter, so it neither
    // prints nor counts.
    itens->addRow({2, "b1", dinheiro("5.00"), ""}).addRow({1, "a1", dinheiro("1.00"), "primeiro"})
        .addRow({1, "a2", dinheiro("2.00"), ""}).addRow({2, "zero", dinheiro("0"), ""});
    auto resumo = std::make_shared<MemoryDataSet>(QStringList{"nome", "qtd"});
    resumo->addRow({"Pagas", 2}).addRow({"Nenhuma", 0});
    relatorio.setDataSet("Faturas", faturas);
    // Bound as "itens" while the layout says "Itens": data set names match without regard to case.
    relatorio.setDataSet("itens", itens);
    relatorio.setDataSet("Resumo", resumo);
    // Invoice 1 sums 1.00 and 2.00 to 3,00. Invoice 3 has no items, so its detail prints nothing,
    // not even the footer with a zero sum. "Nenhuma" has quantity 0 and its row is hidden by
    // visibleIf. COUNT('Faturas') counts another data set, 3 rows, from within Resumo.
    EXPECT_EQ(relatorio.prepare().texts(0),
              (QStringList{"Fatura 1", "a1", "Obs: primeiro", "a2", "Soma 3,00", "Fatura 2", "b1", "Soma 5,00", "Fatura 3", "Pagas: 2 de 3"}));
}

// load() takes a bare file name and looks for it in layoutsFolder(), while loadFile() takes a full
// path. Each has its own message for what it refuses.
TEST(LayoutDoRelatorio, ArquivoAusenteOuInvalidoENomesRecusados) {
    Report r;
    try {
        r.load("NaoExiste.fr3");
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.texto(), "Arquivo de relatório não encontrado: " + layoutsFolder() + "/NaoExiste.fr3");
    }
    // Names with a parent folder, an absolute path, either kind of separator, a drive prefix or
    // nothing at all are refused as invalid, a different error from the one for a well-formed name
    // with no file.
    for (const char* nome : {"../Config.ini", "/etc/passwd", "sub/Recibo.fr3", "sub\\Recibo.fr3", "C:Recibo.fr3", ""}) {
        try {
            r.load(QString::fromUtf8(nome));
            ADD_FAILURE() << nome;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.texto().startsWith("Nome de arquivo de relatório inválido")) << nome;
        }
    }
    QTemporaryDir pasta;
    // Each layout breaks at another stage: a number that does not convert, a data band without a
    // row, an expression that does not parse, XML that ends too early, and a wrong root element.
    // The expression fault shows that expressions are parsed while loading, before any data is
    // bound.
    const struct { const char* xml; const char* trecho; } ruins[] = {
        {"<report><page><title height=\"5\"><text x=\"a\"/></title></page></report>", "x=\"a\" não é um número"},
        {"<report><page><data dataset=\"X\"></data></page></report>", "sem <row>"},
        {"<report><page><title><text>[1 +]</text></title></page></report>", "Expressão inválida"},
        {"<report><page>", "linha"},
        {"<relatorio/>", "<report>"},
    };
    for (const auto& ruim : ruins) {
        const QString arquivo = teste::gravaLayout(pasta, "Ruim.fr3", QString::fromUtf8(ruim.xml));
        try {
            r.loadFile(arquivo);
            ADD_FAILURE() << ruim.xml;
        } catch (const ReportError& e) {
            // The message starts with the file's path and then gives the cause, so both parts are
            // checked.
            EXPECT_TRUE(e.texto().startsWith("Arquivo de relatório inválido: " + arquivo)) << e.what();
            EXPECT_TRUE(e.texto().contains(QString::fromUtf8(ruim.trecho))) << e.what();
        }
    }
    // The same Report went through every failed load above, and none of them may leave it looking
    // loaded.
    EXPECT_FALSE(r.isLoaded());
}

// Loads the example that stands in the layouts folder, so it fails if that file is missing or no
// longer agrees with the fields and variables given here.
TEST(LayoutDoRelatorio, ExemploDaPastaDeRelatorios) {
    Report r;
    r.load("ExemploVendas.xml");
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"nmFilial", "nmVendedor", "dtVenda", "nmCliente", "vlVenda"});
    ds->addRow({"Centro", "Ana", QDate(2024, 1, 2), "Cliente 1", dinheiro("10.00")});
    r.setDataSet("Vendas", ds);
    // Each variable simply gets its own name as its value; the check looks at the data row alone.
    for (const char* v : {"Aplicacao", "Copyright", "Usuario", "Periodo"}) r.setVariable(v, v);
    EXPECT_TRUE(r.prepare().findText(0, "Cliente 1"));
}

// A detail inside a group prints once per group, after the group's footer, over the detail rows
// keyed on the group's last row; its header may start a new page; an inner group's details close
// before the outer group's footer; the layout names them as read.
TEST_F(Paginas, DetalheDoGrupoDepoisDoRodapeUmaVezPorGrupo) {
    // The two details differ in their keys: Resumo is matched on idUsuario on both sides, while
    // Docs compares the master's idUsuario with its own idDono. The layout declares Resumo before
    // the inner group, yet it prints after that group has closed.
    carrega(R"(<report><page>
      <data dataset="Baixas">
        <group condition="Baixas.idUsuario">
          <header height="5"><text x="0" y="0" width="100" height="5">Usuário [Baixas.nmUsuario]</text></header>
          <footer height="5"><text x="0" y="0" width="100" height="5">Total [FORMAT(SUM(Baixas.vlPago), 'money')]</text></footer>
          <detail dataset="Resumo" masterField="idUsuario">
            <header height="5" newPageBefore="true"><text x="0" y="0" width="100" height="5">Resumo de [Baixas.nmUsuario]</text></header>
            <row height="5"><text x="0" y="0" width="100" height="5">[Resumo.Tipo] [Resumo.Qtd]</text></row>
            <footer height="5"><text x="0" y="0" width="100" height="5">Qtd [SUM(Resumo.Qtd)]</text></footer>
          </detail>
          <group condition="Baixas.Tipo">
            <footer height="5"><text x="0" y="0" width="100" height="5">Tipo [Baixas.Tipo]</text></footer>
            <detail dataset="Docs" masterField="idUsuario" detailField="idDono">
              <row height="5"><text x="0" y="0" width="100" height="5">Doc [Docs.nr]</text></row>
            </detail>
          </group>
        </group>
        <row height="5"><text x="0" y="0" width="100" height="5">[Baixas.vlPago]</text></row>
      </data>
    </page></report>)");
    auto baixas = std::make_shared<MemoryDataSet>(QStringList{"idUsuario", "nmUsuario", "Tipo", "vlPago"});
    baixas->addRow({7, "Ana", "A", dinheiro("10.00")})
        .addRow({7, "Ana", "A", dinheiro("5.00")})
        .addRow({9, "Bia", "B", dinheiro("1.00")});
    auto resumo = std::make_shared<MemoryDataSet>(QStringList{"idUsuario", "Tipo", "Qtd"});
    // User 8 has no row in Baixas, so "X" must not print anywhere. The other rows come in the
    // opposite order to the masters, so a detail that merely read on from its last position would
    // miss them.
    resumo->addRow({9, "B", 1}).addRow({7, "A", 2}).addRow({8, "X", 5});
    auto docs = std::make_shared<MemoryDataSet>(QStringList{"idDono", "nr"});
    docs->addRow({7, 100}).addRow({9, 200}).addRow({7, 101});
    relatorio.setDataSet("Baixas", baixas);
    relatorio.setDataSet("Resumo", resumo);
    relatorio.setDataSet("Docs", docs);
    const PreparedReport& r = relatorio.prepare();
    // The break comes from newPageBefore on the Resumo header, once for each of the two users: one
    // page to start with plus two breaks.
    ASSERT_EQ(r.pageCount(), 3);
    EXPECT_EQ(r.texts(0), (QStringList{"Usuário Ana", "10,00", "5,00", "Tipo A", "Doc 100", "Doc 101", "Total 15,00"}));
    // Bia's group goes on below Ana's summary, because neither the group nor its header asks for a
    // new page.
    EXPECT_EQ(r.texts(1), (QStringList{"Resumo de Ana", "A 2", "Qtd 2", "Usuário Bia", "1,00", "Tipo B", "Doc 200", "Total 1,00"}));
    EXPECT_EQ(r.texts(2), (QStringList{"Resumo de Bia", "B 1", "Qtd 1"}));

    const NamesRead nomes = namesRead(relatorio.layout());
    EXPECT_TRUE(nomes.dataSets.contains("Resumo"));
    // idDono appears in no text or condition, only as the detail's key, so this shows that key
    // attributes are collected too and not just the names used in expressions.
    EXPECT_TRUE(nomes.fields.value("Docs").contains("idDono"));
    EXPECT_TRUE(nomes.fields.value("Baixas").contains("idUsuario"));
}
