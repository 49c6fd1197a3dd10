// The pieces of SQL the two backends spell differently: an outer apply of aggregates gives each
// outer row the aggregates of its own rows only, Null (COUNT too) when it has none, with the
// parameters of its condition bound on the outer query; a date as "dd/mm/yyyy" text.
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "support/TesteComConexao.h"

#include <QRegularExpression>

using namespace qrv::db;

namespace {

class Dialeto : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        for (const char* sql : {"CREATE TABLE teste_Dono (idDono {{ID}}, nmDono VARCHAR(20))",
                                "CREATE TABLE teste_Conta (idConta {{ID}}, idDono INTEGER, vlConta INTEGER, flPaga SMALLINT)"})
            con().execRaw(SchemaInstaller::translate(sql, con().backend()));
        for (const char* sql : {"INSERT INTO teste_Dono (nmDono) VALUES ('Ana')", "INSERT INTO teste_Dono (nmDono) VALUES ('Bia')",
                                "INSERT INTO teste_Dono (nmDono) VALUES ('Caio')",
                                "INSERT INTO teste_Conta (idDono, vlConta, flPaga) VALUES (1, 10, 0)",
                                "INSERT INTO teste_Conta (idDono, vlConta, flPaga) VALUES (1, 30, 0)",
                                "INSERT INTO teste_Conta (idDono, vlConta, flPaga) VALUES (1, 99, 1)",
                                "INSERT INTO teste_Conta (idDono, vlConta, flPaga) VALUES (2, 5, 1)",
                                "INSERT INTO teste_Conta (idDono, vlConta, flPaga) VALUES (3, 7, 0)"})
            con().execRaw(sql);
    }
    // "name:count:min:max" of each owner, "-" for Null.
    // `donos`: the outer query's condition, also given as the query of its keys.
    QStringList aplica(int paga, int minimo, const QString& donos = QString()) {
        const QString onde = donos.isEmpty() ? QString() : " WHERE " + donos;
        const QString juncao = Dialect(con()).outerApplyAggregate(
            "COUNT(*) AS Qtd, MIN(T.vlConta) AS Menor, MAX(T.vlConta) AS Maior", "teste_Conta T",
            "T.flPaga = :paga AND T.vlConta >= :minimo", "T.idDono", "D.idDono", "A",
            donos.isEmpty() ? QString() : "SELECT D.idDono FROM teste_Dono D" + onde);
        Query q(con());
        q.setSql("SELECT D.nmDono, A.Qtd, A.Menor, A.Maior FROM teste_Dono D" + juncao + onde + " ORDER BY D.nmDono");
        q.bind("paga", paga).bind("minimo", minimo).open();
        QStringList r;
        const auto texto = [&q](const char* c) { return q.value(c).isNull() ? QString("-") : q.asString(c); };
        for (; !q.eof(); q.next()) r << QStringList{q.asString("nmDono"), texto("Qtd"), texto("Menor"), texto("Maior")}.join(':');
        return r;
    }
};

}  // namespace

TEST_F(Dialeto, AnOuterApplyOfAggregatesKeepsEveryOuterRow) {
    struct Caso {
        int paga, minimo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {0, 0, {"Ana:2:10:30", "Bia:-:-:-", "Caio:1:7:7"}},
        {1, 0, {"Ana:1:99:99", "Bia:1:5:5", "Caio:-:-:-"}},
        {0, 20, {"Ana:1:30:30", "Bia:-:-:-", "Caio:-:-:-"}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(aplica(c.paga, c.minimo), c.esperado) << c.paga << " " << c.minimo;
        // Limited to the outer rows' own keys, the same rows come out.
        EXPECT_EQ(aplica(c.paga, c.minimo, "D.nmDono <> 'Bia'"), QStringList(c.esperado).filter(QRegularExpression("^(Ana|Caio):")))
            << c.paga << " " << c.minimo;
    }
}

// A date-time sent as text reads as the data layer reads the column itself, to the second, at any
// hour of the day, and Null stays Null.
TEST_F(Dialeto, ADateTimeAsTextReadsAsTheColumnItself) {
    con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_DataHora (idData {{ID}}, dtData {{DATETIME}})", con().backend()));
    Query ins(con());
    ins.setSql("INSERT INTO teste_DataHora (dtData) VALUES (:d)");
    for (const QVariant& d : {QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))), QVariant(QDateTime(QDate(2025, 1, 5), QTime(0, 0))),
                              QVariant(QDateTime(QDate(2024, 10, 20), QTime(7, 5, 9))), QVariant()})
        ins.bind("d", d).exec();
    Query q(con());
    q.setSql("SELECT dtData, " + Dialect(con()).dateTimeText("dtData") + " AS Texto FROM teste_DataHora ORDER BY idData");
    q.open();
    QStringList lidas, coluna;
    for (; !q.eof(); q.next()) {
        lidas << (q.isNull("Texto") ? QString("-") : q.asString("Texto"));
        coluna << (q.isNull("dtData") ? QString("-") : q.asString("dtData"));
    }
    EXPECT_EQ(lidas, (QStringList{"2024-02-29 23:59:59", "2025-01-05 00:00:00", "2024-10-20 07:05:09", "-"}));
    EXPECT_EQ(lidas, coluna);
}

