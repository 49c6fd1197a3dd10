// One-value queries with bound parameters, the server date and the company and contract lookups.
#include "app/GeralConsultas.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "support/TesteComBanco.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the application's query helpers on the test database and compares their answers with rows
// each test has just inserted. The rows go in through executa, with bound values wherever the text
// or date matters, and the helpers read them back over the same fixture. The derived fixtures run
// this class's SetUp first and only then seed companies or contracts. Tests that depend on the
// date set the server clock with defineAgora, so their answers do not change with the day they
// run.
class Consultas : public TesteComBanco {
protected:
    // Each call builds its own query, so no parameter is left over from an earlier statement. The
    // text is set before the values are bound.
    void executa(const QString& sql, const QVariantMap& params = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(params);
        q.exec();
    }
};

TEST_F(Consultas, VolteReadsTheFirstRowWithBoundParameters) {
    // The first two names hold quotes and SQL text. Pasted into the statement, the quote in
    // Sant'Ana would end the literal early; as bound values they are stored letter for letter.
    for (const QString& nome : {QString("Sant'Ana"), QString("'; DELETE FROM tbgFilial; --"), QString("Norte")})
        executa("INSERT INTO tbgFilial (nmFilial) VALUES (:n)", {{"n", nome}});
    const QString sql = "SELECT idFilial, nmFilial FROM tbgFilial WHERE nmFilial = :nome ORDER BY idFilial";
    // The column is asked for in another case than in the SELECT, and must still be found.
    EXPECT_EQ(Volte(sql, "NMFILIAL", {{"nome", "Sant'Ana"}}).toString(), "Sant'Ana");
    EXPECT_EQ(Volte(sql, "nmFilial", {{"nome", "'; DELETE FROM tbgFilial; --"}}).toString(),
              "'; DELETE FROM tbgFilial; --");
    EXPECT_TRUE(Volte(sql, "nmFilial", {{"nome", "Sul"}}).isNull());
    // No row matches Sul, so the fourth argument comes back instead of a null. The next check has
    // a row, and there the default must be ignored.
    EXPECT_EQ(Volte(sql, "idFilial", {{"nome", "Sul"}}, -5).toInt(), -5);
    EXPECT_EQ(Volte(sql, "nmFilial", {{"nome", "Norte"}}, "padrão").toString(), "Norte");
    // Three inserts and still three rows: the DELETE inside the second name was kept as data and
    // did not run.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgFilial").toInt(), 3);
    // A column absent from the result raises an error even though a row was found, so a misspelt
    // name cannot pass for an empty value.
    EXPECT_THROW(Volte(sql, "naoExiste", {{"nome", "Norte"}}), qrv::db::DbError);
    EXPECT_THROW(Volte("SELECT * FROM tabelaQueNaoExiste", "x"), qrv::db::DbError);
}

TEST_F(Consultas, VolteParametroFindsTheRowByName) {
    // Only :n is a parameter here. The colon in '04:00' lies inside a literal and must not be
    // taken for one.
    executa("INSERT INTO cntParametro (nmParametro, vlTexto, vlInteger) VALUES (:n, '04:00', 7)",
            {{"n", "Horário D'Extra"}});
    EXPECT_EQ(VolteParametro("Horário D'Extra", "vlTexto").toString(), "04:00");
    EXPECT_EQ(VolteParametro("Horário D'Extra", "vlInteger").toInt(), 7);
    EXPECT_TRUE(VolteParametro("Outro", "vlTexto").isNull());
    // The field argument is a column name, which a bound value cannot replace, so anything longer
    // than a name has to end in DbError.
    EXPECT_THROW(VolteParametro("Horário D'Extra", "vlTexto FROM cntParametro; --"), qrv::db::DbError);
}

TEST_F(Consultas, DataServidorIsTheServerClock) {
    const QDateTime agora(QDate(2024, 2, 29), QTime(23, 59, 58));
    defineAgora(agora);
    EXPECT_EQ(DataServidor(), agora);
}

