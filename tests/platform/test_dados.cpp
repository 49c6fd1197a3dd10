// The data layer on the backend the test run chooses: binding, reading, procedures, transactions.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "support/TesteComConexao.h"

#include <QThread>
#include <ctime>
#include <functional>

using namespace qrv;
using namespace qrv::db;

namespace {

// Runs queries and stored procedures against a scratch table and checks what is stored, what is
// read back and what a failure leaves behind. The fixture creates teste_Registro before each of
// its tests, and the procedures registered below write to it through the connection of the call
// they receive. Two of them can fail after writing a row, so a later row count tells whether that
// write was undone. Transaction tests nest beginTrans calls on the fixture's one connection, and
// each must end with no transaction open. The tests of names and signatures compare components
// with this signature, so changing it changes their expected messages and sizes.
const Signature kRegistro{{"@idRegistro", sig::Int, sig::Out}, {"@nmRegistro", sig::Str, sig::In, 100},
                          {"@vlRegistro", sig::Money},             {"@dtRegistro", sig::DateTime},
                          {"@qtDobro", sig::Int, sig::InOut},      {"@Retorno", sig::Int, sig::Out}};

// A procedure for the tests: inserts a row, doubles an in-out value, reports through outputs.
QRV_PROCEDURE("dbo.SPIteste_Registro", kRegistro, [](ProcCall& c) {
    // This branch writes its row before it throws. Without that insert, the tests that count zero
    // rows after the failure would pass even if nothing had been rolled back.
    if (c.str("@nmRegistro") == QLatin1String("falha")) {
        Query q(c.con);
        q.setSql("INSERT INTO teste_Registro (nmRegistro, vlRegistro) VALUES (:n, :v)");
        q.bind("n", c.str("@nmRegistro")).bind("v", QVariant::fromValue(c.money("@vlRegistro"))).exec();
        throw DbError("registro recusado");
    }
    Query q(c.con);
    q.setSql("INSERT INTO teste_Registro (nmRegistro, vlRegistro, dtRegistro) VALUES (:n, :v, :d)");
    // The name and the date are bound as the raw values of the call, so a Null argument can reach
    // the table as Null; only the amount goes through a typed read.
    q.bind("n", c.value("@nmRegistro")).bind("v", QVariant::fromValue(c.money("@vlRegistro")))
        .bind("d", c.value("@dtRegistro"));
    q.exec();
    Query id(c.con);
    // The highest key is the row just written only while keys grow and no other connection inserts
    // between the two statements.
    id.setSql("SELECT MAX(idRegistro) AS id FROM teste_Registro");
    id.open();
    c.setOutput("@idRegistro", id.asInteger("id"));
    // The in-out value is read and overwritten under one name: 21 goes in and 42 comes back.
    c.setOutput("@qtDobro", c.integer("@qtDobro") * 2);
    // A Null name also reads as empty here and gives -1. This is a report and not an exception, so
    // the row inserted above is not undone by it.
    c.setOutput("@Retorno", c.str("@nmRegistro").isEmpty() ? -1 : 1);
    // A value different from both results of @Retorno, so a test can tell the return value from
    // the output parameter.
    c.setReturnValue(7);
});

// A body with a mistake chosen by @nmCaso, after writing a row: it reads a name it did not declare,
// writes one, or writes its input.
QRV_PROCEDURE("SPIteste_Engano", {{"@nmCaso", sig::Str}, {"@idSaida", sig::Int, sig::Out}}, [](ProcCall& c) {
    // The row goes in before any mistake is made, which lets the caller's test see that a mistake
    // undoes work already done.
    Query q(c.con);
    q.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:n)");
    q.bind("n", c.str("@nmCaso")).exec();
    const QString caso = c.str("@nmCaso");
    // "@idSaid" lacks the last letter of the declared "@idSaida" on purpose; correcting it would
    // empty the test of its meaning. The same holds for the next case.
    if (caso == "le") c.integer("@idSaid");
    if (caso == "escreve") c.setOutput("@idSaid", 1);
    if (caso == "entrada") c.setOutput("@nmCaso", "outro");
    // Reached only when no mistake stopped the body, so a Null @idSaida afterwards means the run
    // was cut short.
    c.setOutput("@idSaida", 1);
});

// A procedure whose return value is named "Result".
QRV_PROCEDURE("SPDteste_Resultado", {{"Result", sig::Int, sig::Ret}, {"@idRegistro", sig::Int}},
              [](ProcCall& c) { c.setReturnValue(c.integer("@idRegistro") + 1); });

