/*
 * Sorts the top-level rows of a tree widget when a header section is clicked: the handler takes
 * the rows out, merge-sorts them by one column's text and puts them back. The next direction is
 * kept in the header item's data, so it needs no variable that outlives the call. A comparison
 * tries date-times first, then numbers, then collated text.
 */
#include "platform/ui/OrdenacaoDeLista.h"

#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/core/NumerosPtBr.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>

namespace qrv::ui {

namespace {

constexpr int kPapelDirecao = Qt::UserRole + 0x4F52;  // header data: next direction of the column

int comparaTextos(const QString& a, const QString& b) {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = collator.compare(a, b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// A stable merge sort that stays within bounds whatever the comparison: the column comparison
// mixes three orders and need not be transitive over a mixed column.
template <class T, class Menor>
void ordenaEstavel(QList<T>& v, Menor menor) {
    // Runs of `largura` rows are merged in pairs into `aux`, which then becomes `v`: for 5 rows
    // the runs grow 1, 2, 4. The right run gives its row only when strictly less, so ties keep
    // their order.
    const qsizetype n = v.size();
    QList<T> aux(n);
    for (qsizetype largura = 1; largura < n; largura *= 2) {
        for (qsizetype lo = 0; lo < n; lo += 2 * largura) {
            // Clamping to n lets a run without a partner be copied as it is: n = 5, largura = 2,
            // lo = 4 gives meio = hi = 5.
            const qsizetype meio = qMin(lo + largura, n), hi = qMin(lo + 2 * largura, n);
            qsizetype i = lo, j = meio, k = lo;
            while (i < meio && j < hi) aux[k++] = menor(v[j], v[i]) ? v[j++] : v[i++];
            while (i < meio) aux[k++] = v[i++];
            while (j < hi) aux[k++] = v[j++];
        }
        v.swap(aux);
    }
}

}  // namespace

int comparaTextosDeColuna(const QString& a, const QString& b) {
    const auto da = leDataHora(a);
    const auto db = da ? leDataHora(b) : std::nullopt;
    if (da && db) return *da < *db ? -1 : *db < *da ? 1 : 0;
    if (const auto n = comparaNumerosPtBr(a, b)) return *n;
    return comparaTextos(a, b);
}

void ordenaPelaColuna(QTreeWidget& lista, int coluna) {
    QTreeWidgetItem* cabecalho = lista.headerItem();
    int direcao = cabecalho->data(coluna, kPapelDirecao).toInt();
    if (direcao == 0) direcao = 1;

    QTreeWidgetItem* atual = lista.currentItem();
    const QList<QTreeWidgetItem*> selecionados = lista.selectedItems();
    // Taking the rows out loses the current row and the selection, so both are saved before this
    // and restored after the rows return.
    QList<QTreeWidgetItem*> linhas = lista.invisibleRootItem()->takeChildren();
    ordenaEstavel(linhas, [&](const QTreeWidgetItem* x, const QTreeWidgetItem* y) {
        // Multiplying by the direction reverses the order but leaves a tie at 0, so equal rows
        // stay in place when descending too.
        return comparaTextosDeColuna(x->text(coluna), y->text(coluna)) * direcao < 0;
    });
    lista.addTopLevelItems(linhas);
    // NoUpdate moves the current row without selecting it; the loop below restores the selection.
    if (atual) lista.setCurrentItem(atual, coluna, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selecionados) item->setSelected(true);

    cabecalho->setData(coluna, kPapelDirecao, -direcao);
}

void ligaOrdenacaoPorColuna(QTreeWidget& lista) {
    lista.setSortingEnabled(false);
    lista.header()->setSectionsClickable(true);
    QObject::connect(lista.header(), &QHeaderView::sectionClicked, &lista,
                     qrv::guarded([&lista](int coluna) { ordenaPelaColuna(lista, coluna); }));
}

}  // namespace qrv::ui
