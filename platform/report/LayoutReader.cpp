// Reads the XML layout files of the layouts folder.
#include "platform/report/Layout.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace qrv::report {

// Finds layout files and turns their XML into a LayoutDef in one forward pass. readLayout opens
// the file and hands it to a Reader, whose methods call each other the way the elements nest:
// report, page, data, group, band, object. Each of these methods starts with the stream on its
// element's start tag and leaves it on the matching end tag, so the caller's loop goes on with the
// next sibling. Attributes have to be read before the stream moves to a child. Faults end the pass
// with a ReportError, so no partial layout is returned.
QString layoutsFolder() {
    const QString env = qEnvironmentVariable("QRV_RELATORIOS");
    if (!env.isEmpty()) return env;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Relatorios"));
}

QString layoutPath(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty() || n.contains(QLatin1String("..")) || n.contains('/') || n.contains('\\') || n.contains(':')
        || QDir::isAbsolutePath(n))
        throw ReportError(QStringLiteral("Nome de arquivo de relatório inválido: \"%1\".").arg(name));
    return QDir(layoutsFolder()).filePath(n);
}

namespace {

// Holds the state of one pass over one stream, which it borrows and does not own; use a new Reader
// for each file.
class Reader {
public:
    Reader(QXmlStreamReader& xml, const QString& file) : x(xml), m_file(file) {}

    LayoutDef read() {
        LayoutDef layout;
        layout.file = m_file;
        if (!x.readNextStartElement() || x.name() != QLatin1String("report")) fail(QStringLiteral("o elemento raiz deve ser <report>"));
        while (x.readNextStartElement()) {
            if (x.name() == QLatin1String("variable")) {
                layout.variables.insert(attr("name"), attr("value"));
                x.skipCurrentElement();
            } else if (x.name() == QLatin1String("page")) {
                layout.pages.push_back(page());
            } else {
                unexpected();
            }
        }
        // readNextStartElement returns false both at an end tag and on a parse error, so the loops
        // above simply stop on broken XML. This test tells the two apart before the layout is
        // accepted.
        check();
        if (layout.pages.empty()) fail(QStringLiteral("o relatório não tem nenhuma página"));
        // Can only be copied now: the flag builds up while the expressions of all pages are
        // parsed.
        layout.usesTotalPages = m_totalPages;
        return layout;
    }

    // The line is where the stream stands when the fault is noticed. For a rule tested after the
    // children were read, such as a missing row, that is the end tag and not the start tag.
    [[noreturn]] void fail(const QString& why) const {
        throw ReportError(QStringLiteral("Arquivo de relatório inválido: %1 (linha %2): %3")
                              .arg(m_file).arg(x.lineNumber()).arg(why));
    }

private:
    QXmlStreamReader& x;
    QString m_file;
    bool m_totalPages = false;

    void check() const { if (x.hasError()) fail(x.errorString()); }
    [[noreturn]] void unexpected() const { fail(QStringLiteral("elemento inesperado <%1>").arg(x.name())); }

    // The default replaces only an absent attribute; one written as empty comes back as an empty
    // string. The typed readers below treat both cases as absent.
    QString attr(const char* name, const QString& def = {}) const {
        const auto a = x.attributes();
        const QString n = QString::fromLatin1(name);
        return a.hasAttribute(n) ? a.value(n).toString() : def;
    }
    // Parses with a dot as decimal separator whatever the system locale: 3.5 is read, 3,5 is
    // refused.
    double number(const char* name, double def = 0) const {
        const QString s = attr(name);
        if (s.isEmpty()) return def;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok) fail(QStringLiteral("%1=\"%2\" não é um número").arg(QString::fromLatin1(name), s));
        return v;
    }
    // A non-empty value other than true, 1 or sim, in any letter case, gives false even when the
    // default is true.
    bool flag(const char* name, bool def = false) const {
        const QString s = attr(name).toLower();
        if (s.isEmpty()) return def;
        return s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("sim");
    }
    QColor color(const char* name, const QColor& def = {}) const {
        const QString s = attr(name);
        if (s.isEmpty()) return def;
        const QColor c = QColor::fromString(s);
        if (!c.isValid()) fail(QStringLiteral("cor inválida: %1").arg(s));
        return c;
    }
    // Goes through here for every expression attribute so that a use of TotalPages is never
    // missed, and so that a syntax fault is rethrown with the file and line, which the parser does
    // not know. The callers rely on an absent attribute giving an empty expression.
    Expression expr(const char* name) {
        try {
            Expression e = Expression::parse(attr(name));
            m_totalPages = m_totalPages || e.mentions(QStringLiteral("TotalPages"));
            return e;
        } catch (const ReportError& e) {
            fail(e.texto());
        }
    }
    TextTemplate textTemplate(const QString& text) {
        try {
            TextTemplate t = TextTemplate::parse(text);
            m_totalPages = m_totalPages || t.mentions(QStringLiteral("TotalPages"));
            return t;
        } catch (const ReportError& e) {
            fail(e.texto());
        }
    }

