// PDF and pictures: both paint the prepared pages (the printer too, in preview/Printing.cpp).
#include "platform/report/Export.h"

#include "platform/report/Render.h"
#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

namespace qrv::report {

namespace {

[[noreturn]] void cannotWrite(const QString& path) {
    throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

}  // namespace

void exportPdf(const PreparedReport& report, const QString& path, const QString& title) {
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Quorvanel"));
    writer.setTitle(title);
    writer.setResolution(1200);
    paintAll(report, writer);
    if (!QFileInfo(path).exists() || QFileInfo(path).size() == 0) cannotWrite(path);
}

QStringList exportImages(const PreparedReport& report, const QString& basePath, const QString& format, int dpi) {
    QStringList files;
    const QString ext = format.toLower() == QLatin1String("jpg") || format.toLower() == QLatin1String("jpeg")
                            ? QStringLiteral("jpg") : QStringLiteral("png");
    const int dpm = qRound(dpi / 0.0254);
    for (int i = 0; i < report.pageCount(); ++i) {
        const QSizeF mm = report.pages[static_cast<size_t>(i)].size;
        QImage image(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4), QImage::Format_RGB32);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, report.pages[static_cast<size_t>(i)]);
        painter.end();
        const QString file = QStringLiteral("%1_%2.%3").arg(basePath).arg(i + 1).arg(ext);
        if (!image.save(file, ext == QLatin1String("jpg") ? "JPG" : "PNG", 95)) cannotWrite(file);
        files << file;
    }
    return files;
}

}  // namespace qrv::report
