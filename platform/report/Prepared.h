#pragma once
// A prepared report: its pages with every item at its final place (millimetres from the top left
// of the paper). Preview, print and every export draw or write these same pages.
#include "platform/report/Layout.h"

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <vector>

namespace qrv::report {

struct PreparedItem {
    enum Kind { Text, Line, Box, Path, Image } kind = Text;
    QRectF rect;
    // Text: its lines as broken at layout time
    QStringList lines;
    std::shared_ptr<const TextStyle> style;
    // Line, box and path (bar code bars, chart slices): pen 0 = no outline; fill invalid = none
    QLineF line;
    QPainterPath path;
    double penWidth = 0;
    QColor penColor = Qt::black;
    QColor fill;
    // Image
    QImage image;

    QString text() const { return lines.join('\n'); }
};

struct PreparedPage {
    QSizeF size{210, 297};
    std::vector<PreparedItem> items;
};

class PreparedReport {
public:
    std::vector<PreparedPage> pages;
    // What the layout asked for and nobody gave (a variable not set): printed empty, named here once.
    QStringList warnings;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Appends another prepared report's pages after these.
    void append(const PreparedReport& other);
    // The texts of a page from top to bottom, left to right.
    QStringList texts(int page) const;
    // The first text item of a page whose text contains `fragment`; nullptr when none.
    const PreparedItem* findText(int page, const QString& fragment) const;
};

}  // namespace qrv::report