TEST_F(Consultas, NovaQueryIsOpenOnTheGivenConnection) {
    executa("INSERT INTO tbgFilial (nmFilial, idFilialAdministrativa) VALUES ('A', 1), ('B', 1), ('C', 2)");
    // The query comes back already open and on its first record: the field is read below without
    // any open or move.
    auto q = NovaQuery("SELECT nmFilial FROM tbgFilial WHERE idFilialAdministrativa = :adm ORDER BY nmFilial",
                       {{"adm", 1}});
    ASSERT_TRUE(q->isOpen());
    EXPECT_EQ(q->recordCount(), 2);
    EXPECT_EQ(q->asString("nmFilial"), "A");
    // Compares addresses, so it must be the very same connection object.
    EXPECT_EQ(&q->connection(), &con());
}

class Consultas_Empresa : public Consultas {
protected:
    // Branch and company numbers differ on purpose: mistaking branch 128 for a company would find
    // nothing. Company 2 has real values but is disabled, so its empty answers can only come from
    // the flag; company 3 is active with NULL in those columns.
    void SetUp() override {
        Consultas::SetUp();
        executa("INSERT INTO tbgEmpresa (idEmpresa, nmFantasia, nmPlano, idLogomarca, flDesativado) VALUES "
                "(1, 'Quorvanel Parque', 'Plano Ouro', 3, 0), (2, 'Antiga', 'Plano Prata', 9, 1), (3, NULL, NULL, NULL, 0)");
        executa("INSERT INTO tbgFilial (idFilial, nmFilial, idEmpresa) VALUES (128, 'Ostrevia', 1), (149, 'Calventa', 2), "
                "(150, 'Sem dados', 3)");
    }
};

TEST_F(Consultas_Empresa, CompanyOfTheBranch) {
    EXPECT_EQ(LogomarcaDaEmpresa(128), 3);
    EXPECT_EQ(PlanoDaEmpresa(128), "Plano Ouro");
    EXPECT_EQ(NomeFantasiaDaEmpresa(128), "Quorvanel Parque");
    // A disabled company, a company without values and an unknown branch give the empty values.
    for (int filial : {149, 150, 999}) {
        EXPECT_EQ(LogomarcaDaEmpresa(filial), 0) << filial;
        EXPECT_EQ(PlanoDaEmpresa(filial), "") << filial;
        EXPECT_EQ(NomeFantasiaDaEmpresa(filial), "") << filial;
    }
}

class Consultas_Contrato : public Consultas {
protected:
    // Contract ids and codes differ (1 and 1001), so a mix-up of the two shows in the results.
    void SetUp() override {
        Consultas::SetUp();
        defineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        executa("INSERT INTO cntContrato (idContrato, cdContrato) VALUES (1, 1001), (2, 1002), (3, 1003)");
    }
    // A null QVariant in pago stores NULL in dtPago, which makes the invoice unpaid.
    void fatura(int id, int contrato, const QDateTime& vencimento, const QVariant& pago, int excluida) {
        executa("INSERT INTO cntFatura (idFatura, idContrato, dtVencimento, dtPago, flExcluida) VALUES (:id, :c, :v, :p, :e)",
                {{"id", id}, {"c", contrato}, {"v", vencimento}, {"p", pago}, {"e", excluida}});
    }
};

TEST_F(Consultas_Contrato, CodigoContratoPrefersTheSale) {
    fatura(10, 1, QDateTime(QDate(2024, 1, 1), QTime()), QVariant(), 0);
    fatura(11, 2, QDateTime(QDate(2024, 1, 1), QTime()), QVariant(), 0);
    executa("INSERT INTO vwComVendaAtivas (idVenda, cdContrato) VALUES (50, 7777)");
    // Invoice 11 belongs to contract 2, code 1002, but is now tied to sale 50 as well, so 7777
    // must win. Invoice 10 has no sale and falls back to its contract's 1001.
    executa("INSERT INTO comFaturaVenda (idFatura, idVenda) VALUES (11, 50)");
    EXPECT_EQ(CodigoContrato(10), 1001);
    EXPECT_EQ(CodigoContrato(11), 7777);
    EXPECT_EQ(CodigoContrato(99), 0);
}

