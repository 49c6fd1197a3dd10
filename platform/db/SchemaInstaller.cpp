/*
 * Brings a database up to the program's schema by running the SQL files it has not recorded yet.
 * install() creates the bookkeeping tables, reads the names already applied, then translates,
 * splits and runs each remaining file in its own transaction together with its version row.
 * pending() makes the same comparison without writing. On SQLite, views that reach into sister
 * databases are diverted into temporary ones, and their text is stored so that they can be created
 * again.
 */
#include "platform/db/SchemaInstaller.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace qrv::db {

namespace {
const char* kSchemaResource = ":/schema";

// The suffix alone decides: "020_x.pg.sql" is left out on SQLite, while "020_x.sql" goes to both
// backends.
bool appliesTo(const QString& file, Backend b) {
    if (file.endsWith(QLatin1String(".pg.sql"))) return b == Backend::PostgreSQL;
    if (file.endsWith(QLatin1String(".sqlite.sql"))) return b == Backend::SQLite;
    return true;
}

// The files already applied; none when the database has no version table yet. Any other failure
// (a damaged file, no right to read) is an error: taking it for a new database would run the first
// files again over the existing tables.
QSet<QString> appliedFiles(Connection& c) {
    // The catalogue is asked first because selecting from a missing table would be an error,
    // indistinguishable here from a real failure. PostgreSQL folds unquoted names to lower case
    // and to_regclass gives NULL for an unknown one; SQLite keeps the case as written, hence
    // LOWER. Either text returns exactly one row.
    Query exists(c);
    exists.setSql(c.backend() == Backend::SQLite
                      ? QStringLiteral("SELECT COUNT(*) AS qt FROM sqlite_master WHERE type = 'table' AND LOWER(name) = 'sysversaoschema'")
                      : QStringLiteral("SELECT CASE WHEN to_regclass('sysversaoschema') IS NULL THEN 0 ELSE 1 END AS qt"));
    exists.open();
    QSet<QString> done;
    if (exists.asInteger(QStringLiteral("qt")) == 0) return done;
    Query q(c);
    q.setSql(QStringLiteral("SELECT nmArquivo FROM sysVersaoSchema"));
    for (q.open(); !q.eof(); q.next()) done.insert(q.asString(QStringLiteral("nmArquivo")));
    return done;
}

// On SQLite a stored view may not reach into an attached file, so a view over sister tables (or
// over such a view) becomes a temporary view, recreated by every connection from sysVisaoTemporaria.
bool mustBeTemporary(const QString& stmt, const QStringList& tempViews) {
    // A view created inside a sister database lives in that database's file with its own tables.
    for (const QString& s : sisterDatabases())
        if (stmt.contains(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+%1\\.").arg(s),
                                             QRegularExpression::CaseInsensitiveOption)))
            return false;
    // Views created inside a sister have already returned, so a sister's name followed by a dot
    // now means a main-database view reading across files.
    for (const QString& s : sisterDatabases())
        if (stmt.contains(QRegularExpression(QStringLiteral("\\b%1\\.").arg(s), QRegularExpression::CaseInsensitiveOption)))
            return true;
    // Matched as a whole word: with "vwA" in the list, a statement naming "vwA" qualifies and one
    // naming only "vwA2" does not.
    for (const QString& v : tempViews)
        if (stmt.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(v)),
                                             QRegularExpression::CaseInsensitiveOption)))
            return true;
    return false;
}

