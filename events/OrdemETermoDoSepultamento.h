#pragma once
// The rows of the burial order (printed before the event is recorded, from what the clerk typed) and
// of the commitment term of the person who asked for a death certificate, with the requester data the
// term takes from the contract's holder or from an attorney of the contract's events.
#include "events/ImpressoesDoEvento.h"

#include <optional>

namespace qrv::eventos {

// ---- Burial order ----

// The plot of a contract as the burial order shows it: the caption ("JAZIGO", or the first word of
// the plot type of a vertical plot) and the line "Cód.: … | Setor.: … | Quadra.: …" ("Ala" and
// "Bloco" on a vertical plot).
struct JazigoDaOrdem {
    int idJazigo = 0;
    QString legenda;
    QString texto;
};
struct ContratoDaOrdem {
    QString cdContrato;
    QString nmTitular;
    QString cdCPF;  // formatted
    std::optional<JazigoDaOrdem> jazigo;  // the contract's last plot
};
// Empty when no contract has that number.
std::optional<ContratoDaOrdem> LeContratoDaOrdem(qrv::db::Connection& con, const QString& cdContrato);

// What the clerk typed on the burial order: texts as typed (dd/mm/yyyy, hh:mm).
struct OrdemDigitada {
    QString cdContrato;
    int idGaveta = 0;
    QString nmFalecido;
    QString dtNascimento;
    QString dtFalecimento;
    QString dtSepultamento;
    QString hrSepultamento;
};
// "Ordem": the contract, holder, place, plot and drawer, the branch's company with its CNPJ and the
// branch's logo (imgLogo, Null when it has none), the typed values, and dtExumacao: the last day an
// exhumation of the body is held back (LimiteDaExumacao of the burial date typed and the contract's
// place), with the month's name. No row when the contract or the drawer is not found.
DadosDaImpressao MontaOrdemSepultamento(qrv::db::Connection& con, const OrdemDigitada& ordem);

// ---- Commitment term ----

// The requester's data the term's edits take.
struct SolicitanteDoTermo {
    QString nome, profissao, rg, cpf, estadoCivil, telefone, rua, numero, cep, bairro, cidade;
};
// The contract's holder with the contract's address ("city-UF"); empty without a holder.
std::optional<SolicitanteDoTermo> TitularSolicitante(qrv::db::Connection& con, int idContrato);
// The first attorney of the contract's events (telephone and postal code blank); empty without one.
std::optional<SolicitanteDoTermo> ProcuradorSolicitante(qrv::db::Connection& con, int idContrato);

// "Unidade", one row: the contract's branch with its address, CNPJ formatted, the unit's name by
// branch and its logo (imagem2) (blank address, no logo and the name of any other branch when the
// contract has none).
DadosDaImpressao MontaUnidadeDoTermo(qrv::db::Connection& con, int idContrato);
// "Termo": the deceased's name and address.
DadosDaImpressao MontaFalecidoDoTermo(qrv::db::Connection& con, int idFalecido);

}  // namespace qrv::eventos
