#pragma once
// Keys of rows and operation codes that the event register's rules name, with their meaning. Every
// rule that needs one of them uses the constant, never the bare number. The event types and the plan
// the contract register names too are its constants, taken from there.
#include "contracts/ChavesDoContrato.h"

namespace qrv::eventos {

// Event types (qrvTipoEvento) the register tests, written by the first run (app/ChavesFixas.h); every
// other type is plain data.
using qrv::contratos::kTipoEventoExumacao;        // 2: held back until the wait after the burial is over
using qrv::contratos::kTipoEventoExumacaoMembro;  // 5: listed as not concluded until its drawer is freed
using qrv::contratos::kTipoEventoInumacao;        // 1: the burial that starts the wait
// Types that may take their deceased from another contract (the origin contract).
using qrv::app::kTipoEventoTransladoA;
using qrv::app::kTipoEventoTransladoB;
inline bool UsaContratoOrigem(int idTipoEvento) {
    return idTipoEvento == kTipoEventoTransladoA || idTipoEvento == kTipoEventoTransladoB;
}

// Hours after the event's own date and time during which it may be altered without a release.
inline constexpr int kHorasDeEdicao = 48;

// The user group (segUsuarioGrupo.idGrupo) allowed to exhume before the wait is over.
inline constexpr int kGrupoLiberaExumacao = 132;
// The notary office (qrvCartorio) a deceased gets when none was chosen.
inline constexpr int kCartorioPadrao = 67;
// The maintenance plan whose deceased is taken from the persons of the contract.
using qrv::contratos::kPlanoServicoTotal;
// What an update passes for a burial type, kinship or religion combo without a selected item.
inline constexpr int kChaveSemEscolha = 1;

// Operation codes of the event register.
inline constexpr int kOpEventos = 21010;             // the window, from the menu and the toolbar
inline constexpr int kOpExcluiEvento = 23223;        // "E&xclui"
inline constexpr int kOpAlteraGaveta = 23231;        // choose the drawer while altering
inline constexpr int kOpLiberaEdicao = 23260;        // "Liberar Edição Após 48 Hrs"
inline constexpr int kOpAlteraGavetaOssuario = 23311;  // "Alterar Gaveta / Ossuário"
inline constexpr int kOpIncluiServico = 23262;       // "Incluir Serviço"
inline constexpr int kOpExcluiServico = 23263;       // "Excluir Serviço"
inline constexpr int kOpFunerariaPrestadora = 23249;   // the funeral-home register
inline constexpr int kOpTipoDocumentoEvento = 23295;   // the document-type register
inline constexpr int kOpCadastroLogradouro = 102014000;  // the street register, from the funeral-home address

}  // namespace qrv::eventos
