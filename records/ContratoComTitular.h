#pragma once
// The contract as its documents print it: the contract with its plot, its holder (the person with
// the natural or legal part, profession and civil status), the holder's address on the contract and
// the contract's branch with its company and address. The declarations, the rescission, the contract
// print and the power of attorney read it here, in one query, instead of each joining the same tables.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qrv::registros::contratos {

// A street as vwEndereco names it, with the number the row that points to it carries. Texts are
// trimmed and blank when absent.
struct EnderecoImpresso {
    bool existe = false;  // the street key points to a registered street
    QString logradouro;
    QString numero;
    QString bairro;
    QString cidade;
    QString estado;
    QString uf;
    QString cep;
};

// The holder. A person may lack its natural or legal part; documents are digits without punctuation.
struct TitularImpresso {
    int idPessoa = 0;  // 0: the contract names no registered person
    QString nmPessoa;
    bool flPessoaFisica = false;
    bool temPessoaFisica = false;   // a tbgPessoaFisica row exists
    bool temPessoaJuridica = false; // a tbgPessoaJuridica row exists
    QString cdCPF;
    QString cdRG;
    QString cdCNPJ;
    QString nmProfissao;
    QString dsEstadoCivil;
    QString cdTelefones;
    QString cdFoneSMS;
};

// The contract's branch, its company and its address.
struct FilialImpressa {
    int idFilial = 0;   // 0: the contract's branch key names no branch
    QString nmFilial;
    QString cdCNPJ;
    QString cdTelefones;
    int idImagemLogo = 0;  // the branch's logo in tbgImagem (0: none)
    int idEmpresa = 0;  // 0: the branch has no registered company
    QString nmRazaoSocial;
    EnderecoImpresso endereco;
};

struct ContratoComTitular {
    int idContrato = 0;
    QString cdContrato;        // the number as text (blank when the contract has none)
    QString cdContratoAntigo;
    int idStatus = 0;
    int idFilial = 0;          // the contract's branch key, as stored
    int idPlanoManutencao = 0;
    int idContratoPlano = 0;
    QDate dtAquisicaoJazigo;
    QDate dtDefinicaoJazigo;
    // The plot (vwJazigo); codes blank without one.
    int idJazigo = 0;
    bool temJazigo = false;
    QString cdJazigo;
    QString cdQuadra;
    QString cdSetor;
    int idLocalDoJazigo = 0;
    TitularImpresso titular;
    EnderecoImpresso endereco;  // the holder's address on the contract
    FilialImpressa filial;
};

// Empty when there is no such contract.
std::optional<ContratoComTitular> LeContratoComTitular(qrv::db::Connection& con, int idContrato);

}  // namespace qrv::registros::contratos
