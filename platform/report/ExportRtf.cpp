// RTF: every text in a frame at its place on the page, lines and boxes as drawing objects,
// pictures as PNG; one RTF page per report page.
#include "platform/report/Export.h"

#include "platform/core/ReplaceFile.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QTemporaryFile>

namespace qrv::report {

namespace {

// RTF measures in twips, 1440 to the inch, and the report in millimetres: an A4 width of 210 mm
// becomes 11906.
int twips(double mm) { return qRound(mm * 1440.0 / 25.4); }

QString escape(const QString& text) {
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c == '\\' || c == '{' || c == '}') out += '\\' + QString(c);
        else if (u < 128) out += c;
        else out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
    }
    return out;
}

// Turning items into RTF also fills the font and colour tables, so one writer serves one document
// and head() is right only after the last item.
class RtfWriter {
public:
    explicit RtfWriter(const QString& author) : m_author(author) {}

    // Writes the document into `path`: the pages go into `body` (an empty file) as they come, since
    // the head lists the fonts and colours the pages use; then the head and the body into `path`.
    // False when a file could not be written whole.
    bool write(PageSource& pages, QFile& body, const QString& path, const Progress& progress) {
        // A4 stands in when the source has no page at all.
        QSizeF paper(210, 297);
        for (int i = 0;; ++i) {
            const std::shared_ptr<const PreparedPage> page = pages.page(i);
            if (!page) break;
            QString text;
            // The break goes before every page but the first, so no blank page trails the
            // document. The single paper size in the head is that of the first page.
            if (i > 0) text += QStringLiteral("\\pard\\plain\\page\n");
            else paper = page->size;
            for (const PreparedItem& it : page->items) text += item(it);
            const QByteArray bytes = text.toLatin1();
            if (body.write(bytes) != bytes.size()) return false;
            // The page count may still be unknown, and is then told as 0. A false answer from
            // progress ends the export by exception, apart from the false that means a failed
            // write.
            if (progress && !progress(i + 1, pages.pageCount().value_or(0))) throw ReportCancelled();
        }
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !body.flush() || !body.seek(0)) return false;
        // Built only now, when m_fonts and m_colors hold all that the body refers to by number.
        const QByteArray head = this->head(paper).toLatin1();
        if (out.write(head) != head.size()) return false;
        // Copied in pieces of 1 MiB, so that the body need not fit in memory. An empty piece
        // before the end means a failed read.
        while (!body.atEnd()) {
            const QByteArray chunk = body.read(1 << 20);
            if (chunk.isEmpty() || out.write(chunk) != chunk.size()) return false;
        }
        // This brace closes the group that head() opened with {\rtf1.
        return out.write("}\n") == 2 && out.flush();
    }

