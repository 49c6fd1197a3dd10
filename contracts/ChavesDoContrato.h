#pragma once
// Keys of rows that the contract rules name, with their meaning. Every rule that needs one of these
// rows uses the constant, never the bare number.
#include "app/ChavesFixas.h"
#include "records/qrvContrato.h"

namespace qrv::contratos {

// Contract statuses (qrvStatus), written by the first run.
using qrv::registros::chaves::kStatusAtivo;
using qrv::registros::chaves::kStatusCancelado;
using qrv::registros::chaves::kStatusEmVigor;
using qrv::registros::chaves::kStatusPreVenda;

// The total-service maintenance plan: only for plan contracts holding a service of the cemetery.
inline constexpr int kPlanoServicoTotal = 46;

// The place whose grace period is 72 hours from the acquisition (every other place counts months).
inline constexpr int kLocalCarenciaDeHoras = 3;
// Plans whose choice gives a grace of 9 months (72 hours at kLocalCarenciaDeHoras).
inline constexpr int kPlanosCarenciaNoveMeses[] = {9, 14};

// Services of a plan contract that choose the contract type when the plan contract is typed.
struct TipoPeloServico {
    int idServico;
    int idTipoContrato;
};
inline constexpr TipoPeloServico kTiposPeloServico[] = {
    {1902, 6}, {1903, 6}, {1904, 7}, {1905, 7}, {2064, 8}, {2065, 8},
};

// Representative type of a collector (fidRepresentanteTipoFilial).
inline constexpr int kTipoRepresentanteCobrador = 5;

// Item types whose own name is the plot-sale type in the contract list (others: preventive or immediate).
inline constexpr int kTiposItemComNomeProprio[] = {5, 6, 7};

// Event types the contract's history reads, written by the first run.
using qrv::app::kTipoEventoExumacao;
using qrv::app::kTipoEventoExumacaoMembro;
using qrv::app::kTipoEventoInumacao;

// The SQL expression of the name an event is listed under, over qrvEvento aliased E and qrvTipoEvento
// aliased TE: an exhumation (of a body or of a member) that has not freed its drawer is not concluded.
inline QString NomeDoTipoDoEventoSql() {
    return QStringLiteral("CASE WHEN E.idTipoEvento = %1 AND E.flDesocupaGaveta = 0 THEN 'Exumação Não Concluída' "
                          "WHEN E.idTipoEvento = %2 AND E.flDesocupaGaveta = 0 THEN 'Exumação de Membro Não Concluída' "
                          "ELSE TE.nmTipoEvento END")
        .arg(kTipoEventoExumacao)
        .arg(kTipoEventoExumacaoMembro);
}

}  // namespace qrv::contratos
