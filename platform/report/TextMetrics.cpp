#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <optional>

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

// Whether texts fit a width, measured as the engine measures them. Shaping a text is the costly part
// of laying out a report, and a report repeats most of its texts page after page (captions, labels,
// the same values); so the widths measured are kept per font, up to kKeptWidths texts.
class TextFit {
public:
    explicit TextFit(const QFont& font) : m_font(font), m_widths(widthsOf(font)) {}

    bool fits(const QString& text, double widthPx) {
        auto it = m_widths.constFind(text);
        if (it == m_widths.constEnd()) {
            if (m_widths.size() >= kKeptWidths) m_widths.clear();
            it = m_widths.insert(text, metrics().horizontalAdvance(text));
        }
        return *it <= widthPx;
    }

private:
    static constexpr qsizetype kKeptWidths = 20000;
    using Widths = QHash<QString, double>;

    static Widths& widthsOf(const QFont& font) {
        thread_local QHash<QFont, Widths> perFont;
        return perFont[font];
    }

    const QFontMetricsF& metrics() {
        if (!m_metrics) m_metrics.emplace(m_font, reference());
        return *m_metrics;
    }

    QFont m_font;
    Widths& m_widths;
    std::optional<QFontMetricsF> m_metrics;
};

void wrapParagraph(const QString& para, TextFit& fit, double widthPx, QStringList& out) {
    if (fit.fits(para, widthPx)) { out << para; return; }
    QString line;
    const QStringList words = para.split(' ');
    for (int i = 0; i < words.size(); ++i) {
        QString word = words[i];
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (fit.fits(candidate, widthPx)) { line = candidate; continue; }
        if (!line.isEmpty()) { out << line; line.clear(); }
        // A word wider than the line is cut where it stops fitting.
        while (!fit.fits(word, widthPx) && word.size() > 1) {
            int n = 1;
            while (n < word.size() && fit.fits(word.left(n + 1), widthPx)) ++n;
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
    TextFit fit(font);
    const double widthPx = widthMm * kReferenceDpi / 25.4;
    for (const QString& para : paragraphs) wrapParagraph(para, fit, widthPx, out);
    return out;
}

}  // namespace qrv::report
