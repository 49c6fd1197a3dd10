#pragma once
// The person (tbgPessoa, with its natural and legal parts tbgPessoaFisica and tbgPessoaJuridica): the
// record every subsystem reads as holder, buyer, payer or deceased. Its one list of columns gives the
// person procedures their parameters (types and widths), their INSERT and UPDATE of each part, the
// parameters a window fills from the record (PreencheParametros) and the reader LePessoa.
//
// Its names are searched through a kept folded copy (platform/db/NameSearch.h): the schema creates
// the copy and its index (0221_busca_de_pessoas.*), the person procedures keep it, the person
// registers search it.
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace qrv::registros::pessoas {

inline constexpr qrv::db::FoldedName kNomeDaPessoa{"tbgPessoa", "idPessoa", "nmPessoa", "tbgPessoaSemAcento"};

// Widths of the person record's texts.
constexpr int kLarguraNome = 60;
constexpr int kLarguraTelefones = 200;
constexpr int kLarguraEmail = 70;
constexpr int kLarguraFoneSMS = 11;
constexpr int kLarguraUsuario = 50;

// The person as the person registers, the contract's holder tab and the transfer edit it. Keys of
// lists are 0 for none; dates are the masked texts "dd/mm/yyyy" (blank when empty); the documents
// are digits (a legal person's CNPJ may hold letters).
struct DadosDaPessoa {
    int idPessoa = 0;
    bool flPessoaFisica = true;
    QString nmPessoa;
    QString cdTelefones;
    QString dsEmail;
    QString cdFoneSMS;  // the mobile for text messages, digits
    // Natural part.
    QString dtNascimento;
    QString dtFalecimento;
    QString cdCPF;
    QString cdRG;
    QString dsApelido;
    QString dsNomeSocial;
    bool flMasculino = false;
    int idGenero = 0;
    int idEstadoCivil = 0;
    int idProfissao = 0;
    int idCidadeNascimento = 0;
    int idReligiao = 0;
    int idTipoAposentadoria = 0;
    // Legal part.
    QString nmRazaoSocial;
    QString cdCNPJ;
    QString dsSenha;  // the customer area's password digest
    QString dsEmailResponsavel;
};

// The table a column of the person belongs to.
enum class Parte { Comum, Fisica, Juridica };

struct CampoDaPessoa {
    Parte parte;
    qrv::registros::CampoDe<DadosDaPessoa> campo;
};

// Every column of the person, with the parameter the person procedures take it by and the member
// that holds it; the user who changes the person (@nmUsuarioConectado) is a column the record does
// not hold.
const std::vector<CampoDaPessoa>& CamposDaPessoa();
// The entry of the parameter `parametro` ("@cdCPF"); throws std::out_of_range for one the list lacks.
const CampoDaPessoa& CampoDoParametro(const QString& parametro);

// The declarations of `parametros`, in that order, as the list gives them; `comLarguras` false
// declares their texts without width.
qrv::db::Signature ParametrosDaPessoa(std::initializer_list<const char*> parametros, bool comLarguras = true);

// Every parameter of the record that `sp` takes, from `d` (a list key of 0, a blank text and an
// empty date go as Null): the person's key when @idPessoa is an input, the user to
// @nmUsuarioConectado when `sp` takes it.
void PreencheParametros(qrv::db::StoredProc& sp, const DadosDaPessoa& d, const QString& usuario = {});

// A person read back into the record, with the part of its kind; empty when there is no such person.
std::optional<DadosDaPessoa> LePessoa(qrv::db::Connection& con, int idPessoa);

}  // namespace qrv::registros::pessoas
