#pragma once
// The plot-sale delinquency report (the plot sales in installments of vwFaturaQuorvanelVenda by
// branch and plot type), built from its filters: the list, one row per sale with its installments
// counted (overdue by the collection lists' clock of records/cntFatura.h, the others to fall due) and
// summed; the three-line value summary over those rows; and the colour of a sale's row in the sheet by
// its last installment's month.
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

namespace qrv::cobranca {

// The radio "Filtro Por Jazigos".
enum class QuitacaoDoJazigo { SemFiltro, Quitados, ComParcelasEmAberto };

struct FiltroDeVendaJazigo {
    // The ticked plot items ("3,7"); the window refuses an empty list before.
    QString tipos;
    // The ticked contract statuses ("2, 5"); empty adds no condition.
    QString idStatus;
    int idEmpresa = 0;  // 0: every company
    int idFilial = 0;   // 0: every branch
    // Adhesion months: plot acquisitions from the first day of `adesaoDe`'s month up to the end of
    // `adesaoAte`'s month; invalid dates: no condition.
    QDate adesaoDe, adesaoAte;
    QuitacaoDoJazigo quitacao = QuitacaoDoJazigo::SemFiltro;
    // The server's now, read once for the action.
    QDateTime agora;
};

// "Relatorio": one row per plot sale, by branch, item, sale date and buyer.
void MontaVendasDeJazigo(qrv::db::Query& qry, const FiltroDeVendaJazigo& filtro);

// A line of the value summary ("Grafico").
struct LinhaDoResumoDeJazigos {
    QString Extenso;   // "Valor Vencido ", "Valor À Vencer ", "Valor Total "
    qrv::Money Total;  // to the cent
    // The label followed by the amount with a point and no thousands separator ("Valor Vencido 12.50").
    QString ExtensoTotal() const;
};
// The three lines over the rows of the open report query (its current row is kept): the overdue
// amounts, those to fall due, and both together.
QList<LinhaDoResumoDeJazigos> ResumoDeVendasDeJazigo(qrv::db::Query& relatorio);
// The lines as the data set "Grafico" (Total, Extenso, ExtensoTotal).
std::shared_ptr<qrv::report::MemoryDataSet> GraficoDeVendasDeJazigo(const QList<LinhaDoResumoDeJazigos>& linhas);

// The colour of a sale's row in the sheet: yellow when its last installment is due in the month of
// `agora`, grey when it fell due before (due date + 1 day before `agora`), white otherwise and for a
// sale without installments.
QColor CorDaUltimaParcela(const QDate& ultimoVencimento, const QDateTime& agora);

}  // namespace qrv::cobranca
