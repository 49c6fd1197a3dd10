#include "platform/db/NameSearch.h"

#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"

namespace qrv::db {

namespace {

// The trigram index of SQLite's copy answers terms of at least this many characters.
constexpr qsizetype kShortestIndexedTerm = 3;

// Blanks at the end removed, as SQL's RTRIM removes them.
QString withoutTrailingBlanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    return s.left(n);
}

// A text bound as text, never as Null (an empty term matches every name when it searches a part).
void bindText(Query& q, const QString& param, const QString& text) {
    q.bind(param, text.isNull() ? QStringLiteral("") : text);
}

QString folding(const QString& expression) { return QStringLiteral("fnSemAcento(") + expression + QLatin1Char(')'); }

// The stored folded column of a kept name: <column>SemAcento.
QString storedColumn(const FoldedName& name) { return QString::fromUtf8(name.column) + QStringLiteral("SemAcento"); }

// That column as the query names it on the row it reads (onRow): <alias>.<column>SemAcento.
QString storedOnRow(const NameColumn& column) { return column.alias() + storedColumn(*column.folded()); }

// Whether the row the query reads carries the name's stored folded column on both backends: read on
// its row (onRow) and kept there by SQLite too (keptOnSqliteRow).
bool foldedOnRowEverywhere(const NameColumn& column) {
    return column.folded() && column.folded()->keptOnSqliteRow && column.storedOnRow();
}

// The ORDER BY terms of one name: its folded key, the name as stored breaking ties.
QString orderTerms(const QString& foldedKey, const QString& expression) {
    return foldedKey + QStringLiteral(", ") + expression;
}

// SQLite: the statement folding a kept name again on the table's rows (keptOnSqliteRow).
QString refoldRows(const FoldedName& name) {
    return QStringLiteral("UPDATE ") + QString::fromUtf8(name.table) + QStringLiteral(" SET ") + storedColumn(name) +
           QStringLiteral(" = ") + folding(QString::fromUtf8(name.column));
}

// PostgreSQL folds the term with the very function its stored folded columns are computed with, so
// no rule of `unaccent` can make the term and the rows fold apart. The term is a bound constant: the
// server folds and escapes it once, when it plans the query, and the index sees a constant pattern.
QString pgEscapedTerm(const QString& param) {
    return QStringLiteral("replace(replace(replace(fnSemAcento(:") + param +
           QStringLiteral("), '!', '!!'), '%', '!%'), '_', '!_')");
}

// Whether a trigram index can serve the folded term: it needs at least one whole trigram.
bool indexable(const QString& folded) { return folded.toUcs4().size() >= kShortestIndexedTerm; }

// The words of three letters or digits or more of a folded term, in order, as a LIKE pattern for a
// trigram index ("mendes de souza": '%mendes%souza%'); empty when it has none. Every name holding the
// term holds them so, whatever else the server's fold makes of the characters between them.
// Of a term of several words, a word of six or more gives its first and last trigrams alone
// ("joaquim nobrega": '%joa%uim%nob%ega%'): the index reads the entries of every trigram it is
// given, and where the words are common ones that reading is most of the search; the ends of the
// words find the same few names at a third of it. A term of one word keeps all its trigrams, whose
// rarest soon tells the index that no name holds it.
QString indexWords(const QString& folded) {
    QStringList words;
    QString word;
    for (const QChar c : folded + QLatin1Char(' ')) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
            word += c;
            continue;
        }
        if (word.size() >= kShortestIndexedTerm) words << word;
        word.clear();
    }
    if (words.size() > 1)
        for (QString& w : words)
            if (w.size() >= 2 * kShortestIndexedTerm)
                w = w.left(kShortestIndexedTerm) + QLatin1Char('%') + w.right(kShortestIndexedTerm);
    return words.isEmpty() ? QString() : QLatin1Char('%') + words.join(QLatin1Char('%')) + QLatin1Char('%');
}

