/*
 * Encodes a text with zint and turns the rectangles of zint's vector output into millimetre
 * rectangles. A first pass over the rectangle list finds its extent, a second shifts and scales
 * each one onto the target area. Nothing is kept between calls.
 */
#include "platform/report/Barcode.h"

#include "platform/report/ReportError.h"

#include <memory>
#include <zint.h>

namespace qrv::report {

BarcodeBars makeBarcode(const QString& symbology, const QString& data, const QRectF& area, double module) {
    BarcodeBars out;
    if (data.isEmpty()) return out;
    // The rectangle list read below belongs to this symbol, so it has to live until the last loop;
    // the deleter also frees it when the function throws.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    const bool qr = symbology == QLatin1String("qr");
    symbol->symbology = qr ? BARCODE_QRCODE : symbology == QLatin1String("code128") ? BARCODE_CODE128 : BARCODE_C25INTER;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->border_width = 0;
    symbol->input_mode = UNICODE_MODE;
    if (qr) symbol->option_1 = 2;  // error correction level M
    const QByteArray bytes = data.toUtf8();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings and pass. The vector is built only if encoding
    // succeeded, as || stops at the first failure.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR)
        throw ReportError(QStringLiteral("Código de barras inválido (%1): %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    // Bounds of the bars in zint's units.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (auto* r = symbol->vector->rectangles; r; r = r->next) {
        minX = qMin<double>(minX, r->x);
        minY = qMin<double>(minY, r->y);
        maxX = qMax<double>(maxX, r->x + r->width);
        maxY = qMax<double>(maxY, r->y + r->height);
    }
    if (maxX <= minX || maxY <= minY) return out;
    out.modules = symbol->width;
    // With module 0.5 and a symbol 100 modules wide the result is 50 mm, whatever the area's
    // width.
    double width = module > 0 ? module * symbol->width : area.width();
    double height = area.height();
    if (qr) {
        // A QR code stays square: with module 0, an area of 30 x 20 mm gives 20 x 20 mm from its
        // top left corner.
        width = module > 0 ? width : qMin(area.width(), area.height());
        height = width;
    }
    const double sx = width / (maxX - minX), sy = height / (maxY - minY);
    for (auto* r = symbol->vector->rectangles; r; r = r->next)
        out.bars.emplace_back(area.left() + (r->x - minX) * sx, area.top() + (r->y - minY) * sy, r->width * sx, r->height * sy);
    out.bounds = QRectF(area.topLeft(), QSizeF(width, height));
    return out;
}

}  // namespace qrv::report
