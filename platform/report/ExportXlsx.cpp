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

// The sheet of the report's texts written into `path`; false when it could not be written whole.
bool writeXlsx(const PreparedReport& report, const QString& path) {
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

    std::vector<double> lefts;
    for (const auto& page : report.pages)
        for (const auto& it : page.items)
            if (it.kind == PreparedItem::Text && !it.text().trimmed().isEmpty()) lefts.push_back(it.rect.left());
    const std::vector<double> columns = clusters(lefts);

    std::map<int, double> widths;  // column -> widest text in mm
    int rowBase = 0;
    for (const auto& page : report.pages) {
        std::vector<const PreparedItem*> texts;
        std::vector<double> tops;
        for (const auto& it : page.items)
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
                                       m->toDbString().toDouble(), isBold ? boldNumber : number);
            } else {
                worksheet_write_string(ws, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                       text.toUtf8().constData(), isBold ? bold : nullptr);
            }
            widths[c] = qMax(widths[c], it->rect.width());
        }
        rowBase += static_cast<int>(rows.size());
    }
    for (const auto& [c, mm] : widths)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), qMax(4.0, mm / 2.0), nullptr);
    return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace

void exportXlsx(const PreparedReport& report, const QString& path) {
    if (!replaceFileVia(path, [&report](const QString& temporary) { return writeXlsx(report, temporary); }))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

}  // namespace qrv::report
