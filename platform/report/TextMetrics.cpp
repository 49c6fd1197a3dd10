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

    bool fits(const QString& text, double widthPx) { return width(text) <= widthPx; }

private:
    double width(const QString& text) {
        if (const auto it = m_widths.constFind(text); it != m_widths.constEnd()) return *it;
        double w = 0;
        if (madeOfWords(text)) {
            // The texts of a report differ from page to page far more than their words do (a slip's
            // "Campo 12 do boleto 345"): the width is summed from the widths kept for the words.
            const QStringList words = text.split(QLatin1Char(' '));
            for (const QString& word : words) w += width(word);
            w += static_cast<double>(words.size() - 1) * width(QStringLiteral(" "));
        } else {
            w = metrics().horizontalAdvance(text);
        }
        if (m_widths.size() >= kKeptWidths) m_widths.clear();
        m_widths.insert(text, w);
        return w;
    }

    // Whether `text` is as wide as its words and the blanks between them: Latin letters, figures and
    // signs in a font without kerning or added spacing, where nothing joins across a blank (the
    // shaped advances are whole 64ths of a pixel, so the sum is exact).
    // (A lone blank is measured itself: it is what the sums add between words.)
    bool madeOfWords(const QString& text) const {
        if (m_font.kerning() || m_font.letterSpacing() != 0 || m_font.wordSpacing() != 0 || !text.contains(QLatin1Char(' ')) ||
            text.size() < 2)
            return false;
        for (const QChar c : text)
            if (c.unicode() < 0x20 || c.unicode() >= 0x250) return false;
        return true;
    }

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
