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
// Null, a longer text cut to the width, money as the fixed-point type.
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

// A column of a record together with the member of the record's struct that holds it (none for a
// parameter the struct does not hold). A key member holds 0 for "none" and goes to the parameter as
// Null; a text goes trimmed, blank as Null; a date member holds the masked text "dd/mm/yyyy" (blank
// when empty) of a DateTime column.
template <class Registro>
struct CampoDe {
    Coluna coluna;
    int Registro::*chave = nullptr;
    QString Registro::*texto = nullptr;
    bool Registro::*marca = nullptr;
    CampoDe(Coluna c) : coluna(c) {}
    CampoDe(Coluna c, int Registro::*m) : coluna(c), chave(m) {}
    CampoDe(Coluna c, QString Registro::*m) : coluna(c), texto(m) {}
    CampoDe(Coluna c, bool Registro::*m) : coluna(c), marca(m) {}
};

// The columns of a record's fields, for the signature, INSERT and UPDATE above.
template <class Registro>
std::vector<Coluna> ColunasDosCampos(const std::vector<CampoDe<Registro>>& campos) {
    std::vector<Coluna> colunas;
    for (const CampoDe<Registro>& c : campos) colunas.push_back(c.coluna);
    return colunas;
}

// A member's value as its parameter takes it, and a column's value as its member holds it (Null
// leaves the member as it is).
QVariant ParaParametro(int chave);
QVariant ParaParametro(const QString& texto, const Coluna& coluna);
QVariant ParaParametro(bool marca);
void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, int& chave);
void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, QString& texto);
void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, bool& marca);

// Every field of `r` that a parameter takes, set on `sp`.
template <class Registro>
void PreencheCampos(qrv::db::StoredProc& sp, const std::vector<CampoDe<Registro>>& campos, const Registro& r) {
    for (const CampoDe<Registro>& c : campos) {
        const QString parametro = QLatin1String(c.coluna.parametro);
        if (c.chave) sp.setValue(parametro, ParaParametro(r.*c.chave));
        if (c.texto) sp.setValue(parametro, ParaParametro(r.*c.texto, c.coluna));
        if (c.marca) sp.setValue(parametro, ParaParametro(r.*c.marca));
    }
}

// Every field of `r` that is a table column, read from the current row of `linha`.
template <class Registro>
void LeCampos(const qrv::db::Query& linha, const std::vector<CampoDe<Registro>>& campos, Registro& r) {
    for (const CampoDe<Registro>& c : campos) {
        if (!*c.coluna.coluna) continue;
        if (c.chave) DaColuna(linha, c.coluna, r.*c.chave);
        if (c.texto) DaColuna(linha, c.coluna, r.*c.texto);
        if (c.marca) DaColuna(linha, c.coluna, r.*c.marca);
    }
}

// `sql` (with the parameter :id) finds a row for `id` (never for a Null id).
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id);

}  // namespace qrv::registros
