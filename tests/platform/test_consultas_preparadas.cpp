// Statements kept prepared by the connection: run again with other values, after a failure, after
// a change of the schema, and inside savepoints.
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "support/TesteComConexao.h"

using namespace qrv::db;

namespace {

class ConsultasPreparadas : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        con().execRaw(SchemaInstaller::translate(
            "CREATE TABLE teste_Codigo (idCodigo {{ID}}, cdCodigo VARCHAR(10) NOT NULL UNIQUE)", con().backend()));
    }
    // The same statement text each time, as a window or procedure runs it.
    void insere(const QString& codigo) {
        Query q(con());
        q.setSql("INSERT INTO teste_Codigo (cdCodigo) VALUES (:cd)");
        q.bind("cd", codigo).exec();
    }
    QStringList todos() {
        Query q(con());
        q.setSql("SELECT * FROM teste_Codigo ORDER BY idCodigo");
        q.open();
        QStringList linhas;
        for (; !q.eof(); q.next()) {
            QStringList campos;
            for (int i = 1; i < q.fieldCount(); ++i) campos << q.value(i).toString();
            linhas << campos.join('|');
        }
        return linhas;
    }
};

}  // namespace

TEST_F(ConsultasPreparadas, AStatementRunsAgainAfterAFailureAndAfterTheSchemaChanges) {
    insere("A");
    insere("B");
    // A refused run leaves the statement usable, inside a savepoint as a procedure runs it.
    con().beginTrans();
    con().beginTrans();
    EXPECT_THROW(insere("A"), DbError);
    con().rollbackTrans();
    insere("C");
    con().commitTrans();
    EXPECT_EQ(todos(), QStringList({"A", "B", "C"}));

    // A column added: the same SELECT * text shows it.
    con().execRaw("ALTER TABLE teste_Codigo ADD COLUMN dsCodigo VARCHAR(20)");
    con().execRaw("UPDATE teste_Codigo SET dsCodigo = 'x' WHERE cdCodigo = 'B'");
    EXPECT_EQ(todos(), QStringList({"A|", "B|x", "C|"}));

    // A rolled-back transaction keeps nothing, and the statements go on.
    con().beginTrans();
    insere("D");
    con().rollbackTrans();
    insere("E");
    EXPECT_EQ(todos(), QStringList({"A|", "B|x", "C|", "E|"}));
}

// An insert that reads back the key of its row: the key of that very row, 0 when the statement wrote
// none (not the key an earlier insert got), and the statement's text unchanged for its next runs.
TEST_F(ConsultasPreparadas, AnInsertHandsBackTheKeyOfItsOwnRow) {
    insere("A");
    const QString sql = "INSERT INTO teste_Codigo (cdCodigo) SELECT :cd FROM teste_Codigo WHERE cdCodigo = :existe";
    Query q(con());
    q.setSql(sql);
    struct Caso {
        const char* codigo;
        const char* existe;  // the row the SELECT needs: none, no row is written
        bool grava;
    };
    const Caso casos[] = {{"B", "A", true}, {"C", "X", false}, {"D", "B", true}, {"E", "B", true}, {"F", "", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        const qint64 chave = q.bind("cd", c.codigo).bind("existe", c.existe).insertReturningKey("idCodigo");
        EXPECT_EQ(q.sql(), sql);
        if (!c.grava) {
            EXPECT_EQ(chave, 0);
            continue;
        }
        EXPECT_EQ(chave, valor("SELECT idCodigo FROM teste_Codigo WHERE cdCodigo = :c", {{"c", c.codigo}}).toLongLong());
    }
    // A refused row throws, and the next one gets its own key.
    EXPECT_THROW(q.bind("cd", "B").bind("existe", "A").insertReturningKey("idCodigo"), DbError);
    const qint64 depois = q.bind("cd", "G").bind("existe", "A").insertReturningKey("idCodigo");
    EXPECT_EQ(depois, valor("SELECT idCodigo FROM teste_Codigo WHERE cdCodigo = 'G'").toLongLong());
    // The same query runs on as a plain statement.
    EXPECT_EQ(q.bind("cd", "H").bind("existe", "A").exec(), 1);
    EXPECT_EQ(todos(), QStringList({"A", "B", "D", "E", "G", "H"}));
}
