#pragma once
// What a record does with its one list of columns (records/ColunaDeRegistro.h): from it a record
// builds its procedures' signature, its INSERT and UPDATE and its reader; a write gives the values of
// one row of the list (Linha).
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "records/ColunaDeRegistro.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace qrv::registros {

// The column `coluna` of a list, for a procedure that takes it under a parameter of another name or in
// another form; a name the list does not hold is a programming error (std::logic_error).
Coluna& ColunaDe(std::vector<Coluna>& colunas, const char* coluna);

// The input parameters of `colunas` that a procedure takes, in order, appended to `s`.
void AcrescentaParametros(qrv::db::Signature& s, const std::vector<Coluna>& colunas);

// The parameter of `col` as its column stores it, in the column's form.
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

// One row a write gives to a record's table: a value for each column of a list (Null until given), and
// the columns the writer itself adds, which no procedure takes (a deletion flag, a status).
class Linha {
public:
    explicit Linha(std::vector<Coluna> colunas);
    // The value of the list's column `coluna`; a name the list does not hold is a programming error
    // (std::logic_error), never a column silently left Null.
    Linha& define(const char* coluna, const QVariant& valor) &;
    Linha&& define(const char* coluna, const QVariant& valor) && { return std::move(define(coluna, valor)); }
    // A table column the writer adds to the list's, with its value.
    Linha& acrescenta(const char* coluna, const QVariant& valor) &;
    Linha&& acrescenta(const char* coluna, const QVariant& valor) && { return std::move(acrescenta(coluna, valor)); }

    const std::vector<Coluna>& colunas() const { return m_colunas; }
    const QVariant& valor(std::size_t i) const { return m_valores[i]; }

private:
    std::vector<Coluna> m_colunas;
    std::vector<QVariant> m_valores;
};

// The row a procedure call gives: each column from the parameter that sets it, in the column's form
// (Null for a column no parameter sets).
Linha LinhaDaChamada(const qrv::db::ProcCall& c, const std::vector<Coluna>& colunas);
// Binds the placeholders of ValoresDasColunas / AtribuicoesDasColunas with the row's values.
void LigaLinha(qrv::db::Query& q, const Linha& linha);

// Writes the rows, all of one list, into `tabela` in one statement; the key column `chave` of each,
// in their order.
QList<qint64> InsereLinhas(qrv::db::Connection& con, const QString& tabela, const std::vector<Linha>& linhas,
                           const QString& chave);
qint64 InsereLinha(qrv::db::Connection& con, const QString& tabela, const Linha& linha, const QString& chave);
// Rewrites the row of `tabela` whose `chave` is `id` with the row's values; the rows changed (0 or 1).
int AlteraLinha(qrv::db::Connection& con, const QString& tabela, const Linha& linha, const QString& chave,
                const QVariant& id);

// The row of `tabela` whose key column `chave` is `id`, its fields' columns read into a new record;
// nothing when there is no such row.
template <class Registro>
std::optional<Registro> LeRegistro(qrv::db::Connection& con, const QString& tabela, const QString& chave, const QVariant& id,
                                   const std::vector<CampoDe<Registro>>& campos) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(NomesDasColunas(ColunasDosCampos(campos)), tabela, chave));
    q.bind(QStringLiteral("id"), id).open();
    if (q.isEmpty()) return std::nullopt;
    Registro r;
    LeCampos(q, campos, r);
    return r;
}

// `sql` (with the parameter :id) finds a row for `id` (never for a Null id).
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id);

}  // namespace qrv::registros