private:
    QString head(const QSizeF& paper) {
        QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl");
        for (int f = 0; f < m_fonts.size(); ++f) head += QStringLiteral("{\\f%1 %2;}").arg(f).arg(escape(m_fonts[f]));
        // The lone semicolon is entry 0, the reader's automatic colour; the report's own colours
        // therefore start at 1, as color() numbers them.
        head += QStringLiteral("}\n{\\colortbl;");
        for (const QColor& c : m_colors) head += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        // The last two texts are put in by a single arg call, so a percent sign and digit in the
        // author's name are not taken for a place marker.
        head += QStringLiteral("}\n{\\info{\\author %4}}\n\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0%3\n")
                    .arg(twips(paper.width())).arg(twips(paper.height()))
                    .arg(paper.width() > paper.height() ? QStringLiteral("\\landscape") : QString(), escape(m_author));
        return head;
    }

    QString m_author;
    QStringList m_fonts;
    QList<QColor> m_colors;

    // The position in m_fonts is the number in \f, so entries must not be reordered or removed
    // once given out.
    int font(const QString& family) {
        if (!m_fonts.contains(family)) m_fonts << family;
        return static_cast<int>(m_fonts.indexOf(family));
    }
    // Returns the position plus one, since entry 0 is the automatic colour. Only red, green and
    // blue are compared; transparency is ignored.
    int color(const QColor& c) {
        const QColor rgb = c.toRgb();
        for (int i = 0; i < m_colors.size(); ++i)
            if (m_colors[i].rgb() == rgb.rgb()) return i + 1;
        m_colors << rgb;
        return static_cast<int>(m_colors.size());
    }
    // Places a paragraph by the page's corner, not the margins. The minus before the height asks
    // for exactly that height, and the minimum of 1 avoids 0, which would mean automatic size.
    static QString frame(const QRectF& r) {
        return QStringLiteral("\\pard\\plain\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4\\nowrap")
            .arg(twips(r.left())).arg(twips(r.top())).arg(qMax(1, twips(r.width()))).arg(qMax(1, twips(r.height())));
    }
    // A pen of 0 gives no outline and an invalid fill colour no filling. Colours are written out
    // in the object itself and do not pass through the colour table.
    QString shape(const char* kind, const QRectF& r, double pen, const QColor& penColor, const QColor& fill, const QLineF& line = {}) {
        QString s = QStringLiteral("{\\*\\do\\dobxpage\\dobypage\\dodhgt0\\%1").arg(QString::fromLatin1(kind));
        // End points count from the object's own corner: in a rectangle at 10 mm, a line from x =
        // 10 to x = 60 runs from 0 to 2835 twips.
        if (qstrcmp(kind, "dpline") == 0)
            s += QStringLiteral("\\dpptx%1\\dppty%2\\dpptx%3\\dppty%4").arg(twips(line.x1() - r.left())).arg(twips(line.y1() - r.top()))
                     .arg(twips(line.x2() - r.left())).arg(twips(line.y2() - r.top()));
        s += QStringLiteral("\\dpx%1\\dpy%2\\dpxsize%3\\dpysize%4").arg(twips(r.left())).arg(twips(r.top()))
                 .arg(twips(r.width())).arg(twips(r.height()));
        if (pen > 0) s += QStringLiteral("\\dplinew%1\\dplinecor%2\\dplinecog%3\\dplinecob%4").arg(twips(pen))
                              .arg(penColor.red()).arg(penColor.green()).arg(penColor.blue());
        else s += QStringLiteral("\\dplinehollow");
        if (fill.isValid()) s += QStringLiteral("\\dpfillpat1\\dpfillfgcr%1\\dpfillfgcg%2\\dpfillfgcb%3")
                                     .arg(fill.red()).arg(fill.green()).arg(fill.blue());
        return s + QStringLiteral("}\n");
    }

    QString item(const PreparedItem& it) {
        switch (it.kind) {
        case PreparedItem::Text: {
            const TextStyle& s = *it.style;
            const int h = static_cast<int>(s.align & Qt::AlignHorizontal_Mask);
            QString out = frame(it.rect) + (h == Qt::AlignRight ? QStringLiteral("\\qr") : h == Qt::AlignHCenter ? QStringLiteral("\\qc") : QStringLiteral("\\ql"));
            if (s.background.isValid()) out += QStringLiteral("\\cbpat%1").arg(color(s.background));
            // RTF gives font sizes in half points, so 10.5 pt is written as 21. The space at the
            // end closes the last control word and is not shown.
            out += QStringLiteral("{\\f%1\\fs%2\\cf%3%4%5%6 ").arg(font(s.font.family())).arg(qRound(s.font.pointSizeF() * 2))
                       .arg(color(s.color)).arg(s.font.bold() ? QStringLiteral("\\b") : QString())
                       .arg(s.font.italic() ? QStringLiteral("\\i") : QString()).arg(s.font.underline() ? QStringLiteral("\\ul") : QString());
            // Each line is escaped before joining; escaping the joined text would turn the \line
            // between them into visible characters.
            QStringList lines;
            for (const QString& l : it.lines) lines << escape(l);
            return out + lines.join(QStringLiteral("\\line ")) + QStringLiteral("}\\par\n");
        }
        case PreparedItem::Line:
            return shape("dpline", it.rect, it.penWidth, it.penColor, {}, it.line);
        case PreparedItem::Box:
            return shape("dprect", it.rect, it.penWidth, it.penColor, it.fill);
        case PreparedItem::Path: {
            QString out;
            // Each part of the path is drawn as a filled rectangle around its bounds, without
            // outline; a slanted or curved part loses its shape.
            for (const QPolygonF& poly : it.path.toSubpathPolygons())
                out += shape("dprect", poly.boundingRect(), 0, it.penColor, it.fill);
            return out;
        }
        case PreparedItem::Image: {
            QByteArray png;
            QBuffer buf(&png);
            buf.open(QIODevice::WriteOnly);
            it.image.save(&buf, "PNG");
            // The first pair of sizes is in pixels, the second is the size on paper in twips. The
            // PNG goes in as hex digits, two for each byte.
            return frame(it.rect) + QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 %5}\\par\n")
                                        .arg(it.image.width()).arg(it.image.height()).arg(twips(it.rect.width()))
                                        .arg(twips(it.rect.height())).arg(QString::fromLatin1(png.toHex()));
        }
        }
        return {};
    }
};

}  // namespace

void exportRtf(const PreparedReport& report, const QString& path, const QString& creator) { exportRtf(*pagesOf(report), path, creator); }

void exportRtf(PageSource& pages, const QString& path, const QString& creator, const Progress& progress) {
    if (!replaceFileVia(path, [&](const QString& temporary) {
            // The body beside the file, gone with this writer whatever happens.
            QTemporaryFile body(temporary + QStringLiteral(".XXXXXX"));
            // The body file must be open before write is called. Failure to open it and failure to
            // write both return false and end in cannotWrite.
            return body.open() && RtfWriter(creator).write(pages, body, temporary, progress);
        }))
        cannotWrite(path);
}

}  // namespace qrv::report
