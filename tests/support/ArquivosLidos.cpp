/*
 * Reads back .xlsx and PDF files by running command-line tools and parsing what they print.
 * Workbook data comes through `leDoZip`, one unzip run per member, into a QXmlStreamReader;
 * `membroDaAba` turns a sheet name into the member holding it, and `lePlanilha` joins that sheet
 * with the shared strings and the formats from `estilos`. The PDF functions use pdftotext,
 * pdftoppm, zbarimg and pdfinfo, and `lePdf` also leaves page images on disk. No state is kept
 * between calls, so each one reads its file afresh.
 */
#include "support/ArquivosLidos.h"

#include "support/FerramentaExterna.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace teste {

namespace {
QByteArray unzip(const QStringList& argumentos) {
    ChamadaDaFerramenta unzip{QStringLiteral("unzip"), argumentos};
    // Member names are UTF-8: unzip shows them as such only in a UTF-8 locale.
    unzip.ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    // Only the tool's output goes back to the caller; error text is dropped here.
    return roda(unzip).saida;
}

// `estilos` fills this by position, so the order of the fields matters. The two alignment fields
// come last because they are set after the rest.
struct Estilo {
    QString formato, corFundo, corFonte;
    double tamanho = 0;
    bool negrito = false, italico = false;
    QString fonte, borda;
    QString horizontal, vertical;
};

// The cell formats of styles.xml, by index.
std::vector<Estilo> estilos(const QString& arquivo) {
    // Built-in formats have ids but no numFmt element in the file, so the ones needed are seeded
    // here; numFmt elements add to them or replace them. An id found in neither gives an empty
    // format, the same as General (0).
    QMap<int, QString> formatos = {{0, QString()}, {49, QStringLiteral("@")}, {14, QStringLiteral("mm-dd-yy")}};
    struct Fonte { double tamanho = 0; bool negrito = false, italico = false; QString cor, nome; };
    // An entry is pushed when its element opens and its children then fill `back()`, so the
    // position in each list is the id that an xf refers to.
    std::vector<Fonte> fontes;
    std::vector<QString> fundos;
    std::vector<QStringList> bordas;  // the styles of the four sides
    std::vector<Estilo> saida;
    QXmlStreamReader x(leDoZip(arquivo, QStringLiteral("xl/styles.xml")));
    // The enclosing section tells apart elements that share a name: `color` occurs in borders as
    // well as in fonts, and `xf` in cellStyleXfs as well as in cellXfs. Outside the four sections
    // it is empty, so the cellStyleXfs entries don't shift the indexes of the result.
    QString secao;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        const auto secaoDe = [](QStringView n) {
            return n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders") || n == QLatin1String("cellXfs");
        };
        // This must come before the next line, which skips everything but start elements.
        if (t == QXmlStreamReader::EndElement && secaoDe(x.name())) secao.clear();
        if (t != QXmlStreamReader::StartElement) continue;
        const auto n = x.name();
        const auto a = x.attributes();
        if (secaoDe(n)) secao = n.toString();
        else if (n == QLatin1String("numFmt")) formatos[a.value(QStringLiteral("numFmtId")).toInt()] = a.value(QStringLiteral("formatCode")).toString();
        else if (secao == QLatin1String("fonts") && n == QLatin1String("font")) fontes.push_back({});
        else if (secao == QLatin1String("fonts") && n == QLatin1String("sz")) fontes.back().tamanho = a.value(QStringLiteral("val")).toDouble();
        else if (secao == QLatin1String("fonts") && n == QLatin1String("b")) fontes.back().negrito = true;
        else if (secao == QLatin1String("fonts") && n == QLatin1String("i")) fontes.back().italico = true;
        else if (secao == QLatin1String("fonts") && n == QLatin1String("name")) fontes.back().nome = a.value(QStringLiteral("val")).toString();
        else if (secao == QLatin1String("borders") && n == QLatin1String("border")) bordas.push_back({});
        else if (secao == QLatin1String("borders") && (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top") || n == QLatin1String("bottom")))
            bordas.back() << a.value(QStringLiteral("style")).toString();
        else if (secao == QLatin1String("fonts") && n == QLatin1String("color")) fontes.back().cor = a.value(QStringLiteral("rgb")).toString();
        else if (secao == QLatin1String("fills") && n == QLatin1String("fill")) fundos.push_back({});
        else if (secao == QLatin1String("fills") && n == QLatin1String("fgColor")) fundos.back() = a.value(QStringLiteral("rgb")).toString();
        else if (secao == QLatin1String("cellXfs") && n == QLatin1String("xf")) {
            // A missing id attribute reads as 0, the first entry; an id beyond the list makes `at`
            // throw. Fonts, fills and borders precede cellXfs in styles.xml, so the lists are
            // complete by now.
            const Fonte f = fontes.at(a.value(QStringLiteral("fontId")).toUInt());
            const QStringList lados = bordas.empty() ? QStringList() : bordas.at(a.value(QStringLiteral("borderId")).toUInt());
            // The size is tested first, so `first()` is never called on an empty list. Four times
            // "thin" gives "thin"; three "thin" and one side without a style give an empty border.
            const bool iguais = lados.size() == 4 && lados.count(lados.first()) == 4;
            saida.push_back({formatos.value(a.value(QStringLiteral("numFmtId")).toInt()), fundos.at(a.value(QStringLiteral("fillId")).toUInt()),
                             f.cor, f.tamanho, f.negrito, f.italico, f.nome, iguais ? lados.first() : QString(), {}, {}});
        } else if (secao == QLatin1String("cellXfs") && n == QLatin1String("alignment")) {
            // The alignment is a child of its xf, so it arrives after the push above and `back()`
            // is the right entry.
            saida.back().horizontal = a.value(QStringLiteral("horizontal")).toString();
            saida.back().vertical = a.value(QStringLiteral("vertical")).toString();
        }
    }
    return saida;
}
}  // namespace

QByteArray leDoZip(const QString& arquivo, const QString& nome) { return unzip({QStringLiteral("-p"), arquivo, nome}); }

// `-Z1` lists one bare name per line, without headers or totals.
QStringList membrosDoZip(const QString& arquivo) {
    return QString::fromUtf8(unzip({QStringLiteral("-Z1"), arquivo})).split('\n', Qt::SkipEmptyParts);
}

// The member of the sheet named `aba` (the first sheet when empty), through the workbook's relations.
QString membroDaAba(const QString& arquivo, const QString& aba) {
    QString relacao;
    QXmlStreamReader w(leDoZip(arquivo, QStringLiteral("xl/workbook.xml")));
    // The loop stops at the first sheet that matches. The relation attribute is written with a
    // prefix (`r:id`), so it is found by its local name, which `sheetId` doesn't match.
    while (!w.atEnd() && relacao.isEmpty())
        if (w.readNext() == QXmlStreamReader::StartElement && w.name() == QLatin1String("sheet") &&
            (aba.isEmpty() || w.attributes().value(QStringLiteral("name")) == aba))
            for (const auto& at : w.attributes())
                if (at.name() == QLatin1String("id")) relacao = at.value().toString();
    if (relacao.isEmpty()) return {};
    // The targets are taken as relative to xl/: `worksheets/sheet1.xml` becomes
    // `xl/worksheets/sheet1.xml`.
    QXmlStreamReader r(leDoZip(arquivo, QStringLiteral("xl/_rels/workbook.xml.rels")));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("Relationship") &&
            r.attributes().value(QStringLiteral("Id")) == relacao)
            return QStringLiteral("xl/") + r.attributes().value(QStringLiteral("Target")).toString();
    return {};
}

