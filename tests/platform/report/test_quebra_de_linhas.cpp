// Lines broken to a width as the engine breaks them: a text fits exactly when its shaped width does
// (accented names, ligatures, signs outside Latin, a font with kerning, a text measured from the widths
// of its words), the same when it is measured again from the widths the engine keeps, and a text a
// hair too wide is broken.
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace qrv::report;

namespace {

// The shaped width in millimetres, on the 1200 dpi reference the engine measures on.
double larguraMm(const QString& texto, const QFont& fonte) {
    QImage referencia(8, 8, QImage::Format_ARGB32);
    referencia.setDotsPerMeterX(qRound(1200 / 0.0254));
    referencia.setDotsPerMeterY(qRound(1200 / 0.0254));
    return QFontMetricsF(fonte, &referencia).horizontalAdvance(texto) * 25.4 / 1200;
}

}  // namespace

TEST(QuebraDeLinhas, UmTextoCabeQuandoSuaLarguraDesenhadaCabe) {
    QFont comKerning = reportFont(QStringLiteral("DejaVu Sans"), 9, false, false, false);
    comKerning.setKerning(true);
    const QFont fontes[] = {reportFont(QStringLiteral("DejaVu Sans"), 6, false, false, false),
                            reportFont(QStringLiteral("DejaVu Sans"), 9, true, false, false),
                            reportFont(QStringLiteral("DejaVu Sans"), 12, false, true, true), comKerning};
    const QString textos[] = {
        QStringLiteral("Campo 12 do boleto 345"),
        QStringLiteral("JOÃO DA CONCEIÇÃO ÁVILA"),
        QStringLiteral("AVENIDA WAGNER, TÁVOLA"),
        QStringLiteral("office affluent fifty"),
        QStringLiteral("Rua São José, nº 1.234 – apto. 5"),
        QStringLiteral("R$ 1.234,56 (mil ¼)"),
        QStringLiteral("WWWWMMMMiiiilll"),
        // Measured from the widths of its words: doubled blanks, ligatures inside words.
        QStringLiteral("Rua  do   Ouvidor, fim"),
        QStringLiteral("fi fl ffi ffl office Ávila"),
    };
    for (const QFont& fonte : fontes) {
        for (const QString& texto : textos) {
            SCOPED_TRACE(QStringLiteral("%1 %2pt negrito=%3 kerning=%4: %5")
                             .arg(fonte.family()).arg(fonte.pointSizeF()).arg(fonte.bold()).arg(fonte.kerning()).arg(texto)
                             .toStdString());
            const double largura = larguraMm(texto, fonte);
            for (int vez = 0; vez < 2; ++vez) {
                EXPECT_EQ(breakLines(texto, fonte, largura + 0.001, true), QStringList{texto});
                const QStringList partido = breakLines(texto, fonte, largura - 0.001, true);
                EXPECT_GT(partido.size(), 1);
                EXPECT_EQ(partido.join(QString()).remove(' '), QString(texto).remove(' '));
            }
            // Without wrapping the text stays whole however narrow the box.
            EXPECT_EQ(breakLines(texto, fonte, largura / 2, false), QStringList{texto});
        }
    }
}
