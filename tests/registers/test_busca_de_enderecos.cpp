// The folded copies of the address names: kept by the procedures, used by the indexes, and brought
// in by the schema installer into a database created before them.
#include "EnderecosDeTeste.h"

#include "platform/db/NameSearch.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/StoredProc.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using qrv::db::Backend;
using qrv::db::FoldedName;
using qrv::db::NameColumn;
using qrv::db::NameMatch;
using qrv::db::Query;
using qrv::db::StoredProc;

namespace {

// SQLite's plan of a MATCH answered by the FTS5 index (a scan of the copy shows no "M").
const QRegularExpression kBuscaNoIndice("VIRTUAL TABLE INDEX [0-9]+:M");

// A folded name with its procedures, the parent parameters they take and the index of the server.
struct Nivel {
    // A reference, not a copy: it must be bound to something that outlives the list, as the
    // qrv::registers constants do.
    const FoldedName& nome;
    QString insere, altera, exclui;
    QStringList pais;  // integer parameters naming the parent
    QString indice;
};

// The list is built on the first call and then shared. The three tests below loop over it, so a
// level added here is covered by each of them.
const std::vector<Nivel>& niveis() {
    using namespace qrv::registers;
    static const std::vector<Nivel> n{
        {kNomeDaCidade, "SPItbgCidade2", "SPUtbgCidade2", "SPDtbgCidade", {"@idEstado"}, "ixCidadeNomeSemAcento"},
        {kNomeDoBairro, "SPItbgBairro", "SPUtbgBairro", "SPDtbgBairro", {"@idCidade"}, "ixBairroNomeSemAcento"},
        {kNomeDoDistrito, "SPItbgDistrito", "SPUtbgDistrito", "SPDtbgDistrito", {"@idCidade"}, "ixDistritoNomeSemAcento"},
        {kNomeDoLogradouro, "SPItbgLogradouro3", "SPUtbgLogradouro3", "SPDtbgLogradouro2", {"@idBairro"},
         "ixLogradouroNomeSemAcento"},
    };
    return n;
}

class BuscaDeEnderecos : public EnderecosDeTeste {
protected:
    // Writes a name through the procedure `nome`. With `chave` 0 it is an insert, and the new key
    // is read back from the key's output parameter; with a positive `chave` it updates that row
    // and returns the same key. Parameter names are "@" plus the column names held by the level.
    int grava(const Nivel& nv, const QString& nome, int chave, const QString& texto, int pai) {
        StoredProc sp(con(), nome);
        sp.setValue(QStringLiteral("@") + QString::fromUtf8(nv.nome.column), texto);
        for (const QString& p : nv.pais) sp.setValue(p, pai);
        sp.setValue("@flHomologado", 1);
        // On an insert the key parameter is left unset, for the procedure to fill.
        if (chave > 0) sp.setValue(QStringLiteral("@") + QString::fromUtf8(nv.nome.key), chave);
        sp.execProc();
        EXPECT_EQ(sp.retorno(), 1) << nome.toStdString();
        return chave > 0 ? chave : sp.asInteger(QStringLiteral("@") + QString::fromUtf8(nv.nome.key));
    }

    // Keys of the rows whose name contains `termo`, through the folded copy.
    QList<int> achados(const FoldedName& n, const QString& termo) {
        // nameCondition also binds the search term into the query it is given, so the condition
        // works only with this same `q`.
        Query q(con());
        const QString condicao = qrv::db::nameCondition(q, NameColumn(n, "X"), NameMatch::Contains, termo, "busca");
        // The arguments go in together, in a single pass, so a percent sign inside the condition
        // is not mistaken for a place marker.
        q.setSql(QString("SELECT X.%1 AS id FROM %2 X WHERE %3 ORDER BY X.%1")
                     .arg(QLatin1String(n.key), QLatin1String(n.table), condicao));
        q.open();
        QList<int> ids;
        for (q.first(); !q.eof(); q.next()) ids << q.asInteger("id");
        return ids;
    }

