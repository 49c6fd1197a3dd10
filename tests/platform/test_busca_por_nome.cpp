// Searching names with accents and case ignored (NameSearch): one table of cases, run on a column
// with a kept folded copy (built as the header says a register builds it) and on a plain column,
// on the backend of the test run.
#include "platform/db/DbError.h"
#include "platform/db/FoldedText.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/Transaction.h"
#include "support/PlanoDaConsulta.h"
#include "support/TesteComConexao.h"

#include <QRegularExpression>
#include <algorithm>
#include <random>

using namespace qrv::db;

namespace {

// The name as the address names are kept (on SQLite also folded on the rows), and the same table's
// name as the persons' is (on SQLite in the copy only).
constexpr FoldedName kNomeDeTeste{"teste_Nome", "idNome", "nmNome", "teste_NomeSemAcento", true};
constexpr FoldedName kSoNaCopia{"teste_Nome", "idNome", "nmNome", "teste_NomeSemAcento"};

const QStringList& nomes() {
    static const QStringList n{"Rua São João",     "Avenida SÃO JOÃO", "Rua Joãozinho",      "Travessa 50% Off",
                               "Rua do_Campo",     "Rua Sant'Ana",     "Praça \"Aspas\" Grandes", "Beco Ab  ",
                               "Rua A",            "Caminho C:\\Pasta", "Largo Ponto!"};
    return n;
}

class BuscaPorNome : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_Nome (idNome {{ID}}, nmNome TEXT)", con().backend()));
        if (con().backend() == Backend::SQLite) {
            con().execRaw("CREATE VIRTUAL TABLE teste_NomeSemAcento USING fts5(nome, tokenize = 'trigram', columnsize = 0)");
            con().execRaw("ALTER TABLE teste_Nome ADD COLUMN nmNomeSemAcento TEXT");
        } else {
            con().execRaw("ALTER TABLE teste_Nome ADD COLUMN nmNomeSemAcento TEXT "
                          "GENERATED ALWAYS AS (fnSemAcento(nmNome)) STORED");
            con().execRaw("CREATE INDEX ixNomeDeTeste ON teste_Nome USING gin (nmNomeSemAcento public.gin_trgm_ops)");
        }
        Query ins(con());
        ins.setSql("INSERT INTO teste_Nome (nmNome) VALUES (:n) RETURNING idNome");
        for (const QString& n : nomes()) {
            ins.bind("n", n).open();
            keepFoldedCopy(con(), kNomeDeTeste, ins.value(0));
        }
        ins.bindNull("n").open();  // a row without a name is never found
        keepFoldedCopy(con(), kNomeDeTeste, ins.value(0));
    }

    QStringList procura(const NameColumn& coluna, NameMatch modo, const QString& termo) {
        Query q(con());
        const QString condicao = nameCondition(q, coluna, modo, termo, "busca");
        q.setSql("SELECT N.nmNome FROM teste_Nome N WHERE " + condicao);
        q.open();
        QStringList achados;
        for (q.first(); !q.eof(); q.next()) achados << q.asString("nmNome");
        achados.sort();
        return achados;
    }
};

