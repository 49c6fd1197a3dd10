/*
 * Moves record values between procedure calls, form fields and SQL, driven by a list of `Coluna`
 * entries that pair a parameter with a table column. A `Linha` holds such a list with one value
 * per entry, matched by position. That position also names the placeholder `:p<i>`, so the SQL
 * fragments and the binding must come from the same list. The functions at the end build and run
 * the insert, update and existence statements from those rows.
 */
#include "records/Coluna.h"

#include "platform/core/DataHoraPtBr.h"

#include <cstring>
#include <stdexcept>

namespace qrv::registros {

using qrv::db::ParamType;

// The reference points into `colunas`, so it is invalid once the vector reallocates. A name not in
// the list throws instead of returning a default.
Coluna& ColunaDe(std::vector<Coluna>& colunas, const char* coluna) {
    for (Coluna& c : colunas)
        if (std::strcmp(c.coluna, coluna) == 0) return c;
    throw std::logic_error(std::string("column not in the record's list: ") + coluna);
}

// Entries with an empty parameter name are table columns that the call does not carry, so they add
// nothing to the signature.
void AcrescentaParametros(qrv::db::Signature& s, const std::vector<Coluna>& colunas) {
    for (const Coluna& c : colunas)
        if (*c.parametro) s.push_back({QLatin1String(c.parametro), c.tipo, qrv::db::ParamDir::Input, c.tamanho});
}

// The order of the tests matters: a Boolean is answered before the Null test, so it always gives 1
// or 0, and the later branches can count on a value that is not Null.
QVariant ValorDaColuna(const qrv::db::ProcCall& c, const Coluna& col) {
    const QString p = QLatin1String(col.parametro);
    if (col.tipo == ParamType::Boolean) return c.flag(p) ? 1 : 0;
    if (c.isNull(p)) return {};
    if (col.forma == Forma::Chave) {
        // A key of zero or less means no record and is stored as Null.
        const int chave = c.integer(p);
        return chave > 0 ? QVariant(chave) : QVariant();
    }
    if (col.tipo == ParamType::Money) return QVariant::fromValue(c.money(p));
    if (col.tipo == ParamType::String) {
        const QString t = c.str(p).trimmed();
        // Only `BrancoNulo` turns blank text into Null; the other forms keep the empty string.
        // Trimming comes before the cut, so " ABCD " with size 3 gives "ABC", and size 0 leaves
        // the length alone.
        if (t.isEmpty() && col.forma == Forma::BrancoNulo) return {};
        return col.tamanho > 0 ? t.left(col.tamanho) : t;
    }
    if (col.tipo == ParamType::DateTime && col.forma == Forma::ComoVeio) return c.dateTime(p);
    return c.value(p);
}

namespace {
// The table columns of the list, each written by `molde` from its name and its place in the list.
template <class Molde>
QString junta(const std::vector<Coluna>& colunas, Molde molde) {
    QStringList partes;
    // `i` counts the skipped entries too, so the numbers may have gaps: when entry 1 has no
    // column, the placeholders are :p0 and :p2. LigaLinha skips and numbers in the same way, and
    // the two must stay in step.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (*colunas[i].coluna) partes << molde(QLatin1String(colunas[i].coluna), QString::number(i));
    return partes.join(QStringLiteral(", "));
}
}  // namespace

QString NomesDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString& coluna, const QString&) { return coluna; });
}

QString ValoresDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString&, const QString& lugar) { return QStringLiteral(":p") + lugar; });
}

QString AtribuicoesDasColunas(const std::vector<Coluna>& colunas) {
    return junta(colunas, [](const QString& coluna, const QString& lugar) { return coluna + QStringLiteral(" = :p") + lugar; });
}

QVariant ParaParametro(int chave) { return chave < 1 ? QVariant() : QVariant(chave); }

QVariant ParaParametro(const QString& texto, const Coluna& coluna) {
    if (coluna.tipo == ParamType::DateTime) {
        // A masked date whose first two characters are blanks is an empty mask.
        if (texto.left(2).trimmed().isEmpty()) return {};
        // Text that cannot be read as a date-time gives Null, like an empty mask.
        const auto d = qrv::leDataHora(texto);
        return d ? QVariant(*d) : QVariant();
    }
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant ParaParametro(bool marca) { return marca; }

// A Null column leaves the variable untouched, so the caller's initial value stands; the text and
// flag overloads do the same.
void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, int& chave) {
    const QString nome = QLatin1String(coluna.coluna);
    if (!linha.isNull(nome)) chave = linha.asInteger(nome);
}

void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, QString& texto) {
    const QString nome = QLatin1String(coluna.coluna);
    if (linha.isNull(nome)) return;
    if (coluna.tipo == ParamType::DateTime) {
        const QDate d = linha.asDate(nome);
        if (d.isValid()) texto = d.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        texto = linha.asString(nome).trimmed();
    }
}

void DaColuna(const qrv::db::Query& linha, const Coluna& coluna, bool& marca) {
    const QString nome = QLatin1String(coluna.coluna);
    if (!linha.isNull(nome)) marca = linha.asFlag(nome);
}

// The size is read from `m_colunas` because the parameter has already been moved from, so
// `m_colunas` must be declared before `m_valores`.
Linha::Linha(std::vector<Coluna> colunas) : m_colunas(std::move(colunas)), m_valores(m_colunas.size()) {}

