#pragma once
// The delinquency commission: what a collector, a deputy manager or a manager is paid for the
// delinquency of one branch's maintenance contracts in one competence month. The branch's month is
// read from the competence warehouse (qrvDwResultadoCompetencia); the table of the staff type valid
// on the month's first day that lists the branch gives the band of the delinquency percentage, its
// factor and the base value. All arithmetic is fixed point, rounded half away from zero, so both
// database engines pay the same cents.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace qrv::relatorios {

// The table types of qrvTipoTabelaComissao the three reports pay.
enum TipoTabelaComissao { TabelaCobrador = 1, TabelaSubGerente = 2, TabelaGerente = 3 };

// The factor as it is stored: the percentage typed on screen / 100 (14,50 -> 0,145).
Money FatorArmazenado(Money digitado);

// A part of a total as a percentage to two places, half away from zero (the delinquent rows of a
// month: 1 of 3 -> 33,33; 1 of 400 -> 0,25); 0 without a total.
Money PercentualDoTotal(int parte, int total);

// Whether the band of the whole percentage `faixa` takes `percentual`: faixa <= p <= faixa + 0,99.
bool FaixaCobre(double faixa, Money percentual);

// nnValido × (prFator / 100) × vlBase to the cent, without rounding in between
// (0,145 × 1000 × 10,00 -> 14,50).
Money ValorDaComissao(Money nnValido, Money prFator, Money vlBase);

// "MARÇO de 2025" for any day of March 2025.
QString InformacaoDaCompetencia(const QDate& competencia);

// Which rows of the warehouse a report counts: the competence's active maintenance rows of one
// branch; for a collector, only the rows whose code is a concession contract's and whose branch is
// of line of business 2. The collector is named in the texts only: whichever is chosen, the
// amounts are the whole branch's.
struct FiltroDoMes {
    QString competencia;  // "mm/yyyy"
    int idFilial = 0;
    bool doCobrador = false;
};

// The branch's month: rows counted, delinquent rows and the sum of the status weights
// (prValidoQuorvanel). Rows whose status is not registered do not count here.
struct MesDaFilial {
    int qtTotal = 0;
    int qtInadimplencia = 0;
    Money nnValido;
    Money prInadimplencia;
};
MesDaFilial LeMesDaFilial(db::Connection& con, const FiltroDoMes& filtro);

// The rows of the month per delinquency status, as the report's summary lists them:
// nmStatusAdimplencia, nnOrdem, Qtd, ordered by nnOrdem. Unregistered statuses count here.
QString SqlDoResumoDoMes(const FiltroDoMes& filtro, QVariantMap& valores);

// A band of a valid table that covers the branch's percentage.
struct FaixaAplicavel {
    qint64 idComissaoInadimplencia = 0;
    QString nmTipoTabela;
    QDate inicio;
    QDate fim;
    Money vlBase;
    double prInadimplencia = 0;
    Money prFator;
    // "Cobrador de 01/01/2024 a 31/12/2024, faixa 33%": how a message names it.
    QString descricao() const;
};
// The bands of the tables of `tipo` valid on `competencia` (its first day) that list the branch
// and cover `percentual`.
std::vector<FaixaAplicavel> FaixasAplicaveis(db::Connection& con, int tipo, const QDate& competencia, int idFilial,
                                             Money percentual);

// The tables of type `tipo`, other than `ignorar`, that list the branch and whose validity meets
// [inicio, fim], as their descriptions ("Cobrador de 01/01/2024 a 31/12/2024"). A branch is in one
// table of a type at a time.
QStringList TabelasSobrepostas(db::Connection& con, int tipo, const QDate& inicio, const QDate& fim, int idFilial,
                               qint64 ignorar);

}  // namespace qrv::relatorios
