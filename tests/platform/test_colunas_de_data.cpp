// List view columns of dates and times are widened to the dates they show, whenever rows come in.
#include "platform/ui/ColunasDeData.h"

#include <QApplication>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

int precisa(const QTreeWidget& lista, const QString& texto) { return lista.fontMetrics().horizontalAdvance(texto); }

}  // namespace

TEST(ColunasDeData, DateColumnsWidenToTheirDatesAsRowsComeInAndOthersKeepTheirWidths) {
    QTreeWidget lista;
    lista.setColumnCount(4);
    for (int c = 0; c < 4; ++c) lista.setColumnWidth(c, 40);
    qrv::ui::mantemColunasDeDataInteiras(lista);
    qrv::ui::mantemColunasDeDataInteiras(lista);  // once is enough

    // Filled after the window was shown, as the windows fill their lists.
    new QTreeWidgetItem(&lista, {"Primeira parcela", "05/03/2024", "05/03/2024 08:05", "08:05"});
    new QTreeWidgetItem(&lista, {"Segunda parcela", "05/04/2024", "", "23:59"});
    QApplication::processEvents();
    EXPECT_EQ(lista.columnWidth(0), 40);  // not a date: the window's width stands
    EXPECT_GT(lista.columnWidth(1), precisa(lista, "05/03/2024") + 4);
    EXPECT_GT(lista.columnWidth(2), precisa(lista, "05/03/2024 08:05") + 4);
    EXPECT_GT(lista.columnWidth(3), precisa(lista, "23:59") + 4);

    // A wider column is never narrowed; a date written later into a row widens its column.
    lista.setColumnWidth(1, 300);
    lista.topLevelItem(1)->setText(0, "01/01/2025 10:30");
    QApplication::processEvents();
    EXPECT_EQ(lista.columnWidth(1), 300);
    EXPECT_GT(lista.columnWidth(0), precisa(lista, "01/01/2025 10:30") + 4);
}
