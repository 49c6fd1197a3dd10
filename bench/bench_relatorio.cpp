// Benchmark: 1,000 bank-slip pages (30 boxes, 70 texts and a 44-digit bar code each) rendered to
// PDF through the report engine, against painting the same content straight on QPdfWriter.
// Runs them in pairs, alternating which goes first, and prints the medians, the median ratio and the
// spread of the pairs' ratios (the engine should cost at most 1.2 times the direct painting).
#include "Metas.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/LocalTimeZone.h"
#include "platform/core/Money.h"
#include "platform/report/Barcode.h"
#include "platform/report/Export.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qrv::report;

namespace {

constexpr int kPaginas = 1000;
constexpr int kPares = 7;
constexpr double kMeta = 1.2;
constexpr int kCaixas = 30;
constexpr int kCampos = 35;  // each with a label: 70 texts

// Where box i, label i and field i go on the slip (mm inside the margins).
QRectF caixa(int i) { return QRectF((i % 3) * 63.0, (i / 3) * 12.0, 63, 12); }
// Column i % 3 and row i / 3, inset half a millimetre from the box of the same index. Index 4
// gives x 63.5 and y 12.5, and its field starts at y 17 and ends at 22, inside the box that ends
// at 24.
QRectF rotulo(int i) { return QRectF((i % 3) * 63.0 + 0.5, (i / 3) * 12.0 + 0.5, 62, 4); }
QRectF campo(int i) { return QRectF((i % 3) * 63.0 + 0.5, (i / 3) * 12.0 + 5, 62, 5); }
// The width is 0 because only x, y and height are read from here; both sides give the 103 mm width
// themselves.
const QRectF kBarras(5, 130, 0, 13);

// 14 + 10 + 20 digits make the 44. The total has to stay even, since interleaved 2 of 5 encodes
// digits in pairs. For n = 7 the parts are 23790000000007, ten zeros and 00000000000001000007.
QString codigoDeBarras(int n) {
    return QStringLiteral("%1").arg(23790000000000 + n, 14, 10, QChar('0')) + QStringLiteral("0000000000") +
           QStringLiteral("%1").arg(1000000 + n, 20, 10, QChar('0'));
}
QString valorDoCampo(int pagina, int i) { return QStringLiteral("Campo %1 do boleto %2").arg(i).arg(pagina); }

// The template holds a single 150 mm row, and newPageAfter turns each record of the data set into
// a page. The [Boleto.cN] and [Boleto.barras] references must match the column names pelaEngine
// gives its data set.
QString layoutDoBoleto() {
    QString objs;
    for (int i = 0; i < kCaixas; ++i) {
        const QRectF r = caixa(i);
        objs += QStringLiteral("<box x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>\n").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    // A loop of its own, because there are more fields than boxes: indexes 30 to 34 fall in rows
    // 10 and 11, below the last box. The lowest ends at 142 mm and the bars at 143, still within
    // the row's 150.
    for (int i = 0; i < kCampos; ++i) {
        const QRectF l = rotulo(i), c = campo(i);
        objs += QStringLiteral("<text x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" size=\"6\">Rótulo %5</text>\n")
                    .arg(l.x()).arg(l.y()).arg(l.width()).arg(l.height()).arg(i);
        objs += QStringLiteral("<text x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" size=\"9\">[Boleto.c%5]</text>\n")
                    .arg(c.x()).arg(c.y()).arg(c.width()).arg(c.height()).arg(i);
    }
    // Width 103 and module 0.254 are repeated in direto's makeBarcode call; change them together
    // or the two sides draw different bars.
    objs += QStringLiteral("<barcode x=\"%1\" y=\"%2\" width=\"103\" height=\"%3\" type=\"itf\" module=\"0.254\" value=\"[Boleto.barras]\"/>\n")
                .arg(kBarras.x()).arg(kBarras.y()).arg(kBarras.height());
    return QStringLiteral("<report><page><data dataset=\"Boleto\"><row height=\"150\" newPageAfter=\"true\">\n%1</row></data></page></report>")
        .arg(objs);
}

double pelaEngine(const QString& pasta) {
    QStringList campos;
    for (int i = 0; i < kCampos; ++i) campos << QStringLiteral("c%1").arg(i);
    campos << QStringLiteral("barras");
    auto ds = std::make_shared<MemoryDataSet>(campos);
    for (int p = 0; p < kPaginas; ++p) {
        QVariantList linha;
        for (int i = 0; i < kCampos; ++i) linha << valorDoCampo(p, i);
        // Values go in column order, so the bar code comes last, as in campos.
        linha << codigoDeBarras(p);
        ds->addRow(linha);
    }
    const QString arquivo = pasta + QStringLiteral("/Boleto.xml");
    QFile f(arquivo);
    f.open(QIODevice::WriteOnly);
    f.write(layoutDoBoleto().toUtf8());
    // Closing flushes the layout to disk before the report opens it by path.
    f.close();

    // The data set and the layout file are ready by now, so the time covers loading the layout,
    // laying out the pages and writing the PDF.
    QElapsedTimer t;
    t.start();
    Report r;
    r.loadFile(arquivo);
    r.setDataSet(QStringLiteral("Boleto"), ds);
    r.exportPdf(pasta + QStringLiteral("/engine.pdf"));
    // The pages the export counted: prepared() would lay the whole report out a second time.
    const int paginas = r.pages()->pageCount().value_or(0);
    if (paginas != kPaginas) std::fprintf(stderr, "páginas: %d\n", paginas);
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

double direto(const QString& pasta) {
    QElapsedTimer t;
    t.start();
    QPdfWriter pdf(pasta + QStringLiteral("/direto.pdf"));
    pdf.setResolution(1200);
    // The page has no margins of its own; the mm lambda adds the 10 mm instead.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter p(&pdf);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Device units per millimetre: 1200 / 25.4 is about 47.24, so a 63 mm box is about 2976 units
    // wide.
    const double f = pdf.logicalDpiX() / 25.4;
    auto mm = [f](const QRectF& r) { return QRectF((r.x() + 10) * f, (r.y() + 10) * f, r.width() * f, r.height() * f); };
    const QFont pequena = reportFont(QStringLiteral("DejaVu Sans"), 6, false, false, false);
    const QFont normal = reportFont(QStringLiteral("DejaVu Sans"), 9, false, false, false);
    for (int pg = 0; pg < kPaginas; ++pg) {
        // QPdfWriter starts with its first page open, so a break is needed only from the second
        // on.
        if (pg > 0) pdf.newPage();
        p.setPen(QPen(Qt::black, 0.2 * f));
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < kCaixas; ++i) p.drawRect(mm(caixa(i)));
        for (int i = 0; i < kCampos; ++i) {
            p.setFont(pequena);
            p.drawText(mm(rotulo(i)), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Rótulo %1").arg(i));
            p.setFont(normal);
            p.drawText(mm(campo(i)), Qt::AlignLeft | Qt::AlignTop, valorDoCampo(pg, i));
        }
        // The bars are computed in millimetres, margin included, so they skip mm() and the painter
        // is scaled by f instead.
        const BarcodeBars barras = makeBarcode(QStringLiteral("itf"), codigoDeBarras(pg),
                                               QRectF(kBarras.x() + 10, kBarras.y() + 10, 103, kBarras.height()), 0.254);
        QPainterPath caminho;
        for (const QRectF& b : barras.bars) caminho.addRect(b);
        // Without the save and restore the scale would carry over to the next page, whose
        // rectangles are already in device units.
        p.save();
        p.scale(f, f);
        p.fillPath(caminho, Qt::black);
        p.restore();
    }
    // Ending the painter finishes the PDF file, so that work is counted in the time.
    p.end();
    return static_cast<double>(t.nsecsElapsed()) / 1e9;
}

// Sorts its own copy, leaving the caller's vector in run order. The vector must not be empty; with
// 7 values the result is the fourth smallest.
double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qrv::keepFreedHeapForReuse();  // both sides run under the heap policy the program starts with
    qrv::keepLocalTimeZoneLoaded();
    // Must be set before the application object, which picks its platform plugin when constructed;
    // a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir pasta;
    direto(pasta.path());  // warms fonts and caches for both
    pelaEngine(pasta.path());
    std::vector<double> diretos, engines, razoes;
    for (int par = 0; par < kPares; ++par) {
        // Whichever goes first in a pair finds the machine as the other left it: they take turns.
        double d = 0, e = 0;
        if (par % 2 == 0) {
            d = direto(pasta.path());
            e = pelaEngine(pasta.path());
        } else {
            e = pelaEngine(pasta.path());
            d = direto(pasta.path());
        }
        diretos.push_back(d);
        engines.push_back(e);
        razoes.push_back(e / d);
    }
    // The median of the pairs' ratios, which can differ from the quotient of the two medians
    // printed below. Each ratio compares two neighbouring runs, so a slowdown lasting a whole pair
    // largely cancels out.
    const double razao = mediana(razoes);
    std::printf("%d boletos em PDF, %d pares em ordem alternada (medianas)\n", kPaginas, kPares);
    std::printf("direto no QPdfWriter: %.3f s\n", mediana(diretos));
    std::printf("pelo gerador de relatórios: %.3f s\n", mediana(engines));
    std::printf("razão: %.2fx (pares de %.2fx a %.2fx) meta: até %.1fx %s\n", razao,
                *std::min_element(razoes.begin(), razoes.end()), *std::max_element(razoes.begin(), razoes.end()), kMeta,
                veredito(razao <= kMeta));
    // Exit code 0 means the goal was met and 2 that it was missed.
    return razao <= kMeta ? 0 : 2;
}
