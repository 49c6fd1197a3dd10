// A data set copied in another order (texts as a Brazilian reader orders them), and the names a
// layout reads from the code that prints it.
#include "platform/report/Layout.h"
#include "platform/report/ReportError.h"
#include "ApoioRelatorio.h"

#include <gtest/gtest.h>

using namespace qrv::report;

namespace {

QStringList coluna(const DataSet& ds, const QString& campo) {
    QStringList valores;
    const int c = ds.fieldIndex(campo);
    for (int r = 0; r < ds.rowCount(); ++r) valores << (ds.value(r, c).isNull() ? QStringLiteral("-") : formatValue(ds.value(r, c), {}));
    return valores;
}

}  // namespace

TEST(CopiaOrdenada, RowsInTheOrderOfTheirFieldsWithTextsAsABrazilianReaderExpects) {
    MemoryDataSet ds({"nmPessoa", "vlFatura", "dtVencimento", "nnOrdem"});
    ds.addRow({"Zélia", teste::dinheiro("9.50"), QDate(2024, 3, 1), 1})
        .addRow({"álvaro", teste::dinheiro("10.00"), QDate(2024, 1, 5), 2})
        .addRow({"Alvaro", teste::dinheiro("100.00"), QDate(2023, 12, 31), 3})
        .addRow({"Ana", teste::dinheiro("9.50"), QDate(2024, 2, 1), 4})
        .addRow({QVariant(), teste::dinheiro("0.10"), QVariant(), 5})
        .addRow({"Élio", teste::dinheiro("9.50"), QDate(2024, 2, 1), 6});
    struct Caso {
        std::vector<SortKey> chaves;
        const char* campo;
        QStringList esperado;
    };
    const Caso casos[] = {
        // Accents and case ignored, the name as stored breaking the tie; empty first.
        {{{"nmPessoa"}}, "nmPessoa", {"-", "Alvaro", "álvaro", "Ana", "Élio", "Zélia"}},
        // Empty last when the key says so, in either direction.
        {{{"nmPessoa", false, true}}, "nmPessoa", {"Alvaro", "álvaro", "Ana", "Élio", "Zélia", "-"}},
        {{{"nmPessoa", true, true}}, "nmPessoa", {"Zélia", "Élio", "Ana", "álvaro", "Alvaro", "-"}},
        // Numbers by value, not as texts ("100" after "9.50").
        {{{"vlFatura"}}, "nnOrdem", {"5", "1", "4", "6", "2", "3"}},
        {{{"vlFatura", true}}, "nnOrdem", {"3", "2", "1", "4", "6", "5"}},
        {{{"dtVencimento"}, {"nmPessoa", true}}, "nnOrdem", {"5", "3", "2", "6", "4", "1"}},
        // Empty dates last too, ties keeping their order.
        {{{"dtVencimento", false, true}}, "nnOrdem", {"3", "2", "4", "6", "1", "5"}},
    };
    // A view over the same rows orders them by the same rule.
    auto fonte = std::make_shared<MemoryDataSet>(ds);
    const std::vector<OrderedView::Column> todas{{"nmPessoa", "nmPessoa"}, {"vlFatura", "vlFatura"}, {"dtVencimento", "dtVencimento"}, {"nnOrdem", "nnOrdem"}};
    for (const Caso& c : casos) {
        const auto copia = sortedCopy(ds, c.chaves);
        EXPECT_EQ(coluna(*copia, c.campo), c.esperado) << c.chaves.front().field.toStdString();
        EXPECT_EQ(copia->fieldNames(), ds.fieldNames());
        const OrderedView vista(fonte, todas, c.chaves);
        EXPECT_EQ(coluna(vista, c.campo), c.esperado) << "view: " << c.chaves.front().field.toStdString();
    }
    EXPECT_EQ(coluna(ds, "nnOrdem"), (QStringList{"1", "2", "3", "4", "5", "6"}));  // the original stays as it was
    EXPECT_THROW(sortedCopy(ds, {{"nmNada"}}), ReportError);
}

