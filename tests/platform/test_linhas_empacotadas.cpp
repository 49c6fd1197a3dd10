// A query whose rows are kept packed reads exactly as one holding them whole, in a fraction of the
// memory, on the backend the test run chooses.
#include "platform/db/DbError.h"
#include "platform/db/PackedRows.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "support/TesteComConexao.h"

using namespace qrv;
using namespace qrv::db;

namespace {

class LinhasEmpacotadas : public TesteComConexao {
protected:
    void SetUp() override {
        TesteComConexao::SetUp();
        con().execRaw(SchemaInstaller::translate(
            "CREATE TABLE teste_Linha (idLinha {{ID}}, nmPessoa VARCHAR(300), dsNota VARCHAR(300), vlFatura NUMERIC(19,4), "
            "dtVencimento {{DATETIME}}, flAtivo SMALLINT, nnGrande BIGINT)",
            con().backend()));
    }
    void insere(const QVariant& nome, const QVariant& nota, const QVariant& valor, const QVariant& data, const QVariant& flag,
                const QVariant& grande) {
        Query q(con());
        q.setSql("INSERT INTO teste_Linha (nmPessoa, dsNota, vlFatura, dtVencimento, flAtivo, nnGrande) VALUES (:n, :o, :v, :d, :f, :g)");
        q.bind("n", nome).bind("o", nota).bind("v", valor).bind("d", data).bind("f", flag).bind("g", grande).exec();
    }
    static const QString kConsulta;
};

// Columns of every kind a report reads, computed ones included (a count, a sum, a text joined).
const QString LinhasEmpacotadas::kConsulta = QStringLiteral(
    "SELECT idLinha, nmPessoa, dsNota, vlFatura, dtVencimento, flAtivo, nnGrande, vlFatura * 2 AS vlDobro, "
    "COUNT(*) OVER () AS qtLinhas, nmPessoa || '-' || idLinha AS cdLinha, NULL AS nada FROM teste_Linha ORDER BY idLinha");

}  // namespace

