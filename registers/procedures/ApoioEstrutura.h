#pragma once
// What the procedures of the cemetery structure (places, sectors, blocks, plots, drawers) share.
// Two kinds of "no": a call that cannot be carried out as sent (empty code, missing or mismatched
// parent, a row that is not there) answers -1 in @Retorno; a clash with other rows (a code already
// used under the same parent, a row that others still use) raises a Recusa carrying the message the
// user reads, and the caller's transaction is left as it was.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace qrv::registers::estrutura {

constexpr int kRecusado = -1;

// A refusal the user is told about in the system's words.
class Recusa : public qrv::db::DbError {
public:
    using DbError::DbError;
};

inline void recusa(qrv::db::ProcCall& c) { c.setOutput(QStringLiteral("@Retorno"), kRecusado); }

// The first column of the first row of `sql` with `valores` bound (0 when there is no row).
int conta(qrv::db::Connection& con, const QString& sql, const QVariantMap& valores);
bool existe(qrv::db::Connection& con, const QString& sql, const QVariantMap& valores);

// The code parameter trimmed; nothing when it is empty or longer than `largura` (a cut code would
// name another row).
std::optional<QString> codigo(const qrv::db::ProcCall& c, const QString& parametro, int largura);
// A text parameter trimmed and kept within its width (Null stays Null).
QVariant texto(const qrv::db::ProcCall& c, const QString& parametro, int largura);
int flag(const qrv::db::ProcCall& c, const QString& parametro);

// Runs the insert `q`, which returns the key column `chave`: the new key goes to @chave and @Retorno,
// -1 when no row was written. A row the unique index `indice` refuses raises Recusa(`mensagem`)
// instead of the database's own text.
void insereComChave(qrv::db::ProcCall& c, qrv::db::Query& q, const QString& chave, const QString& indice, const QString& mensagem);
// As insereComChave, for an insert of one row written without RETURNING into a table whose key is
// the schema's {{ID}}: the key is read as Query::insertReturningKey reads it, which on SQLite spares
// the temporary table a RETURNING costs at every run (a series writes thousands of rows).
void insereNaTabelaDeChaveSerial(qrv::db::ProcCall& c, qrv::db::Query& q, const QString& chave, const QString& indice, const QString& mensagem);
// Runs the update `q`: @Retorno 1 when a row changed, else -1; the unique index as for the insert
// (none when `indice` is empty).
void altera(qrv::db::ProcCall& c, qrv::db::Query& q, const QString& indice = {}, const QString& mensagem = {});

// Deletes the row of `tabela` whose `chave` is the key parameter's value; -1 when it is not there.
void excluiLinha(qrv::db::ProcCall& c, const QString& tabela, const QString& chave);

}  // namespace qrv::registers::estrutura
