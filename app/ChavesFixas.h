#pragma once
// Keys of reference rows that the program's rules name by number. The first run writes the rows
// (app/login/DadosDeReferencia.h); every rule that needs one of them uses the constant, never the
// bare number. The statuses of contracts and sales are the contract record's (records/qrvContrato.h).
namespace qrv::app {

// The payment form (tbgFormaPagamento) of an installment charged by bank slip; offered by sales and
// agreements.
inline constexpr int kFormaPagamentoBoleto = 4;

// The "not defined" rows the power-of-attorney print refuses.
inline constexpr int kEstadoCivilNaoDefinido = 1000;  // tbgEstadoCivil
inline constexpr int kProfissaoNaoDefinida = 1;       // tbgProfissao

// Event types (qrvTipoEvento) the event rules test; every other type is plain data.
inline constexpr int kTipoEventoInumacao = 1;        // the burial that starts the five-year wait
inline constexpr int kTipoEventoExumacao = 2;        // held back for five years after the burial
inline constexpr int kTipoEventoExumacaoMembro = 5;  // listed as not concluded until its drawer is freed
// Types that may take their deceased from another contract (the origin contract).
inline constexpr int kTipoEventoTransladoA = 3;
inline constexpr int kTipoEventoTransladoB = 11;

// Groups of event types (qrvTipoEvento.idTipoGrupoEvento): the burials and the exhumations, which move
// no remains, and the cremations, the types the cremation register offers.
inline constexpr int kGrupoEventoInumacao = 1;
inline constexpr int kGrupoEventoExumacao = 2;
inline constexpr int kGrupoEventoCremacao = 5;

}  // namespace qrv::app
