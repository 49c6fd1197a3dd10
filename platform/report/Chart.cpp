/*
 * Turns a list of points into drawing items appended to the caller's list, either as a pie with a
 * legend or as vertical bars over an axis. Both drawings first scan the values for a total or a
 * maximum, then place each point in proportion to it, counting negative values as zero. Text sizes
 * come from the line height of the style passed in, and items are appended in painting order, so
 * later ones lie over earlier ones.
 */
#include "platform/report/Chart.h"

#include <QtMath>

namespace qrv::report {

namespace {

// The index wraps round the eight colours, so point 8 gets the colour of point 0 again.
QColor paletteColor(size_t i) {
    static const QColor colors[] = {QColor(0x3A, 0x6E, 0xA5), QColor(0xE0, 0x7B, 0x39), QColor(0x5B, 0xA0, 0x5B),
                                    QColor(0xC8, 0x4B, 0x4B), QColor(0x8E, 0x6B, 0xB8), QColor(0x9C, 0x75, 0x5F),
                                    QColor(0xD9, 0x7C, 0xC0), QColor(0x7F, 0x7F, 0x7F)};
    return colors[i % (sizeof colors / sizeof colors[0])];
}

PreparedItem text(const QRectF& rect, const QString& s, const std::shared_ptr<const TextStyle>& style) {
    PreparedItem t;
    t.kind = PreparedItem::Text;
    t.rect = rect;
    t.lines = QStringList{s};
    t.style = style;
    return t;
}

void pie(const QRectF& area, const std::vector<ChartPoint>& points, const std::shared_ptr<const TextStyle>& style,
         std::vector<PreparedItem>& out) {
    double total = 0;
    for (const auto& p : points) total += qMax(0.0, p.value);
    // The circle takes at most half the width, leaving the rest to the legend, and is centred
    // vertically: an area of 60 x 40 gives a side of 30 with 5 above and below.
    const double side = qMin(area.height(), area.width() * 0.5);
    const QRectF circle(area.left(), area.top() + (area.height() - side) / 2, side, side);
    double angle = 90;  // from twelve o'clock, clockwise
    const double lh = style->lineHeight;
    for (size_t i = 0; i < points.size(); ++i) {
        // Values 1 and 3 give spans of 90 and 270 degrees. With a total of zero every span is 0,
        // which avoids the division, and the legend is still written.
        const double span = total > 0 ? 360.0 * qMax(0.0, points[i].value) / total : 0;
        PreparedItem slice;
        slice.kind = PreparedItem::Path;
        slice.rect = circle;
        slice.path.moveTo(circle.center());
        // Qt counts angles counter-clockwise, so the negative sweep draws clockwise; the same span
        // is then taken from the angle to start the next slice where this one ends.
        slice.path.arcTo(circle, angle, -span);
        slice.path.closeSubpath();
        slice.fill = points[i].color.isValid() ? points[i].color : paletteColor(i);
        slice.penWidth = 0.1;
        slice.penColor = Qt::white;
        out.push_back(slice);
        angle -= span;
        // Legend: colour square, label and value.
        const double y = area.top() + static_cast<double>(i) * (lh + 0.5);
        // Legend rows are half a millimetre apart and start at the top of the area: with a line
        // height of 4, they lie at 0, 4.5 and 9.
        PreparedItem key;
        key.kind = PreparedItem::Box;
        key.rect = QRectF(circle.right() + 4, y + 0.5, lh - 1, lh - 1);
        key.fill = slice.fill;
        out.push_back(key);
        const double pct = total > 0 ? 100.0 * qMax(0.0, points[i].value) / total : 0;
        // The three texts go into one arg call, so a "%2" inside a label is not taken for a
        // placeholder. The share is printed with a decimal comma: 1 of 3 gives 33,3%.
        out.push_back(text(QRectF(key.rect.right() + 1.5, y, area.right() - key.rect.right() - 1.5, lh),
                           QStringLiteral("%1: %2 (%3%)").arg(points[i].label, points[i].valueText,
                                                               QString::number(pct, 'f', 1).replace('.', ',')),
                           style));
    }
}

void bars(const QRectF& area, const std::vector<ChartPoint>& points, const std::shared_ptr<const TextStyle>& style,
          std::vector<PreparedItem>& out) {
    double top = 0;
    for (const auto& p : points) top = qMax(top, p.value);
    const double lh = style->lineHeight;
    // One text line is kept free above the plot for the value over the tallest bar, and one below
    // it for the labels.
    const QRectF plot(area.left(), area.top() + lh, area.width(), area.height() - 2 * lh);
    PreparedItem axis;
    axis.kind = PreparedItem::Line;
    axis.line = QLineF(plot.bottomLeft(), plot.bottomRight());
    axis.penWidth = 0.2;
    out.push_back(axis);
    // The axis is already in the list, so a chart with no points still shows it; leaving here
    // keeps the slot width from being divided by zero.
    if (points.empty()) return;
    const double slot = plot.width() / static_cast<double>(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Heights are relative to the largest value, which fills the plot: 50 against a top of 200
        // in a plot 40 high gives 10. When no value is above zero, all bars are flat.
        const double h = top > 0 ? plot.height() * qMax(0.0, points[i].value) / top : 0;
        const double x = plot.left() + slot * static_cast<double>(i);
        PreparedItem bar;
        bar.kind = PreparedItem::Box;
        // The bar takes the middle 70% of its slot: a slot of 30 gives a bar of 21 with 4.5 free
        // on each side.
        bar.rect = QRectF(x + slot * 0.15, plot.bottom() - h, slot * 0.7, h);
        bar.fill = points[i].color.isValid() ? points[i].color : paletteColor(i);
        out.push_back(bar);
        auto value = text(QRectF(x, bar.rect.top() - lh, slot, lh), points[i].valueText, style);
        auto label = text(QRectF(x, plot.bottom(), slot, lh), points[i].label, style);
        // The style passed in is shared and const, so the centring is set on a copy, which the
        // value and the label then share.
        auto centred = std::make_shared<TextStyle>(*style);
        centred->align = Qt::AlignHCenter | Qt::AlignTop;
        value.style = label.style = centred;
        out.push_back(value);
        out.push_back(label);
    }
}

}  // namespace

void buildChart(const QString& type, const QRectF& area, const std::vector<ChartPoint>& points,
                const std::shared_ptr<const TextStyle>& style, std::vector<PreparedItem>& out) {
    // Any type other than "pie" is drawn as bars.
    if (type == QLatin1String("pie")) pie(area, points, style, out);
    else bars(area, points, style, out);
}

}  // namespace qrv::report
