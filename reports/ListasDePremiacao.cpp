/*
 * Fills the award reports' filters, each from its own query ordered by name through nameOrder. The
 * company combo leaves out deactivated rows, while the employee and branch lists apply no such
 * condition.
 */
#include "reports/ListasDePremiacao.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

namespace qrv::relatorios {

void MontaEmpresasAtivas(QComboBox* cbb, const QString& primeiro) {
    // Signals of the combo stay blocked until the function returns, so slots connected to it do
    // not run on a half-filled list.
    const QSignalBlocker bloqueio(cbb);
    MontaCbbDaConsulta(cbb,
                       QStringLiteral("SELECT idEmpresa, nmRazaoSocial FROM tbgEmpresa WHERE flDesativado = 0 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmRazaoSocial")),
                       QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), primeiro, 0);
}

void MontaFuncionariosDaFolha(QListWidget* clb) {
    qrv::db::Query q(DM->ADOConnection1);
    // DISTINCT works in the inner select because databases commonly reject sorting a DISTINCT
    // result by an expression that is not selected. It compares key and name together.
    q.setSql(QStringLiteral("SELECT idFuncionario, nmFuncionario FROM (SELECT DISTINCT idFuncionario, nmFuncionario "
                            "FROM dbFolha.vwUltimaCarreiraFuncionario) FU ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    MontaClb(QStringLiteral("idFuncionario"), QStringLiteral("nmFuncionario"), clb, q, true, true);
}

void MontaTodasAsFiliais(QListWidget* clb) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFilial")));
    MontaClb(QStringLiteral("idFilial"), QStringLiteral("nmFilial"), clb, q, true, true);
}

}  // namespace qrv::relatorios
