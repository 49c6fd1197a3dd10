// A read the user may stop: the same rows as a read on the caller's connection, the statement's own
// failure passed on, a cancel that stops a long statement at once, and a failure in the middle of
// the rows that fails the read rather than cutting its rows short.
#include "platform/db/CancellableRead.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "support/TesteComConexao.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

using namespace qrv::db;

namespace {

// A statement of many seconds on either engine, that only counts.
const char* kLenta =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000000) SELECT COUNT(*) AS total FROM n";

class LeituraCancelavel : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        con().execRaw(SchemaInstaller::translate(
            "CREATE TABLE teste_Leitura (idLeitura {{ID}}, nmLeitura VARCHAR(20), vlLeitura NUMERIC(19,4), dtLeitura {{DATETIME}})",
            con().backend()));
        Query q(con());
        q.setSql("INSERT INTO teste_Leitura (nmLeitura, vlLeitura, dtLeitura) VALUES (:n, :v, :d)");
        q.bind("n", "primeira").bind("v", 1.5).bind("d", QDateTime(QDate(2024, 2, 29), QTime(23, 59))).exec();
        q.bind("n", QVariant()).bind("v", QVariant()).bind("d", QVariant()).exec();
        q.bind("n", "terceira").bind("v", -2).bind("d", QDateTime(QDate(2024, 1, 1), QTime(0, 0))).exec();
    }
    // Reads `q` through a CancellableRead, counting the calls that tell its end.
    void leAParte(Query& q, std::atomic<int>& fins) {
        CancellableRead leitura(q, [&fins] { ++fins; });
        leitura.finish(q);
    }
};

}  // namespace

TEST_F(LeituraCancelavel, GivesTheRowsOfTheCallersConnectionWithItsValuesAndClock) {
    defineAgora(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    const char* sql =
        "SELECT idLeitura, nmLeitura, vlLeitura, dtLeitura, GETDATE() AS agora FROM teste_Leitura "
        "WHERE idLeitura >= :de ORDER BY idLeitura";
    for (const bool empacotada : {false, true}) {
        Query direta(con());
        direta.setSql(sql);
        direta.bind("de", 2);
        direta.setPackedRows(empacotada);
        Query aParte(con(), direta);
        std::atomic<int> fins = 0;
        leAParte(aParte, fins);
        direta.open();
        EXPECT_EQ(fins.load(), 1);
        EXPECT_EQ(aParte.packedRows(), empacotada);
        ASSERT_EQ(aParte.fieldCount(), direta.fieldCount());
        ASSERT_EQ(aParte.recordCount(), 2) << empacotada;
        ASSERT_EQ(direta.recordCount(), 2);
        for (int c = 0; c < direta.fieldCount(); ++c) {
            EXPECT_EQ(aParte.fieldName(c), direta.fieldName(c));
            for (int r = 0; r < 2; ++r) EXPECT_EQ(aParte.valueAt(r, c), direta.valueAt(r, c)) << r << " " << c;
        }
        EXPECT_TRUE(aParte.isNull("nmLeitura"));
        aParte.next();
        EXPECT_EQ(aParte.asString("nmLeitura"), "terceira");
        EXPECT_EQ(aParte.asDateTime("agora"), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    }
}

TEST_F(LeituraCancelavel, TheStatementsFailureIsPassedOnAndTheQueryLeftClosed) {
    Query q(con());
    q.setSql("SELECT nada FROM tabela_que_falta");
    std::atomic<int> fins = 0;
    EXPECT_THROW(leAParte(q, fins), DbError);
    EXPECT_EQ(fins.load(), 1);
    EXPECT_FALSE(q.isOpen());
}

TEST_F(LeituraCancelavel, ACancelStopsALongStatementAtOnceWhenAskedEarlyOrLate) {
    // Asked before the statement started (at once) and while it runs.
    for (const int aposMs : {0, 300}) {
        Query q(con());
        q.setSql(kLenta);
        std::atomic<int> fins = 0;
        QElapsedTimer relogio;
        relogio.start();
        CancellableRead leitura(q, [&fins] { ++fins; });
        QThread::msleep(aposMs);
        while (!leitura.isDone() && relogio.elapsed() < 20000) {
            leitura.cancel();  // as the window does: asked again until the read ends
            QThread::msleep(50);
        }
        EXPECT_THROW(leitura.finish(q), ReadCancelled) << aposMs;
        EXPECT_LT(relogio.elapsed(), 5000) << aposMs;
        EXPECT_EQ(fins.load(), 1);
        EXPECT_FALSE(q.isOpen());
    }
    // The caller's connection is untouched.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_Leitura").toInt(), 3);
}

TEST_F(LeituraCancelavel, AReadLeftRunningIsCancelledWhenItsOwnerGoes) {
    Query q(con());
    q.setSql(kLenta);
    QElapsedTimer relogio;
    relogio.start();
    {
        CancellableRead leitura(q, {});
        QThread::msleep(200);
    }
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_FALSE(q.isOpen());
}

// A statement that fails on a later row: the read fails, it does not hand back the rows before it.
TEST_F(LeituraCancelavel, AFailureAfterTheFirstRowsFailsTheRead) {
    Query q(con());
    q.setSql("SELECT idLeitura, CASE WHEN idLeitura = 3 THEN ABS(idLeitura - 9223372036854775807 - 4) ELSE idLeitura END AS v "
             "FROM teste_Leitura ORDER BY idLeitura");
    for (const bool empacotada : {false, true}) {
        q.setPackedRows(empacotada);
        EXPECT_THROW(q.open(), DbError) << empacotada;
        EXPECT_FALSE(q.isOpen());
        EXPECT_EQ(q.recordCount(), 0);
    }
}
