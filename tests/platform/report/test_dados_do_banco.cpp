// A report over a query of the database: decimals, dates and names read alike on both backends.
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "ApoioRelatorio.h"
#include "support/TesteComConexao.h"

using namespace qrv::report;

class RelatorioDoBanco : public TesteComConexao {};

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
