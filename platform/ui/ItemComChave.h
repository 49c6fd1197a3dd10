#pragma once
// Pick lists keep each row's integer key with the item, so the chosen or ticked keys are read back
// without a second query: combo boxes as the item's data, list widgets (check lists and list boxes)
// and tree widgets (list views, in column 0) under the role below. An item without key reads 0.
#include <QComboBox>
#include <QList>
#include <QListWidgetItem>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace qrv::ui {

constexpr int kPapelDaChave = Qt::UserRole;

inline int chave(const QComboBox& cbb, int indice) { return cbb.itemData(indice, kPapelDaChave).toInt(); }
inline int chave(const QListWidgetItem& item) { return item.data(kPapelDaChave).toInt(); }
inline int chave(const QTreeWidgetItem& item) { return item.data(0, kPapelDaChave).toInt(); }
inline void defineChave(QListWidgetItem& item, int chave) { item.setData(kPapelDaChave, chave); }
inline void defineChave(QTreeWidgetItem& item, int chave) { item.setData(0, kPapelDaChave, chave); }

inline bool marcado(const QListWidgetItem& item) { return item.checkState() == Qt::Checked; }
inline bool marcado(const QTreeWidgetItem& item) { return item.checkState(0) == Qt::Checked; }
// The ticked rows of a list view, in list order.
inline QList<QTreeWidgetItem*> marcados(const QTreeWidget& lista) {
    QList<QTreeWidgetItem*> itens;
    for (int i = 0; i < lista.topLevelItemCount(); ++i)
        if (marcado(*lista.topLevelItem(i))) itens << lista.topLevelItem(i);
    return itens;
}

}  // namespace qrv::ui
