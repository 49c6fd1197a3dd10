// Bar codes on the pages: the 44-digit Interleaved 2 of 5 of a bank slip at its printed size, read
// back from the bars, and a QR code with its finder patterns.
#include "platform/report/Barcode.h"
#include "platform/report/ReportError.h"
#include "ApoioRelatorio.h"

#include <gtest/gtest.h>

using namespace qrv::report;

namespace {

const char* kLayout = R"(<report><page><data dataset="Boleto"><row height="60">
  <barcode x="5" y="10" width="103" height="13" type="itf" module="0.254" value="[Boleto.cdBarras]"/>
  <barcode x="120" y="10" width="40" height="40" type="qr" value="[Boleto.pix]"/>
</row></data></page></report>)";

// The rectangles of a prepared bar code, left to right.
std::vector<QRectF> barras(const PreparedItem& it) {
    std::vector<QRectF> out;
    for (const QPolygonF& p : it.path.toSubpathPolygons()) out.push_back(p.boundingRect());
    std::sort(out.begin(), out.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left() || (a.left() == b.left() && a.top() < b.top()); });
    return out;
}

// Reads an Interleaved 2 of 5 symbol from its bar and space widths (in narrow modules).
QString leItf(const std::vector<QRectF>& bars, double modulo) {
    std::vector<int> larguras;  // bar, space, bar, space ...
    for (size_t i = 0; i < bars.size(); ++i) {
        larguras.push_back(qRound(bars[i].width() / modulo));
        if (i + 1 < bars.size()) larguras.push_back(qRound((bars[i + 1].left() - bars[i].right()) / modulo));
    }
    static const char* padroes[] = {"11331", "31113", "13113", "33111", "11313", "31311", "13311", "11133", "31131", "13131"};
    auto digito = [&](size_t inicio) {
        QString p;
        for (int k = 0; k < 5; ++k) p += QString::number(larguras[inicio + 2 * static_cast<size_t>(k)]);
        for (int d = 0; d < 10; ++d) if (p == QLatin1String(padroes[d])) return QChar('0' + d);
        return QChar('?');
    };
    QString out;
    // Start pattern: four narrow elements; then pairs of digits interleaved (10 elements each).
    for (size_t i = 4; i + 10 <= larguras.size() - 3; i += 10) out += QString(digito(i)) + digito(i + 1);
    return out;
}

}  // namespace

TEST(CodigosDeBarras, ItfDeBoletoComQuarentaEQuatroDigitosNoTamanhoFebraban) {
    QTemporaryDir pasta;
    Report r;
    r.loadFile(teste::gravaLayout(pasta, "Boleto.fr3", kLayout));
    const QString codigo = "23793381286000000000300000000401784780000012345";
    auto ds = std::make_shared<MemoryDataSet>(QStringList{"cdBarras", "pix"});
    ds->addRow({codigo.left(44), "00020126580014BR.GOV.BCB.PIX0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de Tal6008BRASILIA62070503***63041D3D"});
    r.setDataSet("Boleto", ds);
    const PreparedReport& p = r.prepare();
    std::vector<const PreparedItem*> codigos;
    for (const auto& it : p.pages[0].items)
        if (it.kind == PreparedItem::Path) codigos.push_back(&it);
    ASSERT_EQ(codigos.size(), 2u);
    const PreparedItem& itf = *codigos[0];
    // 44 digits: start (4) + 22 pairs x 18 + stop (5) = 405 modules of 0.254 mm = 102.87 mm by 13 mm.
    EXPECT_NEAR(itf.rect.width(), 102.87, 0.001);
    EXPECT_NEAR(itf.rect.height(), 13, 0.001);
    EXPECT_NEAR(itf.rect.left(), 15, 0.001);
    EXPECT_NEAR(itf.rect.top(), 20, 0.001);
    const auto bars = barras(itf);
    EXPECT_EQ(bars.size(), 2u + 22 * 5 + 2);
    EXPECT_EQ(leItf(bars, 0.254), codigo.left(44));

    // The QR code: a square of whole modules with the three finder patterns.
    const PreparedItem& qr = *codigos[1];
    EXPECT_NEAR(qr.rect.width(), 40, 0.001);
    EXPECT_NEAR(qr.rect.height(), 40, 0.001);
    const BarcodeBars sim = makeBarcode("qr", ds->value(0, 1).toString(), QRectF(0, 0, 40, 40), 0);
    const int n = sim.modules;
    ASSERT_EQ((n - 21) % 4, 0);
    const double m = 40.0 / n;
    std::vector<std::vector<bool>> escuro(static_cast<size_t>(n), std::vector<bool>(static_cast<size_t>(n), false));
    for (const QRectF& b : barras(qr))
        for (int y = qRound((b.top() - qr.rect.top()) / m); y < qRound((b.bottom() - qr.rect.top()) / m); ++y)
            for (int x = qRound((b.left() - qr.rect.left()) / m); x < qRound((b.right() - qr.rect.left()) / m); ++x)
                escuro[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
    auto localizador = [&](int ox, int oy) {
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool borda = x == 0 || y == 0 || x == 6 || y == 6;
                const bool centro = x >= 2 && x <= 4 && y >= 2 && y <= 4;
                if (escuro[static_cast<size_t>(oy + y)][static_cast<size_t>(ox + x)] != (borda || centro)) return false;
            }
        return true;
    };
    EXPECT_TRUE(localizador(0, 0));
    EXPECT_TRUE(localizador(n - 7, 0));
    EXPECT_TRUE(localizador(0, n - 7));
    EXPECT_FALSE(localizador(n - 7, n - 7));
}

TEST(CodigosDeBarras, DadoQueOCodigoNaoAceitaEhRecusadoComMensagem) {
    try {
        makeBarcode("itf", "12AB", QRectF(0, 0, 100, 13), 0.254);
        ADD_FAILURE();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.texto().startsWith("Código de barras inválido (12AB)")) << e.what();
    }
    EXPECT_TRUE(makeBarcode("itf", "", QRectF(0, 0, 100, 13), 0.254).bars.empty());
}
