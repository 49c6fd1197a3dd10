#pragma once
// Measuring texts in millimetres, the same way for laying out and for every output: fonts are
// unhinted and measured on a 1200 dpi reference, so a line that fits on the page fits on paper too.
#include <QFont>
#include <QStringList>

namespace qrv::report {

QFont reportFont(const QString& family, double pointSize, bool bold, bool italic, bool underline);
double lineHeightMm(const QFont& font);
// The lines of `text` within `widthMm`: breaks at line feeds and, when `wrap`, between words
// (a word longer than the width is cut).
QStringList breakLines(const QString& text, const QFont& font, double widthMm, bool wrap);

}  // namespace qrv::report
