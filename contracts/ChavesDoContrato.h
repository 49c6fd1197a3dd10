#pragma once
// Keys of rows that the contract rules name, with their meaning. Every rule that needs one of these
// rows uses the constant, never the bare number.
namespace qrv::contratos {

// Contract statuses (qrvStatus).
inline constexpr int kStatusAtivo = 2;            // every new contract
inline constexpr int kStatusCancelado = 4;        // termination and manual cancellation; only it may be deleted
inline constexpr int kStatusEmVigor = 5;          // counted with 2 as in force by the reports
inline constexpr int kStatusPreVenda = 6;         // pre-sale awaiting attendance

// The total-service maintenance plan: only for plan contracts holding a service of the cemetery.
inline constexpr int kPlanoServicoTotal = 46;

// Event types the contract's history reads.
inline constexpr int kTipoEventoInumacao = 1;
inline constexpr int kTipoEventoExumacao = 2;
inline constexpr int kTipoEventoExumacaoMembro = 5;

}  // namespace qrv::contratos
