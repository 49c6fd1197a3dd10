/*
 * Fills a tree list with the history entries of one protocol, one item per row of a single query,
 * and stores the keys of entry, user and equipment in the items beside the displayed text.
 */
#include "app/protocolos/HistoricoDoProtocolo.h"

#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"

#include <QTreeWidget>

void MontaHistoricoDoProtocolo(QTreeWidget& lista, int idProtocolo) {
    qrv::db::Query q(DM->ADOConnection1);
    // The equipment is a LEFT JOIN, so entries without one stay in the list with key 0, while an
    // entry needs its user and person to appear. idHistorico settles the order of entries with
    // equal dates.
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
    lista.clear();
    for (; !q.eof(); q.next()) {
        // Constructing the item with the list as parent appends it and gives the list ownership.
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
