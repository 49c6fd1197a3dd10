#pragma once
// What the person procedures share: the common part of a person (tbgPessoa) with its folded name for lists
// and searches, the checks of widths, documents and keys, and the refusal to delete a person that
// other rows still point to. Every write here runs inside the calling procedure's savepoint.
#include "platform/db/StoredProc.h"
#include "records/Coluna.h"
#include "records/tbgPessoa.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

namespace qrv::registros::pessoas {

constexpr int kRecusa = -1;
constexpr int kSucesso = 1;

// The value a procedure writes into a column of the person.
using ValorDe = std::function<QVariant(const registros::Coluna&)>;
// The columns of the parameters `parametros`, as the person's list declares them.
std::vector<registros::Coluna> ColunasDe(std::initializer_list<const char*> parametros);

// A parameter's text trimmed; Null stays Null.
QVariant TextoAparado(const db::ProcCall& c, const QString& parametro);
// Whether a text parameter fits `largura` characters once trimmed (Null fits).
bool Cabe(const db::ProcCall& c, const QString& parametro, int largura);
// The parameter as a 0/1 flag; Null stays Null.
QVariant Flag(const db::ProcCall& c, const QString& parametro);
// Whether `id` is a row of `tabela` (Null counts as present: the key is optional).
bool ChaveOpcionalExiste(db::Connection& con, const QString& tabela, const QString& chave, const QVariant& id);

// The common part as the procedures receive it: name, telephones, e-mail and, when the procedure
// takes it, the mobile for text messages. Valid when the name is not blank and every text fits.
struct DadosComuns {
    QVariant nome, telefones, email, foneSMS;
    bool comFoneSMS = false;
    static DadosComuns Le(const db::ProcCall& c, bool comFoneSMS);
    bool Valido(const db::ProcCall& c) const;
};

// The folded name person lists are ordered by: trimmed, lower case, without accents.
QString NomeOrdenado(const QString& nome);

// Inserts the common part and returns the new key; the folded name and the search copy go with it.
int InserePessoa(db::Connection& con, const DadosComuns& dados, bool fisica, const QVariant& usuario);
// Updates the common part of `id` (name, telephones, e-mail, mobile when taken), who changed it and
// when; the folded name and the search copy follow the name.
void AtualizaPessoa(db::Connection& con, int id, const DadosComuns& dados, const QVariant& usuario);
// Whether `id` is a person of the given kind (a row of tbgPessoa with that flPessoaFisica).
bool EhPessoa(db::Connection& con, const QVariant& id, bool fisica);
// The delete procedures: the person @idPessoa of the given kind, with both parts, its last wishes
// and its search copy, unless another row points to it (refused, -1 in @Retorno).
void ExcluiPessoa(db::ProcCall& c, bool fisica);

// UPDATE tabela SET <colunas> WHERE idPessoa = id, each column with its `valor`; the rows changed.
int AtualizaColunas(db::Connection& con, const QString& tabela, const std::vector<registros::Coluna>& colunas,
                    const ValorDe& valor, int id);
// INSERT INTO tabela (idPessoa, <colunas>).
void InsereColunas(db::Connection& con, const QString& tabela, const std::vector<registros::Coluna>& colunas,
                   const ValorDe& valor, int id);
// Writes a person's natural or legal part: updated when it exists, inserted otherwise (a person
// registered with its common part only gets the part on its first update).
void GravaParte(db::Connection& con, const QString& tabela, const std::vector<registros::Coluna>& colunas,
                const ValorDe& valor, int id);

}  // namespace qrv::registros::pessoas