QMap<QString, CelulaLida> lePlanilha(const QString& arquivo, const QString& aba) {
    QStringList compartilhados;
    QXmlStreamReader ss(leDoZip(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!ss.atEnd())
        if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t")) compartilhados << ss.readElementText();
    const std::vector<Estilo> formatos = estilos(arquivo);
    QMap<QString, CelulaLida> celulas;
    QXmlStreamReader x(leDoZip(arquivo, membroDaAba(arquivo, aba)));
    // These outlive one turn of the loop: `v` and `f` are children of `c` and come as later
    // tokens, so they need the reference and type of the last cell opened.
    QString ref, tipo;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement) continue;
        if (x.name() == QLatin1String("c")) {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
            // A cell without an `s` attribute takes format 0.
            const Estilo e = formatos.empty() ? Estilo{} : formatos.at(x.attributes().value(QStringLiteral("s")).toUInt());
            // The entry is created even if no value follows, so cells that only have a format are
            // in the map too.
            CelulaLida& c = celulas[ref];
            c.formato = e.formato;
            c.corFundo = e.corFundo;
            c.corFonte = e.corFonte;
            c.tamanho = e.tamanho;
            c.negrito = e.negrito;
            c.italico = e.italico;
            c.fonte = e.fonte;
            c.borda = e.borda;
            c.horizontal = e.horizontal;
            c.vertical = e.vertical;
        } else if (x.name() == QLatin1String("v")) {
            const QString v = x.readElementText();
            // With type "s" the text is an index: 2 means the third shared string, and an index
            // out of range gives an empty value. Other types keep the stored text, so a number
            // comes without its format applied.
            celulas[ref].valor = tipo == QLatin1String("s") ? compartilhados.value(v.toInt()) : v;
        } else if (x.name() == QLatin1String("f")) {
            celulas[ref].formula = x.readElementText();
        }
    }
    return celulas;
}

