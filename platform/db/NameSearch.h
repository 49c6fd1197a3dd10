#pragma once
// Searching names with accents and letter case ignored: the one way a register writes such a
// condition. nameCondition() gives the SQL text for the query's backend and binds its values; the
// typed term is folded (fnSemAcento) and escaped once per search, never per row, and whatever the
// user types (%, _, quotes, FTS operators) is matched as itself.
//
//   QRY.add(" AND " + nameCondition(QRY, NameColumn(kNomeDoLogradouro, "L"), NameMatch::Contains,
//                                   EdtTextoLocaliza->text(), "TextoLocaliza"));
//
// A column is searched in one of two ways:
// - A plain column (any text expression of the query, "R.nmRegiao", "TRIM(nmProfissao)"): folded
//   row by row. Right for small tables and for tables of other programs.
// - A column with a kept folded copy (FoldedName): the folded text is stored and indexed, so a search
//   never folds a row: on SQLite an FTS5 copy with the trigram tokenizer, on PostgreSQL a column the
//   server computes with the IMMUTABLE fold (so every writer keeps it) under a pg_trgm GIN index. Terms
//   under 3 characters, which no trigram serves, scan the stored folded text instead of the index.
//
// Making a column of a register searchable this way (names of a table that may grow large):
// 1. Describe it once, beside the subsystem's procedures:
//      inline constexpr FoldedName kNomeDaPessoa{"tbgPessoa", "idPessoa", "nmPessoa", "tbgPessoaSemAcento"};
//    The key must be the table's integer key; the copy is named <table>SemAcento, the column <column>SemAcento.
// 2. Schema, in a file after the table's own (see database/schema/0213_busca_de_enderecos.*, 0265_*):
//    SQLite (.sqlite.sql): the copy, filled for the rows already there,
//      CREATE VIRTUAL TABLE tbgPessoaSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0);
//      INSERT INTO tbgPessoaSemAcento (rowid, nome)
//        SELECT idPessoa, fnSemAcento(nmPessoa) FROM tbgPessoa WHERE nmPessoa IS NOT NULL;
//    (the copy keeps its own content, as here: a term too short for trigrams is looked for in the
//    table FTS5 stores it in, <copy>_content, read as a plain table)
//    and, with keptOnSqliteRow, the folded column on the rows (see 0992_*):
//      ALTER TABLE tbgLogradouro ADD COLUMN nmLogradouroSemAcento TEXT;
//      UPDATE tbgLogradouro SET nmLogradouroSemAcento = fnSemAcento(nmLogradouro);
//    PostgreSQL (.pg.sql): the stored folded column and its index,
//      ALTER TABLE tbgPessoa ADD COLUMN nmPessoaSemAcento TEXT GENERATED ALWAYS AS (fnSemAcento(nmPessoa)) STORED;
//      CREATE INDEX ixPessoaNomeSemAcento ON tbgPessoa USING gin (nmPessoaSemAcento public.gin_trgm_ops);
// 3. Every procedure that inserts, updates or deletes a row of the table calls, after its write,
//      keepFoldedCopy(c.con, kNomeDaPessoa, key);
//    (no triggers: the copy is kept by the procedures; rebuildFoldedCopy() refills it after a bulk load).
// 4. The register searches with NameColumn::onRow(kNomeDaPessoa, "<alias of the table in its query>"),
//    or NameColumn(kNomeDaPessoa, "<alias>") where the alias is a view without the stored column.
#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>
#include <initializer_list>

namespace qrv::db {

class Query;

// How a term matches a name (accents and letter case ignored).
enum class NameMatch {
    Contains,    // the term anywhere in the name
    StartsWith,  // the name begins with the term
    Equals,      // the whole name; blanks at the end of the name and of the term are ignored
};

// A name column whose folded copy the database keeps and indexes.
struct FoldedName {
    const char* table;   // "tbgLogradouro"
    const char* key;     // "idLogradouro": the integer key, also the copy's rowid
    const char* column;  // "nmLogradouro"
    const char* copy;    // "tbgLogradouroSemAcento": the FTS5 table of the copy (SQLite), column `nome`
    // SQLite also keeps the folded name on the table's own rows (<column>SemAcento), where a list
    // reading the table (onRow) compares a term too short for trigrams, reading every row once as a
    // scan of the names does. Not for a table whose lists follow an index of its own (the persons, by
    // nmPessoaOrdem): with the condition on the row, SQLite walks that index and looks every row up,
    // where the keys found in the copy let it read the rows once and sort those found.
    bool keptOnSqliteRow = false;
};

// The column a condition searches, as the query names it.
class NameColumn {
public:
    // A plain text expression of the query, folded row by row.
    NameColumn(const QString& expression) : m_expression(expression) {}
    NameColumn(const char* expression) : m_expression(QString::fromUtf8(expression)) {}
    // A column with a kept copy, under the alias its table has in the query (empty: no alias).
    NameColumn(const FoldedName& name, const QString& alias = {});
    // A column with a kept copy, reached through `keyExpression`, the query's own expression for the
    // row's key ("P.idPessoa"): a view presenting another name (a social name) is still searched by
    // the table's registered name.
    static NameColumn byKey(const FoldedName& name, const QString& keyExpression);
    // A column with a kept copy whose row the query reads under `alias`: the table itself, or a view
    // that carries the table's key and, on PostgreSQL, its stored folded column (<column>SemAcento)
    // under their own names. PostgreSQL compares that column on the row itself, so the search reads
    // no row twice and a term too short for trigrams costs what a scan of the names costs; SQLite
    // looks the key up in its copy, or compares a term too short for trigrams on the row where the
    // name is keptOnSqliteRow.
    static NameColumn onRow(const FoldedName& name, const QString& alias);