// The condition on the folded text `folded`: a kept name's stored folded column (`stored`) or the
// fold of any other expression, row by row. `onRow`: the stored column is the query's own row's.
QString pgMatch(Query& q, const QString& folded, bool stored, NameMatch match, const QString& term, const QString& param,
                bool onRow = false) {
    const QString escaped = pgEscapedTerm(param);
    // A short term of a kept name is looked for in the stored text without the trigram index, which
    // would read all of itself and then every row.
    const QString typed = foldAccentsAndCase(match == NameMatch::Equals ? withoutTrailingBlanks(term) : term);
    const bool shortTerm = stored && !indexable(typed);
    // Where the term is compared with every row read (a short term's scan, an equality), its fold is
    // a scalar subquery, run once per execution: the plan the server keeps for a statement run again
    // and again (a generic plan, chosen after a few runs) would otherwise fold the term once per row.
    // The patterns the trigram index takes stay plain expressions, which the planner sees as constants.
    const QString foldedTerm = QStringLiteral("(SELECT fnSemAcento(:") + param + QStringLiteral("))");
    const QString holdsTerm = QStringLiteral("strpos(") + folded + QStringLiteral(", ") + foldedTerm + QLatin1Char(')');
    switch (match) {
    case NameMatch::Contains: {
        bindText(q, param, term);
        // A term of more than one word gives the index its long words alone: the trigrams of the
        // blanks and short words between them (" de", "de ") are in nearly every name, and reading
        // them made the index read most of itself. The term is then checked on the names it found.
        const QString words = stored && !shortTerm ? indexWords(typed) : QString();
        if (!words.isEmpty() && words != QLatin1Char('%') + typed + QLatin1Char('%')) {
            bindText(q, param + QStringLiteral("_palavras"), words);
            return QLatin1Char('(') + folded + QStringLiteral(" LIKE :") + param + QStringLiteral("_palavras AND ") + holdsTerm +
                   QStringLiteral(" > 0)");
        }
        if (shortTerm && onRow)
            // Every row is read and checked, as a scan of the names is: written as an equality, which
            // the planner, having no statistics for it, takes as matching few rows, so it reads the
            // rows once and joins them by hash, as for a scan by LIKE, instead of walking an index
            // of the list's order to each of them.
            // (sign(), unlike least(), keeps a row without a name out.)
            return QStringLiteral("sign(") + holdsTerm + QStringLiteral(") = 1");
        if (shortTerm) return holdsTerm + QStringLiteral(" > 0");
        return folded + QStringLiteral(" LIKE ('%' || ") + escaped + QStringLiteral(" || '%') ESCAPE '!'");
    }
    case NameMatch::StartsWith:
        bindText(q, param, term);
        if (shortTerm)
            return QStringLiteral("starts_with(") + folded + QStringLiteral(", ") + foldedTerm + QLatin1Char(')');
        return folded + QStringLiteral(" LIKE (") + escaped + QStringLiteral(" || '%') ESCAPE '!'");
    case NameMatch::Equals:
        break;
    }
    bindText(q, param, withoutTrailingBlanks(term));
    const QString equal =
        QStringLiteral("RTRIM(") + folded + QStringLiteral(") = RTRIM(") + foldedTerm + QLatin1Char(')');
    if (!stored || shortTerm) return equal;
    // The indexed column itself must be compared for the index to serve: its prefix first.
    return QLatin1Char('(') + folded + QStringLiteral(" LIKE (") + escaped + QStringLiteral(" || '%') ESCAPE '!' AND ") +
           equal + QLatin1Char(')');
}

QString pgCondition(Query& q, const NameColumn& column, NameMatch match, const QString& term, const QString& param) {
    const FoldedName* name = column.folded();
    if (!name) return pgMatch(q, folding(column.expression()), false, match, term, param);
    if (column.storedOnRow()) return pgMatch(q, storedOnRow(column), true, match, term, param, true);
    // A kept name: the rows of its table whose stored folded column (<column>SemAcento) matches,
    // reached by the key, so the condition holds wherever the query names the key (a view too).
    const QString key = QString::fromUtf8(name->key);
    return column.keyExpression() + QStringLiteral(" IN (SELECT ") + key + QStringLiteral(" FROM ") +
           QString::fromUtf8(name->table) + QStringLiteral(" WHERE ") +
           pgMatch(q, storedColumn(*name), true, match, term, param) +
           QLatin1Char(')');
}

