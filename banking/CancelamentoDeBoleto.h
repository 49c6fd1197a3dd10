#pragma once
// The cancellation of one slip, in one transaction on the connection given: the slip row and its
// movements are locked and the movements read again under the lock, so two workstations cancelling
// the same slip at once queue one cancellation ("02"), a registration the remittance run takes into
// its file meanwhile is cancelled rather than deleted, and a movement is never deleted while its slip
// stays.
//   - a slip the bank never heard of (not printed, its registration "01" still waiting for a
//     remittance file) is deleted with that movement;
//   - a printed slip, or one whose registration was sent, gets a "02" for the next remittance file;
//   - a "02" still waiting for its file is never joined by a second one.
// A route whose write-off goes to the bank online (BV) writes its "02" as sent (file 1) instead: the
// bank is asked after the commit, and the "02" stays only when the bank confirms the write-off.
// Errors are raised (DbError); the transaction is then rolled back.
#include <QString>
#include <functional>

namespace qrv::db {
class Connection;
class Query;
}  // namespace qrv::db

namespace qrv::boleto {

struct RotaDeBoleto;

enum class RegraDeCancelamento {
    // The dispatcher's (CancelarBoletos): "01" and "PX" movements taken into a file count as sent;
    // a sent slip is cancelled again whatever "02" were sent before.
    Unificada,
    // The Bradesco routes' own (CancelaBoletoBradesco, CancelaBoletoBradescoQuorvanel): only "01"
    // counts; a sent slip gets a "02" while the "02" are fewer than the sent registrations.
    Bradesco,
};

enum class ResultadoDoCancelamento {
    NadaFeito,         // nothing to do (or the slip does not exist): nothing written
    Excluido,          // the unsent slip and its registration were deleted
    CancelamentoNaFila // a "02" waits for the next remittance file
};

struct PedidoDeCancelamento {
    const RotaDeBoleto* rota = nullptr;
    int idBoleto = 0;
    int idUsuario = 0;  // who queues the movement
    RegraDeCancelamento regra = RegraDeCancelamento::Unificada;
    // Hands the state query over before it runs (the saved SQL texts); may be empty.
    std::function<void(const qrv::db::Query&)> antesDeLer = {};
    // The "02" goes to the bank online (file 1), not in the next remittance file.
    bool cancelamentoOnline = false;
    // Receives the key of the "02" queued (0 when none); may be null.
    int* idCancelamento = nullptr;
};

ResultadoDoCancelamento CancelaBoleto(qrv::db::Connection& con, const PedidoDeCancelamento& pedido);

// CancelaBoleto on DM's connection for the logged-in user: true when the slip was deleted or a "02"
// queued; an error is shown ("ERRO: " and its text, error icon) and gives false. `resultado`, when
// given, receives what was done.
bool CancelaBoletoNoDM(const PedidoDeCancelamento& pedido, ResultadoDoCancelamento* resultado = nullptr);
bool CancelaBoletoNoDM(const RotaDeBoleto& rota, int idBoleto, RegraDeCancelamento regra,
                       const QString& arquivoDoTextoSQL = {}, ResultadoDoCancelamento* resultado = nullptr);

// One slip of the administrative Bradesco route (bank 2), as the sale-installment agreement cancels it.
bool CancelaBoletoBradesco(int idBoleto);

}  // namespace qrv::boleto