    const QString& expression() const { return m_expression; }
    const FoldedName* folded() const { return m_folded; }
    // Whether the query's row carries the stored folded column (onRow).
    bool storedOnRow() const { return m_onRow; }
    // The key of the row, as the query names it (only with a folded name).
    QString keyExpression() const;
    // "<alias>." as the query qualifies the columns of the row (empty without an alias).
    QString alias() const;

private:
    QString m_expression;
    QString m_alias;
    QString m_key;  // the key as the query names it, when given whole (byKey)
    const FoldedName* m_folded = nullptr;
    bool m_onRow = false;
};

// The condition on `column` that `term` satisfies, for the backend of `q`'s connection. Its values
// are bound on `q` as :<param> and, when one is not enough, :<param>2 (SQLite, equality) or
// :<param>_palavras (PostgreSQL, a term of several words).
QString nameCondition(Query& q, const NameColumn& column, NameMatch match, const QString& term,
                      const QString& param);

// Procedures: after writing row `key` of the table (insert, update or delete), brings its folded
// copy in line: folded again, or removed with the row. Nothing to do on PostgreSQL.
void keepFoldedCopy(Connection& con, const FoldedName& name, const QVariant& key);
// Refills the whole copy from the table (after rows were written without the procedures).
void rebuildFoldedCopy(Connection& con, const FoldedName& name);

// The ORDER BY terms that list a name column as a Brazilian reader expects: letter case and accents
// ignored ("Água Verde" and "abc" before "Zé"), the name as stored breaking ties. The same text on
// both backends; several columns: nameOrder({"C.nmCidade", "B.nmBairro"}).
QString nameOrder(const QString& expression);
QString nameOrder(std::initializer_list<QString> expressions);
// The same order in two steps, for a long list that reads each of a few names many times (a branch's,
// a plan's): the folded key of `expression`, computed where the names are few (a derived table kept
// whole), and the ORDER BY terms of the list over that key and the name it was folded from.
QString nameOrderKey(const QString& expression);
QString nameOrderByKey(const QString& key, const QString& expression);
// The same order over names read on their rows (NameColumn::onRow). A name both backends keep folded
// on its row (keptOnSqliteRow) is ordered by that stored column, so a long list does not fold every
// name it sorts again; any other is folded as nameOrder folds it.
QString keptNameOrder(std::initializer_list<NameColumn> columns);
// The stored folded columns keptNameOrder() sorts those names by, as select-list items (empty for a
// name folded as it is sorted): a derived table giving them and the names themselves is sorted by
// keptNameOrder() of the same names under the derived table's alias.
QString keptNameSortColumns(std::initializer_list<NameColumn> columns);

// A search whose typed text is itself the pattern ("%123%" finds every code holding 123): the
// clerk's % and _ stay wild cards, every other character is itself. Compare it with the clause
// kTypedLikeEscape, so that a backslash is a plain character on both backends (PostgreSQL's LIKE
// otherwise takes it as its escape and refuses a pattern ending in one).
QString typedLikePattern(const QString& typed);
inline constexpr const char kTypedLikeEscape[] = " ESCAPE '!'";

// The pieces nameCondition() builds from a folded term, for the tests.
// A LIKE pattern with '!' as escape character: the term's own %, _ and ! are matched as themselves.
QString likePattern(const QString& folded, NameMatch match);
// An FTS5 query matching the text as one string (typed quotes and operators stay text); `atStart`
// anchors it at the beginning of the name.
QString ftsPhrase(const QString& folded, bool atStart);

}  // namespace qrv::db