TEST_F(BuscaPorNome, ConditionsMatchAccentsCaseAndTypedCharactersAsThemselves) {
    const QStringList todos = [] { QStringList t = nomes(); t.sort(); return t; }();
    const QStringList ruas{"Rua A", "Rua Joãozinho", "Rua Sant'Ana", "Rua São João", "Rua do_Campo"};
    struct Caso { NameMatch modo; QString termo; QStringList achados; };
    using M = NameMatch;
    const Caso casos[] = {
        {M::Contains, "sao joao", {"Avenida SÃO JOÃO", "Rua São João"}},
        {M::Contains, "JOÃO", {"Avenida SÃO JOÃO", "Rua Joãozinho", "Rua São João"}},
        {M::Contains, "ão", {"Avenida SÃO JOÃO", "Rua Joãozinho", "Rua São João"}},  // two letters
        {M::Contains, "são  joão", {}},  // its words in order, but not the term
        {M::Contains, "a são j", {"Avenida SÃO JOÃO", "Rua São João"}},
        {M::Contains, "rua joãozinho", {"Rua Joãozinho"}},
        {M::Contains, "rua joanho", {}},  // the ends of a long word, but not the word
        {M::Contains, "Ç", {"Beco Ab  ", "Caminho C:\\Pasta", "Praça \"Aspas\" Grandes", "Rua do_Campo"}},
        {M::Contains, "%", {"Travessa 50% Off"}},
        {M::Contains, "_", {"Rua do_Campo"}},
        {M::Contains, "!", {"Largo Ponto!"}},
        {M::Contains, "0% o", {"Travessa 50% Off"}},
        {M::Contains, "o_c", {"Rua do_Campo"}},
        {M::Contains, "to!", {"Largo Ponto!"}},
        {M::Contains, "\"aspas\"", {"Praça \"Aspas\" Grandes"}},
        {M::Contains, "aspas\" OR \"rua", {}},
        {M::Contains, "aspas*", {}},
        {M::Contains, "sant'ana", {"Rua Sant'Ana"}},
        {M::Contains, "\\", {"Caminho C:\\Pasta"}},
        {M::Contains, "c:\\pa", {"Caminho C:\\Pasta"}},
        {M::Contains, "xyz", {}},
        {M::Contains, "'; DROP TABLE teste_Nome; --", {}},
        {M::Contains, "", todos},
        {M::StartsWith, "rua", ruas},
        {M::StartsWith, "RU", ruas},
        {M::StartsWith, "são", {}},
        {M::StartsWith, "avenida s", {"Avenida SÃO JOÃO"}},
        {M::StartsWith, "b", {"Beco Ab  "}},
        {M::StartsWith, "travessa 50%", {"Travessa 50% Off"}},
        {M::StartsWith, "%", {}},
        {M::Equals, "rua sao joao", {"Rua São João"}},
        {M::Equals, "RUA SÃO JOÃO   ", {"Rua São João"}},
        {M::Equals, "beco ab", {"Beco Ab  "}},
        {M::Equals, "rua a", {"Rua A"}},
        {M::Equals, "rua", {}},
        {M::Equals, "rua%", {}},
        {M::Equals, "ab", {}},
        {M::Equals, "", {}},
    };
    const NameColumn copiada(kNomeDeTeste, "N");
    const NameColumn naLinha = NameColumn::onRow(kNomeDeTeste, "N");
    const NameColumn naLinhaSoNaCopia = NameColumn::onRow(kSoNaCopia, "N");
    const NameColumn simples("N.nmNome");
    for (const Caso& c : casos) {
        EXPECT_EQ(procura(copiada, c.modo, c.termo), c.achados) << c.termo.toStdString() << " (cópia)";
        EXPECT_EQ(procura(naLinha, c.modo, c.termo), c.achados) << c.termo.toStdString() << " (na linha)";
        EXPECT_EQ(procura(naLinhaSoNaCopia, c.modo, c.termo), c.achados) << c.termo.toStdString() << " (na linha, só na cópia)";
        EXPECT_EQ(procura(simples, c.modo, c.termo), c.achados) << c.termo.toStdString() << " (coluna)";
    }
}

TEST_F(BuscaPorNome, TheTermIsBoundNeverWrittenIntoTheSql) {
    for (NameMatch modo : {NameMatch::Contains, NameMatch::StartsWith, NameMatch::Equals})
        for (const NameColumn& coluna :
             {NameColumn(kNomeDeTeste, "N"), NameColumn::onRow(kNomeDeTeste, "N"), NameColumn("N.nmNome")}) {
            Query q(con());
            const QString condicao = nameCondition(q, coluna, modo, "zq'x", "busca");
            EXPECT_FALSE(condicao.contains("zq")) << condicao.toStdString();
            EXPECT_TRUE(condicao.contains(":busca")) << condicao.toStdString();
        }
}

