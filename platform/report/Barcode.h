#pragma once
// Bar codes and QR codes through zint, as vector bars (millimetres) for every output.
#include <QRectF>
#include <QString>
#include <vector>

namespace qrv::report {

struct BarcodeBars {
    std::vector<QRectF> bars;  // dark bars or modules, in mm, inside the area asked for
    int modules = 0;           // symbol width in modules
    QRectF bounds;
};

// symbology "itf" (Interleaved 2 of 5, wide = 3 narrow), "code128" or "qr". `area` is where it goes;
// `module` > 0 fixes the narrow bar (or QR module) in mm, so the symbol's width follows from its data
// (an ITF of 44 digits with module 0.254 is the 103 mm of a bank slip); 0 fits the area's width.
// Throws ReportError when zint refuses the data.
BarcodeBars makeBarcode(const QString& symbology, const QString& data, const QRectF& area, double module);

}  // namespace qrv::report