QString sqliteCondition(Query& q, const NameColumn& column, NameMatch match, const QString& term,
                        const QString& param) {
    const bool equals = match == NameMatch::Equals;
    const QString folded = foldAccentsAndCase(equals ? withoutTrailingBlanks(term) : term);
    const QString value = QLatin1Char(':') + param;
    const FoldedName* name = column.folded();
    if (!name) {
        bindText(q, param, equals ? folded : likePattern(folded, match));
        if (equals) return QStringLiteral("RTRIM(") + folding(column.expression()) + QStringLiteral(") = ") + value;
        return folding(column.expression()) + QStringLiteral(" LIKE ") + value + QStringLiteral(" ESCAPE '!'");
    }
    // The copy holds the folded names: the trigram index for terms long enough. A shorter term, which
    // no trigram serves, is compared on the row the query reads where the row keeps its folded name,
    // else looked for in the names the copy stores (its content table, read as a plain table: a scan
    // through the index's own interface costs twice as much). fnContem finds the folded term as it
    // stands, quicker than LIKE's pattern.
    const QString copy = QString::fromUtf8(name->copy);
    if (!indexable(folded)) {
        const bool onRow = foldedOnRowEverywhere(column);
        const QString text = onRow ? storedOnRow(column) : QStringLiteral("c0");
        QString where;
        if (equals) {
            bindText(q, param, folded);
            where = QStringLiteral("RTRIM(") + text + QStringLiteral(") = ") + value;
        } else if (match == NameMatch::Contains) {
            bindText(q, param, folded);
            where = QStringLiteral("fnContem(") + text + QStringLiteral(", ") + value + QLatin1Char(')');
        } else {
            bindText(q, param, likePattern(folded, match));
            where = text + QStringLiteral(" LIKE ") + value + QStringLiteral(" ESCAPE '!'");
        }
        if (onRow) return where;
        return column.keyExpression() + QStringLiteral(" IN (SELECT id FROM ") + copy + QStringLiteral("_content WHERE ") +
               where + QLatin1Char(')');
    }
    QString where;
    if (equals) {
        bindText(q, param, folded);
        bindText(q, param + QLatin1Char('2'), ftsPhrase(folded, true));
        where = copy + QStringLiteral(" MATCH ") + value + QStringLiteral("2 AND RTRIM(nome) = ") + value;
    } else {
        bindText(q, param, ftsPhrase(folded, match == NameMatch::StartsWith));
        where = copy + QStringLiteral(" MATCH ") + value;
    }
    return column.keyExpression() + QStringLiteral(" IN (SELECT rowid FROM ") + copy + QStringLiteral(" WHERE ") + where +
           QLatin1Char(')');
}

}  // namespace

NameColumn::NameColumn(const FoldedName& name, const QString& alias) : m_alias(alias), m_folded(&name) {
    m_expression = this->alias() + QString::fromUtf8(name.column);
}

NameColumn NameColumn::byKey(const FoldedName& name, const QString& keyExpression) {
    NameColumn column(name);
    column.m_key = keyExpression;
    return column;
}

NameColumn NameColumn::onRow(const FoldedName& name, const QString& alias) {
    NameColumn column(name, alias);
    column.m_onRow = true;
    return column;
}

QString NameColumn::alias() const { return m_alias.isEmpty() ? QString() : m_alias + QLatin1Char('.'); }

QString NameColumn::keyExpression() const {
    if (!m_folded) return {};
    if (!m_key.isEmpty()) return m_key;
    return alias() + QString::fromUtf8(m_folded->key);
}

QString likePattern(const QString& folded, NameMatch match) {
    QString escaped;
    escaped.reserve(folded.size() + 4);
    for (QChar c : folded) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_')) escaped += QLatin1Char('!');
        escaped += c;
    }
    switch (match) {
    case NameMatch::Contains: return QLatin1Char('%') + escaped + QLatin1Char('%');
    case NameMatch::StartsWith: return escaped + QLatin1Char('%');
    case NameMatch::Equals: break;
    }
    return escaped;
}