TEST_F(BuscaPorNome, TheCopyFollowsUpdatesAndDeletesAndIsRebuiltWhole) {
    const NameColumn copiada(kNomeDeTeste, "N");
    const int id = valor("SELECT idNome FROM teste_Nome WHERE nmNome = 'Rua A'").toInt();
    con().execRaw(QString("UPDATE teste_Nome SET nmNome = 'Rua Conceição' WHERE idNome = %1").arg(id));
    keepFoldedCopy(con(), kNomeDeTeste, id);
    EXPECT_EQ(procura(copiada, NameMatch::Contains, "conceicao"), QStringList{"Rua Conceição"});
    EXPECT_TRUE(procura(copiada, NameMatch::Equals, "rua a").isEmpty());
    // A term too short for trigrams, compared on the row's own folded name.
    const NameColumn naLinha = NameColumn::onRow(kNomeDeTeste, "N");
    EXPECT_TRUE(procura(naLinha, NameMatch::Contains, "çã").contains("Rua Conceição"));
    EXPECT_TRUE(procura(naLinha, NameMatch::Equals, "a").isEmpty());

    con().execRaw(QString("DELETE FROM teste_Nome WHERE idNome = %1").arg(id));
    keepFoldedCopy(con(), kNomeDeTeste, id);
    EXPECT_TRUE(procura(copiada, NameMatch::Contains, "conceicao").isEmpty());

    // Rows written without the procedures are found once the copy is rebuilt.
    con().execRaw("INSERT INTO teste_Nome (nmNome) VALUES ('Alameda Íris')");
    rebuildFoldedCopy(con(), kNomeDeTeste);
    EXPECT_EQ(procura(copiada, NameMatch::Contains, "iris"), QStringList{"Alameda Íris"});
    EXPECT_EQ(procura(naLinha, NameMatch::Contains, "IR"), QStringList{"Alameda Íris"});
    EXPECT_EQ(procura(copiada, NameMatch::Contains, "").size(), nomes().size());
    if (con().backend() == Backend::SQLite) {
        EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_NomeSemAcento").toInt(), nomes().size());
    }
}

// A refill inside a transaction rewrites, in one statement, the pages of a copy that already holds
// rows, and keeps what it overwrites in the statement's journal: 1,000,000 names over 100,000, as a
// bulk load leaves them, journal megabytes, which SQLite once failed to move to a file.
TEST_F(BuscaPorNome, ALargeCopyIsRefilledInsideATransactionOverTheRowsItHolds) {
    if (con().backend() != Backend::SQLite) GTEST_SKIP() << "PostgreSQL keeps no copy: it stores the folded names";
    // The test connections keep their journals in memory, where a statement journal never spills:
    // this one journals to files, as the program does.
    con().execRaw("PRAGMA journal_mode = DELETE");
    const auto carrega = [this](int de, int ate) {
        Query ins(con());
        ins.setSql("WITH RECURSIVE n(i) AS (SELECT :de UNION ALL SELECT i + 1 FROM n WHERE i < :ate) "
                   "INSERT INTO teste_Nome (nmNome) SELECT 'Rua ' || "
                   "CASE i % 4 WHEN 0 THEN 'José' WHEN 1 THEN 'Conceição' WHEN 2 THEN 'Sebastião' ELSE 'Inácio' END || ' ' || "
                   "CASE i % 3 WHEN 0 THEN 'Nóbrega' WHEN 1 THEN 'Magalhães' ELSE 'Gonçalves' END || ' ' || i FROM n");
        ins.bind("de", de).bind("ate", ate).exec();
    };
    constexpr int kAntes = 100000, kDepois = 1000000;
    carrega(1, kAntes);
    rebuildFoldedCopy(con(), kNomeDeTeste);
    Transaction carga(con());
    carrega(kAntes + 1, kDepois);
    ASSERT_NO_THROW(rebuildFoldedCopy(con(), kNomeDeTeste));
    carga.commit();

    EXPECT_EQ(procura(NameColumn(kNomeDeTeste, "N"), NameMatch::Contains, "jose goncalves 999992"),
              QStringList{"Rua José Gonçalves 999992"});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_NomeSemAcento").toInt(), nomes().size() + kDepois);
}