TEST_F(Consultas_Contrato, ClienteAdimplenteOnTheServerClock) {
    const QDateTime ontem(QDate(2024, 5, 9), QTime(9, 0));
    const QDateTime amanha(QDate(2024, 5, 11), QTime(9, 0));
    fatura(20, 1, ontem, QVariant(), 0);                    // overdue and open
    fatura(21, 2, ontem, ontem, 0);                         // paid
    fatura(22, 2, ontem, QVariant(), 1);                    // deleted
    fatura(23, 2, amanha, QVariant(), 0);                   // not yet due
    EXPECT_FALSE(ClienteAdimplente(1001));
    // None of the invoices of 1002 counts as debt, and 1003 has no invoices at all, which also
    // means up to date.
    EXPECT_TRUE(ClienteAdimplente(1002));
    EXPECT_TRUE(ClienteAdimplente(1003));
    // One second past the due time of invoice 23. Nothing but the clock has changed, so the server
    // time alone turns 1002 into a debtor.
    defineAgora(amanha.addSecs(1));
    EXPECT_FALSE(ClienteAdimplente(1002));
}

TEST_F(Consultas_Contrato, BonusAnualGeradoIsTrueWhenNoCouponExists) {
    executa("INSERT INTO promoCPCupom (idTipoCupom, cdContrato, cdBaixa) VALUES (4, 1001, :b), (3, 1002, :b2)",
            {{"b", "Bônus ano 2023"}, {"b2", "Bônus ano 2023"}});
    // The result reads backwards from the name: False means that a coupon of kind 4 for this
    // contract and year is already there.
    EXPECT_FALSE(BonusAnualGerado(1001, "2023"));
    EXPECT_TRUE(BonusAnualGerado(1001, "2024"));
    EXPECT_TRUE(BonusAnualGerado(1002, "2023"));  // another kind of coupon
    // The whole text is taken as the year and matches no coupon, hence True. Read as SQL, its OR
    // would match the stored coupon and give False.
    EXPECT_TRUE(BonusAnualGerado(1001, "2023' OR '1'='1"));
}

TEST_F(Consultas_Contrato, ContaQtdClientePlanoIndividual) {
    executa("INSERT INTO tbgPessoaFisica (idPessoa, dtFalecimento) VALUES (1, NULL), (2, :f), (3, NULL)",
            {{"f", QDateTime(QDate(2020, 3, 1), QTime())}});
    executa("INSERT INTO cntServicoCliente (idContrato, idServico, idPessoa) VALUES (1, 5, 1), (1, 5, 2), (1, 6, 3), (2, 5, 3)");
    // Service 5 of contract 1 has persons 1 and 2, and person 2 has a date of death. False counts
    // the living only, giving 1; True counts both, giving 2.
    EXPECT_EQ(local->ContaQtdClientePlanoIndividual(1, 5, false), 1);
    EXPECT_EQ(local->ContaQtdClientePlanoIndividual(1, 5, true), 2);
    EXPECT_EQ(local->ContaQtdClientePlanoIndividual(1, 7, true), 0);
}

TEST_F(Consultas_Contrato, ContaQtdClientePlanoIndividualSavesItsSqlText) {
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    local->Ini = std::make_unique<qrv::IniFile>(pasta.filePath("Config.ini"));
    // The helper writes its SQL to the folder named by this key, so the key must be set before the
    // first call.
    local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", pasta.path());
    const QString arquivo = pasta.filePath(local->Sistema + "_ContaQtdClientePlanoIndividual.SQL");
    // Opens the file anew on each call, so the later checks see the text of the second run.
    const auto texto = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };

    // No rows were inserted, so the count is 0, yet the SQL text must be saved all the same.
    EXPECT_EQ(local->ContaQtdClientePlanoIndividual(1, 5, false), 0);
    EXPECT_TRUE(texto().contains("cntServicoCliente"));
    EXPECT_TRUE(texto().contains("P.dtFalecimento IS NULL"));
    EXPECT_EQ(local->ContaQtdClientePlanoIndividual(1, 5, true), 0);
    EXPECT_FALSE(texto().contains("dtFalecimento"));  // replaced by the last text run
}

}  // namespace