TEST_F(LinhasEmpacotadas, EveryValueReadsAsInTheWholeResult) {
    const QString longo = QString(200, QChar(u'ç')) + QStringLiteral("fim");  // a length of several bytes
    insere(QStringLiteral("Ana D'Ávila"), QString(), QVariant::fromValue(*Money::parse("1250.10")),
           QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), 1, Q_INT64_C(9007199254740993));
    insere(QString(), QStringLiteral(""), QVariant::fromValue(*Money::parse("-0.01")), QVariant(), 0, Q_INT64_C(-5));
    insere(longo, QStringLiteral("linha\ncom quebra"), QVariant(), QDateTime(QDate(1997, 10, 7), QTime(0, 0)), QVariant(),
           Q_INT64_C(-9007199254740993));

    Query inteiro(con()), empacotado(con());
    for (Query* q : {&inteiro, &empacotado}) q->setSql(kConsulta);
    empacotado.setPackedRows(true);
    inteiro.open();
    empacotado.open();
    ASSERT_EQ(empacotado.recordCount(), 3);
    ASSERT_EQ(empacotado.fieldCount(), inteiro.fieldCount());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < inteiro.fieldCount(); ++c) {
            const QVariant a = inteiro.rows()[static_cast<size_t>(r)].at(c), b = empacotado.valueAt(r, c);
            EXPECT_EQ(b.typeId(), a.typeId()) << r << " " << inteiro.fieldName(c).toStdString();
            EXPECT_EQ(b.isNull(), a.isNull()) << r << " " << inteiro.fieldName(c).toStdString();
            EXPECT_EQ(b, a) << r << " " << inteiro.fieldName(c).toStdString() << " " << a.toString().toStdString();
        }
    EXPECT_EQ(empacotado.valueAt(3, 0), QVariant());
    EXPECT_EQ(empacotado.valueAt(0, empacotado.fieldCount()), QVariant());

    // Read forward, then back from the first row, by name, as the windows read their queries.
    for (int volta = 0; volta < 2; ++volta) {
        empacotado.first();
        EXPECT_EQ(empacotado.asString("nmPessoa"), "Ana D'Ávila");
        EXPECT_EQ(empacotado.asMoney("vlDobro"), *Money::parse("2500.20"));
        EXPECT_EQ(empacotado.asDateTime("dtVencimento"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
        EXPECT_EQ(empacotado.asLargeInt("nnGrande"), Q_INT64_C(9007199254740993));
        EXPECT_EQ(empacotado.asInteger("qtLinhas"), 3);
        empacotado.next();
        EXPECT_TRUE(empacotado.isNull("nmPessoa"));
        EXPECT_EQ(empacotado.asString("dsNota"), "");
        EXPECT_FALSE(empacotado.asDate("dtVencimento").isValid());
        EXPECT_EQ(empacotado.asLargeInt("nnGrande"), -5);
        empacotado.next();
        EXPECT_EQ(empacotado.asString("nmPessoa"), longo);
        EXPECT_EQ(empacotado.asString("dsNota"), "linha\ncom quebra");
        EXPECT_TRUE(empacotado.isNull("vlFatura"));
        EXPECT_TRUE(empacotado.isNull("nada"));
        EXPECT_EQ(empacotado.asLargeInt("nnGrande"), Q_INT64_C(-9007199254740993));
        empacotado.next();
        EXPECT_TRUE(empacotado.eof());
    }
    // The rows are read one by one, never handed over whole.
    EXPECT_THROW(empacotado.rows(), DbError);
    // Closed, nothing is left; opened again, the rows are read afresh and still packed.
    empacotado.close();
    EXPECT_EQ(empacotado.recordCount(), 0);
    EXPECT_EQ(empacotado.bytesHeld(), 0u);
    empacotado.open();
    EXPECT_TRUE(empacotado.packedRows());
    EXPECT_EQ(empacotado.recordCount(), 3);
}

// A long report's rows of names, texts, dates and sums take a fraction of the memory held whole.
TEST_F(LinhasEmpacotadas, ALongResultTakesAFractionOfTheMemory) {
    {
        Transaction t(con());
        for (int i = 0; i < 2000; ++i)
            insere(QStringLiteral("PESSOA NUMERO %1 DA SILVA").arg(i), QStringLiteral("RUA DAS FLORES, %1 - CENTRO").arg(i),
                   QVariant::fromValue(Money::fromUnits(i * 1234)), QDateTime(QDate(2024, 1, 1).addDays(i), QTime(0, 0)), i % 2, i);
        t.commit();
    }
    Query inteiro(con()), empacotado(con());
    for (Query* q : {&inteiro, &empacotado}) q->setSql(kConsulta);
    empacotado.setPackedRows(true);
    inteiro.open();
    empacotado.open();
    ASSERT_EQ(empacotado.recordCount(), 2000);
    EXPECT_LT(empacotado.bytesHeld() * 3, inteiro.bytesHeld()) << empacotado.bytesHeld() << " " << inteiro.bytesHeld();
    empacotado.moveTo(1999);
    EXPECT_EQ(empacotado.asString("cdLinha"), "PESSOA NUMERO 1999 DA SILVA-2000");
}

// Blocks of rows: a row longer than a block has one of its own, and values of a kind with no packed
// form of their own (a date handed over as such) come back as they went in.
TEST(BlocoDeLinhas, LongRowsAndOtherKindsComeBackAsTheyWent) {
    PackedRows linhas;
    const QString enorme(700000, QChar(u'é'));  // more bytes than a block
    const QVariant primeira[] = {QString(), QVariant(QDate(2024, 2, 29)), QVariant(QByteArray("\0x", 2)), QVariant(true)};
    const QVariant segunda[] = {enorme, QVariant(false), QVariant(1.25), QVariant(-7)};
    linhas.append(primeira, 4);
    linhas.append(segunda, 4);
    linhas.append(primeira, 4);
    for (int r : {2, 1, 0}) {
        const QVariant* esperada = r == 1 ? segunda : primeira;
        for (int c : {3, 0, 2, 1}) {
            const QVariant lida = linhas.value(r, c);
            EXPECT_EQ(lida.typeId(), esperada[c].typeId()) << r << " " << c;
            EXPECT_EQ(lida, esperada[c]) << r << " " << c;
        }
    }
    EXPECT_TRUE(linhas.value(0, 0).toString().isNull());
    EXPECT_GT(linhas.bytesHeld(), 2u * 1000000u);
}