Linha& Linha::define(const char* coluna, const QVariant& valor) & {
    for (std::size_t i = 0; i < m_colunas.size(); ++i)
        if (*m_colunas[i].coluna && std::strcmp(m_colunas[i].coluna, coluna) == 0) {
            m_valores[i] = valor;
            return *this;
        }
    throw std::logic_error(std::string("column not in the record's list: ") + coluna);
}

// Adds a column with no parameter behind it. Both vectors grow together, so index i still names
// the same column and value, and places already given out do not change.
Linha& Linha::acrescenta(const char* coluna, const QVariant& valor) & {
    m_colunas.push_back({"", coluna, ParamType::String});
    m_valores.push_back(valor);
    return *this;
}

// Only entries with both a parameter and a column are filled; a column without a parameter stays
// Null until `define` sets it.
Linha LinhaDaChamada(const qrv::db::ProcCall& c, const std::vector<Coluna>& colunas) {
    Linha linha(colunas);
    for (const Coluna& col : colunas)
        if (*col.parametro && *col.coluna) linha.define(col.coluna, ValorDaColuna(c, col));
    return linha;
}

void LigaLinha(qrv::db::Query& q, const Linha& linha) {
    const std::vector<Coluna>& colunas = linha.colunas();
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (*colunas[i].coluna) q.bind(QStringLiteral("p") + QString::number(i), linha.valor(i));
}

namespace {
// Null matches only Null. The types must match as well, because QVariant can find an int 1 equal
// to a 64-bit 1, and a shared value is bound with one type.
bool mesmoValor(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    return a.typeId() == b.typeId() && a == b;
}
}  // namespace

// Writes all the rows in one INSERT and returns the keys it reports; no rows means no statement.
// The column names come from the first row and only the number of columns is checked, so the
// caller must give every row the same columns in the same order.
QList<qint64> InsereLinhas(qrv::db::Connection& con, const QString& tabela, const std::vector<Linha>& linhas,
                           const QString& chave) {
    if (linhas.empty()) return {};
    const std::vector<Coluna>& colunas = linhas.front().colunas();
    for (const Linha& l : linhas)
        if (l.colunas().size() != colunas.size()) throw std::logic_error("rows of different columns written in one statement");
    // A value that every row gives alike (a key, a type, a Null) is bound once for all of them.
    std::vector<bool> comum(colunas.size(), linhas.size() > 1);
    // Each row is compared with row 0 until one differs. A single row shares nothing, since
    // `comum` starts false for it.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        for (std::size_t n = 1; n < linhas.size() && comum[i]; ++n) comum[i] = mesmoValor(linhas[n].valor(i), linhas[0].valor(i));
    // The placeholders: ":c<i>" for a shared value, ":r<n>_<i>" for row n's own.
    std::vector<QString> sufixos(colunas.size());
    // With two rows, column 0 shared and column 1 not, the text becomes VALUES (:c0, :r0_1), (:c0,
    // :r1_1), with three values to bind instead of four.
    for (std::size_t i = 0; i < colunas.size(); ++i)
        sufixos[i] = (comum[i] ? QStringLiteral("c") : QStringLiteral("_")) + QString::number(i);
    QString sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + NomesDasColunas(colunas) +
                  QStringLiteral(") VALUES ");
    // Holds pointers into `linhas`, not copies, so the rows must not change before the values are
    // bound.
    std::vector<std::pair<QString, const QVariant*>> valores;
    for (std::size_t n = 0; n < linhas.size(); ++n) {
        const QString linha = QLatin1Char('r') + QString::number(n);
        sql += n ? QStringLiteral(", (") : QStringLiteral("(");
        bool primeira = true;
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            if (!*colunas[i].coluna) continue;
            const QString marcador = comum[i] ? sufixos[i] : linha + sufixos[i];
            sql += (primeira ? QStringLiteral(":") : QStringLiteral(", :")) + marcador;
            primeira = false;
            // A shared value is collected on the first row only, while its placeholder is written
            // in every row.
            if (n == 0 || !comum[i]) valores.emplace_back(marcador, &linhas[n].valor(i));
        }
        sql += QLatin1Char(')');
    }
    qrv::db::Query q(con);
    q.setSql(sql + QStringLiteral(" RETURNING ") + chave);
    for (const auto& [marcador, valor] : valores) q.bind(marcador, *valor);
    q.open();
    QList<qint64> chaves;
    for (; !q.eof(); q.next()) chaves << q.asLargeInt(chave);
    return chaves;
}

// Gives 0 when the statement returns no key.
qint64 InsereLinha(qrv::db::Connection& con, const QString& tabela, const Linha& linha, const QString& chave) {
    return InsereLinhas(con, tabela, {linha}, chave).value(0);
}

// Sets every column of the row, so one that was never defined is written as Null. The name `id`
// cannot clash with the `p<i>` placeholders.
int AlteraLinha(qrv::db::Connection& con, const QString& tabela, const Linha& linha, const QString& chave,
                const QVariant& id) {
    qrv::db::Query q(con);
    q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id").arg(tabela, AtribuicoesDasColunas(linha.colunas()), chave));
    LigaLinha(q, linha);
    q.bind(QStringLiteral("id"), id);
    return q.exec();
}

// `sql` must carry the `:id` placeholder. A Null id is answered without a query, as an SQL
// equality with Null matches no row.
bool ExisteLinha(qrv::db::Connection& con, const QString& sql, const QVariant& id) {
    if (id.isNull()) return false;
    qrv::db::Query q(con);
    q.setSql(sql);
    q.bind(QStringLiteral("id"), id).open();
    return !q.isEmpty();
}

}  // namespace qrv::registros