TEST_F(Dialeto, ADateAsTextIsDayMonthYearWhateverTheTime) {
    con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_Data (idData {{ID}}, dtData {{DATETIME}})", con().backend()));
    Query ins(con());
    ins.setSql("INSERT INTO teste_Data (dtData) VALUES (:d)");
    for (const QVariant& d : {QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))), QVariant(QDateTime(QDate(2025, 1, 5), QTime(0, 0))),
                              QVariant()})
        ins.bind("d", d).exec();
    Query q(con());
    q.setSql("SELECT " + Dialect(con()).dateText("dtData") + " AS Data FROM teste_Data ORDER BY idData");
    q.open();
    QStringList datas;
    for (; !q.eof(); q.next()) datas << (q.isNull("Data") ? QString("-") : q.asString("Data"));
    EXPECT_EQ(datas, (QStringList{"29/02/2024", "05/01/2025", "-"}));
}

// Dates compared as dates: the same day at any hour is equal, the day after is later, also across a
// month end; a bound date-time goes through the same piece.
TEST_F(Dialeto, DatesWithoutTheirTimeCompareAsDays) {
    con().execRaw(SchemaInstaller::translate("CREATE TABLE teste_Dia (idDia {{ID}}, dtA {{DATETIME}}, dtB {{DATETIME}})", con().backend()));
    Query ins(con());
    ins.setSql("INSERT INTO teste_Dia (dtA, dtB) VALUES (:a, :b)");
    const QDateTime casos[][2] = {
        {QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)), QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
        {QDateTime(QDate(2024, 1, 31), QTime(0, 0)), QDateTime(QDate(2024, 2, 1), QTime(0, 0, 1))},
        {QDateTime(QDate(2024, 3, 1), QTime(8, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 0))},
    };
    for (const auto& c : casos) ins.bind("a", c[0]).bind("b", c[1]).exec();
    const Dialect d(con());
    Query q(con());
    q.setSql("SELECT CASE WHEN " + d.dateOnly("dtA") + " = " + d.dateOnly("dtB") + " THEN 'igual' WHEN " + d.dateOnly("dtA") + " < " +
             d.dateOnly("dtB") + " THEN 'antes' ELSE 'depois' END AS r, CASE WHEN " + d.dateOnly("dtA") + " = " + d.dateOnly(":p") +
             " THEN 1 ELSE 0 END AS p FROM teste_Dia ORDER BY idDia");
    q.bind("p", QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) r << q.asString("r") + q.asString("p");
    EXPECT_EQ(r, (QStringList{"igual1", "antes1", "depois0"}));
}

