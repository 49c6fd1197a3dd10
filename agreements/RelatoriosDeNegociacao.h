#pragma once
// The queries of the two negotiation reports: the negotiations made in a period (their new invoice
// joined when it still exists) and those whose new invoice was paid in a period, each as a list and
// as a summary by branch. The twins share one text and differ only where the reports differ.
#include <QDate>
#include <QString>

namespace qrv::db { class Query; }

namespace qrv::acordos {

enum class RelatorioDeNegociacao { Realizadas, Recebidas };

// Writes and binds the list ("Lista" / "ListaPago") on `qry`; idFiliais: the ticked branches
// ("3, 7"), empty for every branch.
void MontaListaDeNegociacoes(qrv::db::Query& qry, RelatorioDeNegociacao tipo, const QDate& de, const QDate& ate,
                             const QString& idFiliais);
// The same rows grouped by branch ("ResumoFilial" / "ResumoFilialPago").
void MontaResumoDeNegociacoes(qrv::db::Query& qry, RelatorioDeNegociacao tipo, const QDate& de, const QDate& ate,
                              const QString& idFiliais);

}  // namespace qrv::acordos