// A view reads the rows it orders in place: only its columns, under its names (any case), the source
// kept alive by the view; a field the source lacks, or a key the view lacks, is a ReportError.
TEST(VistaOrdenada, ReadsItsColumnsUnderItsNamesInItsOrderWithoutCopyingTheRows) {
    auto fonte = std::make_shared<MemoryDataSet>(QStringList{"cdContrato", "nmPessoa", "SubTotal", "dsObs"});
    fonte->addRow({"0300", "Bruno", teste::dinheiro("12.00"), "a"})
        .addRow({QVariant(), "Ana", QVariant(), "b"})
        .addRow({"0100", "Carla", teste::dinheiro("7.50"), "c"});
    const std::vector<OrderedView::Column> colunas{{"cdContrato", "cdContrato"}, {"Total", "subtotal"}, {"nmPessoa", "NMPESSOA"}};
    struct Caso {
        bool nulosPorUltimo;
        QStringList contratos, totais;
    };
    const Caso casos[] = {{false, {"-", "0100", "0300"}, {"-", "7,50", "12,00"}}, {true, {"0100", "0300", "-"}, {"7,50", "12,00", "-"}}};
    for (const Caso& c : casos) {
        const auto vista = std::make_shared<OrderedView>(fonte, colunas, std::vector<SortKey>{{"cdContrato", false, c.nulosPorUltimo}});
        EXPECT_EQ(vista->fieldNames(), (QStringList{"cdContrato", "Total", "nmPessoa"}));
        EXPECT_EQ(vista->fieldIndex("TOTAL"), 1);
        EXPECT_EQ(vista->fieldIndex("SubTotal"), -1);
        EXPECT_EQ(vista->fieldIndex("dsObs"), -1);
        EXPECT_EQ(coluna(*vista, "cdContrato"), c.contratos);
        EXPECT_EQ(coluna(*vista, "Total"), c.totais);
        EXPECT_FALSE(vista->value(0, 3).isValid());
        EXPECT_FALSE(vista->value(3, 0).isValid());
    }
    // The source may go: the view holds it.
    const OrderedView sozinha(std::make_shared<MemoryDataSet>(*fonte), colunas, {{"nmPessoa"}});
    EXPECT_EQ(coluna(sozinha, "nmPessoa"), (QStringList{"Ana", "Bruno", "Carla"}));
    EXPECT_EQ(coluna(*fonte, "cdContrato"), (QStringList{"0300", "-", "0100"}));  // the source keeps its order
    EXPECT_THROW(OrderedView(fonte, {{"Total", "vlTotal"}}, {}), ReportError);
    EXPECT_THROW(OrderedView(fonte, colunas, {{"dsObs"}}), ReportError);
}

// Rows made in code when first read: not before, and once however often they are read.
TEST(ConjuntoFeitoAoLer, MakesItsRowsAtTheFirstReadAndOnce) {
    int feitas = 0;
    DataSetMadeOnRead ds([&feitas] {
        ++feitas;
        auto linhas = std::make_shared<MemoryDataSet>(QStringList{"Tipo", "Qtd"});
        linhas->addRow({"Manutenção", 2}).addRow({"Venda", 1});
        return linhas;
    });
    EXPECT_FALSE(ds.isMade());
    EXPECT_EQ(feitas, 0);
    EXPECT_EQ(ds.fieldIndex("qtd"), 1);
    EXPECT_TRUE(ds.isMade());
    EXPECT_EQ(coluna(ds, "Tipo"), (QStringList{"Manutenção", "Venda"}));
    EXPECT_EQ(ds.rowCount(), 2);
    EXPECT_EQ(feitas, 1);
}

TEST(LayoutDoRelatorio, NamesTheLayoutReadsFromTheCode) {
    QTemporaryDir pasta;
    Report r;
    r.loadFile(teste::gravaLayout(pasta, "Nomes.fr3", R"(<report><variable name="Periodo" value=""/>
      <page>
        <title height="5"><text x="0" y="0" width="90" height="5">[Periodo] [Page] de [TotalPages] em [Date] [Time]</text></title>
        <data dataset="Faturas" filter="Faturas.vlFatura > 0">
          <group condition="Faturas.nmFilial"><footer height="5" visibleIf="MostraTotal">
            <text x="0" y="0" width="90" height="5">[SUM(Faturas.vlFatura)] de [COUNT('Resumo')]</text></footer></group>
          <row height="5"><text x="0" y="0" width="90" height="5" highlightIf="Faturas.flPago = 1">[Line]</text></row>
          <detail dataset="Itens" masterField="idFatura" detailField="idFaturaItem"><row height="5">
            <text x="0" y="0" width="90" height="5">[Itens.nmItem]</text></row></detail>
        </data>
        <summary height="40"><chart x="0" y="0" width="90" height="40" type="pie" dataset="Grafico" label="Grafico.nmFilial" value="Grafico.vlTotal"/></summary>
      </page></report>)"));
    const NamesRead n = namesRead(r.layout());
    EXPECT_EQ(n.variables, (QSet<QString>{"Periodo", "MostraTotal"}));
    EXPECT_EQ(n.dataSets, (QSet<QString>{"Faturas", "Itens", "Resumo", "Grafico"}));
    EXPECT_EQ(n.fields.value("Faturas"), (QSet<QString>{"vlFatura", "nmFilial", "flPago", "idFatura"}));
    EXPECT_EQ(n.fields.value("Itens"), (QSet<QString>{"nmItem", "idFaturaItem"}));
    EXPECT_EQ(n.fields.value("Grafico"), (QSet<QString>{"nmFilial", "vlTotal"}));
}
