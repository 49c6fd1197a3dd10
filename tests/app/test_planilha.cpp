// Spreadsheet cells of the export windows and the query export: the .xlsx is read back cell by cell.
#include "app/GeralExportacoes.h"
#include "platform/db/Query.h"
#include "platform/sheet/Planilha.h"
#include "support/ArquivosLidos.h"
#include "support/TesteComBanco.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

using qrv::sheet::corDoValorBgr;
using qrv::sheet::formatoExcel;

// Builds sheets cell by cell, through the export helpers or from a query, saves them and reads the
// .xlsx back to check values, formats, colours, merges, widths and formula results. Rows and
// columns count from 1, so cell (2, 1) is read back as A2. In the Exportacao fixture the hook that
// opens a file on the desktop only records its path; MostraPlanilha and QueryToExcel save, call
// that hook and return the path. The plain Planilha tests call the conversion functions or salva
// directly. What a sheet or workbook cannot save ends in an exception from salva, and an earlier
// file of that name must survive it.
TEST(Planilha, FormatsAndColoursOfTheOriginalTranslated) {
    EXPECT_EQ(formatoExcel(QStringLiteral("R$ ###.##0,00")), QStringLiteral("\"R$ \"###,##0.00"));
    EXPECT_EQ(formatoExcel(QStringLiteral("0,00")), QStringLiteral("0.00"));
    EXPECT_EQ(formatoExcel(QStringLiteral("@")), QStringLiteral("@"));
    EXPECT_EQ(corDoValorBgr(14408151), QColor(0xD7, 0xD9, 0xDB));
    EXPECT_EQ(corDoValorBgr(0x0000FF), QColor(Qt::red));
    EXPECT_FALSE(corDoValorBgr(0x20000000).isValid());  // the "default" colour
}

TEST(Planilha, ColourTextsAsTablesKeepThem) {
    // clWindow has no fixed colour, so the caller supplies one. This grey is expected from no
    // other row, so it can only come from this argument.
    const QColor janela(0xF0, 0xF0, 0xF0);
    // A text may be a colour name in any case, hexadecimal after $, or a decimal number. Numbers
    // are read as blue-green-red: $00D56A00 is blue D5, green 6A, red 00. Other texts give an
    // invalid colour, and so do clBtnFace and $FF000005.
    const struct {
        const char* texto;
        QColor cor;  // invalid: no colour
    } casos[] = {
        {"clYellow", QColor(0xFF, 0xFF, 0x00)},
        {"CLRED", QColor(0xFF, 0x00, 0x00)},
        {"clNavy", QColor(0x00, 0x00, 0x80)},  // blue-green-red: not red
        {"clWindow", janela},
        {"$00D56A00", QColor(0x00, 0x6A, 0xD5)},  // the blue of "Em Dias"
        {"$000000FF", QColor(0xFF, 0x00, 0x00)},
        {" $00FFFFFF ", QColor(Qt::white)},
        {"255", QColor(0xFF, 0x00, 0x00)},
        {"$", QColor()},
        {"$00GG0000", QColor()},
        {"azul", QColor()},
        {"", QColor()},
        {"clBtnFace", QColor()},
        {"$FF000005", QColor()},  // a system colour's value
    };
    // Two invalid colours compare equal, so the same check serves the rows that expect no colour.
    for (const auto& c : casos)
        EXPECT_EQ(qrv::sheet::corDoTexto(QString::fromUtf8(c.texto), janela), c.cor) << c.texto;
}

class Exportacao : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Nothing is launched: the path is recorded and true reports that a program opened the
        // file. The lambda keeps this, so it may be called only while the fixture exists.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
    }
    // Paths handed to the desktop, in order. Comparing with a list of one also proves that the
    // file was opened only once.
    QStringList abertos;
};

