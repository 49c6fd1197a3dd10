#pragma once
// Keys of reference rows that the program's rules name by number. The first run writes the rows
// (app/login/DadosDeReferencia.h); every rule that needs one of them uses the constant, never the
// bare number.
namespace qrv::chaves {

// Statuses of contracts and sales (qrvStatus).
inline constexpr int kStatusAtivo = 2;       // every new contract and sale
inline constexpr int kStatusInativo = 3;     // written by the inactivation of overdue contracts and sales
inline constexpr int kStatusCancelado = 4;   // termination and manual cancellation; only it may be deleted
inline constexpr int kStatusEmVigor = 5;     // counted with 2 as in force by the reports
inline constexpr int kStatusPreVenda = 6;    // pre-sale awaiting attendance

// The payment form (tbgFormaPagamento) of an installment charged by bank slip.
inline constexpr int kFormaPagamentoBoleto = 4;

// The "not defined" rows the power-of-attorney print refuses.
inline constexpr int kEstadoCivilNaoDefinido = 1000;  // tbgEstadoCivil
inline constexpr int kProfissaoNaoDefinida = 1;       // tbgProfissao

}  // namespace qrv::chaves
