#pragma once
// The queries of the delinquency report, built from its filters: the list (one row per maintenance
// contract or sale, its overdue invoices counted and priced by the interest and fine rule of
// agreements/JurosMulta.h), the per-contract summary, the chart per payment status, and the rows of
// the Monest collection platform's import sheet (one per overdue invoice). Each writes its query's
// text and binds its values; the caller opens it.
#include "platform/db/Query.h"
#include "platform/report/DataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>

namespace qrv::cobranca {

enum class TipoDeInadimplencia { Todos, Manutencao, Venda };

struct FiltroDeInadimplencia {
    TipoDeInadimplencia tipo = TipoDeInadimplencia::Todos;
    // Plot acquisition (contracts) or sale date (sales), both days whole.
    QDate de, ate;
    int idFilial = 0;  // 0: every branch
    int idCidade = 0;  // 0: every city
    // Ticked keys, "3, 7"; empty adds no condition. Items filter sales only.
    QString idBairros, idPlanos, idStatus, idStatusAdimplencia, idItems;
    bool jazigoDefinido = false;
    bool vencido5Anos = false;
    bool comEventos = false;
    bool viaBoleto = false;
    bool comFoneSMS = false;
    bool semFoneSMS = false;
    bool comTelefone = false;
    bool semDataManutencao = false;
    // The server's now, read once for the action.
    QDateTime agora;
};

// "Relatorio": the contract part and the sale part (UNION ALL), ordered by district, address,
// contract and reference text.
void MontaRelatorioDeInadimplencia(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);
// "ResumoContrato": one row per contract or sale, ordered by contract code.
void MontaResumoDeInadimplencia(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);
// Whether the summary's rows are the list's: the filter has no condition only the list applies
// ("Sem Data de Inicio Manutenção"). Then the summary is taken from the list's rows already read
// (ResumoDaLista) instead of reading and pricing the same invoices again.
bool ResumoSaiDaLista(const FiltroDeInadimplencia& filtro);
// "ResumoContrato" from the rows of "Relatorio" read with the same filter: the summary's columns
// (Total the list's SubTotal) in the summary statement's order on the database `banco`, read in place
// from `lista` (which is kept and must not change while the summary is read).
std::shared_ptr<qrv::report::DataSet> ResumoDaLista(std::shared_ptr<const qrv::report::DataSet> lista, qrv::db::Backend banco);
// "Grafico": the contracts per payment status and type with their share of the type.
void MontaGraficoDeInadimplencia(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);
// The synthetic report's "Relatorio": per payment status and type, the contracts counted once each
// (several sales of one contract in one status are one; a sale without contract counts in its
// part's total, not in Qtd) and their share of the part (Perc, PercT).
void MontaSinteticoDeInadimplencia(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);
// Its "RelResumo": both types together, the statuses beginning "Em dia" and "Inadimplente" folded
// into one line each (orders 2 and 3), each line's share of every row counted.
void MontaResumoSinteticoDeInadimplencia(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);
// The Monest sheet's rows: one per invoice due before today, contracts first.
void MontaInadimplenciaMonest(qrv::db::Query& qry, const FiltroDeInadimplencia& filtro);

}  // namespace qrv::cobranca
