#pragma once
// The plots of one cemetery place with the state of their first drawers, the contract that holds
// each, how and when it was defined and whether that contract has events ("Relatório de Jazigos
// Ocupados e Vazios"), and the month count of the plots-defined summary. Plain functions: the
// window, its tests and the benchmark call them.
#include <QDate>
#include <QString>

namespace qrv::db {
class Query;
}
class QComboBox;
class QLabel;

namespace qrv::relatorios {

// What the plot list is filtered by. The key lists are the ticked keys as ChavesClb gives them
// ("3, 7"); empty adds no condition.
struct FiltroDeJazigos {
    int idLocal = 0;
    QString idSetor;
    QString idQuadra;
    QString idTipoJazigo;
    // The index of "Situação:": 0 all, 1 plots with a contract, 2 plots without one, 3 plots
    // without any drawer.
    int situacao = 0;
    // The index of "Filtro Por Eventos": 0 all, 1 without events, 2 with events.
    int eventos = 0;
    // The period, when "Perído De:" is ticked: from `dtIni` inclusive to `dtFim` exclusive.
    QDate dtIni;
    QDate dtFim;
    bool temPeriodo() const { return dtIni.isValid() && dtFim.isValid(); }
};

// The period of a typed day: the first of its month, inclusive, up to the day after it, exclusive.
struct PeriodoDeJazigos {
    QDate dtIni, dtFim;
};
PeriodoDeJazigos PeriodoAteODia(const QDate& dia);

// Writes and binds the report query on `qry` (not opened): one row per plot of the place, ordered
// by sector, block and the digits of the plot code. A vertical place gives only the first drawer
// (`Gav01`) and names sector and block "Ala" and "Bloco" in `SetorQuadra`.
void MontaRelatorioDeJazigos(qrv::db::Query& qry, const FiltroDeJazigos& filtro, bool vertical);

// The month boundaries crossed going from `de` to the day after `ate` (the 1st of a month reached
// counts one), never less than 1: the divisor of the monthly mean of plots defined. 01/01 to 31/01
// gives 1, 10/01 to 20/01 gives 1 (no boundary), a whole year gives 12.
int MesesDoPeriodo(const QDate& de, const QDate& ate);

// The place combo of the plot reports: "-- ESCOLHA UM LOCAL --" (key 0), then every place,
// deactivated ones too, by name. `qryLocal` stays open, so that the chosen place's kind can be read.
void MontaLocaisDeJazigos(QComboBox* cbbLocal, qrv::db::Query& qryLocal);
// Whether the place chosen in `cbbLocal` is vertical (its flVertical in `qryLocal`); false with the
// first item chosen.
bool LocalEscolhidoVertical(const QComboBox* cbbLocal, const qrv::db::Query& qryLocal);

// The captions of the sector and block filters for the place's kind: "Ala" and "Bloco" for a
// vertical place, "Setor" and "Quadra" otherwise.
void NomeiaSetorEQuadra(QLabel* lblSetor, QLabel* lblQuadra, bool vertical);
// The sectors of the place :local (key idSetor, text cdSetor), by code.
QString SelectDosSetoresDoLocal();

}  // namespace qrv::relatorios
