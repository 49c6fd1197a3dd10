#pragma once
// The rules of the collector award and of the agreement-received allowance, as plain functions a
// test calls without a window: which collector rate pays an invoice, which band pays an agreement,
// and a percentage taken to the cent.
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace qrv::db {
class Connection;
}

namespace qrv::relatorios {

// `percentual` percent of `base`, rounded once, half away from zero, to the cent
// (3 × 1,25 at 10 % gives 0,38).
Money PercentualNoCentavo(Money base, Money percentual);

// A collector rate (qrvComissaoCobradorTaxas).
struct TaxaDeCobrador {
    int id = 0;
    bool jazigo = false;  // idTipoComissao 1
    bool tulom = false;
    bool anual = false;
    bool associado = false;
    Money valor;       // paid per invoice
    int de = 0;        // plot band: paid values from `de` ...
    int ate = 0;       // ... up to but excluding `ate` + 1
    Money percentual;  // the manager's share of the award
};
std::vector<TaxaDeCobrador> TaxasDeCobrador(qrv::db::Connection& con);

// What a written-off invoice is, for its rate: maintenance (monthly or yearly, by plan) or plot sale
// (by the paid value), and the collector kind of the user's own branch.
struct FaturaDoCobrador {
    bool jazigo = false;
    bool tulom = false;
    bool anual = false;
    bool associado = false;
    Money vlPago;
};
// The rates that pay the invoice: none, one, or (rows registered before the register refused them)
// several, which the report refuses to choose between.
QList<const TaxaDeCobrador*> TaxasDaFatura(const std::vector<TaxaDeCobrador>& taxas, const FaturaDoCobrador& f);
// "Carnê - Manutenção Com 25% de Desconto Associado" ...: the rate's description in a refusal.
QString DescricaoDaFatura(const FaturaDoCobrador& f);

// A band of the agreement-received allowance (qrvFatorComissaoAcordo).
struct FaixaDeAcordo {
    int id = 0;
    QDate inicio;
    QDate fim;
    Money de;
    Money ate;
    Money fator;
    bool manutencao = true;
};
// The bands of one kind in force for the whole period: started by its first day and not ended before
// its last (a band of 01/01 to 31/12 covers a period ending on 31/12).
std::vector<FaixaDeAcordo> FaixasDoPeriodo(qrv::db::Connection& con, bool manutencao, const QDate& de, const QDate& ate);
// The bands whose values hold the amount paid on one agreement, both bounds included.
QList<const FaixaDeAcordo*> FaixasDoValor(const std::vector<FaixaDeAcordo>& faixas, Money totalPago);

}  // namespace qrv::relatorios
