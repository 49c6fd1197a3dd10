#pragma once
// Keys of reference rows that the program's rules name by number. The first run writes the rows
// (app/login/DadosDeReferencia.h); every rule that needs one of them uses the constant, never the
// bare number. The statuses of contracts and sales are the contract record's (records/qrvContrato.h).
namespace qrv::chaves {

// The payment form (tbgFormaPagamento) of an installment charged by bank slip.
inline constexpr int kFormaPagamentoBoleto = 4;

// The "not defined" rows the power-of-attorney print refuses.
inline constexpr int kEstadoCivilNaoDefinido = 1000;  // tbgEstadoCivil
inline constexpr int kProfissaoNaoDefinida = 1;       // tbgProfissao

}  // namespace qrv::chaves
