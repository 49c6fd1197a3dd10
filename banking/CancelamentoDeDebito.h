#pragma once
// The cancellation of an automatic debit, one routine over the four debit banks' tables, in one
// transaction on the connection given: the debit row and its movements are locked and the movements
// read under the lock, so a registration the remittance run takes into its file meanwhile is cancelled
// rather than deleted.
//   - no registration ("0") sent yet: the waiting registration and the debit are deleted;
//   - a registration sent: a cancellation ("1") is queued while the cancellations are fewer than
//     the sent registrations (two workstations at once queue one);
//   - a debit with no registration at all, or one already cancelled: nothing.
#include "banking/RotasDeBoleto.h"

#include <QString>
#include <vector>

namespace qrv::db {
class Connection;
}

namespace qrv::boleto {


enum class ResultadoDoCancelamentoDeDebito { NadaFeito, Excluido, CancelamentoNaFila };

// Raises DbError after rolling back.
ResultadoDoCancelamentoDeDebito CancelaDebito(qrv::db::Connection& con, const BancoDeDebito& banco, int idDebito,
                                              int idUsuario);

// On DM's connection for the logged-in user: true when the debit was deleted or a "1" queued; an
// error is shown ("ERRO: " and its text) and gives false.
bool CancelarDebitoCaixa(int idDebito);
bool CancelarDebitoBradesco(int idDebito);
bool CancelarDebitoItau(int idDebito);
bool CancelarDebitoBB(int idDebito);
// The routine of the debit bank `idBancoDebito`; false for a code that is none.
bool CancelarDebito(int idBancoDebito, int idDebito);

}  // namespace qrv::boleto
