/*
 * Helpers for the lists of the protocol windows: one fills the history list from the database, the
 * others work out and set column widths. The history function is separate from the global one of
 * the same name, being inside this namespace, so a change to its query or columns does not reach
 * the other.
 */
#include "app/protocolos/ListasDoProtocolo.h"

#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"

#include <QFontMetrics>
#include <QTreeWidget>

namespace qrv::protocolos {

void MontaHistoricoDoProtocolo(QTreeWidget& lista, int idProtocolo) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral(
        "SELECT H.idHistorico, H.dtHistorico, H.dsHistorico, H.idUsuario, H.idProtocolo, P.nmPessoa AS nmUsuario, "
        "COALESCE(E.idEquipamento, 0) AS idEquipamento, E.nnTombamentoDASKOR "
        "FROM proHistorico H "
        "LEFT JOIN proEquipamento E ON E.idEquipamento = H.idEquipamento "
        "JOIN segUsuario U ON U.idPessoa = H.idUsuario "
        "JOIN vwPessoa P ON P.idPessoa = U.idPessoa "
        "WHERE H.idProtocolo = :protocolo ORDER BY H.dtHistorico, H.idHistorico"));
    q.bind(QStringLiteral("protocolo"), idProtocolo);
    q.open();
    // Clearing deletes the items of the previous protocol, so the function can be called again on
    // the same list.
    lista.clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(&lista);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idHistorico")));
        item->setText(0, q.asDateTime(QStringLiteral("dtHistorico")).toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        item->setText(1, q.asString(QStringLiteral("dsHistorico")));
        item->setText(2, q.asString(QStringLiteral("nmUsuario")).trimmed());
        item->setData(2, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idUsuario")));
        item->setText(3, q.asString(QStringLiteral("nnTombamentoDASKOR")).trimmed());
        item->setData(3, qrv::ui::kPapelDaChave, q.asInteger(QStringLiteral("idEquipamento")));
    }
}

// Measures a sample date in the list's own font, so that a larger font widens the column. The
// given width acts as a minimum: if the sample takes 100 pixels, 90 becomes 116 and 150 stays 150.
int LarguraDaColunaDeData(const QWidget& lista, int largura, bool comSegundos) {
    const QString amostra = comSegundos ? QStringLiteral("00/00/0000 00:00:00") : QStringLiteral("00/00/0000 00:00");
    // The margins a cell keeps on both sides of its text.
    constexpr int kMargens = 16;
    return qMax(largura, lista.fontMetrics().horizontalAdvance(amostra) + kMargens);
}

// Widths apply by position from column 0; columns beyond the given values keep theirs.
void DefineLarguras(QTreeWidget& lista, std::initializer_list<int> larguras) {
    int coluna = 0;
    for (int largura : larguras) lista.setColumnWidth(coluna++, largura);
}

}  // namespace qrv::protocolos
