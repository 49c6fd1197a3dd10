#pragma once
// The concession contract (qrvContrato): the record as the contract register edits it, its one list
// of columns (from which its write procedures' signature, INSERT and UPDATE, their parameters and
// the reader LeContrato are built), the statuses it and the sale take, its existence and its row lock.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace qrv::registros::chaves {

// Statuses of contracts and sales (qrvStatus), written by the first run.
inline constexpr int kStatusAtivo = 2;       // every new contract and sale
inline constexpr int kStatusInativo = 3;     // written by the inactivation of overdue contracts and sales
inline constexpr int kStatusCancelado = 4;   // termination and manual cancellation; only it may be deleted
inline constexpr int kStatusEmVigor = 5;     // counted with 2 as in force by the reports
inline constexpr int kStatusPreVenda = 6;    // pre-sale awaiting attendance

}  // namespace qrv::registros::chaves

namespace qrv::registros::contratos {

// The contract as the contract register shows and edits it. Keys of lists are 0 when the list shows its first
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

// The record's parameters after the key, in its write procedures' order, with the column each
// writes ("" for a parameter that is not a column: the number, which the insert takes itself, and the
// user) and the member that holds it.
const std::vector<qrv::registros::CampoDe<DadosDoContrato>>& CamposDoContrato();

// Fills the parameters of SPIqrvContrato2 (Inserindo: a new contract is active and takes its own
// number) or SPUqrvContrato2 (with idContrato). The collection street and collector go only with a
// collection at home; the payroll discount only while its box shows.
void PreencheParametros(qrv::db::StoredProc& sp, const DadosDoContrato& Dados, bool Inserindo, int idContrato,
                        int idUsuario);

// A saved contract read back into the record, with its holder's kind and document, the typed code
// of its plan contract and whether its plan is an employee plan.
std::optional<DadosDoContrato> LeContrato(qrv::db::Connection& con, int idContrato);

// A row of qrvContrato with this key exists (never for a Null key).
bool ContratoExiste(qrv::db::Connection& con, const QVariant& idContrato);

// Locks the contract's row for the rest of the transaction (a second workstation writing for the
// same contract waits here for the first one's commit) and reads its `colunas` into `linha`; false
// when there is no such contract.
bool TravaContrato(qrv::db::Query& linha, const QVariant& idContrato, const QString& colunas);

}  // namespace qrv::registros::contratos
