#pragma once
// How a maintenance-fee agreement spreads the included invoices over monthly installments: every q
// consecutive invoices share one due date, each installment sums to exactly V. The arithmetic is in
// whole cents: the share is floor(V / q) cents and the remainder goes to the first invoice of each
// installment. The due dates step one month at a time from the first one, each from the previous,
// with the day clipped to the month's end (31/01 gives 28/02, then 28/03 and so on).
#include "platform/core/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qrv::acordos {

// An invoice ticked for the agreement, in the list's (due-date) order.
struct FaturaParaArranjo {
    int idFatura = 0;
    QString cdReferencia;  // "MM/YYYY"
};

// One row of the arrangement: the invoice with its new due date and value, and how many invoices
// made one installment when it was included.
struct LinhaDoArranjo {
    int idFatura = 0;
    QString cdReferencia;
    QDate dtVencimento;
    Money vlFatura;
    int qtdParcela = 1;
};

// The share of each invoice and the remainder of the first, in cents; q below 1 counts as 1.
struct DivisaoDaParcela {
    Money parte;
    Money resto;
};
DivisaoDaParcela DivideParcela(Money valorDaParcela, int qtdPorMes);

// The rows of `faturas` for installment value `valorDaParcela` (rounded to cents), `qtdPorMes`
// invoices per installment and the first due date.
QList<LinhaDoArranjo> MontaArranjo(const QList<FaturaParaArranjo>& faturas, Money valorDaParcela, int qtdPorMes,
                                   const QDate& primeiroVencimento);

// Adds `novas` to `arranjo`: a row whose reference is already there replaces it in place, any other
// row is appended.
void AcrescentaAoArranjo(QList<LinhaDoArranjo>& arranjo, const QList<LinhaDoArranjo>& novas);

// One line of the synthetic view: the references of one installment ("01/2025 a 03/2025", or one
// reference alone), its due date and its summed value.
struct ParcelaSintetica {
    QString referencias;
    QDate dtVencimento;
    Money vlParcela;
};
QList<ParcelaSintetica> ArranjoSintetico(const QList<LinhaDoArranjo>& arranjo);

}  // namespace qrv::acordos
