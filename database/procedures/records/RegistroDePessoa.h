#pragma once
// What the person procedures share: the common part of a person (tbgPessoa) with its folded name for lists
// and searches, the checks of widths, documents and keys, and the refusal to delete a person that
// other rows still point to. Every write here runs inside the calling procedure's savepoint.
#include "platform/db/StoredProc.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace qrv::pessoas {

// Widths of the person record's texts.
constexpr int kLarguraNome = 60;
constexpr int kLarguraTelefones = 200;
constexpr int kLarguraEmail = 70;
constexpr int kLarguraFoneSMS = 11;
constexpr int kLarguraUsuario = 50;

constexpr int kRecusa = -1;
constexpr int kSucesso = 1;

// A column written by a procedure: its name (from the code, never typed) and the value bound.
struct Coluna {
    QString nome;
    QVariant valor;
};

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

// UPDATE tabela SET <colunas> WHERE idPessoa = id; the number of rows changed.
int AtualizaColunas(db::Connection& con, const QString& tabela, const QList<Coluna>& colunas, int id);
// INSERT INTO tabela (idPessoa, <colunas>).
void InsereColunas(db::Connection& con, const QString& tabela, const QList<Coluna>& colunas, int id);
// Writes a person's natural or legal part: updated when it exists, inserted otherwise (a person
// registered with its common part only gets the part on its first update).
void GravaParte(db::Connection& con, const QString& tabela, const QList<Coluna>& colunas, int id);

}  // namespace qrv::pessoas
