#pragma once
// The transfer of a concession to a new holder, as the transfer window fills it in: the values of its
// controls (DadosDaTransferencia), the checks of an heir and of the whole transfer before a save,
// the holder's age rule, and the save transaction (person, contract, transfer row, history, heirs).
// The window only moves values between its controls and these.
#include "platform/db/Connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace qrv::contratos {

struct HerdeiroDaTransferencia {
    QString nome;
    QString cpf;            // digits
    QString rg;
    int idParentesco = 0;   // 0: the list's heading
    QString parentesco;     // the kinship text shown
};

struct DadosDaTransferencia {
    int idContrato = 0;
    int idPessoaAnterior = 0;
    int idLogradouroAnterior = 0;
    QString nnEnderecoAnterior;     // the house number of the former holder's street
    bool flEmVida = true;

    int idPessoa = 0;               // new holder, 0 until chosen
    bool flPessoaFisica = true;
    QString nome;
    QString telefones;
    QString email;
    // Natural person.
    QString nascimento;             // the masked edit as shown ("  /  /    " when empty)
    QString cpf;                    // digits
    QString rg;
    QString apelido;
    bool masculino = true;
    int idEstadoCivil = 0;          // 0: the list's first entry, saved as Null
    int idProfissao = 0;
    int idCidadeNascimento = 0;
    int idReligiao = 0;
    QString nmPai;
    QString nmMae;
    QString celular;                // "Celular Contato", digits; written with the telephones
    // Legal person.
    QString razaoSocial;
    QString cnpj;                   // digits
    // Residence.
    int idLogradouro = 0;
    QString numero;
    QString complemento;
    QString pontoReferencia;

    QList<HerdeiroDaTransferencia> herdeiros;
};

// Where a refused check sends the user.
enum class CampoDaTransferencia {
    Titular, CPF, Nascimento, Telefones, Celular, CNPJ, TelefonesPJ, RazaoSocial, Logradouro, Numero,
    Herdeiro, CPFHerdeiro, RGHerdeiro, Parentesco
};

struct RecusaDaTransferencia {
    QString mensagem;
    bool erro;  // error icon; otherwise information
    CampoDaTransferencia campo;
};

// Whole periods of 365.25 days from the birth date at midnight to `agora`.
int IdadeEmPeriodos(const QDate& nascimento, const QDateTime& agora);

// The checks of "Add", in order; the first that fails.
std::optional<RecusaDaTransferencia> VerificaHerdeiro(const HerdeiroDaTransferencia& h);

// The checks before a save, in order; the first that fails (nothing is written). dtServidor: the
// server's date and time held since login.
std::optional<RecusaDaTransferencia> VerificaCamposObrigatorios(const DadosDaTransferencia& d, const QDateTime& dtServidor);

// The history text of a transfer: "Transferência de Concessão em Vida" or "... em Pós Morte".
QString HistoricoDaTransferencia(bool emVida);

// The save: one transaction from the holder's person record to the heirs, under the contract row's
// lock; a contract whose holder is no longer idPessoaAnterior is refused, naming the holder it has.
// Every procedure's @Retorno is read; a refusal or any error rolls everything back and throws
// std::runtime_error with the reason in pt-BR. Returns the new transfer's key, after the commit.
int GravaTransferencia(qrv::db::Connection& con, const DadosDaTransferencia& d, int idUsuario, const QString& nmLogin);

}  // namespace qrv::contratos