// Gives each test an open connection and an empty teste_Registro, plus the two shortcuts most
// procedure tests share.
class Dados : public TesteComConexao {
protected:
    void SetUp() override {
        // The base class goes first because the statement below already uses con().
        TesteComConexao::SetUp();
        // translate replaces the {{ID}} and {{DATETIME}} marks with the column types of the
        // backend in use. The columns besides the key accept Null, which lets tests insert just
        // the ones they need.
        con().execRaw(SchemaInstaller::translate(
            "CREATE TABLE teste_Registro (idRegistro {{ID}}, nmRegistro VARCHAR(100), "
            "vlRegistro NUMERIC(19,4), dtRegistro {{DATETIME}}, flAtivo SMALLINT)", con().backend()));
    }
    // The name is given without "dbo." and with ";1", unlike the registered one, so tests that use
    // this component also depend on the name being resolved. Error messages quote it in this form.
    StoredProc procTeste() { return StoredProc(con(), "SPIteste_Registro;1"); }
    int contaRegistros() { return valor("SELECT COUNT(*) FROM teste_Registro").toInt(); }
};

TEST_F(Dados, BoundValuesAreStoredAsTyped) {
    // Texts that would alter the statement if they were pasted into it: a lone quote, a whole
    // second statement, something that looks like this insert's own placeholder, and a backslash.
    const QStringList nomes{"Sant'Ana", "'; drop table teste_Registro; --", "D'Ávila :nome", "a\\b"};
    for (const QString& n : nomes) {
        Query q(con());
        q.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:nome)");
        // The placeholder is written :nome; binding ":NOME" shows that neither the colon nor the
        // case of the name matters.
        q.bind(":NOME", n).exec();
    }
    Query q(con());
    q.setSql("SELECT nmRegistro FROM teste_Registro WHERE nmRegistro = :n");
    for (const QString& n : nomes) {
        // The same query is bound and opened four times without setting its text again, and each
        // opening must show the row of the new value only.
        q.bind("n", n).open();
        ASSERT_EQ(q.recordCount(), 1) << n.toStdString();
        EXPECT_EQ(q.asString("NMREGISTRO"), n);
    }
    // Four rows also show that the table is still there, so the text holding a DROP was stored and
    // not run.
    EXPECT_EQ(contaRegistros(), 4);
}