// Cells without a value, such as those with only a fill, are left out; a missing key therefore
// doesn't mean that the sheet lacks the cell.
QMap<QString, QString> celulasXlsx(const QString& arquivo, const QString& aba) {
    QMap<QString, QString> valores;
    const auto celulas = lePlanilha(arquivo, aba);
    for (auto it = celulas.begin(); it != celulas.end(); ++it)
        if (!it->valor.isEmpty()) valores[it.key()] = it->valor;
    return valores;
}

namespace {
// The value of `atributo` of every `elemento` of a member, in order.
QStringList atributos(const QString& arquivo, const QString& membro, const QString& elemento, const QString& atributo) {
    // An element without the attribute still adds an empty string, so positions match those of the
    // elements.
    QStringList valores;
    QXmlStreamReader x(leDoZip(arquivo, membro));
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == elemento)
            valores << x.attributes().value(atributo).toString();
    return valores;
}
}  // namespace

QStringList mesclasXlsx(const QString& arquivo, const QString& aba) {
    return atributos(arquivo, membroDaAba(arquivo, aba), QStringLiteral("mergeCell"), QStringLiteral("ref"));
}

// Hidden sheets are listed too, as the sheet's state isn't looked at.
QStringList abasXlsx(const QString& arquivo) {
    return atributos(arquivo, QStringLiteral("xl/workbook.xml"), QStringLiteral("sheet"), QStringLiteral("name"));
}

QMap<int, double> largurasXlsx(const QString& arquivo, const QString& aba) {
    QMap<int, double> larguras;
    QXmlStreamReader x(leDoZip(arquivo, membroDaAba(arquivo, aba)));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("col")) continue;
        const auto a = x.attributes();
        // One `col` covers a range of columns: min 2, max 4 and width 12.5 give three entries, 2,
        // 3 and 4, each 12.5. Columns that no `col` covers are absent from the map.
        for (int c = a.value(QStringLiteral("min")).toInt(); c <= a.value(QStringLiteral("max")).toInt(); ++c)
            larguras[c] = a.value(QStringLiteral("width")).toDouble();
    }
    return larguras;
}