// Group 1 is the view's name; install() uses it both to record the view and, as \1, to rewrite the
// statement.
const QRegularExpression& createViewRe() {
    static const QRegularExpression re(QStringLiteral("^\\s*CREATE\\s+VIEW\\s+([A-Za-z0-9_]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
}  // namespace

// Names sort as text, not as numbers: "10_a.sql" comes before "9_a.sql", so numbered files need
// equal digits.
QStringList SchemaInstaller::files() {
    QDir dir(QString::fromLatin1(kSchemaResource));
    QStringList names = dir.entryList(QStringList{QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

// Files are compared by name only: a changed file that is already recorded does not run again, and
// a renamed one counts as new.
QStringList SchemaInstaller::pending(Connection& c) {
    const QSet<QString> done = appliedFiles(c);
    QStringList out;
    for (const QString& file : files())
        if (appliesTo(file, c.backend()) && !done.contains(file)) out << file;
    return out;
}

// A plain text replacement over the whole script, done before it is split, so the words are also
// replaced inside quotes and $$ bodies.
QString SchemaInstaller::translate(const QString& sql, Backend backend) {
    QString s = sql;
    const bool lite = backend == Backend::SQLite;
    s.replace(QLatin1String("{{ID}}"), lite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("SERIAL PRIMARY KEY"));
    s.replace(QLatin1String("{{DATETIME}}"), lite ? QStringLiteral("TEXT") : QStringLiteral("TIMESTAMP"));
    s.replace(QLatin1String("{{BLOB}}"), lite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"));
    return s;
}

QStringList SchemaInstaller::splitStatements(const QString& script) {
    QStringList out;
    QString cur;
    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script[i];
        // The comment is dropped before its characters are examined, so a ";" or a quote in it has
        // no effect. The newline goes back in to keep the words on both sides apart.
        if (c == '-' && i + 1 < n && script[i + 1] == '-') {
            while (i < n && script[i] != '\n') ++i;
            cur += '\n';
            continue;
        }
        // A doubled quote needs no case of its own: 'a''b' is read as 'a' followed at once by 'b',
        // and both are copied unchanged.
        if (c == '\'') {
            cur += c;
            for (++i; i < n; ++i) {
                cur += script[i];
                if (script[i] == '\'') break;
            }
            continue;
        }
        // A function body is copied whole, with its semicolons; one left unclosed runs to the end
        // of the script. i stops on the last character copied because the loop then adds one.
        if (c == '$' && i + 1 < n && script[i + 1] == '$') {
            const qsizetype end = script.indexOf(QLatin1String("$$"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            cur += script.mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == ';') {
            if (!cur.trimmed().isEmpty()) out << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // The last statement may come without its ";".
    if (!cur.trimmed().isEmpty()) out << cur.trimmed();
    return out;
}

QStringList SchemaInstaller::install(Connection& c) {
    const Backend b = c.backend();
    c.execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS sysVersaoSchema (nmArquivo VARCHAR(200) PRIMARY KEY, dtAplicado %1)")
                  .arg(b == Backend::SQLite ? "TEXT" : "TIMESTAMP"));
    if (b == Backend::SQLite) {
        // idVisao rises in the order views are recorded, which matters because one temporary view
        // may read another.
        c.execRaw(QStringLiteral("CREATE TABLE IF NOT EXISTS sysVisaoTemporaria (idVisao INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "nmVisao VARCHAR(128) NOT NULL, dsSQL TEXT NOT NULL)"));
    } else {
        // On PostgreSQL each sister is a schema. The name is joined into the text because an
        // identifier cannot be bound.
        for (const QString& s : sisterDatabases()) c.execRaw(QStringLiteral("CREATE SCHEMA IF NOT EXISTS ") + s);
    }
    const QSet<QString> done = appliedFiles(c);
    QStringList tempViews;
    // Starts from the views earlier runs recorded, so that a new view over one of them is also
    // made temporary.
    if (b == Backend::SQLite) {
        QSqlQuery q(c.database());
        if (q.exec(QStringLiteral("SELECT nmVisao FROM sysVisaoTemporaria")))
            while (q.next()) tempViews << q.value(0).toString();
    }
    QStringList applied;
    for (const QString& file : files()) {
        if (done.contains(file) || !appliesTo(file, b)) continue;
        QFile f(QString::fromLatin1(kSchemaResource) + '/' + file);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Arquivo de esquema ilegível: ") + file);
        const QString script = translate(QString::fromUtf8(f.readAll()), b);
        // The file's statements and its version row stand or fall together: after a failure this
        // file is still pending, while the files committed before it stay applied.
        c.beginTrans();
        try {
            for (const QString& stmt : splitStatements(script)) {
                const auto m = createViewRe().match(stmt);
                if (b == Backend::SQLite && m.hasMatch() && mustBeTemporary(stmt, tempViews)) {
                    QString temp = stmt;
                    // "CREATE VIEW vwX AS ..." becomes "CREATE TEMP VIEW vwX AS ...". It also runs
                    // now, since later statements may read the view on this connection.
                    temp.replace(createViewRe(), QStringLiteral("CREATE TEMP VIEW \\1"));
                    c.execRaw(temp);
                    Query rec(c);
                    // Deleting first keeps one row per view name and gives a redefined view a new,
                    // later idVisao, after the views it may now depend on.
                    rec.setSql(QStringLiteral("DELETE FROM sysVisaoTemporaria WHERE nmVisao = :n"));
                    rec.bind("n", m.captured(1)).exec();
                    rec.setSql(QStringLiteral("INSERT INTO sysVisaoTemporaria (nmVisao, dsSQL) VALUES (:n, :s)"));
                    rec.bind("n", m.captured(1)).bind("s", temp).exec();
                    tempViews << m.captured(1);
                    continue;
                }
                try {
                    c.execRaw(stmt);
                } catch (const DbError& e) {
                    // Adds the file and the first 300 characters of the statement to the message;
                    // the outer catch then rolls back and passes it on.
                    throw DbError(QStringLiteral("%1: %2\n%3").arg(file, e.message(), stmt.left(300)));
                }
            }
            Query rec(c);
            rec.setSql(QStringLiteral("INSERT INTO sysVersaoSchema (nmArquivo, dtAplicado) VALUES (:f, :d)"));
            rec.bind("f", file).bind("d", QDateTime::currentDateTime()).exec();
            c.commitTrans();
        } catch (...) {
            c.rollbackTrans();
            throw;
        }
        applied << file;
    }
    return applied;
}

}  // namespace qrv::db