// PostgreSQL compares a kept name as it stores it folded: no row is folded again, neither to recheck
// what the trigram index found nor to look for a term too short to have a trigram, which goes past
// the index instead of reading all of it. On the row (onRow) the table is read once: the stored
// column is the row's own, never reached through a second read of the table by key.
TEST_F(BuscaPorNome, AKeptNameIsNeverFoldedAgainAndShortTermsGoPastTheTrigramIndex) {
    if (con().backend() != Backend::PostgreSQL) GTEST_SKIP() << "SQLite searches its folded copy";
    con().execRaw("SET enable_seqscan = off");  // the index wherever it can serve
    struct Caso { NameMatch modo; QString termo; bool peloIndice; };
    const Caso casos[] = {
        {NameMatch::Contains, "joão", true},    {NameMatch::Contains, "ão", false},
        {NameMatch::Contains, "J", false},      {NameMatch::StartsWith, "rua s", true},
        {NameMatch::StartsWith, "ru", false},   {NameMatch::Equals, "rua a", true},
        {NameMatch::Equals, "ab  ", false},
    };
    static const QRegularExpression colunaCrua("\\.nmnome\\b");  // under any alias
    for (const bool naLinha : {false, true})
        for (const Caso& c : casos) {
            Query q(con());
            const NameColumn coluna = naLinha ? NameColumn::onRow(kNomeDeTeste, "N") : NameColumn(kNomeDeTeste, "N");
            const QString sql = "SELECT N.nmNome FROM teste_Nome N WHERE " + nameCondition(q, coluna, c.modo, c.termo, "busca");
            const std::string caso = c.termo.toStdString() + (naLinha ? " (na linha)" : " (pela chave)");
            bool indice = false;
            int leiturasDaTabela = 0;
            for (const NoDoPlano& no : planoDaConsulta(con(), sql, q)) {
                indice = indice || no.indice.compare("ixNomeDeTeste", Qt::CaseInsensitive) == 0;
                leiturasDaTabela += no.tabela.compare("teste_Nome", Qt::CaseInsensitive) == 0 ? 1 : 0;
                EXPECT_FALSE(colunaCrua.match(no.busca + " " + no.condicoes).hasMatch())
                    << caso << ": " << (no.busca + " " + no.condicoes).toStdString();
            }
            EXPECT_EQ(indice, c.peloIndice) << caso;
            if (naLinha) {
                EXPECT_EQ(leiturasDaTabela, 1) << caso;
            }
        }
    con().execRaw("RESET enable_seqscan");
}

