#pragma once
// A column of a record, as the records of this folder list them once: the parameter of the record's
// write procedures, the table column it writes, its type and the width of a text. From one such list
// a record builds its procedures' signature, its INSERT and UPDATE and its reader.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace qrv::registros {

struct Coluna {
    const char* parametro;  // "@nmPai"; "" when no procedure takes it
    const char* coluna;     // the column it writes; "" for a parameter that is not a column
    qrv::db::ParamType tipo;
    int tamanho = 0;        // width of a text (0: no limit)
};

// The input parameters of `colunas` that a procedure takes, in order, appended to `s`.
void AcrescentaParametros(qrv::db::Signature& s, const std::vector<Coluna>& colunas);

// The parameter of `col` as its column stores it: a flag as 0 or 1 (Null as 0), a blank text as
// Null, a longer text cut to the width.
QVariant ValorDaColuna(const qrv::db::ProcCall& c, const Coluna& col);

// The columns of the list that are table columns, for an INSERT ("a, b") and its values (":p0, :p1"),
// or an UPDATE ("a = :p0, b = :p1"); the placeholder of each is ":p" + its place in the list.
QString NomesDasColunas(const std::vector<Coluna>& colunas);
QString ValoresDasColunas(const std::vector<Coluna>& colunas);
QString AtribuicoesDasColunas(const std::vector<Coluna>& colunas);
// Binds the placeholders above with the values `valor` gives for each column.
template <class Valor>
void LigaColunas(qrv::db::Query& q, const std::vector<Coluna>& colunas, Valor valor) {
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (*colunas[i].coluna) q.bind(QStringLiteral("p") + QString::number(i), valor(colunas[i]));
}

// `sql` (with the parameter :id) finds a row for `id` (never for a Null id).
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id);

}  // namespace qrv::registros
