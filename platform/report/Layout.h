#pragma once
// A report layout as read from its XML file (the format is described in platform/report/README.md):
// report pages, their bands and the objects on the bands. Sizes and positions are in millimetres.
#include "platform/report/Expression.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <memory>
#include <optional>
#include <vector>

namespace qrv::report {

// How a text is drawn; shared by every prepared copy of the text.
struct TextStyle {
    QFont font;
    QColor color = Qt::black;
    QColor background;            // invalid: transparent
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = true;
    int frameSides = 0;           // Qt::Edges
    double frameWidth = 0.2;
    QColor frameColor = Qt::black;
    double lineHeight = 4;        // mm, from the font
    double padding = 0.4;         // mm inside the frame
};

struct ObjectDef {
    enum Kind { Text, Line, Box, Image, Barcode, Chart } kind = Text;
    QRectF rect;                  // relative to the band; a line runs from topLeft to bottomRight
    Expression visibleIf;
    int xmlLine = 0;

    // Text
    TextTemplate text;
    QString format;
    bool stretch = false;
    std::shared_ptr<const TextStyle> style;
    Expression highlightIf;
    std::shared_ptr<const TextStyle> highlightStyle;

    // Line and box
    double penWidth = 0.2;
    QColor penColor = Qt::black;
    QColor fill;

    // Image: a file of the layouts folder, or a value (bytes of a picture, e.g. a database image)
    QString file;
    Expression imageValue;
    bool keepAspect = true;

    // Bar code: "itf" (Interleaved 2 of 5), "qr", "code128"; module = narrow bar width in mm (0: fit)
    QString symbology;
    TextTemplate barcodeValue;
    double module = 0;

    // Chart over a data set: "pie" or "bar"
    QString chartType;
    QString chartDataset;
    Expression chartLabel, chartValue;
};

struct BandDef {
    QString name;
    double height = 0;
    Expression visibleIf;
    bool newPageBefore = false;
    bool newPageAfter = false;    // on a data row: a page per record (not after the last one)
    bool stretch = false;         // grows with its stretching texts and splits across pages
    std::vector<ObjectDef> objects;
    std::vector<BandDef> children;  // child bands, printed right after this one
};

struct DataDef;

struct GroupDef {
    QString name;
    Expression condition;         // a new group starts when its value changes between rows
    std::optional<BandDef> header, footer;
    // Printed after the footer, once per group: the rows whose detailField = masterField of the
    // group's last row (a sub-report per group, as the per-row details of a data band are per row).
    std::vector<DataDef> details;
};

struct DataDef {
    QString name;
    QString dataset;
    Expression filter;            // rows for which it is false are skipped
    QString masterField, detailField;  // a detail prints the rows whose detailField = master's masterField
    QColor shade;                 // every other row's background
    bool printIfEmpty = false;
    std::optional<BandDef> header, footer;
    std::vector<GroupDef> groups;  // outermost first
    BandDef row;
    std::vector<DataDef> details;
};

struct PageDef {
    QString name;
    QSizeF paper{210, 297};       // as printed (orientation applied)
    QMarginsF margins{10, 10, 10, 10};
    bool visible = true;
    std::optional<BandDef> title, pageHeader, pageFooter, summary;
    std::vector<DataDef> data;
};

struct LayoutDef {
    QString file;
    std::vector<PageDef> pages;
    QMap<QString, QString> variables;  // defaults declared in the layout
    bool usesTotalPages = false;
};

// What a layout reads from the code that prints it, names as written: the data sets its bands and
// expressions name, the fields of each, and the variables (the engine's own Page, TotalPages, Line,
// Date and Time left out; a variable with a default in the layout is listed too).
NamesRead namesRead(const LayoutDef& layout);

// The folder of the layouts: $QRV_RELATORIOS, else "Relatorios" beside the program.
QString layoutsFolder();
// Full path of a layout file of that folder. Refuses (ReportError) a name with "..", a path
// separator or a drive/absolute path.
QString layoutPath(const QString& name);
// Reads a layout; a missing or broken file throws ReportError naming the file.
LayoutDef readLayout(const QString& path);

}  // namespace qrv::report