// A term of several words gives PostgreSQL's trigram index its long words alone, in order: the
// trigrams of blanks and short words ("de") are in nearly every name and made the index read most of
// itself; of a word of six or more, its first and last trigrams. A term of one word is given whole.
// The term itself is checked on the names found.
TEST_F(BuscaPorNome, TheIndexIsGivenTheLongWordsOfATermAlone) {
    if (con().backend() != Backend::PostgreSQL) GTEST_SKIP() << "SQLite's copy takes the term whole";
    con().execRaw("SET enable_seqscan = off");
    struct Caso { QString termo, padrao; };
    const Caso casos[] = {{"Rua de São João", "'%rua%sao%joao%'"},
                          {"rua do joãozinho", "'%rua%joa%nho%'"},
                          {"joãozinho", "'%joaozinho%'"}};
    for (const Caso& c : casos)
        for (const NameColumn& coluna : {NameColumn(kNomeDeTeste, "N"), NameColumn::onRow(kNomeDeTeste, "N")}) {
            Query q(con());
            const QString sql = "SELECT N.nmNome FROM teste_Nome N WHERE " +
                                nameCondition(q, coluna, NameMatch::Contains, c.termo, "busca");
            QStringList buscas;
            for (const NoDoPlano& no : planoDaConsulta(con(), sql, q))
                if (no.indice.compare("ixNomeDeTeste", Qt::CaseInsensitive) == 0) buscas << no.busca;
            EXPECT_EQ(buscas.size(), 1) << buscas.join(" | ").toStdString();
            EXPECT_TRUE(buscas.join(" ").contains(c.padrao)) << c.termo.toStdString() << ": " << buscas.join(" | ").toStdString();
        }
    con().execRaw("RESET enable_seqscan");
}

// A list ordered by names kept on their rows reads them folded from the rows, in the order the
// names folded as they are listed give: accents and case ignored, the name as stored breaking ties,
// a row without a name where nameOrder puts it; and after a name is changed, by its new name.
TEST_F(BuscaPorNome, AListOrderedByTheKeptNamesOrdersAsTheirFolding) {
    Query ins(con());
    ins.setSql("INSERT INTO teste_Nome (nmNome) VALUES (:n) RETURNING idNome");
    for (const char* n : {"Água Verde", "abc", "Zé", "ÁGUA VERDE", "agua verde", "Ávila", "Avenida"}) {
        ins.bind("n", QString::fromUtf8(n)).open();
        keepFoldedCopy(con(), kNomeDeTeste, ins.value(0));
    }
    const auto lista = [this](const QString& ordem) {
        Query q(con());
        q.setSql("SELECT N.nmNome FROM teste_Nome N ORDER BY " + ordem + ", N.idNome");
        q.open();
        QStringList nomesListados;
        for (q.first(); !q.eof(); q.next()) nomesListados << (q.isNull("nmNome") ? "<nulo>" : q.asString("nmNome"));
        return nomesListados;
    };
    const auto confere = [&](const char* quando) {
        const QStringList esperada = lista(nameOrder("N.nmNome"));
        EXPECT_EQ(lista(keptNameOrder({NameColumn::onRow(kNomeDeTeste, "N")})), esperada) << quando;
        EXPECT_EQ(lista(keptNameOrder({NameColumn::onRow(kSoNaCopia, "N")})), esperada) << quando;
        return esperada;
    };
    const QStringList antes = confere("carregados");
    EXPECT_LT(antes.indexOf("abc"), antes.indexOf("Água Verde"));
    EXPECT_LT(antes.indexOf("ÁGUA VERDE"), antes.indexOf("Água Verde"));
    EXPECT_LT(antes.indexOf("Avenida"), antes.indexOf("Ávila"));
    const int id = valor("SELECT idNome FROM teste_Nome WHERE nmNome = 'abc'").toInt();
    con().execRaw(QString("UPDATE teste_Nome SET nmNome = 'Zeca' WHERE idNome = %1").arg(id));
    keepFoldedCopy(con(), kNomeDeTeste, id);
    const QStringList depois = confere("um nome mudado");
    EXPECT_EQ(depois.indexOf("Zeca"), depois.indexOf("Zé") + 1);
}

// Several conditions in one query, their parameters numbered (as one search per candidate name
// numbers them): the values one binds never take another's place.
TEST_F(BuscaPorNome, ConditionsNumberedInOneQueryKeepTheirOwnValues) {
    for (const NameColumn& coluna : {NameColumn(kNomeDeTeste, "N"), NameColumn::onRow(kNomeDeTeste, "N")}) {
        Query q(con());
        const QString primeira = nameCondition(q, coluna, NameMatch::Contains, "rua são", "cand1");
        const QString segunda = nameCondition(q, coluna, NameMatch::Contains, "joão", "cand12");
        q.setSql("SELECT N.nmNome FROM teste_Nome N WHERE " + primeira + " AND " + segunda);
        q.open();
        QStringList achados;
        for (q.first(); !q.eof(); q.next()) achados << q.asString("nmNome");
        EXPECT_EQ(achados, QStringList{"Rua São João"});
    }
}