// The texts of a correlated subquery joined in the given order, whatever order the rows were written
// in; an outer row without rows gets Null.
TEST_F(Dialeto, JoinedTextsFollowTheOrderGivenAndAreNullWithoutRows) {
    for (const char* sql : {"CREATE TABLE teste_Item (idItem {{ID}}, idDono INTEGER, nmItem VARCHAR(20))"})
        con().execRaw(SchemaInstaller::translate(sql, con().backend()));
    for (const char* sql : {"INSERT INTO teste_Item (idDono, nmItem) VALUES (1, 'Vaso')", "INSERT INTO teste_Item (idDono, nmItem) VALUES (1, 'Coroa')",
                            "INSERT INTO teste_Item (idDono, nmItem) VALUES (1, 'Lápide')", "INSERT INTO teste_Item (idDono, nmItem) VALUES (2, 'Urna')"})
        con().execRaw(sql);
    struct Caso {
        const char* ordem;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"I.nmItem", {"Ana:Coroa, Lápide, Vaso", "Bia:Urna", "Caio:-"}},
        {"I.nmItem DESC", {"Ana:Vaso, Lápide, Coroa", "Bia:Urna", "Caio:-"}},
        {"I.idItem", {"Ana:Vaso, Coroa, Lápide", "Bia:Urna", "Caio:-"}},
    };
    for (const Caso& c : casos) {
        Query q(con());
        q.setSql("SELECT D.nmDono, " +
                 Dialect(con()).joinedTexts("I.nmItem", "teste_Item I", "I.idDono = D.idDono AND I.nmItem <> :fora", c.ordem, ", ") +
                 " AS Itens FROM teste_Dono D ORDER BY D.nmDono");
        q.bind("fora", "Nenhum").open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.asString("nmDono") + ":" + (q.isNull("Itens") ? QString("-") : q.asString("Itens"));
        EXPECT_EQ(r, c.esperado) << c.ordem;
    }
}

// A join in order gives the rows of an inner join; the embedded engine begins with its left table
// even where an index on the right one would have it begin there.
TEST_F(Dialeto, AJoinInOrderIsAnInnerJoinBegunOnItsLeftTable) {
    con().execRaw("CREATE INDEX ixTesteDonoNome ON teste_Dono (nmDono)");
    con().execRaw("CREATE INDEX ixTesteContaDono ON teste_Conta (idDono)");
    const Dialect d(con());
    Query q(con());
    const QString texto = "SELECT D.nmDono, T.vlConta FROM teste_Conta T " + d.joinInOrder() +
                          " teste_Dono D ON D.idDono = T.idDono WHERE D.nmDono = :nome ORDER BY T.vlConta";
    q.setSql(texto);
    q.bind("nome", "Ana").open();
    QStringList r;
    for (; !q.eof(); q.next()) r << q.asString("nmDono") + ':' + q.asString("vlConta");
    EXPECT_EQ(r, (QStringList{"Ana:10", "Ana:30", "Ana:99"}));
    if (con().backend() != Backend::SQLite) return;
    Query plano(con());
    plano.setSql("EXPLAIN QUERY PLAN " + texto);
    plano.bind("nome", "Ana").open();
    ASSERT_FALSE(plano.eof());
    EXPECT_TRUE(plano.asString("detail").contains(QRegularExpression("\\bT\\b"))) << plano.asString("detail").toStdString();
}

// A select in key order gives the select's rows; the embedded engine gives them in the key's order
// even where an index of another order serves the select's condition.
TEST_F(Dialeto, ASelectInKeyOrderKeepsItsRowsAndTheEmbeddedEngineReadsThemByKey) {
    con().execRaw("CREATE INDEX ixTesteContaValor ON teste_Conta (vlConta)");
    const Dialect d(con());
    const auto linhas = [this](const QString& texto) {
        Query q(con());
        q.setSql(texto);
        q.bind("minimo", 6).open();
        QStringList r;
        for (; !q.eof(); q.next()) r << q.asString("idConta") + ':' + q.asString("vlConta");
        return r;
    };
    const QString select = "SELECT T.idConta, T.vlConta FROM teste_Conta T WHERE T.vlConta > :minimo";
    QStringList emOrdem = linhas(d.inKeyOrder(select, "T.idConta"));
    if (con().backend() == Backend::SQLite) {
        // The select alone is read through the index of values: 5 (of value 7) first.
        EXPECT_EQ(linhas(select).value(0), "5:7");
        EXPECT_EQ(emOrdem, (QStringList{"1:10", "2:30", "3:99", "5:7"}));
    }
    emOrdem.sort();
    EXPECT_EQ(emOrdem, (QStringList{"1:10", "2:30", "3:99", "5:7"}));
}
