/*
 * Draws prepared pages on a paint device, turning millimetres into device units with one factor
 * taken from the device's horizontal resolution. paintAll takes pages from a PageSource one after
 * the other, gives the device each page's size before that page begins, and has paintPage draw its
 * items in their stored order, so later items cover earlier ones. The painter starts only once a
 * first page is at hand.
 */
#include "platform/report/Render.h"

#include "platform/report/ReportError.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace qrv::report {

namespace {

void paintText(QPainter& p, const PreparedItem& it, double f) {
    const TextStyle& s = *it.style;
    const QRectF r(it.rect.left() * f, it.rect.top() * f, it.rect.width() * f, it.rect.height() * f);
    if (s.background.isValid()) p.fillRect(r, s.background);
    if (s.frameSides) {
        p.setPen(QPen(s.frameColor, s.frameWidth * f));
        if (s.frameSides & Qt::LeftEdge) p.drawLine(r.topLeft(), r.bottomLeft());
        if (s.frameSides & Qt::TopEdge) p.drawLine(r.topLeft(), r.topRight());
        if (s.frameSides & Qt::RightEdge) p.drawLine(r.topRight(), r.bottomRight());
        if (s.frameSides & Qt::BottomEdge) p.drawLine(r.bottomLeft(), r.bottomRight());
    }
    // Background and frame are already drawn: an empty text still shows its box.
    if (it.lines.isEmpty() || (it.lines.size() == 1 && it.lines.front().isEmpty())) return;
    p.setFont(s.font);
    p.setPen(s.color);
    const double lh = s.lineHeight;
    // Height left over by the lines, in millimetres: a 20 mm box with padding 1 and two lines of 4
    // leaves 20 - 2 - 8 = 10, so centred text starts 5 lower and bottom text 10 lower. Text too
    // tall for its box starts at the top and runs out below.
    const double free = it.rect.height() - 2 * s.padding - lh * it.lines.size();
    double y = it.rect.top() + s.padding;
    if (free > 0 && (s.align & Qt::AlignVCenter)) y += free / 2;
    if (free > 0 && (s.align & Qt::AlignBottom)) y += free;
    const int h = static_cast<int>(s.align & Qt::AlignHorizontal_Mask);
    const double x = it.rect.left() + s.padding, w = it.rect.width() - 2 * s.padding;
    for (const QString& line : it.lines) {
        // Lines advance by the style's line height, not the device's font metrics, so they fall at
        // the same place on every device.
        p.drawText(QRectF(x * f, y * f, w * f, lh * f), h | Qt::AlignTop | Qt::TextDontClip, line);
        y += lh;
    }
}

// The page layout of a prepared page: a wide page is a portrait paper turned.
QPageLayout pageLayout(const QSizeF& size) {
    // A 297 x 210 page becomes 210 x 297 paper in landscape; a square one stays portrait.
    const bool wide = size.width() > size.height();
    const QSizeF portrait = wide ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

}  // namespace

void paintPage(QPainter& p, const PreparedPage& page) {
    const double f = p.device()->logicalDpiX() / 25.4;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const PreparedItem& it : page.items) {
        switch (it.kind) {
        case PreparedItem::Text:
            paintText(p, it, f);
            break;
        case PreparedItem::Line:
            // Flat caps end the line exactly at its points; QPen's default square cap would
            // lengthen it by half the pen width at each end.
            p.setPen(QPen(it.penColor, it.penWidth * f, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QLineF(it.line.p1() * f, it.line.p2() * f));
            break;
        case PreparedItem::Box: {
            const QRectF r(it.rect.left() * f, it.rect.top() * f, it.rect.width() * f, it.rect.height() * f);
            if (it.fill.isValid()) p.fillRect(r, it.fill);
            // Qt draws a pen of width 0 as a one-pixel line, so no outline means not drawing at
            // all.
            if (it.penWidth > 0) {
                p.setPen(QPen(it.penColor, it.penWidth * f));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            break;
        }
        case PreparedItem::Path: {
            p.save();
            // The painter is scaled instead of the path, so the pen width stays in millimetres
            // here and is not multiplied by f.
            p.scale(f, f);
            if (it.fill.isValid()) p.fillPath(it.path, it.fill);
            if (it.penWidth > 0) p.strokePath(it.path, QPen(it.penColor, it.penWidth));
            p.restore();
            break;
        }
        case PreparedItem::Image:
            p.drawImage(QRectF(it.rect.left() * f, it.rect.top() * f, it.rect.width() * f, it.rect.height() * f), it.image);
            break;
        }
    }
    p.restore();
}

void paintAll(const PreparedReport& report, QPagedPaintDevice& device) { paintAll(*pagesOf(report), device); }

void paintAll(PageSource& pages, QPagedPaintDevice& device, const Progress& progress, int from, int to) {
    std::shared_ptr<const PreparedPage> page = to >= 0 && to < from ? nullptr : pages.page(from);
    if (!page) throw ReportError(QStringLiteral("O relatório não tem páginas."));
    device.setPageLayout(pageLayout(page->size));
    QPainter painter;
    if (!painter.begin(&device)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    for (int i = from;;) {
        paintPage(painter, *page);
        if (progress) {
            const std::optional<int> count = pages.pageCount();
            // Pages 2 to 5 make a total of 4; with an open end, 10 pages from page 2 on make 8, or
            // 0 while the count is unknown.
            const int total = to >= 0 ? to - from + 1 : count ? *count - from : 0;
            if (!progress(i + 1 - from, total)) throw ReportCancelled();
        }
        // Leaves before asking for the page after `to`, which would be laid out for nothing.
        if (to >= 0 && i >= to) break;
        page.reset();  // let go before the next is laid out
        page = pages.page(++i);
        if (!page) break;
        // A new layout takes effect at the next newPage(), so it is set first. Both wait until the
        // page is known to exist, or the output would end with a blank one.
        device.setPageLayout(pageLayout(page->size));
        device.newPage();
    }
    painter.end();
}

}  // namespace qrv::report