    PageDef page() {
        PageDef p;
        p.name = attr("name");
        p.visible = flag("visible", true);
        const QString paper = attr("paper", QStringLiteral("A4")).toUpper();
        if (paper == QLatin1String("A4")) p.paper = {210, 297};
        else if (paper == QLatin1String("A5")) p.paper = {148, 210};
        else if (paper == QLatin1String("A3")) p.paper = {297, 420};
        else if (paper == QLatin1String("LETTER")) p.paper = {215.9, 279.4};
        else if (paper == QLatin1String("LEGAL")) p.paper = {215.9, 355.6};
        else {
            // A custom size is width x height in millimetres. The text was upper-cased above, so
            // 100x150 arrives as 100X150 and splits into 100 and 150. Both flags stay false when
            // there are not exactly two parts, which leads to the same failure as a bad number.
            const QStringList wh = paper.split('X');
            bool okW = false, okH = false;
            if (wh.size() == 2) p.paper = {wh[0].toDouble(&okW), wh[1].toDouble(&okH)};
            if (!okW || !okH) fail(QStringLiteral("papel desconhecido: %1").arg(paper));
        }
        // Swaps the sides after the size is known, so it works for custom sizes too: A4 becomes
        // 297 by 210.
        if (attr("orientation") == QLatin1String("landscape")) p.paper.transpose();
        const QStringList m = attr("margins", QStringLiteral("10")).split(',');
        QList<double> v;
        for (const QString& s : m) v << s.trimmed().toDouble();
        // One number serves all four sides; four follow the QMarginsF order of left, top, right,
        // bottom.
        if (v.size() == 1) p.margins = {v[0], v[0], v[0], v[0]};
        else if (v.size() == 4) p.margins = {v[0], v[1], v[2], v[3]};
        else fail(QStringLiteral("margins deve ter 1 ou 4 números (esquerda, topo, direita, base)"));
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == QLatin1String("title")) p.title = band();
            else if (n == QLatin1String("pageHeader")) p.pageHeader = band();
            else if (n == QLatin1String("pageFooter")) p.pageFooter = band();
            else if (n == QLatin1String("summary")) p.summary = band();
            else if (n == QLatin1String("data")) p.data.push_back(data());
            else unexpected();
        }
        return p;
    }

    // Reads both a data element of a page and a detail nested in a data block or a group, which is
    // why the first message takes the element's name from the stream. Details recurse without a
    // depth limit of their own.
    DataDef data() {
        DataDef d;
        d.name = attr("name");
        d.dataset = attr("dataset");
        if (d.dataset.isEmpty()) fail(QStringLiteral("<%1> sem dataset").arg(x.name()));
        d.filter = expr("filter");
        d.masterField = attr("masterField");
        // When both data sets name the link field alike, masterField alone is enough.
        d.detailField = attr("detailField", d.masterField);
        d.shade = color("shade");
        d.printIfEmpty = flag("printIfEmpty");
        // d.row is a plain band and not an optional one, so an absent row would look like an empty
        // band; this flag keeps the difference.
        bool hasRow = false;
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == QLatin1String("header")) d.header = band();
            else if (n == QLatin1String("footer")) d.footer = band();
            else if (n == QLatin1String("row")) { d.row = band(); hasRow = true; }
            else if (n == QLatin1String("group")) groups(d.groups);
            else if (n == QLatin1String("detail")) d.details.push_back(data());
            else unexpected();
        }
        if (!hasRow) fail(QStringLiteral("<data dataset=\"%1\"> sem <row>").arg(d.dataset));
        return d;
    }

    // <group condition="..."><header/><footer/><group ...>...</group></group>: outermost first.
    void groups(std::vector<GroupDef>& out) {
        GroupDef g;
        g.name = attr("name");
        g.condition = expr("condition");
        if (g.condition.isEmpty()) fail(QStringLiteral("<group> sem condition"));
        // An index and not a reference: the recursive call appends to the same vector, which may
        // reallocate and leave a reference dangling.
        const size_t at = out.size();
        out.push_back(g);
        while (x.readNextStartElement()) {
            const auto n = x.name();
            if (n == QLatin1String("header")) out[at].header = band();
            else if (n == QLatin1String("footer")) out[at].footer = band();
            else if (n == QLatin1String("group")) groups(out);
            else if (n == QLatin1String("detail")) {
                DataDef detail = data();
                out[at].details.push_back(std::move(detail));
            }
            else unexpected();
        }
    }

    BandDef band() {
        BandDef b;
        b.name = attr("name");
        b.height = number("height");
        b.visibleIf = expr("visibleIf");
        b.newPageBefore = flag("newPageBefore");
        b.newPageAfter = flag("newPageAfter");
        b.stretch = flag("stretch");
        while (x.readNextStartElement()) {
            // Every element other than child is taken for an object, and object() rejects the
            // names it does not know. Objects keep the order of the file.
            if (x.name() == QLatin1String("child")) b.children.push_back(band());
            else b.objects.push_back(object());
        }
        return b;
    }

    // Reads the style attributes of the current element, shared by text and chart. The result is
    // still modifiable, and becomes const when stored in the ObjectDef.
    std::shared_ptr<TextStyle> textStyle() {
        auto s = std::make_shared<TextStyle>();
        s->font = reportFont(attr("font", QStringLiteral("DejaVu Sans")), number("size", 9), flag("bold"),
                             flag("italic"), flag("underline"));
        s->color = color("color", Qt::black);
        s->background = color("background");
        const QString a = attr("align", QStringLiteral("left"));
        Qt::Alignment h = a == QLatin1String("center") ? Qt::AlignHCenter : a == QLatin1String("right") ? Qt::AlignRight : Qt::AlignLeft;
        const QString va = attr("valign", QStringLiteral("top"));
        Qt::Alignment v = va == QLatin1String("middle") ? Qt::AlignVCenter : va == QLatin1String("bottom") ? Qt::AlignBottom : Qt::AlignTop;
        s->align = h | v;
        s->wrap = flag("wrap", true);
        // Sides add up, so top,bottom sets two edges. With no frame attribute the split gives no
        // parts and frameSides stays 0.
        for (const QString& side : attr("frame").split(',', Qt::SkipEmptyParts)) {
            const QString t = side.trimmed();
            if (t == QLatin1String("all")) s->frameSides = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
            else if (t == QLatin1String("left")) s->frameSides |= Qt::LeftEdge;
            else if (t == QLatin1String("top")) s->frameSides |= Qt::TopEdge;
            else if (t == QLatin1String("right")) s->frameSides |= Qt::RightEdge;
            else if (t == QLatin1String("bottom")) s->frameSides |= Qt::BottomEdge;
            else fail(QStringLiteral("lado de moldura desconhecido: %1").arg(t));
        }
        s->frameWidth = number("frameWidth", 0.2);
        s->frameColor = color("frameColor", Qt::black);
        // Measured from the font, so it has to come after the font is set.
        s->lineHeight = lineHeightMm(s->font);
        return s;
    }

    QRectF rect() const { return {number("x"), number("y"), number("width"), number("height")}; }

    ObjectDef object() {
        ObjectDef o;
        // Taken before anything moves the stream, since reading the content of a text would leave
        // it at the end tag.
        o.xmlLine = static_cast<int>(x.lineNumber());
        o.visibleIf = expr("visibleIf");
        const auto n = x.name();
        if (n == QLatin1String("text")) {
            o.kind = ObjectDef::Text;
            o.rect = rect();
            o.format = attr("format");
            o.stretch = flag("stretch");
            auto style = textStyle();
            o.style = style;
            o.highlightIf = expr("highlightIf");
            if (!o.highlightIf.isEmpty()) {
                // A full copy, so frame, alignment and line height stay those of the base style,
                // and a highlight colour left out falls back to the base one. Without a
                // highlightIf the pointer stays null.
                auto h = std::make_shared<TextStyle>(*style);
                h->color = color("highlightColor", style->color);
                h->background = color("highlightBackground", style->background);
                if (flag("highlightBold")) h->font.setBold(true);
                o.highlightStyle = h;
            }
            // Has to come after all attributes, because it consumes the content and the end tag.
            // That is also why this branch returns early: the skipCurrentElement below would then
            // swallow the rest of the band.
            o.text = textTemplate(x.readElementText());
            check();
            return o;
        }
        if (n == QLatin1String("line")) {
            o.kind = ObjectDef::Line;
            // Built from two corners, so a line drawn leftwards keeps its direction as a negative
            // width: x1=50 and x2=10 give -40. Normalizing the rectangle would flip such lines.
            o.rect = QRectF(QPointF(number("x1"), number("y1")), QPointF(number("x2"), number("y2")));
            o.penWidth = number("width", 0.2);
            o.penColor = color("color", Qt::black);
        } else if (n == QLatin1String("box")) {
            o.kind = ObjectDef::Box;
            o.rect = rect();
            // Named lineWidth because width is already the size of the box; a line has no such
            // size and uses width for its pen.
            o.penWidth = number("lineWidth", 0.2);
            o.penColor = color("color", Qt::black);
            o.fill = color("fill");
        } else if (n == QLatin1String("image")) {
            o.kind = ObjectDef::Image;
            o.rect = rect();
            o.file = attr("file");
            o.imageValue = expr("value");
            o.keepAspect = flag("keepAspect", true);
            // The two tests are equal when both sources are given or both are missing, so exactly
            // one must be present.
            if (o.file.isEmpty() == o.imageValue.isEmpty()) fail(QStringLiteral("<image> pede file ou value"));
        } else if (n == QLatin1String("barcode")) {
            o.kind = ObjectDef::Barcode;
            o.rect = rect();
            // Lower-cased before the comparison, so QR and qr are the same and the stored value is
            // in lower case.
            o.symbology = attr("type", QStringLiteral("itf")).toLower();
            if (o.symbology != QLatin1String("itf") && o.symbology != QLatin1String("qr") && o.symbology != QLatin1String("code128"))
                fail(QStringLiteral("tipo de código de barras desconhecido: %1").arg(o.symbology));
            o.module = number("module");
            o.barcodeValue = textTemplate(attr("value"));
            o.penColor = color("color", Qt::black);
        } else if (n == QLatin1String("chart")) {
            o.kind = ObjectDef::Chart;
            o.rect = rect();
            o.chartType = attr("type", QStringLiteral("bar"));
            if (o.chartType != QLatin1String("bar") && o.chartType != QLatin1String("pie"))
                fail(QStringLiteral("tipo de gráfico desconhecido: %1").arg(o.chartType));
            o.chartDataset = attr("dataset");
            o.chartLabel = expr("label");
            o.chartValue = expr("value");
            if (o.chartDataset.isEmpty() || o.chartValue.isEmpty()) fail(QStringLiteral("<chart> pede dataset e value"));
            auto style = textStyle();
            o.style = style;
        } else {
            unexpected();
        }
        // Moves to the end tag, ignoring anything nested inside, so that the loop in band() finds
        // the next sibling.
        x.skipCurrentElement();
        return o;
    }
};

}  // namespace

LayoutDef readLayout(const QString& path) {
    QFile f(path);
    if (!f.exists()) throw ReportError(QStringLiteral("Arquivo de relatório não encontrado: %1").arg(path));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Não foi possível abrir o arquivo de relatório %1: %2").arg(path, f.errorString()));
    // The stream reads from f and the Reader refers to the stream, so they are declared in this
    // order and must all live until read() returns. The layout returned keeps no tie to them.
    QXmlStreamReader xml(&f);
    Reader reader(xml, path);
    return reader.read();
}

}  // namespace qrv::report