// A prepared statement run again and again (a clerk's searches on one connection) gets a generic
// plan from the server after a few runs, planned without the term's value: a term no index serves,
// checked on every name read, is then still folded once per run, never once per row.
TEST_F(BuscaPorNome, AKeptPlanFoldsTheTermOncePerRunNotPerRow) {
    if (con().backend() != Backend::PostgreSQL) GTEST_SKIP() << "SQLite folds the term before binding it";
    con().execRaw("SET plan_cache_mode = force_generic_plan");
    static const QRegularExpression dobraPorLinha("fnsemacento\\(\\$1\\)");
    struct Caso { NameMatch modo; QString termo; };
    const Caso casos[] = {{NameMatch::Contains, "ão"}, {NameMatch::StartsWith, "ru"}, {NameMatch::Equals, "ab"}};
    int n = 0;
    for (const NameColumn& coluna : {NameColumn(kNomeDeTeste, "N"), NameColumn::onRow(kNomeDeTeste, "N")})
        for (const Caso& c : casos) {
            Query q(con());
            QString sql = "SELECT N.nmNome FROM teste_Nome N WHERE " + nameCondition(q, coluna, c.modo, c.termo, "busca");
            sql.replace(":busca", "$1");
            const QString nome = QString("busca_generica_%1").arg(++n);
            con().execRaw("PREPARE " + nome + "(text) AS " + sql);
            Query valores(con());
            valores.bind("t", c.termo);
            for (const NoDoPlano& no : planoDaConsulta(con(), "EXECUTE " + nome + "(:t)", valores))
                EXPECT_FALSE(dobraPorLinha.match(no.condicoes).hasMatch()) << c.termo.toStdString() << ": " << no.condicoes.toStdString();
            con().execRaw("DEALLOCATE " + nome);
        }
    con().execRaw("RESET plan_cache_mode");
}

// SQLite looks for a term too short for trigrams in the names its copy stores, read as a plain table,
// never through the index's interface, which costs twice as much to scan; or, where the rows keep
// their folded names and the query reads those rows, on the rows alone, as a scan of the names does.
TEST_F(BuscaPorNome, OnSqliteAShortTermReadsTheCopysNamesAsAPlainTableOrTheRowsThatKeepThem) {
    if (con().backend() != Backend::SQLite) GTEST_SKIP() << "PostgreSQL's plans are checked above";
    for (const NameMatch modo : {NameMatch::Contains, NameMatch::StartsWith, NameMatch::Equals}) {
        Query q(con());
        const QString sql = "SELECT N.nmNome FROM teste_Nome N WHERE " +
                            nameCondition(q, NameColumn::onRow(kNomeDeTeste, "N"), modo, "ão", "busca");
        QStringList passos;
        for (const NoDoPlano& no : planoDaConsulta(con(), sql, q)) passos << no.tipo;
        EXPECT_EQ(passos, QStringList{"SCAN N"}) << static_cast<int>(modo);
    }
    for (const NameMatch modo : {NameMatch::Contains, NameMatch::StartsWith, NameMatch::Equals})
        for (const NameColumn& coluna : {NameColumn(kNomeDeTeste, "N"), NameColumn::onRow(kSoNaCopia, "N")}) {
            Query q(con());
            const QString sql = "SELECT N.nmNome FROM teste_Nome N WHERE " + nameCondition(q, coluna, modo, "ão", "busca");
            QStringList passos;
            for (const NoDoPlano& no : planoDaConsulta(con(), sql, q)) passos << no.tipo;
            EXPECT_TRUE(passos.contains("SCAN teste_NomeSemAcento_content")) << passos.join(" | ").toStdString();
            EXPECT_FALSE(passos.join(" ").contains("VIRTUAL TABLE")) << passos.join(" | ").toStdString();
        }
}

