#pragma once
// The historical plot-occupation survey: per cemetery place, the plots built, the plots defined for
// a contract in each year of a range (by the present contract's definition date), their sum and what
// remains available; and its sheet "Listagem". The year columns are a cross-tab made here over one
// grouped query, so they follow the range typed, years without any definition included.
#include "platform/sheet/Planilha.h"

#include <QList>
#include <QString>

namespace qrv::db {
class Query;
}

namespace qrv::relatorios {

struct LinhaDoLevantamento {
    QString nmLocal;
    int qtConstruido = 0;
    QList<int> definidos;  // one per year of the range, in order
    int subTotal = 0;
    int qtDisponivel = 0;
};

// Runs the survey on `qry` for the places `idLocal` (keys as ChavesClb gives them; empty: every
// active place) and the years anoIni..anoFim; one row per place that has plots, ordered by name.
QList<LinhaDoLevantamento> LevantamentoHistorico(qrv::db::Query& qry, const QString& idLocal, int anoIni, int anoFim);

// The sheet "Listagem": title, period, the two header rows ("Utilizados" over the year columns),
// one row per place from row 7 and the totals row with SUM formulas.
qrv::sheet::Planilha PlanilhaDoLevantamento(const QList<LinhaDoLevantamento>& linhas, int anoIni, int anoFim);

}  // namespace qrv::relatorios
