#pragma once
// The contract record as the contract register edits it: the values of its controls
// (DadosDoContrato), the required rules checked before a save (VerificaCamposObrigatorios), the
// parameters of SPIqrvContrato2 / SPUqrvContrato2 and the save transaction around the register's
// own save step (GravaContrato). The window only moves values between its controls and these.
#include "platform/db/Connection.h"
#include "platform/db/StoredProc.h"

#include <QString>
#include <functional>
#include <optional>

namespace qrv::contratos {

// The record's controls as the window holds them. Keys of lists are 0 when the list shows its first
// item ("-- ... --"); dates are the masked texts "dd/mm/yyyy" (blank when empty).
struct DadosDoContrato {
    int cdContrato = 0;                  // "Nº do Contrato" (0 for a new contract)
    QString ContratoAntigo;              // "Contrato Antigo"
    QString ContratoPlano;               // "Contrato Do Plano": the plan contract's code as typed
    int idContratoPlano = 0;             // resolved from ContratoPlano by the required rules
    int idTipoContrato = 0;
    int idLocal = 0;
    int idStatus = 0;                    // of the loaded contract
    int idPlanoManutencao = 0;
    int idJazigo = 0;
    int idPessoa = 0;
    bool flPessoaFisica = false;
    QString CPF;                         // holder's CPF (natural person), digits
    QString CNPJ;                        // holder's CNPJ (legal person), digits
    QString nmPai;
    QString nmMae;
    int idLogradouro = 0;
    QString nnEndereco;
    QString dsComplementoEndereco;
    QString dsPontoRefEndereco;
    bool flCobrarEmDomicilio = false;
    int idLogradouroCobranca = 0;
    QString nnEnderecoCobranca;
    QString dsComplementoEnderecoCobranca;
    QString dsPontoRefEnderecoCobranca;
    int idCobrador = 0;
    QString dtAquisicaoJazigo;
    QString dtDefinicaoJazigo;
    QString dtInicioManutencao;
    QString dtCarencia;
    int nnDiaVencimento = 1;
    bool flViaBoleto = false;
    int idBanco = 0;
    bool flDescontoEmFolha = false;
    bool DescontoEmFolhaVisivel = false; // the box shows only for an employee plan
    bool flLancamentoAniversario = false;
    int idAdvogadoProcurador = 0;
};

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
std::optional<RecusaDoContrato> VerificaCamposObrigatorios(qrv::db::Connection& con, DadosDoContrato& Dados,
                                                            bool Alterando, int idPlanoCarregado);

// Fills the parameters of SPIqrvContrato2 (Inserindo) or SPUqrvContrato2 (with idContrato).
void PreencheParametros(qrv::db::StoredProc& sp, const DadosDoContrato& Dados, bool Inserindo, int idContrato,
                        int idUsuario);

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

// A saved contract read back into the record's values (the list query's own columns).
std::optional<DadosDoContrato> LeContrato(qrv::db::Connection& con, int idContrato);

}  // namespace qrv::contratos
