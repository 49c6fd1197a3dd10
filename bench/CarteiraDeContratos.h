#pragma once
// The portfolio the report benchmarks read (bench_relatorios_grandes): `contratos` concession
// contracts in kFiliaisDaCarteira branches of two administrative branches, each with its holder (an
// SMS phone of 11 digits), a street among one per 50 contracts, and 48 monthly maintenance
// installments in four yearly booklets, from 36 months before kAgoraDaCarteira to 11 after it. Per
// contract i (its class is i % 20):
//  * 0..13 pay every installment due before the current month, and this month's when due by the 10th;
//    14..16 stopped paying 6 months ago, 17..18 two years ago, 19 never paid;
//  * 17..18 have an agreement of May 2024 on six of their overdue installments (new due date in July,
//    so they are not overdue under it); 19 has a negotiation of May 2024 that replaced its first three
//    installments (deleted) by one new invoice outside the booklets, paid over the counter that day;
//  * an installment is paid the day before it falls due, or 12 days late with interest and fine (one
//    in six); one in 97 paid ones is waived (paid value 0, with its waiver row);
//  * who writes a paid one off, by (i/10 + k/2) % 10 for installment k: 0..3 the slip user of the
//    branches, 4 the automatic-debit user, 5 the card-recurrence user (with its recurrence row, or for
//    every other invoice its card-link row), 6..9 a cashier of the contract's branch, through a payment
//    (one per installment, or per two consecutive ones for every fifth contract) with no document,
//    one (card or PIX) or two (a cheque and a deposit) by the payment's key;
//  * 70% have a defined plot, every third a linked plan contract (plan 46, the total-service plan,
//    for one in 30), every fifth a home collector and two collection notes, one in ten a burial.
// One sale for every tenth contract (one in 20 of them without contract) with a plot or headstone item
// and 12 monthly installments from December 2023, the even sales paying theirs until May 2024, the
// odd ones none. 24 users: the operator (sees every branch), the three channel users and two cashiers
// per branch. Interest 1% a month and fine 2%.
//
// Written straight into the tables, as a benchmark fixture: a numbers table and small tables of due
// dates and days are filled from here (dates bound through the data layer), and every table of the
// portfolio is then one INSERT ... SELECT over them, inside one transaction.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace bancos {

inline constexpr int kFiliaisDaCarteira = 10;
inline constexpr int kParcelasDaCarteira = 48;
// "Now" of the portfolio: the server's clock while a benchmark reads it.
inline const QDateTime kAgoraDaCarteira(QDate(2024, 6, 15), QTime(10, 0));
// The month the analytic cash benchmark reports: May 2024.
inline const QDate kInicioDoCaixaDaCarteira(2024, 5, 1);
inline const QDate kFimDoCaixaDaCarteira(2024, 5, 31);
// The operator who logs in to read the reports (sees every branch); the writing-off users follow it.
int OperadorDaCarteira(int contratos);
// The sales of a portfolio of `contratos` contracts.
inline int VendasDaCarteira(int contratos) { return contratos / 10; }

// Writes the portfolio into a database with the installed schema and nothing else; renews the
// statistics. Throws DbError.
void CarregaCarteira(qrv::db::Connection& c, int contratos);

// What names a loaded portfolio: a digest of the schema files built into the program and of this
// loader's own version, so that a database kept from an earlier run is used again only while both
// stay the same.
QString VersaoDaCarteira();

}  // namespace bancos
