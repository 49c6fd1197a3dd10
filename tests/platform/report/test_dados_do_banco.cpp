// A report over a query of the database: decimals, dates and names read alike on both backends.
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "ApoioRelatorio.h"
#include "support/TesteComConexao.h"

using namespace qrv::report;

class RelatorioDoBanco : public TesteComConexao {
protected:
    // A layout of two pages: the list "Lista" (field n), then the summary "Resumo" (field n).
    static QString layoutDeDuasPaginas(const QTemporaryDir& pasta) {
        return teste::gravaLayout(pasta, "DuasPaginas.fr3", R"(<report>
      <page name="Lista"><data dataset="Lista"><row height="5"><text x="0" y="0" width="190" height="5">[Lista.n]</text></row></data></page>
      <page name="Resumo"><data dataset="Resumo"><row height="5"><text x="0" y="0" width="190" height="5">Resumo [Resumo.n]</text></row></data></page>
      </report>)");
    }
    // The numbers 1 to 200 (field n), a list of several pages.
    static void abreListaDeDuzentos(qrv::db::Query& lista) {
        lista.setSql("WITH RECURSIVE N(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM N WHERE n < 200) SELECT n FROM N");
        lista.open();
    }
};

TEST_F(RelatorioDoBanco, LeAsLinhasDeUmaConsulta) {
    con().execRaw(qrv::db::SchemaInstaller::translate(
        "CREATE TABLE teste_Fatura (idFatura {{ID}}, nmPessoa VARCHAR(60), vlFatura NUMERIC(19,4), dtVencimento {{DATETIME}})",
        con().backend()));
    const struct { const char* nome; const char* valor; QDate data; } linhas[] = {
        {"Ana D'Ávila", "1250.10", QDate(2024, 1, 10)}, {"Ana D'Ávila", "0.20", QDate(2024, 2, 10)}, {"Bruno", "99.99", QDate(2024, 3, 31)}};
    for (const auto& l : linhas) {
        qrv::db::Query q(con());
        q.setSql("INSERT INTO teste_Fatura (nmPessoa, vlFatura, dtVencimento) VALUES (:n, :v, :d)");
        q.bind("n", QString::fromUtf8(l.nome)).bind("v", teste::dinheiro(l.valor)).bind("d", QDateTime(l.data, QTime(0, 0))).exec();
    }
    qrv::db::Query q(con());
    q.setSql("SELECT nmPessoa, vlFatura, dtVencimento FROM teste_Fatura ORDER BY idFatura");
    q.open();
    QTemporaryDir pasta;
    Report r;
    r.loadFile(teste::gravaLayout(pasta, "Banco.fr3", R"(<report><page><data dataset="Relatorio">
      <group condition="Relatorio.NMPESSOA"><footer height="5"><text x="0" y="0" width="190" height="5">[Relatorio.nmPessoa]: [FORMAT(SUM(Relatorio.vlFatura), 'reais')]</text></footer></group>
      <row height="5"><text x="0" y="0" width="190" height="5">[FORMAT(Relatorio.dtVencimento, 'date')] [Relatorio.vlFatura * 2]</text></row>
      </data></page></report>)"));
    r.setQuery("Relatorio", q);
    EXPECT_EQ(r.prepare().texts(0), (QStringList{"10/01/2024 2.500,20", "10/02/2024 0,40", "Ana D'Ávila: R$ 1.250,30",
                                                  "31/03/2024 199,98", "Bruno: R$ 99,99"}));
}

// Rows kept packed print the pages of rows held whole: groups that look ahead for their totals, a
// sub-report keyed on each row, a summary over every row, page after page.
TEST_F(RelatorioDoBanco, LinhasEmpacotadasImprimemAsMesmasPaginas) {
    con().execRaw(qrv::db::SchemaInstaller::translate(
        "CREATE TABLE teste_Parcela (idParcela {{ID}}, idContrato INTEGER, nmBairro VARCHAR(60), vlParcela NUMERIC(19,4), "
        "dtVencimento {{DATETIME}}, dsNota VARCHAR(200))",
        con().backend()));
    for (int i = 0; i < 400; ++i) {
        qrv::db::Query q(con());
        q.setSql("INSERT INTO teste_Parcela (idContrato, nmBairro, vlParcela, dtVencimento, dsNota) VALUES (:c, :b, :v, :d, :n)");
        q.bind("c", i / 7).bind("b", i < 150 ? QStringLiteral("CENTRO") : QStringLiteral("SÃO JOSÉ"))
            .bind("v", QVariant::fromValue(qrv::Money::fromUnits(i * 12345 + 1)))
            .bind("d", QDateTime(QDate(2024, 1, 31).addMonths(i % 13), QTime(0, 0)))
            .bind("n", i % 5 ? QVariant(QStringLiteral("nota %1").arg(i)) : QVariant())
            .exec();
    }
    const char* sql = "SELECT P.*, P.vlParcela * 3 AS vlTriplo FROM teste_Parcela P ORDER BY nmBairro, idContrato, idParcela";
    QTemporaryDir pasta;
    const QString layout = teste::gravaLayout(pasta, "Empacotado.fr3", R"(<report><page><data dataset="Relatorio">
      <group condition="Relatorio.nmBairro"><header height="5"><text x="0" y="0" width="190" height="5">[Relatorio.nmBairro] [SUM(Relatorio.vlParcela)]</text></header>
       <group condition="Relatorio.idContrato"><footer height="5"><text x="0" y="0" width="190" height="5">Contrato [Relatorio.idContrato]: [SUM(Relatorio.vlTriplo)] [COUNT()]</text></footer></group>
       <footer height="5"><text x="0" y="0" width="190" height="5">Bairro: [SUM(Relatorio.vlParcela)]</text></footer></group>
      <row height="5"><text x="0" y="0" width="190" height="5">[FORMAT(Relatorio.dtVencimento, 'date')] [Relatorio.vlParcela] [Relatorio.dsNota]</text></row>
      </data>
      <summary height="5"><text x="0" y="0" width="190" height="5">Total: [SUM(Relatorio.vlParcela)] em [COUNT()]</text></summary>
      </page></report>)");
    std::vector<QStringList> paginas[2];
    for (const bool empacotadas : {false, true}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.setPackedRows(empacotadas);
        q.open();
        Report r;
        r.loadFile(layout);
        r.setQuery("Relatorio", q);
        const PreparedReport& feito = r.prepare();
        for (int p = 0; p < feito.pageCount(); ++p) paginas[empacotadas].push_back(feito.texts(p));
    }
    ASSERT_GT(paginas[0].size(), 5u);
    EXPECT_EQ(paginas[1], paginas[0]);
    EXPECT_TRUE(paginas[0].front().contains("CENTRO 13.795,55")) << paginas[0].front().join(" | ").toStdString();
    EXPECT_TRUE(paginas[0].front().contains("Contrato 0: 77,78 7"));
    EXPECT_EQ(paginas[0].back().back(), "Total: 98.513,14 em 400");
}

// The rows of a later page read from a query opened when the layout gets there: not for the first
// page, once for the whole report; a statement that fails then is told in the system's words.
TEST_F(RelatorioDoBanco, AConsultaDeUmaPaginaAdianteAbreQuandoOLayoutChegaNela) {
    QTemporaryDir pasta;
    const QString layout = layoutDeDuasPaginas(pasta);
    // A list of several pages and a summary of a row.
    qrv::db::Query lista(con()), resumo(con());
    abreListaDeDuzentos(lista);
    for (const char* sql : {"SELECT 42 AS n", "SELECT n FROM tabela_que_falta"}) {
        SCOPED_TRACE(sql);
        resumo.setSql(sql);
        resumo.close();
        int aberturas = 0;
        Report r;
        r.loadFile(layout);
        r.setQuery("Lista", lista);
        r.setDataSet("Resumo", std::make_shared<QueryOpenedOnRead>(resumo, [&] {
                         ++aberturas;
                         resumo.open();
                     }));
        ASSERT_NE(r.pages()->page(0), nullptr);
        EXPECT_EQ(aberturas, 0);
        EXPECT_FALSE(resumo.isOpen());
        if (QString(sql).contains("falta")) {
            try {
                r.pages()->countPages();
                FAIL() << "the summary's failure is told";
            } catch (const ReportError& e) {
                EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados.")) << e.texto().toStdString();
            }
            continue;
        }
        EXPECT_GT(r.pages()->countPages(), 2);
        const PreparedReport& tudo = r.prepare();
        EXPECT_EQ(tudo.texts(tudo.pageCount() - 1), QStringList{"Resumo 42"});
        EXPECT_EQ(aberturas, 1);
    }
}

// Rows made in code from rows already read, for a later page: made when the layout gets there, once
// for the whole report; a failure of the database while making them is told in the system's words,
// and the next read tries again.
TEST_F(RelatorioDoBanco, AsLinhasFeitasNoCodigoParaUmaPaginaAdianteSaoFeitasQuandoOLayoutChegaNela) {
    QTemporaryDir pasta;
    const QString layout = layoutDeDuasPaginas(pasta);
    qrv::db::Query lista(con());
    abreListaDeDuzentos(lista);
    for (const bool falha : {false, true}) {
        SCOPED_TRACE(falha ? "falha" : "da lista");
        int feitas = 0;
        Report r;
        r.loadFile(layout);
        r.setQuery("Lista", lista);
        auto resumo = std::make_shared<DataSetMadeOnRead>([&]() -> std::shared_ptr<DataSet> {
            ++feitas;
            if (falha) {
                qrv::db::Query q(con());
                q.setSql("SELECT n FROM tabela_que_falta");
                q.open();
            }
            // The largest of the list's numbers, read from its rows.
            const QueryDataSet linhas(lista);
            auto maior = std::make_shared<MemoryDataSet>(QStringList{"n"});
            maior->addRow({linhas.value(linhas.rowCount() - 1, linhas.fieldIndex("n"))});
            return maior;
        });
        r.setDataSet("Resumo", resumo);
        ASSERT_NE(r.pages()->page(0), nullptr);
        EXPECT_EQ(feitas, 0);
        EXPECT_FALSE(resumo->isMade());
        if (falha) {
            for (int vez = 1; vez <= 2; ++vez) {
                try {
                    (void)resumo->rowCount();
                    FAIL() << "the failure is told";
                } catch (const ReportError& e) {
                    EXPECT_TRUE(e.texto().startsWith("Erro no banco de dados.")) << e.texto().toStdString();
                }
                EXPECT_EQ(feitas, vez);
                EXPECT_FALSE(resumo->isMade());
            }
            continue;
        }
        const PreparedReport& tudo = r.prepare();
        EXPECT_EQ(tudo.texts(tudo.pageCount() - 1), QStringList{"Resumo 200"});
        EXPECT_EQ(feitas, 1);
        EXPECT_TRUE(resumo->isMade());
    }
}
