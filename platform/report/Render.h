#pragma once
// Draws a prepared page on any paint device (PDF, printer, image, preview). The device's logical
// resolution turns millimetres and points into its pixels.
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"

class QPainter;
class QPagedPaintDevice;

namespace qrv::report {

void paintPage(QPainter& painter, const PreparedPage& page);

// Paints every page on a device that can page (PDF writer, printer): one newPage() between pages.
void paintAll(const PreparedReport& report, QPagedPaintDevice& device);
// The same page by page, each laid out, painted and let go in turn: the pages `from` to `to` (from 0,
// `to` included; -1: to the last), `progress` told after each.
void paintAll(PageSource& pages, QPagedPaintDevice& device, const Progress& progress = {}, int from = 0, int to = -1);

}  // namespace qrv::report
