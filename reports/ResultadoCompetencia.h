#pragma once
// The result of a competence month from the competence warehouse (qrvDwResultadoCompetencia): how
// many contracts of maintenance or of plot sales are in each delinquency status, with their overdue
// and paid installments and amounts, or the same folded into up to date ("Em Dias") and delinquent
// ("Inadimplente"); the branches, services and statuses of the month that narrow it; the totals row.
// Every value, the ticked names included, is bound.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qrv::relatorios {

struct FiltroDaCompetencia {
    QString competencia;  // "mm/yyyy"
    QString tipo;         // "MANUTENÇÃO" or "JAZIGO"
    // The two-line summary: only rows up to date or delinquent, also in the lists.
    bool resumo = false;
    // Ticked names; empty: no condition.
    QStringList filiais;
    QStringList servicos;
    QStringList status;
};

// A row of the summary (or its totals: nnOrdem 99, "TOTAIS", colour "clWindow").
struct LinhaDaCompetencia {
    int nnOrdem = 0;
    QString nmStatusAdimplencia;
    QString cdCor;
    int Qtd = 0;
    int QtdVencida = 0;
    Money vlDivida;
    int QtdPaga = 0;
    Money vlPago;
};

// Per delinquency status (name, colour, order), ordered by nnOrdem.
std::vector<LinhaDaCompetencia> ResumoPorStatus(db::Connection& con, const FiltroDaCompetencia& filtro);
// "Em Dias" (order 0, blue "$00D56A00") and "Inadimplente" (order 1, "clYellow"): rows neither up
// to date nor delinquent are left out.
std::vector<LinhaDaCompetencia> ResumoEmDiasInadimplente(db::Connection& con, const FiltroDaCompetencia& filtro);
LinhaDaCompetencia TotaisDaCompetencia(const std::vector<LinhaDaCompetencia>& linhas);

// The names the three check lists offer: the month's distinct branches, statuses (in their order)
// and services, without the ticked-name conditions.
enum class ListaDaCompetencia { Filiais, Status, Servicos };
QStringList NomesDaCompetencia(db::Connection& con, const FiltroDaCompetencia& filtro, ListaDaCompetencia lista);

}  // namespace qrv::relatorios