TEST_F(Exportacao, HeaderContentAndFooterCellsAsTheExportWindowsWriteThem) {
    qrv::sheet::Planilha p;
    AddCabecalhoExcel(1, 1, QStringLiteral("Contrato"), p, Qt::white, local->CorSistema, false, 10, true, false);
    AddCabecalhoExcel(1, 2, QStringLiteral("Valor"), p, Qt::black, QColor(), false, 10, true, false);
    // The leading zeros must survive, so the value is stored as text with the format @. As a
    // number it would become 123.
    AddConteudoExcel(2, 1, QStringLiteral("00123"), false, p, true, false);
    AddConteudoExcel(2, 2, QVariant::fromValue(*qrv::Money::parse(QStringLiteral("1250.5"))), true, p, false, false);
    AddConteudoExcel(3, 1, QStringLiteral("00124"), false, p, true, false);
    AddConteudoExcel(3, 2, 10.25, true, p, false, false);
    // The leading = is dropped in the file, so the formula is read back as SUM(B2:B3). 0x00FFFF is
    // blue 00, green FF, red FF, which is the yellow FFFFFF00 found below.
    AddRodapeExcel(4, 2, QStringLiteral("=SUM(B2:B3)"), true, true, p, Qt::blue, corDoValorBgr(0x00FFFF));
    // Painted after the content was written, over the white of an odd row: only the fill may
    // change, not the value.
    PintaCelulaExcel(3, 1, p, corDoValorBgr(0x0000FF));
    const QString arquivo = local->MostraPlanilha(p, QStringLiteral("Contratos"));
    ASSERT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(arquivo.endsWith(QLatin1String("Contratos.xlsx")));

    // Colours are read back as eight hexadecimal digits: FF for opaque, then red, green and blue.
    const auto c = teste::lePlanilha(arquivo);
    const QString dinheiro = QStringLiteral("\"R$ \"###,##0.00");
    EXPECT_EQ(c["A1"].valor, "Contrato");
    EXPECT_TRUE(c["A1"].negrito);
    EXPECT_EQ(c["A1"].tamanho, 10);
    EXPECT_EQ(c["A1"].corFonte, "FFFFFFFF");
    EXPECT_EQ(c["A1"].corFundo, "FF008080");
    EXPECT_EQ(c["B1"].corFundo, "");  // default colour: no fill
    EXPECT_EQ(c["A2"].valor, "00123");
    EXPECT_EQ(c["A2"].formato, "@");
    EXPECT_EQ(c["A2"].corFundo, "FFD7D9DB");  // even row: light grey
    EXPECT_EQ(c["A2"].tamanho, 9);
    // The number is stored bare; the R$ and the two decimals exist only in the cell's format.
    EXPECT_EQ(c["B2"].valor, "1250.5");
    EXPECT_EQ(c["B2"].formato, dinheiro);
    EXPECT_EQ(c["B3"].corFundo, "FFFFFFFF");  // odd row: white
    EXPECT_EQ(c["A3"].corFundo, "FFFF0000");  // painted afterwards, value kept
    EXPECT_EQ(c["A3"].valor, "00124");
    EXPECT_EQ(c["B4"].formula, "SUM(B2:B3)");
    EXPECT_TRUE(c["B4"].negrito);
    EXPECT_EQ(c["B4"].tamanho, 10);
    EXPECT_EQ(c["B4"].corFonte, "FF0000FF");
    EXPECT_EQ(c["B4"].corFundo, "FFFFFF00");
    EXPECT_EQ(c["B4"].formato, dinheiro);
}

// A sheet that no program opens is still saved, and the clerk is told where.
TEST_F(Exportacao, ASheetNoProgramOpensIsSaidWhereItWent) {
    // Replaces the fixture's hook with one that also records the path but answers false, as when
    // no program accepts the file.
    local->AbreNoDesktop = [this](const QUrl& url) {
        abertos << url.toLocalFile();
        return false;
    };
    qrv::sheet::Planilha p;
    p.celula(1, 1).valor = QStringLiteral("Contrato");
    const QString arquivo = local->MostraPlanilha(p, QStringLiteral("Sem programa"));
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_EQ(teste::celulasXlsx(arquivo).value("A1"), "Contrato");
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    // The message carries the full path returned by MostraPlanilha, with \r as its line break, and
    // is shown as information, not as an error.
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Nenhum programa abriu a planilha.\rEla foi gravada em:\r") + arquivo);
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
}

