#pragma once
// Draws a prepared page on any paint device (PDF, printer, image, preview). The device's logical
// resolution turns millimetres and points into its pixels.
#include "platform/report/Prepared.h"

class QPainter;
class QPagedPaintDevice;

namespace qrv::report {

void paintPage(QPainter& painter, const PreparedPage& page);

// Paints every page on a device that can page (PDF writer, printer): one newPage() between pages.
void paintAll(const PreparedReport& report, QPagedPaintDevice& device);

}  // namespace qrv::report
