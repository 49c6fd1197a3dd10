#include "platform/ui/ColunasDeData.h"

#include "platform/core/DataHoraPtBr.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace qrv::ui {

namespace {

constexpr const char* kLigada = "qrvColunasDeDataInteiras";
constexpr const char* kPendente = "qrvColunasDeDataPendente";
// Enough rows to know the column; a date has the same width on every row.
constexpr int kLinhasOlhadas = 200;

}  // namespace

void alargaColunasDeData(QTreeWidget& lista) {
    const int margem = 2 * (lista.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &lista) + 1) + 6;
    const int linhas = std::min(lista.topLevelItemCount(), kLinhasOlhadas);
    for (int c = 0; c < lista.columnCount(); ++c) {
        if (lista.isColumnHidden(c)) continue;
        QString maisLonga;
        for (int i = 0; i < linhas; ++i) {
            const QString texto = lista.topLevelItem(i)->text(c);
            if (texto.size() > maisLonga.size() && leDataHora(texto)) maisLonga = texto;
        }
        if (maisLonga.isEmpty()) continue;
        int largura = lista.fontMetrics().horizontalAdvance(maisLonga.trimmed()) + margem;
        if (c == 0 && lista.rootIsDecorated()) largura += lista.indentation();
        if (c == 0 && lista.topLevelItem(0)->data(0, Qt::CheckStateRole).isValid())
            largura += lista.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &lista) + 4;
        if (lista.columnWidth(c) < largura) lista.setColumnWidth(c, largura);
    }
}

void mantemColunasDeDataInteiras(QTreeWidget& lista) {
    if (lista.property(kLigada).toBool()) return;
    lista.setProperty(kLigada, true);
    // The list's own model signals a reset while the list is being destroyed, when it is no longer a
    // QTreeWidget: the guard is a plain QObject until the deferred call, which never runs once the
    // list is gone.
    QPointer<QObject> guarda(&lista);
    const auto agenda = [guarda] {
        if (!guarda || guarda->property(kPendente).toBool()) return;
        guarda->setProperty(kPendente, true);
        QTimer::singleShot(0, guarda.data(), [guarda] {
            auto* viva = qobject_cast<QTreeWidget*>(guarda.data());
            if (!viva) return;
            viva->setProperty(kPendente, false);
            alargaColunasDeData(*viva);
        });
    };
    QAbstractItemModel* modelo = lista.model();
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, &lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, &lista, agenda);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, &lista, agenda);
    alargaColunasDeData(lista);
}

}  // namespace qrv::ui
