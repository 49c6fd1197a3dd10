#pragma once
// The referral award rules (qrvPremiacaoIndicacao with its branches and plot items) as the plot-sale
// launch reads them and their register keeps them apart. A rule holds from the first moment of its
// start day to the last moment of its end day (both stored at midnight).
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDateTime>

namespace qrv::registros::premiacao {

// The referrer's award for a plot sale of `idItem` in branch `idFilial` at `momento`: the amount of
// the rule in force then that lists both; 0 when none does. Overlapping rules for one branch and item
// are refused by the register's procedures, so at most one applies.
Money PremiacaoDaIndicacao(qrv::db::Connection& con, int idFilial, int idItem, const QDateTime& momento);

// Whether another rule than `idIndicadorPremiacao`, whose days meet [inicio, fim], lists one of this
// rule's branches together with one of its items. `idFilialNova` / `idItemNovo` (0: none) count as
// listed by this rule, so an addition is checked before it is written.
bool ConflitaComOutraRegra(qrv::db::Connection& con, qint64 idIndicadorPremiacao, const QDate& inicio, const QDate& fim,
                           int idFilialNova = 0, int idItemNovo = 0);

}  // namespace qrv::registros::premiacao
