#pragma once
// The analytic cash's summaries by kind, made from the rows of its list ("Relatorio") already read:
// the list and the summaries count the same written-off invoices through the same filters, so the
// summaries group the list's rows instead of reading the period's invoices again. The list's fields
// read: idPessoaBaixa, Tipo, vlPago, vlFatura, vlJuros, vlMulta (interest and fine 0 where empty).
// A sum is empty where every value it adds is; the rows are in the statements' order, an empty kind
// or value after the others where `vazioPorUltimo` (PostgreSQL) and before them otherwise (SQLite).
#include "platform/report/DataSet.h"

#include <memory>

namespace qrv::db { class Query; }

namespace qrv::relatorios {

// "ResumoServicoUsuario": per writing-off user, kind and paid value, idPessoaBaixa, Tipo, vlPago,
// Total (vlPago times Qtd) and Qtd (the invoices); by user, kind in name order and value.
std::shared_ptr<report::MemoryDataSet> ResumoDoCaixaPorUsuario(const db::Query& lista, bool vazioPorUltimo);

// "ResumoServico": per kind, Tipo, vlPago, vlFatura, TotalJuros, TotalMulta (their sums) and Qtd (the
// invoices); by kind in name order.
std::shared_ptr<report::MemoryDataSet> ResumoDoCaixaPorTipo(const db::Query& lista, bool vazioPorUltimo);

}  // namespace qrv::relatorios