// Every search reads a trigram index's pending entries whole: the name indexes keep few of them,
// however many rows a load inserts before the next vacuum.
TEST_F(BuscaPorNome, TheNameIndexesKeepFewPendingEntries) {
    if (con().backend() != Backend::PostgreSQL) GTEST_SKIP() << "SQLite's copies have no pending entries";
    for (const char* indice : {"ixPessoaNomeSemAcento", "ixLogradouroNomeSemAcento", "ixBairroNomeSemAcento",
                               "ixCidadeNomeSemAcento", "ixDistritoNomeSemAcento"})
        EXPECT_EQ(valor("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE relname = lower(:i)", {{"i", indice}})
                      .toString(),
                  "gin_pending_list_limit=64")
            << indice;
}

TEST_F(BuscaPorNome, TheFoldingMayBeIndexed) {
    if (con().backend() == Backend::SQLite) {
        // Deterministic functions may be used in an index; the clock may not.
        EXPECT_NO_THROW(con().execRaw("CREATE INDEX ixTesteDobrado ON teste_Nome (fnSemAcento(nmNome))"));
        EXPECT_NO_THROW(con().execRaw("CREATE INDEX ixTesteCpf ON teste_Nome (formatarCPF(nmNome))"));
        EXPECT_THROW(con().execRaw("CREATE INDEX ixTesteAgora ON teste_Nome (nmNome, GETDATE())"), DbError);
    } else {
        // Immutable and safe in a parallel plan: a long list that calls them may be read by several
        // server processes.
        for (const char* funcao : {"fnsemacento", "formatarcpf"})
            EXPECT_EQ(valor("SELECT CAST(provolatile AS TEXT) || CAST(proparallel AS TEXT) FROM pg_proc WHERE proname = :f",
                            {{"f", funcao}}).toString(), "is") << funcao;
        // Evaluated on every row of a list, their bodies are stored parsed, not parsed again at each
        // planning of each list.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM pg_proc WHERE proname IN ('fnsemacento', 'formatarcpf') AND prosqlbody IS NOT NULL").toInt(), 2);
    }
}

TEST_F(BuscaPorNome, NamesAreOrderedIgnoringCaseAndAccents) {
    con().execRaw("DELETE FROM teste_Nome");
    Query ins(con());
    ins.setSql("INSERT INTO teste_Nome (nmNome) VALUES (:n)");
    for (const char* n : {"Zeta", "Água Verde", "amparo", "Éden", "Bela Vista", "ÁGUA", "abc", "agua verde"})
        ins.bind("n", QString::fromUtf8(n)).exec();
    Query q(con());
    q.setSql("SELECT nmNome FROM teste_Nome ORDER BY " + nameOrder("nmNome") + " LIMIT 7");
    q.open();
    QStringList ordem;
    for (; !q.eof(); q.next()) ordem << q.asString("nmNome");
    // Equal folded names keep the stored order among them (upper case first in byte order).
    EXPECT_EQ(ordem, (QStringList{"abc", "ÁGUA", "agua verde", "Água Verde", "amparo", "Bela Vista", "Éden"}));
    EXPECT_EQ(nameOrder({"C.nmCidade", "B.nmBairro"}), "fnSemAcento(C.nmCidade), C.nmCidade, fnSemAcento(B.nmBairro), B.nmBairro");
}

