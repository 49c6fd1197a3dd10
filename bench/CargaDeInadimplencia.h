#pragma once
// The data the delinquency benchmarks read: `contratos` contracts in 10 branches (contract i in
// branch 1 + i % 10), each holder with an SMS phone, one street per 100 contracts, a booklet of 24
// monthly installments of 85,50 around `agora`, the first 12 overdue; interest 1% and fine 2%.
#include "platform/db/Connection.h"

#include <QDateTime>

namespace bancos {

inline constexpr int kFiliaisInad = 10;
inline constexpr int kParcelasInad = 24;

void CarregaInadimplencia(qrv::db::Connection& c, int contratos, const QDateTime& agora);

}  // namespace bancos