TEST_F(Dados, DatesMoneyAndFlagsRoundTrip) {
    struct Caso { QString valor; QDateTime data; bool flag; };
    // The cases cover a leap day, a negative amount, an amount that uses all four decimals of
    // NUMERIC(19,4), and times at exact midnight.
    const std::vector<Caso> casos{
        {"1234.56", QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), true},
        {"-0.01", QDateTime(QDate(1997, 10, 7), QTime(0, 0)), false},
        {"99999999.9999", QDateTime(QDate(2049, 10, 13), QTime(12, 30, 1)), true},
        {"0.1", QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), false},
    };
    for (const Caso& c : casos) {
        Query ins(con());
        ins.setSql("INSERT INTO teste_Registro (nmRegistro, vlRegistro, dtRegistro, flAtivo) VALUES (:n, :v, :d, :f)");
        // The result of parse is dereferenced without a check, so an amount added to the cases
        // must be text that parses.
        ins.bind("n", c.valor).bind("v", QVariant::fromValue(*Money::parse(c.valor)))
            .bind("d", c.data).bind("f", c.flag).exec();
    }
    Query q(con());
    q.setSql("SELECT * FROM teste_Registro ORDER BY idRegistro");
    q.open();
    // The loop below walks rows and cases side by side, so a different count stops the test here
    // instead of comparing the wrong pairs.
    ASSERT_EQ(q.recordCount(), static_cast<int>(casos.size()));
    for (const Caso& c : casos) {
        EXPECT_EQ(q.asMoney("vlRegistro"), *Money::parse(c.valor)) << c.valor.toStdString();
        EXPECT_EQ(q.asDateTime("dtRegistro"), c.data);
        EXPECT_EQ(q.asDate("dtRegistro"), c.data.date());
        EXPECT_EQ(q.asString("dtRegistro"), c.data.toString("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(q.asFlag("flAtivo"), c.flag);
        q.next();
    }
    EXPECT_TRUE(q.eof());
    // Comparison against a bound date works on both backends.
    Query f(con());
    f.setSql("SELECT COUNT(*) AS n FROM teste_Registro WHERE dtRegistro < :d");
    f.bind("d", QDate(2001, 1, 1)).open();
    // Of the four dates, 1997-10-07 and 2000-01-01 come before 2001-01-01; those of 2024 and 2049
    // do not.
    EXPECT_EQ(f.asInteger("n"), 2);
}

// A workstation in Brazil's zone: the nights a daylight-saving summer began (until 2019) skipped from
// midnight to one o'clock, and Qt holds such a local date-time as invalid, keeping its date and time.
// A birth, a due date or a burial on such a day is still written and read with its date, whether
// bound, passed to a procedure or read back from either database.
TEST_F(Dados, ADateTheLocalClockSkippedIsWrittenAndReadWithItsDate) {
    // TZ as the test found it, put back however the test ends.
    struct FusoDoTeste {
        // These two members are initialised before the constructor's body runs, so they hold the
        // zone as it was before qputenv changes it. The flag is kept apart because an unset TZ and
        // an empty one both read as an empty array.
        bool tinha = qEnvironmentVariableIsSet("TZ");
        QByteArray antes = qgetenv("TZ");
        FusoDoTeste() {
            qputenv("TZ", "America/Sao_Paulo");
            // The C library keeps the zone it has already read; tzset makes it read TZ again, both
            // here and when the old value is put back.
            tzset();
        }
        // A failed ASSERT returns from the test at once, so the zone is restored in a destructor
        // and not in a last statement that could be skipped. Otherwise later tests would run in
        // this zone.
        ~FusoDoTeste() {
            if (tinha)
                qputenv("TZ", antes);
            else
                qunsetenv("TZ");
            tzset();
        }
    } fuso;
    struct Caso { QDateTime data; const char* texto; };
    // Built after `fuso`, so these local times are made with the zone already in force. The first
    // two fall in a skipped hour; the third, midnight of the day after the first, is an ordinary
    // time for comparison.
    const std::vector<Caso> casos{
        {QDateTime(QDate(2018, 11, 4), QTime(0, 0)), "2018-11-04 00:00:00"},
        {QDateTime(QDate(1990, 10, 21), QTime(0, 30)), "1990-10-21 00:30:00"},
        {QDateTime(QDate(2018, 11, 5), QTime(0, 0)), "2018-11-05 00:00:00"},
    };
    // If the zone's data were absent this midnight would be valid and the rest would pass without
    // testing a skipped hour, so the test stops here.
    ASSERT_FALSE(casos[0].data.isValid()) << "o fuso America/Sao_Paulo não está instalado";
    for (const Caso& c : casos) {
        Query ins(con());
        ins.setSql("INSERT INTO teste_Registro (nmRegistro, dtRegistro) VALUES ('consulta', :d)");
        ins.bind("d", c.data).exec();
        // Each case writes two rows, first by the bound insert and then by the procedure. The
        // reading loop depends on that order.
        StoredProc sp = procTeste();
        sp.setValue("@nmRegistro", "procedimento").setValue("@vlRegistro", QVariant::fromValue(Money())).setValue("@dtRegistro", c.data)
            .setValue("@qtDobro", 1).execProc();
    }
    Query q(con());
    q.setSql("SELECT nmRegistro, dtRegistro FROM teste_Registro ORDER BY idRegistro");
    q.open();
    // Three cases with two origins make six rows, read in the order of their keys; the outer loop
    // must stay on the cases.
    for (const Caso& c : casos)
        for (const char* origem : {"consulta", "procedimento"}) {
            SCOPED_TRACE(std::string(c.texto) + " " + origem);
            ASSERT_FALSE(q.eof());
            EXPECT_EQ(q.asString("nmRegistro"), origem);
            EXPECT_EQ(q.asString("dtRegistro"), c.texto);
            EXPECT_EQ(q.asDate("dtRegistro"), c.data.date());
            // The value read must be valid although the one bound was not. For that reason the row
            // is compared by its text and its date, not with c.data itself.
            EXPECT_TRUE(q.asDateTime("dtRegistro").isValid());
            q.next();
        }
    // A search by the day finds it.
    Query f(con());
    f.setSql("SELECT COUNT(*) AS n FROM teste_Registro WHERE dtRegistro = :d");
    f.bind("d", casos[0].data).open();
    // The two rows are those of the first case, one from the query and one from the procedure; the
    // midnight of the following day must not match.
    EXPECT_EQ(f.asInteger("n"), 2);
}

TEST_F(Dados, NullsReadAsEmptyAndUnknownFieldsAreNamed) {
    Query ins(con());
    ins.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:n)");
    // Only the name is bound as Null; the amount and the date are Null because the insert leaves
    // them out.
    ins.bindNull("n").exec();
    Query q(con());
    q.setSql("SELECT nmRegistro, vlRegistro, dtRegistro FROM teste_Registro");
    q.open();
    EXPECT_TRUE(q.isNull("nmRegistro"));
    EXPECT_EQ(q.asString("nmRegistro"), QString());
    EXPECT_TRUE(q.asMoney("vlRegistro").isZero());
    EXPECT_FALSE(q.asDate("dtRegistro").isValid());
    // A try block instead of EXPECT_THROW because the message must be looked at: it has to name
    // the field. FAIL is reached only if value() raises nothing.
    try {
        q.value("nmInexistente");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("nmInexistente"));
    }
}

