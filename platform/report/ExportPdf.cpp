// PDF and pictures: both paint the prepared pages (the printer too, in preview/Printing.cpp).
#include "platform/report/Export.h"

#include "platform/core/ReplaceFile.h"
#include "platform/report/Render.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace qrv::report {

namespace {

// A PDF text string: UTF-16BE with its byte-order mark, in hex.
QByteArray pdfText(const QString& text) {
    QByteArray hex = "<FEFF";
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Our PDF writer fills only the title, creator and producer of the document information. The full
// dictionary goes in as an incremental update: the same information object rewritten after the
// end of the file, with its own cross-reference section pointing back at the writer's, so the
// file stays valid and every reader sees the new one. False when the file cannot be completed.
bool writeDocumentInfo(const QString& path, const QString& title, const PdfExportSettings& settings) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) return false;
    // The writer's trailer and what follows it are in the file's last bytes: a long report's file is
    // not read whole.
    constexpr qint64 kEnd = 64 * 1024;
    const qint64 length = f.size();
    if (!f.seek(qMax<qint64>(0, length - kEnd))) return false;
    const QByteArray pdf = f.read(kEnd);
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)\\s+%%EOF\\s*$"));
    static const QRegularExpression info(QStringLiteral("/Info\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression root(QStringLiteral("/Root\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression size(QStringLiteral("/Size\\s+(\\d+)"));
    const QString tail = QString::fromLatin1(pdf.mid(trailerAt));
    const auto mx = startXref.match(tail), mi = info.match(tail), mr = root.match(tail), ms = size.match(tail);
    if (trailerAt < 0 || !mx.hasMatch() || !mi.hasMatch() || !mr.hasMatch() || !ms.hasMatch()) return false;

    const QDateTime now = QDateTime::currentDateTime();
    const int offset = now.offsetFromUtc() / 60;
    const QString date = now.toString(QStringLiteral("yyyyMMddHHmmss"))
                         + (offset == 0 ? QStringLiteral("Z")
                                        : QStringLiteral("%1%2'%3'").arg(QLatin1Char(offset < 0 ? '-' : '+'))
                                              .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0')).arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0')));
    QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
    const qint64 objectAt = length + update.size();
    update += mi.captured(1).toLatin1() + " 0 obj\n<<\n/Title " + pdfText(title) + "\n/Author " + pdfText(settings.author)
              + "\n/Subject " + pdfText(settings.subject) + "\n/Creator " + pdfText(settings.creator)
              + "\n/Producer " + pdfText(QStringLiteral("Qt " QT_VERSION_STR)) + "\n/CreationDate (D:" + date.toLatin1()
              + ")\n>>\nendobj\n";
    const qint64 xrefAt = length + update.size();
    update += "xref\n" + mi.captured(1).toLatin1() + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0')
              + " 00000 n \ntrailer\n<<\n/Size " + ms.captured(1).toLatin1() + "\n/Info " + mi.captured(1).toLatin1()
              + " 0 R\n/Root " + mr.captured(1).toLatin1() + " 0 R\n/Prev " + mx.captured(1).toLatin1()
              + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return f.seek(length) && f.write(update) == update.size() && f.flush();
}

// The pages painted by the PDF writer into `path`; false unless the file ends as a PDF ends (a
// write cut short by a full disk does not).
bool paintPdf(PageSource& pages, const QString& path, const QString& title, const QString& creator,
              QPagedPaintDevice::PdfVersion version, const Progress& progress) {
    {
        QPdfWriter writer(path);
        writer.setCreator(creator);
        writer.setTitle(title);
        writer.setPdfVersion(version);
        writer.setResolution(1200);
        paintAll(pages, writer, progress);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() < 16 || !f.seek(f.size() - 16)) return false;
    return f.read(16).contains("%%EOF");
}

}  // namespace

void exportPdf(const PreparedReport& report, const QString& path, const QString& title) { exportPdf(*pagesOf(report), path, title); }

void exportPdf(PageSource& pages, const QString& path, const QString& title, const Progress& progress) {
    if (!replaceFileVia(path, [&](const QString& temporary) {
            return paintPdf(pages, temporary, title, QStringLiteral("Quorvanel"), QPagedPaintDevice::PdfVersion_1_4, progress);
        }))
        cannotWrite(path);
}

void exportPdf(const PreparedReport& report, const QString& path, const PdfExportSettings& settings, const QString& title) {
    exportPdf(*pagesOf(report), path, settings, title);
}

void exportPdf(PageSource& pages, const QString& path, const PdfExportSettings& settings, const QString& title,
               const Progress& progress) {
    if (!replaceFileVia(path, [&](const QString& temporary) {
            return paintPdf(pages, temporary, title, settings.creator, QPagedPaintDevice::PdfVersion_1_6, progress) &&
                   writeDocumentInfo(temporary, title, settings);
        }))
        cannotWrite(path);
}

QStringList exportImages(const PreparedReport& report, const QString& basePath, const QString& format, int dpi) {
    return exportImages(*pagesOf(report), basePath, format, dpi);
}

QStringList exportImages(PageSource& pages, const QString& basePath, const QString& format, int dpi, const Progress& progress) {
    QStringList files;
    const QString ext = format.toLower() == QLatin1String("jpg") || format.toLower() == QLatin1String("jpeg")
                            ? QStringLiteral("jpg") : QStringLiteral("png");
    const int dpm = qRound(dpi / 0.0254);
    for (int i = 0;; ++i) {
        const std::shared_ptr<const PreparedPage> page = pages.page(i);
        if (!page) break;
        const QSizeF mm = page->size;
        QImage image(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4), QImage::Format_RGB32);
        image.setDotsPerMeterX(dpm);
        image.setDotsPerMeterY(dpm);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, *page);
        painter.end();
        const QString file = QStringLiteral("%1_%2.%3").arg(basePath).arg(i + 1).arg(ext);
        if (!replaceFileVia(file, [&](const QString& temporary) {
                return image.save(temporary, ext == QLatin1String("jpg") ? "JPG" : "PNG", 95);
            }))
            cannotWrite(file);
        files << file;
        if (progress && !progress(i + 1, pages.pageCount().value_or(0))) throw ReportCancelled();
    }
    return files;
}

}  // namespace qrv::report
