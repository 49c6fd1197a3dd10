#pragma once
// The monthly fee of a plan contract of the sibling plan system (cntContrato): the sum over its
// services of the service's price (times its living dependants when charged per dependant, times
// its living registered clients when billed per client, only inside its validity months when it is
// a temporary fee) plus, for every service, its price per additional dependant times the contract's
// living additional dependants. Current or new prices. Only reads.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

namespace qrv::faturas {

// One service of the contract as the fee reads it.
struct ServicoDoPlano {
    int idServico = 0;
    Money vlServico, vlServicoNovo;
    Money vlDependenteAdicional, vlDependenteAdicionalNovo;
    bool flPorDependente = false;
    bool flTaxaTemporaria = false;
    bool flCobrancaIndividual = false;
    QString cdRefInicio, cdRefFim;  // "MM/YYYY", the validity of a temporary fee
};

// What the fee counts of the contract: its living dependants, its living additional dependants and
// the living clients of an individually billed service.
struct PessoasDoPlano {
    int dependentesVivos = 0;
    int adicionaisVivos = 0;
    std::function<int(int idServico)> clientesVivos;
};

// The fee of the month of `vencimento` (new prices when `valorNovo`). A temporary fee counts when
// the first day of that month lies between the first days of its first and last month, both
// included; a validity that is not a month leaves it out.
Money ValorDoMes(const std::vector<ServicoDoPlano>& servicos, const QDate& vencimento, bool valorNovo,
                 const PessoasDoPlano& pessoas);

// The dependants of the plan contract: only living ones (with a natural-person row without death
// date) unless `ConsideraFalecidos`, only additional ones when `SomenteAdicionais`.
int ContaQtdDependentes(db::Connection& con, int id_Contrato, bool ConsideraFalecidos, bool SomenteAdicionais);

// The fee for the month of `VencimentoAGerar` from the service rows of `QryValor` (as
// CalculaValorFaturas reads them), walked from its first row to its end.
Money Valor_de_faturas_a_gerar(db::Connection& con, db::Query& QryValor, int id_Contrato, const QDate& VencimentoAGerar,
                               bool LancarComValorNovo);

// The fee of the plan contract for the server's current month; 0 for a contract without services.
Money CalculaValorFaturas(db::Connection& con, int idContrato, bool LancarComValorNovo);

}  // namespace qrv::faturas
