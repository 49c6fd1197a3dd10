/*
 * Fills the event reports' filter controls by running a name-ordered query on the shared
 * connection and passing it, with its key and name columns, to the general list helpers.
 */
#include "reports/ListasDeEventos.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"

namespace qrv::relatorios {

void MontaTiposDeEvento(QListWidget* clb, bool somenteComPremiacao) {
    qrv::db::Query q(DM->ADOConnection1);
    // The optional condition sits between table and ORDER BY, so one statement serves both lists.
    // Types whose vlComissao is null fail the comparison and are left out as well.
    q.setSql(QStringLiteral("SELECT idTipoEvento, nmTipoEvento FROM qrvTipoEvento") +
             (somenteComPremiacao ? QStringLiteral(" WHERE vlComissao > 0") : QString()) + QStringLiteral(" ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmTipoEvento")));
    MontaClb(QStringLiteral("idTipoEvento"), QStringLiteral("nmTipoEvento"), clb, q, true, true);
}

void MontaFunerariasPrestadoras(QComboBox* cbb, const QString& primeiro) {
    qrv::db::Query q(DM->ADOConnection1);
    // No condition here: every row of the table is offered.
    q.setSql(QStringLiteral("SELECT idFunerariaPrestadora, nmFunerariaPrestadora FROM qrvFunerariaPrestadora ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFunerariaPrestadora")));
    MontaCbb(primeiro, QStringLiteral("idFunerariaPrestadora"), QStringLiteral("nmFunerariaPrestadora"), cbb, q, true);
}

}  // namespace qrv::relatorios