    // On SQLite the copy holds exactly the folded name of every row.
    void copiaEmDia(const FoldedName& n) {
        if (con().backend() != Backend::SQLite) return;
        // EXCEPT leaves the pairs of key and folded name that the copy lacks or holds differently,
        // so 0 means that no row is missing or stale.
        const QString diferentes = QString(
            "SELECT COUNT(*) FROM (SELECT %1 AS id, fnSemAcento(%2) AS nome FROM %3 WHERE %2 IS NOT NULL "
            "EXCEPT SELECT rowid, nome FROM %4)")
            .arg(QLatin1String(n.key), QLatin1String(n.column), QLatin1String(n.table), QLatin1String(n.copy));
        EXPECT_EQ(valor(diferentes).toInt(), 0) << n.copy;
        // The counts catch what EXCEPT cannot: with 3 named rows and 4 in the copy, one left over
        // from a delete, the query above still gives 0.
        EXPECT_EQ(valor(QString("SELECT COUNT(*) FROM %1").arg(n.copy)).toInt(),
                  valor(QString("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(QLatin1String(n.table), QLatin1String(n.column))).toInt())
            << n.copy;
    }

    // The plan the database chooses for `q`, its bound values written in as literals.
    QString plano(const Query& q) {
        // toPositional turns the named parameters into question marks and lists their names in
        // order. Each turn of the loop replaces the first mark still there, so a bound value must
        // not contain a question mark itself.
        QStringList nomes;
        QString sql = qrv::db::toPositional(q.sql(), &nomes);
        for (const QString& n : nomes) {
            QString literal = q.boundValue(n).toString();
            literal.replace("'", "''");
            sql.replace(sql.indexOf('?'), 1, "'" + literal + "'");
        }
        QSqlQuery e(con().database());
        const bool pg = con().backend() == Backend::PostgreSQL;
        // On tables this small PostgreSQL would prefer a sequential scan whatever indexes exist.
        // The setting stays in force for the rest of the session.
        if (pg) e.exec("SET enable_seqscan = off");
        // A statement that fails returns its error text, which then shows up in the message of the
        // failed expectation.
        if (!e.exec((pg ? "EXPLAIN " : "EXPLAIN QUERY PLAN ") + sql)) return e.lastError().text();
        // PostgreSQL gives the plan as text in its first column; SQLite puts the description in
        // the fourth, after three numbers.
        QString texto;
        while (e.next()) texto += e.value(pg ? 0 : 3).toString() + "\n";
        return texto;
    }
};

TEST_F(BuscaDeEnderecos, TheProceduresKeepTheFoldedCopyOfEveryWrite) {
    const int uf = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", uf);
    const int centro = bairro("Centro", campinas);
    // Each level finds its parent by the name of its parameter: a street asks for "@idBairro" and
    // gets `centro`.
    const QMap<QString, int> pais{{"@idEstado", uf}, {"@idCidade", campinas}, {"@idBairro", centro}};
    for (const Nivel& nv : niveis()) {
        SCOPED_TRACE(nv.nome.table);
        const int pai = pais.value(nv.pais.front());
        const int id = grava(nv, nv.insere, 0, "Conceição do Jacuípe", pai);
        // The name is stored with accents and mixed case but searched in plain capitals, so a hit
        // proves that both sides were folded.
        EXPECT_EQ(achados(nv.nome, "CONCEICAO"), QList<int>{id});
        copiaEmDia(nv.nome);

        grava(nv, nv.altera, id, "Nossa Senhora Aparecida", pai);
        // The old name must stop matching after the update; a copy that merely gained a row would
        // still find it.
        EXPECT_TRUE(achados(nv.nome, "conceição").isEmpty());
        EXPECT_EQ(achados(nv.nome, "aparecida"), QList<int>{id});
        copiaEmDia(nv.nome);

        StoredProc sp(con(), nv.exclui);
        sp.setValue(QStringLiteral("@") + QString::fromUtf8(nv.nome.key), id);
        sp.execProc();
        EXPECT_EQ(sp.retorno(), 1);
        EXPECT_TRUE(achados(nv.nome, "aparecida").isEmpty());
        // After the delete the copy must have lost its row too, or the two counts would differ.
        copiaEmDia(nv.nome);
    }
}

TEST_F(BuscaDeEnderecos, TheIndexesServeTheSearchConditions) {
    for (const Nivel& nv : niveis()) {
        for (NameMatch modo : {NameMatch::Contains, NameMatch::StartsWith, NameMatch::Equals}) {
            Query q(con());
            // The term has an accent, a capital and a blank, so the index has to serve a condition
            // that needed folding.
            const QString condicao = qrv::db::nameCondition(q, NameColumn(nv.nome, "X"), modo, "São Jo", "busca");
            q.setSql(QString("SELECT X.%1 FROM %2 X WHERE %3").arg(QLatin1String(nv.nome.key), QLatin1String(nv.nome.table), condicao));
            const QString p = plano(q);
            if (con().backend() == Backend::PostgreSQL)
                EXPECT_TRUE(p.contains(nv.indice, Qt::CaseInsensitive)) << p.toStdString();
            else
                EXPECT_TRUE(p.contains(kBuscaNoIndice)) << p.toStdString();
        }
    }
    // Through the address view too, as the similar-name search reads streets.
    Query q(con());
    q.setSql("SELECT X.idLogradouro FROM vwEndereco X WHERE " +
             qrv::db::nameCondition(q, NameColumn(qrv::registers::kNomeDoLogradouro, "X"), NameMatch::Contains, "flores", "b"));
    const QString p = plano(q);
    if (con().backend() == Backend::PostgreSQL)
        EXPECT_TRUE(p.contains("ixLogradouroNomeSemAcento", Qt::CaseInsensitive)) << p.toStdString();
    else
        EXPECT_TRUE(p.contains(kBuscaNoIndice)) << p.toStdString();
}

// A database whose schema was installed before the copies and the IMMUTABLE folding existed gets
// them from the installer, with the copies filled for the rows it already had.
TEST_F(BuscaDeEnderecos, ADatabaseCreatedBeforeTheCopiesGetsThemFilled) {
    const bool sqlite = con().backend() == Backend::SQLite;
    QStringList novos{"0213_busca_de_enderecos.sqlite.sql"};
    if (sqlite) {
        for (const Nivel& nv : niveis()) con().execRaw(QString("DROP TABLE %1").arg(nv.nome.copy));
    } else {
        // In the order of installation: PostgreSQL accepts only IMMUTABLE functions in an index,
        // so the folding function comes back before the address search script runs.
        novos = QStringList{"0001_busca_sem_acento.pg.sql", "0213_busca_de_enderecos.pg.sql"};
        for (const Nivel& nv : niveis()) con().execRaw("DROP INDEX " + nv.indice);
        con().execRaw("CREATE OR REPLACE FUNCTION fnSemAcento(t TEXT) RETURNS TEXT LANGUAGE sql STABLE AS $$ "
                      "SELECT lower(unaccent(t)) $$");
    }
    for (const QString& f : novos) {
        Query apaga(con());
        // Without its row here the installer takes a script as not yet applied. The expected count
        // of 1 also proves that the file name is one the installer had recorded.
        apaga.setSql("DELETE FROM sysVersaoSchema WHERE nmArquivo = :f");
        EXPECT_EQ(apaga.bind("f", f).exec(), 1) << f.toStdString();
    }
    const int uf = insere("INSERT INTO tbgEstado (nmEstado, sgEstado, flHomologado, idRegiao) VALUES ('Bahia', 'BA', 0, 0) "
                          "RETURNING idEstado", {});
    // Written with insere and not with cidade(), which would also write the folded copy. The row
    // has to exist before the installer runs, so that finding it later proves the filling.
    const int cidadeAntiga = insere("INSERT INTO tbgCidade (nmCidade, idEstado, flHomologado) VALUES (:n, :e, 0) "
                                    "RETURNING idCidade", {{"n", "Conceição do Coité"}, {"e", uf}});

    // The installer returns the scripts it ran, so this checks both that no other script ran and
    // that the order was right.
    EXPECT_EQ(qrv::db::SchemaInstaller::install(con()), novos);
    EXPECT_EQ(achados(qrv::registers::kNomeDaCidade, "coite"), QList<int>{cidadeAntiga});
    for (const Nivel& nv : niveis()) copiaEmDia(nv.nome);
    if (!sqlite) {
        // "i" is PostgreSQL's mark for IMMUTABLE. The name is in lower case because unquoted
        // identifiers are stored that way.
        EXPECT_EQ(valor("SELECT CAST(provolatile AS TEXT) FROM pg_proc WHERE proname = 'fnsemacento'").toString(), "i");
    }
}

}  // namespace