TEST_F(Dados, ProcedureWithInOutInOutAndRetorno) {
    StoredProc sp = procTeste();
    // Values are set by name with or without the "@", as the last one shows, and below a result is
    // read by a name in capitals.
    sp.setValue("@nmRegistro", "Maria").setValue("@vlRegistro", QVariant::fromValue(Money::fromCents(1050)))
        .setValue("@dtRegistro", QDate(2025, 2, 22)).setValue("qtDobro", 21);
    sp.execProc();
    EXPECT_EQ(sp.retorno(), 1);
    EXPECT_EQ(sp.asInteger("@qtDobro"), 42);
    EXPECT_EQ(sp.returnValue(), 7);
    const int id = sp.asInteger("@IDREGISTRO");
    EXPECT_GT(id, 0);
    // 1050 cents is 10.50; the row is looked up by the key the procedure handed back, so this
    // checks that output as well as the amount.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlRegistro FROM teste_Registro WHERE idRegistro = :i", {{"i", id}})),
              Money::fromCents(1050));

    sp.setValue("@nmRegistro", QVariant());  // Null: the procedure reports failure through @Retorno
    sp.execProc();
    EXPECT_EQ(sp.retorno(), -1);
}

// The message of the DbError that `f` raises; empty when it raises nothing.
template <typename F>
QString erroDe(F f) {
    // Only DbError is turned into text. Another kind of exception passes through and fails the
    // test, and a DbError with an empty message could not be told from success.
    try {
        f();
    } catch (const DbError& e) {
        return e.message();
    }
    return QString();
}

TEST_F(Dados, ProcedureNamesResolveAndUnknownIsNamed) {
    for (const char* nome : {"SPIteste_Registro", "dbo.SPIteste_Registro", "spiteste_registro;1"})
        EXPECT_NE(ProcRegistry::find(nome), nullptr) << nome;
    // An unknown name fails as soon as the component is built, and the message quotes it as the
    // caller wrote it, prefix and suffix included.
    EXPECT_EQ(erroDe([&] { StoredProc(con(), "dbo.SPInaoExiste;1"); }),
              "Procedimento armazenado desconhecido: dbo.SPInaoExiste;1");
    // An empty name is accepted and gives no parameters; the error comes later, when an unknown
    // name is set or the component is run.
    StoredProc semNome(con(), QString());
    EXPECT_TRUE(semNome.params().empty());
    EXPECT_EQ(erroDe([&] { semNome.setProcedureName("SPInaoExiste"); }), "Procedimento armazenado desconhecido: SPInaoExiste");
    EXPECT_FALSE(erroDe([&] { semNome.execProc(); }).isEmpty());
}

// The component takes the registered signature, the return value first, every value Null.
TEST_F(Dados, ProcedureTakesItsParametersFromTheRegistry) {
    StoredProc sp = procTeste();
    // The six parameters of the signature plus the return value make seven.
    ASSERT_EQ(sp.params().size(), kRegistro.size() + 1);
    EXPECT_EQ(sp.params().front().name, "@RETURN_VALUE");
    EXPECT_EQ(sp.params().front().dir, ParamDir::ReturnValue);
    for (size_t i = 0; i < kRegistro.size(); ++i) {
        // Position 0 holds the return value, so parameter i of the signature sits at i + 1.
        const ProcParam& p = sp.params()[i + 1];
        EXPECT_EQ(p.name, kRegistro[i].name);
        EXPECT_EQ(p.type, kRegistro[i].type) << p.name.toStdString();
        EXPECT_EQ(p.dir, kRegistro[i].dir) << p.name.toStdString();
        EXPECT_EQ(p.size, kRegistro[i].size) << p.name.toStdString();
        EXPECT_TRUE(p.value.isNull()) << p.name.toStdString();
    }
    EXPECT_EQ(sp.param("NMREGISTRO").size, 100);

    // A procedure that names its return value "Result" has no "@RETURN_VALUE" besides it.
    StoredProc resultado(con(), "SPDteste_Resultado");
    EXPECT_EQ(resultado.params().front().name, "Result");
    // Just "Result" and "@idRegistro": a declared return value takes the place of the one
    // otherwise added.
    EXPECT_EQ(resultado.params().size(), 2u);
    EXPECT_FALSE(erroDe([&] { resultado.param("@RETURN_VALUE"); }).isEmpty());
    resultado.setValue("@idRegistro", 41).execProc();
    EXPECT_EQ(resultado.returnValue(), 42);
}