TEST_F(Exportacao, QueryToExcelWritesNamesAndTypedRowsOnBothBackends) {
    qrv::db::Query q(con());
    q.setSql(QStringLiteral("INSERT INTO cntParametro (nmParametro, vlReal, vlInteger, vlData) VALUES (:n, :r, :i, :d)"));
    q.bind(QStringLiteral("n"), QStringLiteral("Primeiro")).bind(QStringLiteral("r"), 2.5).bind(QStringLiteral("i"), 7)
        .bind(QStringLiteral("d"), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    q.exec();
    // vlReal and vlData are null in this row, and vlReal must come out as an empty cell, not as 0.
    q.bind(QStringLiteral("n"), QStringLiteral("Segundo")).bind(QStringLiteral("r"), QVariant()).bind(QStringLiteral("i"), -3)
        .bind(QStringLiteral("d"), QVariant());
    q.exec();
    q.setSql(QStringLiteral("SELECT nmParametro, vlReal, vlInteger, vlData FROM cntParametro "
                            "WHERE nmParametro = :a OR nmParametro = :b ORDER BY idParametro"));
    q.bind(QStringLiteral("a"), QStringLiteral("Primeiro")).bind(QStringLiteral("b"), QStringLiteral("Segundo"));
    q.open();
    // Moves on to the second row on purpose. An export that started from the current row would
    // lose "Primeiro".
    q.next();
    const QString arquivo = local->QueryToExcel(q);
    EXPECT_EQ(q.recNo(), 0);  // every row, from the first
    ASSERT_EQ(abertos, QStringList{arquivo});
    const auto c = teste::lePlanilha(arquivo);
    // Field names are compared in lower case because a database may change the case of the names
    // it reports.
    EXPECT_EQ(c["A1"].valor.toLower(), "nmparametro");
    EXPECT_EQ(c["D1"].valor.toLower(), "vldata");
    EXPECT_EQ(c["A2"].valor, "Primeiro");
    EXPECT_EQ(c["B2"].valor, "2.5");
    EXPECT_EQ(c["B2"].formato, "0.00");
    EXPECT_EQ(c["C2"].valor, "7");
    // Serial 45292 is 01/01/2024, and 30 days later gives 45322. The cell holds this number and
    // only its format makes it a date.
    EXPECT_EQ(c["D2"].valor, "45322");  // 31/01/2024 as a spreadsheet date
    EXPECT_EQ(c["D2"].formato, "dd/mm/yyyy");
    EXPECT_EQ(c["A3"].valor, "Segundo");
    EXPECT_EQ(c["C3"].valor, "-3");
    EXPECT_TRUE(c["B3"].valor.isEmpty());
}

TEST_F(Exportacao, MergedRangesTakeTheirFirstCellsLookAndTheSheetItsName) {
    qrv::sheet::Planilha p;
    p.defineNome(QStringLiteral("Resumo"));
    AddCabecalhoExcel(1, 1, QStringLiteral("Título largo da planilha"), p, Qt::white, Qt::blue, false, 10, true, false);
    // Set on the first cell alone, before the merge; the whole range takes its look from this
    // cell.
    p.celula(1, 1).estilo.alinhamento = Qt::AlignHCenter | Qt::AlignVCenter;
    // The corners are given as row, column, row, column: (1, 1) to (2, 3) is A1:C2.
    p.mesclaCelulas(1, 1, 2, 3);
    p.celula(2, 2).valor = QStringLiteral("escondida");  // inside the range: not written
    AddConteudoExcel(3, 1, QStringLiteral("abc"), false, p, false, false);
    AddConteudoExcel(3, 2, QVariant::fromValue(*qrv::Money::parse(QStringLiteral("1234.5"))), true, p, false, false);
    // C2:D3 shares the cell C2 with the merge above. Both refused ranges leave the sheet as it
    // was, so A1:C2 is the only merge read back.
    EXPECT_THROW(p.mesclaCelulas(2, 3, 3, 4), std::invalid_argument);  // overlaps A1:C2
    EXPECT_THROW(p.mesclaCelulas(4, 1, 4, 1), std::invalid_argument);  // a single cell
    p.ajustaLarguraDasColunas();
    const QString arquivo = local->MostraPlanilha(p, QStringLiteral("Resumo"));
    EXPECT_EQ(teste::abasXlsx(arquivo), QStringList{"Resumo"});
    EXPECT_EQ(teste::mesclasXlsx(arquivo), QStringList{"A1:C2"});
    const auto c = teste::lePlanilha(arquivo);
    EXPECT_EQ(c["A1"].valor, "Título largo da planilha");
    EXPECT_EQ(c["A1"].horizontal, "center");
    EXPECT_EQ(c["A1"].vertical, "center");
    // None of these cells was given a style of its own: the blue comes from A1 through the merge.
    for (const char* ref : {"B1", "C2", "A2"}) EXPECT_EQ(c[ref].corFundo, "FF0000FF") << ref;
    EXPECT_TRUE(c["B2"].valor.isEmpty());
    // A range across columns does not widen them; a money value counts its "R$ ".
    const auto larguras = teste::largurasXlsx(arquivo);
    // The title has 24 characters, but it spans three columns, so column 1 is fitted to "abc"
    // alone.
    EXPECT_LT(larguras.value(1), 12);
    // The width follows the text as displayed, "R$ 1.234,50" with 11 characters, not the stored
    // 1234.5 with 6.
    EXPECT_GE(larguras.value(2), QStringLiteral("R$ 1.234,50").size());

    qrv::sheet::Planilha invalida;
    // defineNome accepts the name; the slash, which Excel does not allow in a tab name, is refused
    // only when the sheet is saved.
    invalida.defineNome(QStringLiteral("a/b"));
    invalida.celula(1, 1).valor = 1;
    EXPECT_THROW(invalida.salva(banco->pasta() + QStringLiteral("/invalida.xlsx")), std::runtime_error);
}

TEST_F(Exportacao, AWorkbookOfNamedSheetsEachWithItsOwnSetUp) {
    qrv::sheet::PastaDeTrabalho pasta;
    qrv::sheet::Planilha& primeira = pasta.adicionaPlanilha(QStringLiteral("Vendas"));
    // Font and alignment for the whole sheet. A cell replaces only what it sets itself: C1 has its
    // own Arial and still takes the left alignment from here.
    primeira.configura({true, QStringLiteral("Tahoma"), Qt::AlignLeft});
    primeira.celula(1, 1).valor = QStringLiteral("à esquerda");
    primeira.celula(1, 2).valor = QStringLiteral("centrado");
    primeira.celula(1, 2).estilo.alinhamento = Qt::AlignHCenter;  // the cell's own wins over the sheet's
    primeira.celula(1, 3).valor = QStringLiteral("em Arial");
    primeira.celula(1, 3).estilo.fonte = QStringLiteral("Arial");
    // A long text, so that the fitted width of column 1 would be far from 12.5 and the fixed one
    // can be told apart.
    primeira.celula(2, 1).valor = QStringLiteral("um texto bem mais comprido que a largura fixa");
    primeira.ajustaLarguraDasColunas();
    primeira.defineLarguraDaColuna(1, 12.5);  // a fixed width wins over the fit
    qrv::sheet::Planilha& segunda = pasta.adicionaPlanilha(QStringLiteral("Resumo"));
    segunda.celula(1, 1).valor = 7;
    const QString arquivo = local->MostraPlanilha(pasta, QStringLiteral("Pasta"));

    EXPECT_EQ(teste::abasXlsx(arquivo), (QStringList{"Vendas", "Resumo"}));
    EXPECT_EQ(teste::papelXlsx(arquivo, "Vendas"), 9);
    // Resumo was never configured. The 0 here, and the missing alignment and other font below,
    // show that one sheet's set-up does not leak into the next.
    EXPECT_EQ(teste::papelXlsx(arquivo, "Resumo"), 0);
    EXPECT_NEAR(teste::largurasXlsx(arquivo, "Vendas").value(1), 12.5, 1);  // the file adds the cell padding
    const auto v = teste::lePlanilha(arquivo, "Vendas");
    EXPECT_EQ(v["A1"].fonte, "Tahoma");
    EXPECT_EQ(v["A1"].horizontal, "left");
    EXPECT_EQ(v["B1"].horizontal, "center");
    EXPECT_EQ(v["C1"].fonte, "Arial");
    EXPECT_EQ(v["C1"].horizontal, "left");
    const auto r = teste::lePlanilha(arquivo, "Resumo");
    EXPECT_EQ(r["A1"].valor, "7");
    EXPECT_TRUE(r["A1"].horizontal.isEmpty());
    EXPECT_NE(r["A1"].fonte, "Tahoma");

    // Excel refuses two tabs of one name: so does the workbook, naming the file.
    qrv::sheet::PastaDeTrabalho repetida;
    repetida.adicionaPlanilha(QStringLiteral("Aba"));
    // Adding the second "Aba" is accepted; the clash is found only by salva.
    repetida.adicionaPlanilha(QStringLiteral("Aba"));
    EXPECT_THROW(repetida.salva(banco->pasta() + QStringLiteral("/repetida.xlsx")), std::runtime_error);
}

// Each formula is stored with the result Excel would compute, so that a viewer that shows stored
// results (without recalculating) shows the true figure; references and ranges are read as Excel
// reads them.
TEST(Planilha, FormulasAreStoredWithTheResultTheyCompute) {
    qrv::sheet::Planilha p;
    p.celula(1, 1).valor = QStringLiteral("Valores");
    p.celula(2, 1).valor = 10;
    p.celula(3, 1).valor = QVariant::fromValue(*qrv::Money::parse(QStringLiteral("2.5")));
    p.celula(4, 1).valor = QStringLiteral("texto");
    p.celula(5, 1).valor = QVariant();  // blank
    p.celula(6, 1).valor = true;
    p.celula(7, 1).valor = QDate(2024, 1, 1);  // a date is Excel's serial 45292
    p.celula(8, 1).valor = QStringLiteral(" ");
    p.celula(1, 2).valor = 1;
    p.celula(2, 2).valor = 99;  // hidden under the merge of B1:B2: not in the file, not summed
    p.mesclaCelulas(1, 2, 2, 2);
    p.celula(3, 2).valor = 2;
    // The first sum is 10 + 2.5 + 45292 = 45304.5, and COUNT finds the same three cells.
    // SUM(B1:B3) is 1 + 2, without the hidden 99. The last case adds up the first three results,
    // 45304.5 + 3 + 20 = 45327.5.
    const struct {
        const char* formula;
        double resultado;
    } casos[] = {
        {"SUM(A1:A8)", 45304.5},       // texts, blanks and logical values skipped
        {"=COUNT(A8:A1)", 3},          // corners in either order
        {"SUM(A2, A3*2, 5)", 20},
        {"(A2+A3)/2 - 1", 5.25},
        {"$A$2*3", 30},
        {"SUM(B1:B3)", 3},
        {"COUNT(D1:D9)", 0},
        {"SUM(C1:C2)+C3", 45304.5 + 3 + 20},  // formulas reading formulas
    };
    int linha = 1;
    // Case n goes into cell Cn. The last case refers to C1, C2 and C3, so moving or inserting rows
    // at the top of the table changes its result.
    for (const auto& c : casos) p.celula(linha++, 3).formula = QString::fromUtf8(c.formula);
    // The total of an empty list right under its heading takes in its own cell: 0.
    p.celula(1, 5).valor = QStringLiteral("Total");
    // A total running from the first item row to the row above itself turns into this when there
    // are no items. The reversed corners cover the heading and the total's own cell, and the
    // stored result must still be 0.
    p.celula(2, 5).formula = QStringLiteral("=SUM(E2:E1)");
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("formulas.xlsx"));
    p.salva(arquivo);
    const auto lidas = teste::lePlanilha(arquivo);
    linha = 1;
    for (const auto& c : casos) {
        const auto celula = lidas.value(QStringLiteral("C%1").arg(linha++));
        // The = at the start is optional when a formula is set and is not kept in the file, so it
        // is removed before comparing.
        EXPECT_EQ(celula.formula, QString::fromUtf8(c.formula).remove(0, c.formula[0] == '=' ? 1 : 0)) << c.formula;
        EXPECT_DOUBLE_EQ(celula.valor.toDouble(), c.resultado) << c.formula << " = " << celula.valor.toStdString();
    }
    EXPECT_EQ(lidas.value("E2").valor, "0");
}

