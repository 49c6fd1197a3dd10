#pragma once
// The SQL texts of the contract register's invoice lists and the plan column a booklet launch
// takes its values from. Interest and fine are computed in the database from the whole months
// overdue (fnRetornaMesesVencidos against GETDATE()) and the rates row of the list's kind.
#include <QString>

namespace qrv::contratos {

// Maintenance installments of one booklet (:contrato, :carne), due date order; with `abertas` only
// the unpaid ones.
QString SqlFaturasManutencao(bool abertas);
// Invoices of the contract's plot sales (:contrato), of one sale (:venda) when `porVenda`, due date
// order; with `abertas` only the unpaid ones.
QString SqlFaturasJazigo(bool abertas, bool porVenda);

// The plan column (qrvPlanoManutencao) of a value generation (0 old, 1 current, 2 new) and an
// interval in months (1, 2, 3, 6 or 12); empty for another interval. The single installment takes
// the annual column (interval 12).
QString ColunaDoValorDoPlano(int geracao, int intervaloMeses);

}  // namespace qrv::contratos
