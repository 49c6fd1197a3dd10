#pragma once
// The bank slips of the batch booklet prints, as rows of the unified slip (data set
// "BoletosBradesco"): the next single installment of the contracts that paid this year's, in groups
// of three contracts, and the last slips of a branch's sales.
#include "billing/LinhasDoCarne.h"

namespace qrv::faturas {

// The last slip of each open, not deleted invoice with the reference of the next single installment
// of the contracts of `filtro` that have such a slip for their booklet's installment and whose
// document was not generated yet. The slip's columns plus idGrupoContrato (the contracts numbered in
// the order of their codes, three to a group from 0), idContrato, nmAssociado, cdJazigo, Titulo,
// dsComplementoEndereco and dsPontoRefEndereco; ordered by group, then as a booklet.
// `antesDeAbrir` sees the slips' query before it runs; `abre`, when given, opens it (as it opens the
// slips' query of the branch's sales below).
std::shared_ptr<report::MemoryDataSet> MontaParcelaUnicaBoleto(db::Connection& con, const FiltroDaParcelaUnica& filtro,
                                                               const std::function<void(const db::Query&)>& antesDeAbrir = {},
                                                               const db::OpenQuery& abre = {});

// The last slip of each open, not deleted invoice of the branch's sales that have a contract, due in
// the period; sale after sale, then as a booklet.
std::shared_ptr<report::MemoryDataSet> MontaBoletosDaFilial(db::Connection& con, const FiltroDasVendas& filtro,
                                                            const PeriodoDoCarne& periodo, const db::OpenQuery& abre = {});

}  // namespace qrv::faturas