QString typedLikePattern(const QString& typed) {
    QString escaped = typed;
    return escaped.replace(QLatin1Char('!'), QStringLiteral("!!"));
}

QString ftsPhrase(const QString& folded, bool atStart) {
    QString quoted = folded;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return (atStart ? QStringLiteral("^\"") : QStringLiteral("\"")) + quoted + QLatin1Char('"');
}

QString nameCondition(Query& q, const NameColumn& column, NameMatch match, const QString& term, const QString& param) {
    if (q.connection().backend() == Backend::PostgreSQL) return pgCondition(q, column, match, term, param);
    return sqliteCondition(q, column, match, term, param);
}

void keepFoldedCopy(Connection& con, const FoldedName& name, const QVariant& key) {
    if (con.backend() != Backend::SQLite) return;
    const QString copy = QString::fromUtf8(name.copy);
    const QString keyColumn = QString::fromUtf8(name.key);
    const QString column = QString::fromUtf8(name.column);
    Query q(con);
    if (name.keptOnSqliteRow) {
        q.setSql(refoldRows(name) + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :id"));
        q.bind(QStringLiteral("id"), key).exec();
    }
    q.setSql(QStringLiteral("DELETE FROM ") + copy + QStringLiteral(" WHERE rowid = :id"));
    q.bind(QStringLiteral("id"), key).exec();
    q.setSql(QStringLiteral("INSERT INTO ") + copy + QStringLiteral(" (rowid, nome) SELECT ") + keyColumn + QStringLiteral(", ") +
             folding(column) + QStringLiteral(" FROM ") + QString::fromUtf8(name.table) + QStringLiteral(" WHERE ") +
             keyColumn + QStringLiteral(" = :id AND ") + column + QStringLiteral(" IS NOT NULL"));
    q.exec();
}

void rebuildFoldedCopy(Connection& con, const FoldedName& name) {
    if (con.backend() != Backend::SQLite) return;
    const QString copy = QString::fromUtf8(name.copy);
    const QString column = QString::fromUtf8(name.column);
    if (name.keptOnSqliteRow) con.execRaw(refoldRows(name));
    con.execRaw(QStringLiteral("DELETE FROM ") + copy);
    con.execRaw(QStringLiteral("INSERT INTO ") + copy + QStringLiteral(" (rowid, nome) SELECT ") + QString::fromUtf8(name.key) +
                QStringLiteral(", ") + folding(column) + QStringLiteral(" FROM ") + QString::fromUtf8(name.table) +
                QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NOT NULL"));
    // One index b-tree instead of the many segments a long load leaves.
    con.execRaw(QStringLiteral("INSERT INTO ") + copy + QLatin1Char('(') + copy + QStringLiteral(") VALUES ('optimize')"));
}

QString nameOrder(const QString& expression) { return orderTerms(folding(expression), expression); }

QString nameOrderKey(const QString& expression) { return folding(expression); }

QString nameOrderByKey(const QString& key, const QString& expression) { return orderTerms(key, expression); }

QString nameOrder(std::initializer_list<QString> expressions) {
    QStringList termos;
    for (const QString& e : expressions) termos << nameOrder(e);
    return termos.join(QStringLiteral(", "));
}

QString keptNameOrder(std::initializer_list<NameColumn> columns) {
    QStringList terms;
    for (const NameColumn& c : columns)
        terms << orderTerms(foldedOnRowEverywhere(c) ? storedOnRow(c) : folding(c.expression()), c.expression());
    return terms.join(QStringLiteral(", "));
}

QString keptNameSortColumns(std::initializer_list<NameColumn> columns) {
    QStringList stored;
    for (const NameColumn& c : columns)
        if (foldedOnRowEverywhere(c)) stored << storedOnRow(c);
    return stored.join(QStringLiteral(", "));
}

}  // namespace qrv::db
