// The rules on address names without a window: the CEP rule, when the checks run, the similar-name
// candidates, and the duplicate and similar-name queries on both backends.
#include "EnderecosDeTeste.h"
#include "platform/db/StoredProc.h"
#include "registers/NomesDeEndereco.h"

using namespace qrv::registers;

// Tests the address-name rules from plain functions up to the database. CepAceito,
// VerificacoesNecessarias and CandidatosSemelhantes are checked on values alone; ContaIguais and
// Semelhantes then run against a small tree of states, cities, bairros and streets that each test
// inserts first. Parents are passed by name from the nearest outwards, such as city, state name
// and state code for a bairro. The last test calls the stored procedures directly and reads their
// return values.
TEST(RegraDoCep, AcceptsTheEmptyMaskOrAWholeCepButNotZeros) {
    // The blank mask, five spaces, a dash and three spaces, means no CEP and is accepted, while an
    // empty string or a lone dash is refused. The text therefore has to be passed with its mask
    // blanks kept.
    const struct {
        QString cep;
        bool aceito;
    } casos[] = {
        {"     -   ", true}, {"01310-100", true}, {"01310-1  ", false}, {"  310-100", false},
        {"00000-000", false}, {"-", false},       {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(CepAceito(c.cep), c.aceito) << c.cep.toStdString();
}

TEST(VerificacoesDeNome, RunWhileInsertingAndOnARealRenameOnly) {
    // An insertion is checked even when both names are equal, since only an alteration compares
    // the new name with the old one.
    EXPECT_TRUE(VerificacoesNecessarias(TOperacao::i, "Campinas", "Campinas"));
    EXPECT_FALSE(VerificacoesNecessarias(TOperacao::u, "CAMPINAS", "Campinas"));   // letter case only
    EXPECT_TRUE(VerificacoesNecessarias(TOperacao::u, "São Paulo", "Sao Paulo"));  // accents count
    EXPECT_TRUE(VerificacoesNecessarias(TOperacao::u, "Campinas ", "Campinas"));   // typed text not trimmed
    EXPECT_FALSE(VerificacoesNecessarias(TOperacao::b, "Outra", "Campinas"));
}

TEST(CandidatosSemelhantes, PrefixesLongestFirstThenTheWordsLeft) {
    // The number is the candidate's word count. Prefixes run from the whole name down to two
    // words, then each remaining word stands alone: 2 prefixes and 3 words make 5 entries. DAS is
    // not one of the words removed.
    EXPECT_EQ(CandidatosSemelhantes("JARDIM DAS FLORES", TNivel::Bairro),
              (QList<TCandidato>{{"JARDIM DAS FLORES", 3}, {"JARDIM DAS", 2}, {"JARDIM", 1}, {"DAS", 1}, {"FLORES", 1}}));
    // Only the first "de" is removed; the street type goes too.
    EXPECT_EQ(CandidatosSemelhantes("Rua de Souza de Oliveira", TNivel::Logradouro),
              (QList<TCandidato>{{"Rua de Souza de Oliveira", 5},
                                 {"Rua de Souza de", 4},
                                 {"Rua de Souza", 3},
                                 {"Rua de", 2},
                                 {"Souza", 1},
                                 {"de", 1},
                                 {"Oliveira", 1}}));
    // Street types stay in a city's name; articles go, whatever their case.
    EXPECT_EQ(CandidatosSemelhantes("Rio DE Janeiro", TNivel::Cidade),
              (QList<TCandidato>{{"Rio DE Janeiro", 3}, {"Rio DE", 2}, {"Rio", 1}, {"Janeiro", 1}}));
    // A single word has no prefix of two words, so it appears once, as itself.
    EXPECT_EQ(CandidatosSemelhantes("Santos", TNivel::Cidade), (QList<TCandidato>{{"Santos", 1}}));
    EXPECT_TRUE(CandidatosSemelhantes("  ", TNivel::Cidade).isEmpty());
    // The street type is the only word and is removed, so nothing is left to search for.
    EXPECT_TRUE(CandidatosSemelhantes("Avenida", TNivel::Logradouro).isEmpty());
}

class NomesDeEndereco : public EnderecosDeTeste {};

TEST_F(NomesDeEndereco, DuplicateCountIgnoresAccentsCaseAndTrailingBlanksUnderTheSameParentOnly) {
    const int sp = estado("São Paulo", "SP");
    const int rj = estado("Rio de Janeiro", "RJ");
    // Stored without the accent and with two trailing blanks, so matching "SÃO PAULO" takes all
    // three tolerances at once.
    const int saoPaulo = cidade("Sao Paulo  ", sp);
    cidade("Sant'Ana", rj);
    // The last argument is the id left out of the count; 0 leaves out no row.
    EXPECT_EQ(ContaIguais(con(), TNivel::Cidade, "SÃO PAULO", {"São Paulo", "SP"}, 0), 1);
    EXPECT_EQ(ContaIguais(con(), TNivel::Cidade, "SÃO PAULO", {"Rio de Janeiro", "RJ"}, 0), 0);
    // The row being altered is left out, so it may be corrected in its accents.
    EXPECT_EQ(ContaIguais(con(), TNivel::Cidade, "São Paulo", {"São Paulo", "SP"}, saoPaulo), 0);
    // A quote is an ordinary character.
    EXPECT_EQ(ContaIguais(con(), TNivel::Cidade, "sant'ana", {"Rio de Janeiro", "RJ"}, 0), 1);
    EXPECT_EQ(ContaIguais(con(), TNivel::Cidade, "D'Ávila", {"Rio de Janeiro", "RJ"}, 0), 0);
}

TEST_F(NomesDeEndereco, BairrosAndStreetsAreComparedUnderTheirWholeParentChain) {
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    const int santos = cidade("Santos", sp);
    const int centro = bairro("Centro", campinas);
    bairro("Centro", santos);
    const int vazio = bairro("Jardim Vazio", campinas);  // no streets yet
    logradouro("Rua D'Ávila", centro);
    EXPECT_EQ(ContaIguais(con(), TNivel::Bairro, "CENTRO", {"Campinas", "São Paulo", "SP"}, 0), 1);
    // A bairro without streets must still count; an inner join down to the streets would lose it.
    EXPECT_EQ(ContaIguais(con(), TNivel::Bairro, "jardim vazio", {"Campinas", "São Paulo", "SP"}, 0), 1);
    EXPECT_EQ(ContaIguais(con(), TNivel::Bairro, "jardim vazio", {"Campinas", "São Paulo", "SP"}, vazio), 0);
    EXPECT_EQ(ContaIguais(con(), TNivel::Logradouro, "rua d'avila", {"Centro", "Campinas", "São Paulo", "SP"}, 0), 1);
    // Both cities have a Centro, but the street is in the one of Campinas. Comparing only the
    // nearest parent's name would give 1 here.
    EXPECT_EQ(ContaIguais(con(), TNivel::Logradouro, "rua d'avila", {"Centro", "Santos", "São Paulo", "SP"}, 0), 0);
}

TEST_F(NomesDeEndereco, SimilarRowsComeOnceByTheLongestPartTheyContainThenByName) {
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    const int outra = cidade("Santos", sp);
    const QStringList pais{"Campinas", "São Paulo", "SP"};
    const int flores = bairro("Jardim das Flores", campinas);
    const int jardim = bairro("Jardim América", campinas);
    const int vila = bairro("Vila Jardim", campinas);
    // Contains FLORES only as part of a longer word, so it shows that parts are matched inside
    // words.
    const int floresta = bairro("Floresta", campinas);
    const int dasNeves = bairro("Das Neves", campinas);
    bairro("Centro", campinas);
    bairro("Jardim das Flores", outra);  // another city

    // The typed name differs from the stored one in case and in the circumflex. Jardim das Flores
    // contains all five candidates but must come once, at its longest, size 3.
    const auto achados = Semelhantes(con(), TNivel::Bairro, "JARDIM DAS FLÔRES", pais);
    QList<int> ids;
    for (const auto& s : achados) ids << s.id;
    // Size 3: Jardim das Flores; size 2: none new; size 1: the rest by name.
    EXPECT_EQ(ids, (QList<int>{flores, dasNeves, floresta, jardim, vila}));
    ASSERT_FALSE(achados.isEmpty());
    EXPECT_EQ(achados.first().nome, "Jardim das Flores");
    EXPECT_EQ(achados.first().pais, pais);

    // Each of the three words is removed as a single candidate. A "da" left over would have found
    // Das Neves.
    EXPECT_TRUE(Semelhantes(con(), TNivel::Bairro, "de da do", pais).isEmpty());
    EXPECT_TRUE(Semelhantes(con(), TNivel::Bairro, "Sant'Ana", pais).isEmpty());
}

TEST_F(NomesDeEndereco, SimilarCitiesAndStreets) {
    const int sp = estado("São Paulo", "SP");
    const int saoPaulo = cidade("São Paulo", sp);
    cidade("Campinas", sp);
    const auto cidades = Semelhantes(con(), TNivel::Cidade, "Sao Paulo", {"São Paulo", "SP"});
    ASSERT_EQ(cidades.size(), 1);
    EXPECT_EQ(cidades.first().id, saoPaulo);
    EXPECT_EQ(cidades.first().pais, (QStringList{"São Paulo", "SP"}));

    const int centro = bairro("Centro", saoPaulo);
    const int souza = logradouro("Rua Souza Lima", centro);
    const int deOliveira = logradouro("Avenida de Oliveira", centro);
    logradouro("Rua Bahia", centro);
    // After the prefixes only Souza, de and Oliveira are left, all of size 1. The two streets
    // found therefore tie, and name order puts Avenida before Rua.
    const auto ruas = Semelhantes(con(), TNivel::Logradouro, "Rua de Souza de Oliveira", {"Centro", "São Paulo", "São Paulo", "SP"});
    QList<int> ids;
    for (const auto& s : ruas) ids << s.id;
    // "Rua" is removed, so Rua Bahia is not listed; the second "de" stays and finds Avenida de Oliveira.
    EXPECT_EQ(ids, (QList<int>{deOliveira, souza}));
}

// However long the typed name, the search compares a bounded number of words in one statement.
TEST_F(NomesDeEndereco, AVeryLongNameIsComparedByItsFirstWords) {
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    const int flores = bairro("Jardim das Flores", campinas);
    QStringList palavras{"Jardim", "das", "Flores"};
    // Pads the three real words with palavra0 to palavra296, 300 words in all.
    for (int i = 0; palavras.size() < 300; ++i) palavras << QStringLiteral("palavra%1").arg(i);
    const QString nome = palavras.join(' ');

    const QList<TCandidato> candidatos = CandidatosSemelhantes(nome, TNivel::Bairro);
    EXPECT_EQ(candidatos.first(), (TCandidato{palavras.mid(0, kPalavrasComparadas).join(' '), kPalavrasComparadas}));
    EXPECT_EQ(candidatos.size(), 2 * kPalavrasComparadas - 1);  // the leading 20 down to 2 words, then each of the 20
    QList<int> ids;
    // The prefix "Jardim das Flores" is still among the candidates, because the cut keeps the
    // first words of the name.
    for (const auto& s : Semelhantes(con(), TNivel::Bairro, nome, {"Campinas", "São Paulo", "SP"})) ids << s.id;
    EXPECT_EQ(ids, QList<int>{flores});
}

// The procedures keep the tree whole: no row under a missing parent, no parent deleted under its rows.
TEST_F(NomesDeEndereco, ProceduresRefuseMissingParentsAndDeletesUnderDependentRows) {
    const int sp = estado("São Paulo", "SP");
    const int campinas = cidade("Campinas", sp);
    bairro("Centro", campinas);
    const int fixa = regiao("Sudeste", true);

    // Runs a procedure once with fresh parameters and gives its return value: in this test 1 when
    // done and -1 when refused.
    auto executa = [&](const QString& nome, const QVariantMap& valores) {
        qrv::db::StoredProc p(con(), nome);
        for (auto it = valores.begin(); it != valores.end(); ++it) p.setValue(it.key(), it.value());
        p.execProc();
        return p.retorno();
    };
    // Kept as an object instead of going through executa, because its output @idCidade is read
    // later. The second run changes only @idEstado; the name set before stays in place.
    qrv::db::StoredProc novaCidade(con(), "SPItbgCidade2");
    novaCidade.setValue("@nmCidade", "Valinhos");
    novaCidade.setValue("@idEstado", 0);
    novaCidade.execProc();
    EXPECT_EQ(novaCidade.retorno(), -1);
    novaCidade.setValue("@idEstado", sp);
    novaCidade.execProc();
    EXPECT_EQ(novaCidade.retorno(), 1);
    EXPECT_EQ(valor("SELECT nmCidade FROM tbgCidade WHERE idCidade = :id", {{"id", novaCidade.asInteger("@idCidade")}}),
              "Valinhos");

    EXPECT_EQ(executa("SPDtbgEstado", {{"@idEstado", sp}}), -1);
    EXPECT_EQ(executa("SPDtbgCidade", {{"@idCidade", campinas}}), -1);
    EXPECT_EQ(executa("SPDtbgRegiao", {{"@idRegiao", fixa}}), -1);
    // Campinas and Valinhos: the refused insertion added no row and the refused deletions removed
    // none.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgCidade").toInt(), 2);
    EXPECT_EQ(executa("SPDtbgCidade", {{"@idCidade", novaCidade.asInteger("@idCidade")}}), 1);
}