int papelXlsx(const QString& arquivo, const QString& aba) {
    const QStringList papeis = atributos(arquivo, membroDaAba(arquivo, aba), QStringLiteral("pageSetup"), QStringLiteral("paperSize"));
    // A pageSetup without a paper size also gives 0, since an empty string converts to 0.
    return papeis.isEmpty() ? 0 : papeis.first().toInt();
}

QString textoDoPdf(const QString& arquivo) {
    // The final "-" sends the text to standard output instead of a file.
    return QString::fromUtf8(roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")}).saida);
}

PdfLido lePdf(const QString& arquivo, const QString& prefixo) {
    PdfLido lido;
    // Ligatures of the PDF's font come back as single characters; a reader sees their letters.
    lido.texto = textoDoPdf(arquivo).replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl"));
    // pdftotext ends each page with a form feed, the last one included, so the count is the number
    // of pages without adding one.
    lido.paginas = static_cast<int>(lido.texto.count(QLatin1Char('\f')));
    // Uncompressed gray pages (PGM): compressing them to PNG only to inflate them again cost more than
    // reading them. One zbarimg reads both symbologies of every page: it spends most of its time
    // loading the images, not scanning them. Each code comes as "<symbology>:<data>".
    roda(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), arquivo, prefixo});
    // pdftoppm appends the page number and extension to the prefix, so its files are found by
    // listing the folder. Every .pgm whose name begins with the prefix is taken, so use a
    // different one for each PDF: `pag` would also pick up the pages of `pag2`. The images are not
    // deleted here.
    const QFileInfo base(prefixo);
    QStringList paginas;
    for (const QString& pgm : QDir(base.absolutePath()).entryList({base.fileName() + QStringLiteral("*.pgm")}, QDir::Files,
                                                                  QDir::Name))
        paginas << base.absoluteDir().filePath(pgm);
    if (!paginas.isEmpty()) {
        // The order of the options counts: the first `-S` turns every symbology off, the next two
        // turn on just the ones wanted. `-q` keeps the summary out of the output.
        const SaidaDaFerramenta zbar =
            roda(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q"), QStringLiteral("-Sdisable"), QStringLiteral("-Si25.enable"),
                                                        QStringLiteral("-Sqrcode.enable")} +
                                                paginas);
        QStringList* ultima = nullptr;  // a line without a symbology continues the data above it
        // A QR code whose data holds a line break spans several lines: "QR-Code:A" followed by "B"
        // becomes the single entry "A\nB".
        for (const QString& linha : QString::fromUtf8(zbar.saida).split('\n', Qt::SkipEmptyParts)) {
            if (linha.startsWith(QLatin1String("I2/5:"))) {
                ultima = &lido.codigos;
                // 5 is the length of "I2/5:", as 8 below is that of "QR-Code:".
                ultima->append(linha.mid(5).trimmed());
            } else if (linha.startsWith(QLatin1String("QR-Code:"))) {
                ultima = &lido.qrCodes;
                ultima->append(linha.mid(8).trimmed());
            } else if (ultima) {
                ultima->last() += QLatin1Char('\n') + linha.trimmed();
            }
        }
    }
    // Sorted as text, so the result doesn't depend on where the codes stand in the pages; repeated
    // codes are kept.
    lido.codigos.sort();
    lido.qrCodes.sort();
    return lido;
}

QMap<QString, QString> informacoesDoPdf(const QString& arquivo) {
    const SaidaDaFerramenta p = roda(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), arquivo});
    QMap<QString, QString> info;
    for (const QString& linha : QString::fromUtf8(p.saida).split('\n', Qt::SkipEmptyParts)) {
        // Splits at the first colon only, so a time such as 10:20:30 stays whole in the value.
        // Lines with no colon, or starting with one, are skipped.
        const qsizetype dois = linha.indexOf(':');
        if (dois > 0) info.insert(linha.left(dois), linha.mid(dois + 1).trimmed());
    }
    // Inserted even when empty, so a caller can check that pdfinfo had no complaint.
    info.insert(QStringLiteral("Erros"), QString::fromUtf8(p.erros).trimmed());
    return info;
}

}  // namespace teste
