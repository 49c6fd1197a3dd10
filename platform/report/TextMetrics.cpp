#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QImage>

namespace qrv::report {

namespace {

constexpr double kReferenceDpi = 1200;

const QPaintDevice* reference() {
    static QImage image = [] {
        QImage img(8, 8, QImage::Format_ARGB32);
        const int dpm = qRound(kReferenceDpi / 0.0254);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &image;
}

double toMm(double px) { return px * 25.4 / kReferenceDpi; }

void wrapParagraph(const QString& para, const QFontMetricsF& fm, double widthPx, QStringList& out) {
    if (fm.horizontalAdvance(para) <= widthPx) { out << para; return; }
    QString line;
    const QStringList words = para.split(' ');
    for (int i = 0; i < words.size(); ++i) {
        QString word = words[i];
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fm.horizontalAdvance(candidate) <= widthPx) { line = candidate; continue; }
        if (!line.isEmpty()) { out << line; line.clear(); }
        // A word wider than the line is cut where it stops fitting.
        while (fm.horizontalAdvance(word) > widthPx && word.size() > 1) {
            int n = 1;
            while (n < word.size() && fm.horizontalAdvance(word.left(n + 1)) <= widthPx) ++n;
            out << word.left(n);
            word = word.mid(n);
        }
        line = word;
    }
    out << line;
}

}  // namespace

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic, bool underline) {
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double lineHeightMm(const QFont& font) { return toMm(QFontMetricsF(font, reference()).lineSpacing()); }

QStringList breakLines(const QString& text, const QFont& font, double widthMm, bool wrap) {
    QStringList out;
    const QStringList paragraphs = QString(text).remove('\r').split('\n');
    if (!wrap) return paragraphs;
    const QFontMetricsF fm(font, reference());
    const double widthPx = widthMm * kReferenceDpi / 25.4;
    for (const QString& para : paragraphs) wrapParagraph(para, fm, widthPx, out);
    return out;
}

}  // namespace qrv::report
