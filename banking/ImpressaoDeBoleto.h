#pragma once
// The print of the unified slip (layout "BoletoUnificado", data set "BoletosBradesco"): the rows of the
// invoices' last slips with the columns the layout reads, and the report set up to show them. The
// sale and booklet slip windows, the contract register and the multiple print share it.
#include "platform/db/CancellableRead.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace qrv::db { class Connection; }
namespace qrv::report { class MemoryDataSet; class Report; }

namespace qrv::boleto {

// Where the printed invoices come from: a sale's installments (address, branch and services through
// the sale) or a contract's maintenance booklet (through the contract and its plan).
enum class OrigemDoBoleto { Venda, Manutencao };

// The print rows of the last slip of each listed invoice that is unpaid and not deleted, by due date.
std::shared_ptr<qrv::report::MemoryDataSet> LinhasDoBoletoUnificado(qrv::db::Connection& c, OrigemDoBoleto origem,
                                                                    const QList<qint64>& idFaturas);

// The print rows of the last slip of each unpaid, not deleted invoice that `condicao` selects (SQL
// over the slip B, the invoice F, the contract C and, for a sale's slips, the sale V; its values
// bound from `valores`), in the order `ordem` (SQL over the same aliases). The payer's document is
// named by the type of the contract's holder or the sale's buyer. `antesDeAbrir` sees the query
// before it runs (its SQL text saved under a name); it is opened through `abre` when given.
std::shared_ptr<qrv::report::MemoryDataSet> LinhasDoBoletoFiltradas(
    qrv::db::Connection& c, OrigemDoBoleto origem, const QString& condicao, const QVariantMap& valores, const QString& ordem,
    const std::function<void(const qrv::db::Query&)>& antesDeAbrir = {}, const qrv::db::OpenQuery& abre = {});

// The print rows of the multiple print: the slips of the contracts with the given codes due from the
// first day of `de`'s month up to the end of `ate`'s month, unpaid and not deleted, ordered so that the
// slips of one month follow one another contract by contract (columns Ordem and QtdFaturas added).
// The statement is opened through `abre` when given.
std::shared_ptr<qrv::report::MemoryDataSet> LinhasDoBoletoMultiplo(qrv::db::Connection& c,
                                                                   const QList<qint64>& cdContratos,
                                                                   const QDate& de, const QDate& ate,
                                                                   const qrv::db::OpenQuery& abre = {});

// Loads "BoletoUnificado" into `report` with the rows under "BoletosBradesco". "Aplicacao" is set when
// `aplicacao` is not empty; the delivery-protocol page is shown, with "Periodo", when `periodo` is not
// empty.
void PreparaBoletoUnificado(qrv::report::Report& report, std::shared_ptr<qrv::report::MemoryDataSet> linhas,
                            const QString& aplicacao, const QString& periodo);

// The "Periodo" text of the delivery protocol: "Período: ", the first reference, " a ", the last.
QString PeriodoDoBoleto(const QString& primeiro, const QString& ultimo);

// The "Aplicacao" text: the program's title, " - Versão " and its version.
QString AplicacaoDoBoleto();

}  // namespace qrv::boleto