// A formula the sheet cannot compute is refused when the sheet is saved, naming it, and the earlier
// file of that name stays as it was, as it does when the workbook itself is refused.
TEST(Planilha, AFormulaWithoutResultOrARefusedWorkbookLeavesTheEarlierFile) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("Relatorio.xlsx"));
    qrv::sheet::Planilha anterior;
    anterior.celula(1, 1).valor = QStringLiteral("anterior");
    anterior.salva(arquivo);
    // Each formula fails in its own way: a function that is refused, arithmetic on the text in A1
    // (which SUM would skip), division by the blank A3, an unfinished range, and two references
    // with no operator between them.
    for (const char* formula : {"AVERAGE(A2:A3)", "A2+A1", "A2/A3", "SUM(A2:", "A2 A1"}) {
        qrv::sheet::Planilha p;
        p.celula(1, 1).valor = QStringLiteral("texto");
        p.celula(2, 1).valor = 4;
        p.celula(1, 3).formula = QString::fromUtf8(formula);
        // A try block instead of EXPECT_THROW, because the message is checked too: it must quote
        // the formula so that the faulty cell can be found.
        try {
            p.salva(arquivo);
            ADD_FAILURE() << formula << " saved";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(formula))) << e.what();
        }
        // Read back after each failure, so a save that had emptied or half written the file is
        // tied to the formula that caused it.
        EXPECT_EQ(teste::celulasXlsx(arquivo).value("A1"), "anterior") << formula;
    }
    qrv::sheet::PastaDeTrabalho repetida;
    // The first tab is valid and has its own A1, so "nova" would appear below if the workbook had
    // been written before the repeated name was noticed.
    repetida.adicionaPlanilha(QStringLiteral("Aba")).celula(1, 1).valor = QStringLiteral("nova");
    repetida.adicionaPlanilha(QStringLiteral("Aba"));
    EXPECT_THROW(repetida.salva(arquivo), std::runtime_error);
    EXPECT_EQ(teste::celulasXlsx(arquivo).value("A1"), "anterior");
    // Hidden files are listed too, so a temporary file left behind by a failed save would make
    // this fail.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Relatorio.xlsx"});
}
