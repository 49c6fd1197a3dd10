#pragma once
// Pie and bar charts drawn as prepared items (slices, bars, labels).
#include "platform/report/Prepared.h"

namespace qrv::report {

struct ChartPoint {
    QString label;
    double value = 0;   // geometry only; the printed value is `valueText`
    QString valueText;
    QColor color;       // invalid: the chart's palette colour of the point
};

// Appends to `out` the items of a chart of `type` ("pie" or "bar") filling `area` (mm).
void buildChart(const QString& type, const QRectF& area, const std::vector<ChartPoint>& points,
                const std::shared_ptr<const TextStyle>& style, std::vector<PreparedItem>& out);

}  // namespace qrv::report