// A declaration by hand is checked against the registered one.
TEST_F(Dados, AHandMadeDeclarationThatDiffersFromTheRegisteredOneIsAnError) {
    StoredProc sp = procTeste();
    // Repeating a declaration that agrees with the registered one is accepted, for a text with its
    // width and for a number with none given.
    EXPECT_EQ(erroDe([&] { sp.addParam("@nmRegistro", ParamType::String, ParamDir::Input, 100); }), QString());
    EXPECT_EQ(erroDe([&] { sp.addParam("@qtDobro", ParamType::Integer, ParamDir::InputOutput); }), QString());
    struct Caso {
        const char* nome;
        ParamType tipo;
        ParamDir direcao;
        int largura;
        const char* mensagem;
    };
    // Each case departs from the registered signature in one respect: the width, the type, the
    // direction, and finally the name. A wrong name gets the message for an undeclared parameter,
    // since there is nothing to compare it with. Widths appear in the messages for text only.
    const Caso casos[] = {
        {"@nmRegistro", ParamType::String, ParamDir::Input, 50,
         "Parâmetro @nmRegistro de SPIteste_Registro;1 declarado como texto(50), entrada, mas registrado como "
         "texto(100), entrada"},
        {"@vlRegistro", ParamType::Float, ParamDir::Input, 0,
         "Parâmetro @vlRegistro de SPIteste_Registro;1 declarado como real, entrada, mas registrado como dinheiro, "
         "entrada"},
        {"@idRegistro", ParamType::Integer, ParamDir::InputOutput, 0,
         "Parâmetro @idRegistro de SPIteste_Registro;1 declarado como inteiro, entrada e saída, mas registrado como "
         "inteiro, saída"},
        {"@nmRegistr", ParamType::String, ParamDir::Input, 100, "Parâmetro não declarado em SPIteste_Registro;1: @nmRegistr"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(erroDe([&] { sp.addParam(c.nome, c.tipo, c.direcao, c.largura); }), QString::fromUtf8(c.mensagem));
}

// A misspelt parameter name fails loudly on both sides: the caller's and the procedure body's.
TEST_F(Dados, AMisspeltParameterNameFailsLoudly) {
    StoredProc sp = procTeste();
    EXPECT_EQ(erroDe([&] { sp.setValue("@nmRegitro", "Maria"); }), "Parâmetro não declarado em SPIteste_Registro;1: @nmRegitro");
    EXPECT_EQ(erroDe([&] { sp.value("@idRegitro"); }), "Parâmetro não declarado em SPIteste_Registro;1: @idRegitro");
    // The contrast to the two errors above: @Retorno is in the signature, so reading it raises
    // nothing even before the procedure has run.
    EXPECT_EQ(erroDe([&] { sp.retorno(); }), QString());

    struct Caso {
        const char* caso;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"le", "Parâmetro não declarado em SPIteste_Engano: @idSaid"},
        {"escreve", "Parâmetro não declarado em SPIteste_Engano: @idSaid"},
        {"entrada", "Parâmetro @nmCaso de SPIteste_Engano não é de saída"},
    };
    // One component serves all the runs, so this also shows that a failed run leaves it fit for
    // the next one.
    StoredProc engano(con(), "SPIteste_Engano");
    for (const Caso& c : casos) {
        engano.setValue("@nmCaso", c.caso);
        EXPECT_EQ(erroDe([&] { engano.execProc(); }), QString::fromUtf8(c.mensagem)) << c.caso;
        // The body stopped before its last line, and no output of a failed run may look filled in.
        EXPECT_TRUE(engano.value("@idSaida").isNull()) << c.caso;
    }
    EXPECT_EQ(contaRegistros(), 0);  // each mistake undid the row its body wrote
    // "certo" matches none of the body's mistakes, so the run reaches its end, sets the output to
    // 1 and keeps its single row.
    engano.setValue("@nmCaso", "certo").execProc();
    EXPECT_EQ(engano.asInteger("@idSaida"), 1);
    EXPECT_EQ(contaRegistros(), 1);
}

// Registering a name twice, or a signature naming a parameter twice, is refused.
TEST(RegistroDeProcedimentos, DuplicatesAreProgrammingErrors) {
    // This body does nothing because the registrations below are refused before it could be
    // called.
    const ProcedureBody nada = [](ProcCall&) {};
    // With the suffix and the "dbo." prefix set aside, this is the name registered at the top, so
    // it counts as a duplicate.
    EXPECT_THROW(ProcRegistry::add("SPIteste_Registro;1", {}, nada), std::logic_error);
    // "@idA" and "@IDA" differ only in case, and parameter names are matched without regard to it.
    EXPECT_THROW(ProcRegistry::add("SPIteste_Dobrado", {{"@idA", sig::Int}, {"@IDA", sig::Str}}, nada), std::logic_error);
    // Two return values are refused even under different names.
    EXPECT_THROW(ProcRegistry::add("SPIteste_Dobrado", {{"Result", sig::Int, sig::Ret}, {"@RETURN_VALUE", sig::Int, sig::Ret}}, nada),
                 std::logic_error);
    // A refused signature must not leave a half-made entry: the name is still unknown after both
    // attempts.
    EXPECT_EQ(ProcRegistry::find("SPIteste_Dobrado"), nullptr);
    // The first registration stands after the refused one, under the name exactly as it was
    // registered.
    EXPECT_EQ(ProcRegistry::find("spiteste_registro")->name, "dbo.SPIteste_Registro");
}

TEST_F(Dados, FailingProcedureLeavesNothingBehind) {
    StoredProc sp = procTeste();
    sp.setValue("@nmRegistro", "falha");
    EXPECT_THROW(sp.execProc(), DbError);
    // The procedure had already inserted its row when it threw, so zero rows means execProc took
    // the write back; the next check shows that it also closed the transaction it used.
    EXPECT_EQ(contaRegistros(), 0);
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(Dados, AProcedureWithoutItsOwnSavepointLeavesItsWorkToTheCallersTransaction) {
    StoredProc sp = procTeste();
    // Affects only runs made inside a transaction of the caller, as the two halves of this test
    // show with the same failing call.
    sp.setAtomic(false);
    sp.setValue("@nmRegistro", "falha");
    // Outside a transaction it keeps its savepoint: nothing is left.
    EXPECT_THROW(sp.execProc(), DbError);
    EXPECT_EQ(contaRegistros(), 0);
    EXPECT_FALSE(con().inTransaction());
    // Inside one, its partial write stays until the caller rolls the whole batch back.
    con().beginTrans();
    EXPECT_THROW(sp.execProc(), DbError);
    // Still one level deep: the failed call neither ended the caller's transaction nor left a
    // savepoint of its own open.
    EXPECT_EQ(con().transactionDepth(), 1);
    con().rollbackTrans();
    EXPECT_EQ(contaRegistros(), 0);
}

TEST_F(Dados, SavepointRolledBackInsideCommittedTransaction) {
    Query ins(con());
    ins.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:n)");
    con().beginTrans();
    ins.bind("n", "fica").exec();
    // A beginTrans inside a transaction opens a savepoint, so the rollback two lines down removes
    // "sai" alone and the outer work goes on.
    con().beginTrans();
    ins.bind("n", "sai").exec();
    con().rollbackTrans();
    ins.bind("n", "fica tambem").exec();
    con().commitTrans();
    EXPECT_EQ(contaRegistros(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_Registro WHERE nmRegistro = 'sai'").toInt(), 0);

    // A failing procedure inside the caller's transaction rolls back only its own work.
    con().beginTrans();
    ins.bind("n", "antes").exec();
    StoredProc sp = procTeste();
    sp.setValue("@nmRegistro", "falha");
    EXPECT_THROW(sp.execProc(), DbError);
    con().commitTrans();
    // The two rows kept earlier plus "antes"; the procedure's own row is gone although the
    // transaction around it was committed.
    EXPECT_EQ(contaRegistros(), 3);
}

// Work given to afterCommit (a bank's call) runs only after the outermost COMMIT, when what it depends
// on is written for good: at once outside a transaction, never when its transaction or its savepoint
// rolls back, and with the committed row visible to another connection when it runs.
TEST_F(Dados, WorkAfterTheCommitRunsOnlyOnceTheOutermostTransactionCommitted) {
    Query ins(con());
    ins.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:n)");
    QStringList feito;
    // The work `nome`: records its name and whether another workstation already sees the row `nome`.
    const auto trabalho = [&](const QString& nome) {
        // The name is captured by value because the work may run long after trabalho has returned,
        // when the text passed in no longer exists. The list is captured by reference so that
        // results reach the test.
        return [&feito, this, nome] {
            // A second connection does not see rows that are still uncommitted, so "visto" proves
            // the commit came before the work.
            Connection outra;
            QString erro;
            if (!outra.open(banco->alvo(), &erro)) {
                // A connection that fails to open puts its error in the list, and the comparison
                // with the expected result then shows it.
                feito << erro;
                return;
            }
            Query q(outra);
            q.setSql("SELECT COUNT(*) AS n FROM teste_Registro WHERE nmRegistro = :n");
            q.bind("n", nome).open();
            feito << nome + (q.asInteger("n") == 1 ? " visto" : " ausente");
        };
    };
    struct Caso {
        const char* nome;
        std::function<void()> roda;
        QStringList esperado;
    };
    // The cases share one table and run in turn, so each uses letters of its own; a repeated
    // letter would make the count differ from 1 and read as "ausente".
    const Caso casos[] = {
        {"sem transação",
         [&] {
             ins.bind("n", "a").exec();
             con().afterCommit(trabalho("a"));
             // Checked inside the case, right after the call, because the final comparison could
             // not tell work done at once from work done later.
             EXPECT_EQ(feito.size(), 1);
         },
         {"a visto"}},
        {"transação confirmada",
         [&] {
             con().beginTrans();
             ins.bind("n", "b").exec();
             con().afterCommit(trabalho("b"));
             EXPECT_TRUE(feito.isEmpty());
             con().commitTrans();
         },
         {"b visto"}},
        {"transação desfeita",
         [&] {
             con().beginTrans();
             ins.bind("n", "c").exec();
             con().afterCommit(trabalho("c"));
             con().rollbackTrans();
         },
         {}},
        {"ponto de salvamento liberado e transação confirmada",
         [&] {
             con().beginTrans();
             con().beginTrans();
             ins.bind("n", "d").exec();
             con().afterCommit(trabalho("d"));
             con().commitTrans();
             // The inner commit only releases the savepoint; the work has to wait for the outer
             // one.
             EXPECT_TRUE(feito.isEmpty());
             con().commitTrans();
         },
         {"d visto"}},
        {"ponto de salvamento liberado e transação desfeita",
         [&] {
             con().beginTrans();
             con().beginTrans();
             ins.bind("n", "e").exec();
             con().afterCommit(trabalho("e"));
             con().commitTrans();
             con().rollbackTrans();
         },
         {}},
        {"ponto de salvamento desfeito e transação confirmada",
         [&] {
             con().beginTrans();
             ins.bind("n", "f").exec();
             con().afterCommit(trabalho("f"));
             con().beginTrans();
             // Registered inside the savepoint and dropped with it, while "f", registered before
             // it, survives. No row "g" is written, so if this work ran by mistake it would add "g
             // ausente" to the list.
             con().afterCommit(trabalho("g"));
             con().rollbackTrans();
             con().commitTrans();
         },
         {"f visto"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        feito.clear();
        c.roda();
        // A transaction left open would turn the next case's beginTrans into a savepoint and
        // change what that case tests.
        EXPECT_FALSE(con().inTransaction());
        EXPECT_EQ(feito, c.esperado);
    }
}

TEST_F(Dados, ServerClockAndFoldingSearch) {
    const QDateTime agora(QDate(2025, 2, 21), QTime(10, 20, 30));
    defineAgora(agora);
    Query q(con());
    q.setSql("SELECT GETDATE() AS Data");
    q.open();
    EXPECT_EQ(q.asDateTime("Data"), agora);

    // A fixed clock is read in whole seconds.
    defineAgora(QDateTime(QDate(2025, 2, 21), QTime(10, 20, 30, 750)));
    q.open();
    // The 750 milliseconds are cut off, not rounded: 10:20:30.750 reads as 10:20:30, where
    // rounding would give 10:20:31.
    EXPECT_EQ(q.asDateTime("Data"), agora);

    // The live clock moves on from one statement to the next.
    con().setServerClock(std::nullopt);
    q.open();
    const QDateTime primeiraLeitura = q.asDateTime("Data");
    EXPECT_LE(qAbs(primeiraLeitura.secsTo(QDateTime::currentDateTime())), 5);
    // Longer than one second, so that two readings in whole seconds are sure to differ.
    QThread::msleep(1100);
    q.open();
    EXPECT_GT(q.asDateTime("Data"), primeiraLeitura);

    struct Caso { const char* texto; const char* dobrado; };
    const Caso casos[] = {{"São Paulo", "sao paulo"}, {"JOÃO D'ÁVILA", "joao d'avila"},
                          {"Çaçador Ü", "cacador u"}, {"", ""}};
    Query f(con());
    f.setSql("SELECT fnSemAcento(:t) AS r");
    for (const Caso& c : casos) {
        f.bind("t", QString::fromUtf8(c.texto)).open();
        EXPECT_EQ(f.asString("r"), QString::fromUtf8(c.dobrado)) << c.texto;
        // The C++ function must fold exactly as the SQL one does, hence the same table of cases
        // for both.
        EXPECT_EQ(foldAccentsAndCase(QString::fromUtf8(c.texto)), QString::fromUtf8(c.dobrado));
    }

    Query ins(con());
    ins.setSql("INSERT INTO teste_Registro (nmRegistro) VALUES (:n)");
    for (const char* n : {"São João", "Sant'Ana", "Joaquim"}) ins.bind("n", QString::fromUtf8(n)).exec();
    Query busca(con());
    // Both the column and the searched text are folded; folding just one side would miss accents
    // or capitals on the other.
    busca.setSql("SELECT nmRegistro FROM teste_Registro WHERE fnSemAcento(nmRegistro) LIKE '%' || fnSemAcento(:t) || '%'");
    busca.bind("t", "JOAO").open();
    // "JOAO" folds to "joao", which is in "sao joao" but not in "joaquim", where a "q" follows
    // "joa".
    EXPECT_EQ(busca.recordCount(), 1);
    busca.bind("t", "sant'a").open();
    EXPECT_EQ(busca.recordCount(), 1);
}

TEST_F(Dados, SisterDatabaseReachedByPrefix) {
    // The table is created, filled and read with the prefix in the statement's text, through
    // execRaw, a Query and valor, so the prefix has to lead to the same place in all three.
    con().execRaw("CREATE TABLE dbFolha.teste_Folha (idFuncionario INTEGER, nmFuncionario VARCHAR(50))");
    Query ins(con());
    ins.setSql("INSERT INTO dbFolha.teste_Folha (idFuncionario, nmFuncionario) VALUES (:i, :n)");
    ins.bind("i", 3).bind("n", "Ana").exec();
    EXPECT_EQ(valor("SELECT nmFuncionario FROM dbFolha.teste_Folha WHERE idFuncionario = 3").toString(), "Ana");
}

TEST(Posicional, NamedPlaceholdersOutsideLiterals) {
    QStringList nomes;
    // Colons that must stay as they are: in a literal, in a "::" cast, in a quoted identifier and
    // in a comment. The line break ends the comment, so the :um after it is a placeholder again.
    const QString sql = toPositional("SELECT ':x', a::text, \"b:c\" FROM t WHERE a = :Um AND b = :dois -- :tres\n AND c = :um", &nomes);
    EXPECT_EQ(sql, "SELECT ':x', a::text, \"b:c\" FROM t WHERE a = ? AND b = ? -- :tres\n AND c = ?");
    // Names come back in lower case, one for each "?", so "um" is listed twice and its value has
    // to be supplied in both positions.
    EXPECT_EQ(nomes, (QStringList{"um", "dois", "um"}));
    // Numbered (SQLite): each name once, in the order it first appears.
    nomes.clear();
    EXPECT_EQ(toPositional("SELECT ':x' WHERE a = :Um AND b = :dois AND c = :um", &nomes, true),
              "SELECT ':x' WHERE a = $1 AND b = $2 AND c = $1");
    EXPECT_EQ(nomes, (QStringList{"um", "dois"}));
}

TEST_F(Dados, AValueNamedInSeveralPlacesIsTheSameInEach) {
    Query q(con());
    // "b" appears before "a" and twice, while the binds below go a, b, c. Values handed over in
    // the order of the binds, or one per place without regard to repeats, would land in the wrong
    // columns.
    q.setSql("SELECT :b AS x, :a AS y, :b AS z, :c AS w");
    q.bind("a", "1").bind("b", "2").bind("c", "3").open();
    EXPECT_EQ(q.value("x").toString(), "2");
    EXPECT_EQ(q.value("y").toString(), "1");
    EXPECT_EQ(q.value("z").toString(), "2");
    EXPECT_EQ(q.value("w").toString(), "3");
    // Run again with other values, as a kept statement is.
    q.bind("a", "4").bind("b", "5").bind("c", "6").open();
    EXPECT_EQ(q.value("x").toString(), "5");
    EXPECT_EQ(q.value("z").toString(), "5");
    EXPECT_EQ(q.value("w").toString(), "6");
}

}  // namespace

// A COMMIT the database refuses (here a deferred foreign key) ends the transaction: nothing of it is
// kept, and the connection can begin the next one, on both backends.
TEST_F(Dados, ACommitTheDatabaseRefusesLeavesNothingOpen) {
    con().execRaw(QStringLiteral("CREATE TABLE teste_Pai (idPai INTEGER PRIMARY KEY)"));
    // Being deferred, the key is checked at COMMIT and not at the INSERT. Without that, the insert
    // below would fail and the commit would never be refused.
    con().execRaw(QStringLiteral("CREATE TABLE teste_Filho (idFilho INTEGER PRIMARY KEY, idPai INTEGER "
                                 "REFERENCES teste_Pai (idPai) DEFERRABLE INITIALLY DEFERRED)"));
    con().beginTrans();
    // No parent 99 exists, but this statement succeeds; the refusal comes from commitTrans.
    con().execRaw(QStringLiteral("INSERT INTO teste_Filho (idFilho, idPai) VALUES (1, 99)"));
    EXPECT_THROW(con().commitTrans(), DbError);
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_Filho").toInt(), 0);

    con().beginTrans();
    con().execRaw(QStringLiteral("INSERT INTO teste_Pai (idPai) VALUES (7)"));
    con().execRaw(QStringLiteral("INSERT INTO teste_Filho (idFilho, idPai) VALUES (2, 7)"));
    con().commitTrans();
    // Only the child with key 2 is there. Its parent 7 was written in the same transaction, so
    // this commit is accepted, and the refused child 1 has not come back with it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_Filho").toInt(), 1);
}
