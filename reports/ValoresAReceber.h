#pragma once
// The receivables of a competence month, per kind of business (plot, drawer and ossuary sales,
// drawer rental, cremations, maintenance fees): what was expected in the month, what was received in
// it for it and for earlier months, what is still to receive in the next twelve months and later,
// what is overdue for more than six months and what was paid in advance. Read by the receivables
// window ("Valores a receber"), shown in its list and in its sheet "Relatório".
#include "platform/sheet/Planilha.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace qrv::db {
class Query;
}

namespace qrv::relatorios {

// The dates of a competence: its first day C0, the first day of the next month C1, and C0 plus 13
// and plus 14 months. The later-receivables column starts at C14, so the month from C13 falls in
// neither "A receber" column.
struct DatasDaCompetencia {
    QDate c0, c1, c13, c14;
};
DatasDaCompetencia DatasDe(const QDate& competencia);

// A value column of the result: its field and its caption in the list.
struct ColunaDeValor {
    QString campo;
    QString legenda;
};
// The seven value columns, in the order of the list and of the sheet's value rows.
const QList<ColunaDeValor>& ColunasDeValor();

// Writes and binds the query on `qry`: one row per kind of business (field nmTipo, then the seven
// sums), in the order above. `agora` is the server's clock: the overdue column counts invoices due
// more than six calendar months before it, whatever the competence.
void MontaValoresAReceber(qrv::db::Query& qry, const QDate& competencia, const QDateTime& agora);

// The sheet "Relatório" of the open query's rows: two merged titles, then per row a block of a
// title row, a head row and a value row, one empty row between blocks.
qrv::sheet::Planilha PlanilhaDosValoresAReceber(qrv::db::Query& qry);

}  // namespace qrv::relatorios