TEST(PecasDaBusca, LikePatternsEscapeTheirWildcardsAndFtsPhrasesTheirQuotes) {
    EXPECT_EQ(likePattern("50%_!x", NameMatch::Contains), "%50!%!_!!x%");
    EXPECT_EQ(likePattern("rua", NameMatch::StartsWith), "rua%");
    EXPECT_EQ(likePattern("a_b", NameMatch::Equals), "a!_b");
    EXPECT_EQ(ftsPhrase("say \"hi\" OR x", false), "\"say \"\"hi\"\" OR x\"");
    EXPECT_EQ(ftsPhrase("rua", true), "^\"rua\"");
}

// The quick folding of each row (fnSemAcento on SQLite) must give what the rule gives, byte for byte,
// on the letters its table holds, around them, and on everything it leaves to the rule: other
// scripts, combining marks, characters of four bytes and malformed UTF-8.
TEST(DobraRapida, AgreesWithTheRuleOnEveryLetterAndOnWhatItLeavesToTheRule) {
    const auto regra = [](const QByteArray& t) { return foldAccentsAndCase(QString::fromUtf8(t)).toUtf8(); };
    std::string dobrado;
    const auto confere = [&](const QByteArray& t) {
        foldUtf8(std::string_view(t.constData(), static_cast<size_t>(t.size())), dobrado);
        EXPECT_EQ(QByteArray(dobrado.data(), static_cast<qsizetype>(dobrado.size())), regra(t)) << t.toHex().constData();
    };
    for (char32_t cp = 1; cp < 0x400; ++cp) {
        const QByteArray letra = QString::fromUcs4(&cp, 1).toUtf8();
        confere(letra);
        confere("Rua " + letra + "Ção " + letra);
    }
    for (const QByteArray& t : {QByteArray(""), QByteArray("S\xc3\xa3o Jo\xc3\xa3o"), QByteArray("Jo\x61\xcc\x83o"),  // a + combining tilde
                                QByteArray("Rua \xe6\x9d\xb1\xe4\xba\xac"), QByteArray("Beco \xf0\x9f\x8c\xb3 Verde"),
                                QByteArray("Torto \xc3"), QByteArray("Torto \xc3\x28 x"), QByteArray("Longo \xc0\xaf"),
                                QByteArray("Solto \x80\xbf"), QByteArray("Nulo \0 Meio", 11), QByteArray("\xc4\xb0stanbul \xc3\x9f")})
        confere(t);
    // Names made at random from ASCII, accented letters and now and then a character of another kind.
    const QList<QByteArray> pecas{"a", "Z", " ", "'", "\xc3\xa7", "\xc3\x83", "\xc3\xa9", "\xc5\x93", "\xc7\x85", "\xc8\xb7",
                                  "\xcc\x81", "\xe2\x82\xac", "\xce\xa3"};
    std::mt19937 r(20261215);
    for (int i = 0; i < 3000; ++i) {
        QByteArray t;
        for (int n = static_cast<int>(r() % 12); n > 0; --n) t += pecas.at(static_cast<int>(r() % 10 == 0 ? r() % pecas.size() : r() % 10));
        confere(t);
    }
}

// (PostgreSQL's fnSemAcento is the server's own function, tested with the other SQL helpers.)
TEST_F(BuscaPorNome, OnSqliteTheFoldingOfEachRowGivesTheRulesTextAndKeepsNull) {
    if (con().backend() != Backend::SQLite) GTEST_SKIP() << "PostgreSQL's fnSemAcento is the server's own";
    Query q(con());
    q.setSql("SELECT fnSemAcento(:t) AS r, fnSemAcento(NULL) AS nulo, fnSemAcento(123) AS numero");
    for (const char* t : {"ÁGUA Verde", "Çaçador Ü", "Jo\x61\xcc\x83o", "Ponte \xe6\x9d\xb1"}) {
        q.bind("t", QString::fromUtf8(t)).open();
        EXPECT_EQ(q.asString("r"), foldAccentsAndCase(QString::fromUtf8(t))) << t;
        EXPECT_TRUE(q.isNull("nulo"));
        EXPECT_EQ(q.asString("numero"), "123");
    }
}

}  // namespace
