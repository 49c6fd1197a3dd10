// The prepared report as a spreadsheet: texts that share a line of the page share a row, texts
// that share a left edge share a column; pages follow one another down the sheet.
#include "platform/report/Export.h"

#include "platform/core/Money.h"
#include "platform/core/ReplaceFile.h"
#include "platform/report/ReportError.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>
#include <xlsxwriter.h>

namespace qrv::report {

namespace {

constexpr double kTolerance = 1.0;  // mm: edges this close count as one row or column

// Sorted distinct values, merging those within the tolerance.
std::vector<double> clusters(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::vector<double> out;
    for (double v : values)
        if (out.empty() || v - out.back() > kTolerance) out.push_back(v);
    return out;
}

int indexOf(const std::vector<double>& edges, double v) {
    const auto it = std::upper_bound(edges.begin(), edges.end(), v + kTolerance);
    return static_cast<int>(std::distance(edges.begin(), it)) - 1;
}

// A pt-BR decimal ("1.234,56", "-12,5", "R$ 10,00") becomes a number; anything else stays text.
std::optional<Money> decimalOf(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^(R\\$ ?)?-?\\d{1,3}(\\.\\d{3})*,\\d+$|^(R\\$ ?)?-?\\d+,\\d+$"));
    if (!re.match(text.trimmed()).hasMatch()) return std::nullopt;
    return Money::parsePtBr(text.trimmed());
}

// The left edges of the report's texts, each once (the columns are made of them). The pages are told
// to `progress` as the first half of the work.
std::vector<double> leftEdges(PageSource& pages, const Progress& progress) {
    std::set<double> lefts;
    for (int i = 0;; ++i) {
        const std::shared_ptr<const PreparedPage> page = pages.page(i);
        if (!page) break;
        for (const auto& it : page->items)
            if (it.kind == PreparedItem::Text && !it.text().trimmed().isEmpty()) lefts.insert(it.rect.left());
        if (progress && !progress(i + 1, 2 * pages.pageCount().value_or(0))) throw ReportCancelled();
    }
    return {lefts.begin(), lefts.end()};
}

struct Formats {
    lxw_format* bold;
    lxw_format* number;
    lxw_format* boldNumber;
};

// The cells of the pages, page after page down the sheet, and the columns' widths.
void writeCells(PageSource& pages, const std::vector<double>& columns, lxw_worksheet* ws, const Formats& f,
                const Progress& progress) {
    const int count = pages.pageCount().value_or(0);
    std::map<int, double> widths;  // column -> widest text in mm
    int rowBase = 0;
    for (int i = 0;; ++i) {
        const std::shared_ptr<const PreparedPage> page = pages.page(i);
        if (!page) break;
        std::vector<const PreparedItem*> texts;
        std::vector<double> tops;
        for (const auto& it : page->items)
            if (it.kind == PreparedItem::Text && !it.text().trimmed().isEmpty()) {
                texts.push_back(&it);
                tops.push_back(it.rect.top());
            }
        const std::vector<double> rows = clusters(tops);
        for (const PreparedItem* it : texts) {
            const int r = rowBase + indexOf(rows, it->rect.top());
            const int c = indexOf(columns, it->rect.left());
            const QString text = it->lines.join(' ').trimmed();
            const bool isBold = it->style->font.bold();
            if (const auto m = decimalOf(text)) {
                worksheet_write_number(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       m->toDbString().toDouble(), isBold ? f.boldNumber : f.number);
            } else {
                worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       text.toUtf8().constData(), isBold ? f.bold : nullptr);
            }
            widths[c] = qMax(widths[c], it->rect.width());
        }
        rowBase += static_cast<int>(rows.size());
        if (progress && !progress(count + i + 1, 2 * count)) throw ReportCancelled();
    }
    for (const auto& [c, mm] : widths)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), qMax(4.0, mm / 2.0), nullptr);
}

// The sheet of the report's texts written into `path`; false when it could not be written whole.
bool writeXlsx(PageSource& pages, const QString& path, const Progress& progress) {
    // A value that merges with its neighbours merges the same way however often it occurs.
    const std::vector<double> columns = clusters(leftEdges(pages, progress));
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb) return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Relatorio");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* number = workbook_add_format(wb);
    format_set_num_format(number, "#,##0.00");
    lxw_format* boldNumber = workbook_add_format(wb);
    format_set_bold(boldNumber);
    format_set_num_format(boldNumber, "#,##0.00");

    try {
        writeCells(pages, columns, ws, {bold, number, boldNumber}, progress);
    } catch (...) {
        lxw_workbook_free(wb);  // nothing written
        throw;
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace

void exportXlsx(const PreparedReport& report, const QString& path) { exportXlsx(*pagesOf(report), path); }

void exportXlsx(PageSource& pages, const QString& path, const Progress& progress) {
    if (!replaceFileVia(path, [&](const QString& temporary) { return writeXlsx(pages, temporary, progress); }))
        cannotWrite(path);
}

}  // namespace qrv::report
