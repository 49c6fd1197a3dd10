#pragma once
// The SQL texts of the contract register's invoice lists and the plan column a booklet launch
// takes its values from. Interest, fine and total (vlJuros, vlMulta, vlTotal) come from the
// interest and fine rule (agreements/JurosMulta) with the rates row of the list's kind; they are
// null for an overdue open invoice whose rates are not set. dsSituacao is the invoice's state.
#include "agreements/JurosMulta.h"
#include "platform/db/Connection.h"

#include <QString>

namespace qrv::contratos {

// Maintenance installments of one booklet (:contrato, :carne), due date order; with `abertas` only
// the unpaid ones.
QString SqlFaturasManutencao(bool abertas);
// Invoices of the contract's plot sales (:contrato), of one sale (:venda) when `porVenda`, due date
// order; with `abertas` only the unpaid ones.
QString SqlFaturasJazigo(bool abertas, bool porVenda);

// The rule's message when the rates of `tipo` are not set, empty when they are. A list that read an
// overdue open invoice without interest shows it, rather than pricing the invoice at 0,00.
QString TaxasNaoCadastradas(db::Connection& con, acordos::TipoJurosMulta tipo);

// The plan column (qrvPlanoManutencao) of a value generation (0 old, 1 current, 2 new) and an
// interval in months (1, 2, 3, 6 or 12); empty for another interval. The single installment takes
// the annual column (interval 12).
QString ColunaDoValorDoPlano(int geracao, int intervaloMeses);

}  // namespace qrv::contratos
