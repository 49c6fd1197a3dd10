#pragma once
// The contract register's rules around the contract record (records/qrvContrato.h): the required
// rules checked before a save (VerificaCamposObrigatorios) and the save transaction around the
// register's own save step (GravaContrato). The window only moves values between its controls and
// the record.
#include "platform/db/Connection.h"
#include "records/qrvContrato.h"

#include <QString>
#include <functional>
#include <optional>

namespace qrv::contratos {

// Where a refused rule sends the user.
enum class CampoDoContrato {
    Local, Plano, Aquisicao, Titular, CPF, CNPJ, Jazigo, ContratoPlano, Definicao, Logradouro, LogradouroCobranca
};

struct RecusaDoContrato {
    int regra;           // 1 to 16, in the order they are checked
    QString mensagem;
    bool erro;           // error icon; otherwise information
    CampoDoContrato campo;
};

// The plot's definition date is required while the contract has a plot (`idJazigo` 1 or more).
inline bool DefinicaoObrigatoria(int idJazigo) { return idJazigo >= 1; }

// The required rules in their order; the first that fails is returned (nothing is written). Resolves
// Dados.idContratoPlano from the typed plan contract code on the way (0 when the code is below 1).
// Alterando and idPlanoCarregado: a contract being altered and the plan it was loaded with.
std::optional<RecusaDoContrato> VerificaCamposObrigatorios(qrv::db::Connection& con, registros::contratos::DadosDoContrato& Dados,
                                                            bool Alterando, int idPlanoCarregado);

// The steps of a save that belong to the window.
struct PassosDaGravacao {
    std::function<void()> AtualizaTitular;            // the holder's person row from the holder page
    std::function<QString()> DescricaoDasAlteracoes;  // the change text against the last load's snapshot
    std::function<bool()> GravaRegistro;              // the register's save step; false: failed and shown
    std::function<int()> ChaveGravada;                // the saved contract's key (after GravaRegistro)
    std::function<void()> Recarrega;                  // the window reloaded from the saved row
};

// The save after the required rules: one transaction from the holder update to the commit. A failed
// write (already shown by GravaRegistro) rolls everything back; any error rolls back and shows
// "Erro Geral! " with a line break and the error. True only after the commit.
bool GravaContrato(qrv::db::Connection& con, const PassosDaGravacao& Passos, bool Inserindo, int idUsuario);

}  // namespace qrv::contratos
