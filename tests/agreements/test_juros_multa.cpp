// The interest and fine rule: the C++ form, the SQL form on the backend of the run, and the two
// against each other over a table of invoices; the month count of the database function; the settings row.
#include "agreements/JurosMulta.h"
#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/StoredProc.h"
#include "support/TesteComBanco.h"

#include <gtest/gtest.h>

using namespace qrv;
using namespace qrv::acordos;

// Kept in the global namespace, where QString lives, because GoogleTest finds it through the
// namespace of the argument. Inside the unnamed namespace below it would not be found, and the
// declaration in test_janelas_juros_multa.cpp would have no definition to link to.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Reads an amount or a rate written with a decimal point; up to four decimals are used in this
// file, as in 1234.5678.
Money m(const char* texto) { return Money::parse(texto).value(); }
// The interest rate comes first, then the fine, both in percent: 1 % for each month overdue and 2
// % once.
const TaxasJurosMulta kUmEDois{m("1"), m("2")};

TEST(JurosMulta, WorkedExample) {
    // Interest is 100 x 1 % x 3 = 3,00. The fine is taken on the value with interest, 2 % of
    // 103,00 = 2,06, and the total is 105,06.
    const ValoresJurosMulta v = CalculaJurosMulta(m("100"), 3, false, kUmEDois);
    EXPECT_EQ(v.vlJuros.toPtBr(), "3,00");
    EXPECT_EQ(v.vlMulta.toPtBr(), "2,06");
    EXPECT_EQ(v.vlTotal.toPtBr(), "105,06");
}

TEST(JurosMulta, NoneWhenPaidOrNotYetOverdue) {
    // Zero and negative month counts charge nothing, and a paid invoice charges nothing even at 40
    // months. The total is then the value itself.
    for (const auto& [meses, pago] : std::vector<std::pair<int, bool>>{{0, false}, {-2, false}, {40, true}, {0, true}}) {
        const ValoresJurosMulta v = CalculaJurosMulta(m("100"), meses, pago, kUmEDois);
        EXPECT_TRUE(v.vlJuros.isZero()) << meses << pago;
        EXPECT_TRUE(v.vlMulta.isZero());
        EXPECT_EQ(v.vlTotal, m("100"));
    }
}

TEST(JurosMulta, SimpleInterestAndFineOnValuePlusInterest) {
    // Compounding 1 % over the 6 months would give 15,38 of interest instead of 15,00, so the
    // chosen values tell the two apart.
    const ValoresJurosMulta v = CalculaJurosMulta(m("250"), 6, false, kUmEDois);
    EXPECT_EQ(v.vlJuros, m("15"));          // 6 % of the value, not compounded
    EXPECT_EQ(v.vlMulta, m("5.30"));        // 2 % of 265,00
    EXPECT_EQ(v.vlTotal, m("270.30"));
}

TEST(JurosMulta, EachInvoiceIsRoundedToCentsBeforeSumming) {
    // The order of rounding shows in the sum: three times 0,33 is 0,99, while adding 0,333 three
    // times and rounding at the end would give 1,00.
    Money soma;
    for (int i = 0; i < 3; ++i) {
        const ValoresJurosMulta v = CalculaJurosMulta(m("33.30"), 1, false, kUmEDois);  // 0,333
        EXPECT_EQ(v.vlJuros, m("0.33"));
        soma += v.vlJuros;
    }
    EXPECT_EQ(soma, m("0.99"));
    // Half a cent goes away from zero.
    EXPECT_EQ(CalculaJurosMulta(m("100.50"), 1, false, kUmEDois).vlJuros, m("1.01"));
}

// The total is the value plus the interest and fine before they are rounded, rounded once: it may be
// a cent away from the value, interest and fine as shown, either way.
TEST(JurosMulta, TheTotalIsRoundedOnceNotMadeOfTheRoundedParts) {
    struct Caso {
        const char* valor;
        int meses;
        const char* juros;  // the rates, in percent
        const char* multa;
        const char* vlJuros, *vlMulta, *vlTotal;
    };
    // In the first case the unrounded total is 45,90 + 1,377 + 0,94554 = 48,22254, shown as 48,22,
    // while the rounded parts add up to 48,23. The third goes the other way: 0,40 + 0,004 +
    // 0,00404 = 0,40804 gives 0,41, though interest and fine both show 0,00. The last case has
    // nothing to round.
    const std::vector<Caso> casos{
        {"45.90", MesesVencidos(QDate(2025, 1, 6), QDate(2025, 4, 10)), "1", "2", "1,38", "0,95", "48,22"},  // 94 days: 1,377 + 0,94554
        {"100.50", 1, "1.25", "2", "1,26", "2,04", "103,79"},                                                  // 1,25625 + 2,035125
        {"0.40", 1, "1", "1", "0,00", "0,00", "0,41"},                                                        // 0,004 + 0,00404
        {"100", 3, "1", "2", "3,00", "2,06", "105,06"},
    };
    for (const Caso& c : casos) {
        const ValoresJurosMulta v = CalculaJurosMulta(m(c.valor), c.meses, false, {m(c.juros), m(c.multa)});
        EXPECT_EQ(v.vlJuros.toPtBr(), c.vlJuros) << c.valor;
        EXPECT_EQ(v.vlMulta.toPtBr(), c.vlMulta) << c.valor;
        EXPECT_EQ(v.vlTotal.toPtBr(), c.vlTotal) << c.valor;
    }
}

class JurosMultaNoBanco : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // This is also the moment GETDATE() gives in the queries below, so month counts made by
        // the database do not depend on the day of the run.
        defineAgora(QDateTime(QDate(2025, 4, 10), QTime(14, 30)));
    }
    // Updates the existing row of the kind and inserts none: once that row is deleted, a call
    // changes nothing. The enum value is what flManutencao stores, 1 for maintenance and 0 for
    // sale.
    void defineTaxas(TipoJurosMulta tipo, const QVariant& juros, const QVariant& multa) {
        db::Query q(con());
        q.setSql("UPDATE qrvParametroJurosMulta SET prJuros = :j, prMulta = :m WHERE flManutencao = :fl");
        q.bind("j", juros).bind("m", multa).bind("fl", static_cast<int>(tipo)).exec();
    }
    // Without a payment date the column is null and the invoice counts as unpaid. The reference is
    // derived from the due date, so 10/01/2025 gives 01/2025.
    void insereFatura(const char* vl, const QDate& vencimento, const QVariant& pago = QVariant()) {
        db::Query q(con());
        q.setSql("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, dtPago, vlFatura, idTipoFatura) "
                 "VALUES (1, :ref, :venc, :pago, :valor, 10)");
        q.bind("ref", vencimento.toString("MM/yyyy")).bind("venc", vencimento).bind("pago", pago)
            .bind("valor", QVariant::fromValue(m(vl))).exec();
    }
};

TEST_F(JurosMultaNoBanco, MonthCountFunctionMatchesTheRule) {
    // Month ends, a leap day and a due date one day after the fixture's now: the dates where two
    // ways of counting months are most likely to differ. Some of them fall after the references
    // they are paired with.
    const QDate vencimentos[] = {QDate(2025, 1, 10), QDate(2025, 1, 31), QDate(2024, 2, 29), QDate(2024, 12, 15),
                                 QDate(2025, 4, 10), QDate(2025, 4, 11), QDate(2023, 3, 31)};
    const QDate referencias[] = {QDate(2025, 2, 9), QDate(2025, 2, 10), QDate(2025, 2, 28), QDate(2024, 2, 29),
                                 QDate(2025, 2, 28), QDate(2025, 4, 30), QDate(2025, 1, 14), QDate(2025, 4, 10)};
    for (const QDate& v : vencimentos)
        for (const QDate& r : referencias) {
            // The due date goes in at midnight and the reference at the last second of its day,
            // while the C++ rule receives plain dates. The results agree only if the time of day
            // does not change the count.
            const QVariant sql = valor("SELECT fnRetornaMesesVencidos(:v, :r)",
                                       {{"v", QDateTime(v, QTime(0, 0))}, {"r", QDateTime(r, QTime(23, 59, 59))}});
            EXPECT_EQ(sql.toInt(), MesesVencidos(v, r)) << v.toString().toStdString() << " " << r.toString().toStdString();
        }
    // An unknown due date gives an unknown count, not zero.
    EXPECT_TRUE(valor("SELECT fnRetornaMesesVencidos(NULL, GETDATE())").isNull());
    EXPECT_EQ(valor("SELECT fnRetornaMesesVencidos(:v, GETDATE())", {{"v", QDate(2025, 1, 10)}}).toInt(), 3);
    // Text typed with a blank before it, or with the time after a "T", reads as the same date.
    EXPECT_EQ(valor("SELECT fnRetornaMesesVencidos(' 2025-01-10', GETDATE())").toInt(), 3);
    // February has no day 31, so the last day of the month completes the month that began on
    // 31/01.
    EXPECT_EQ(valor("SELECT fnRetornaMesesVencidos('2025-01-31T10:00:00', '2025-02-28 00:00:00')").toInt(), 1);
}

// Every invoice of a list priced by the query gives what the C++ rule gives.
TEST_F(JurosMultaNoBanco, QueryAndCodeAgreeOnATableOfInvoices) {
    // The two kinds have different rates, so a join that took the row of the other kind would show
    // in the amounts.
    defineTaxas(TipoJurosMulta::Manutencao, QVariant::fromValue(m("1")), QVariant::fromValue(m("2")));
    defineTaxas(TipoJurosMulta::Venda, QVariant::fromValue(m("0.33")), QVariant::fromValue(m("10")));
    struct Caso { const char* valor; QDate vencimento; QVariant pago; };
    const std::vector<Caso> casos{
        {"100", QDate(2025, 1, 10), {}},                          // the worked example: 3 months
        {"100", QDate(2025, 4, 10), {}},                          // due today
        {"100", QDate(2025, 4, 1), {}},                           // this month, not a month yet
        {"100", QDate(2020, 1, 10), QDateTime(QDate(2020, 2, 1), QTime(9, 0))},  // paid
        {"100", QDate(2025, 6, 10), {}},                          // not due yet
        {"33.30", QDate(2025, 3, 10), {}}, {"100.50", QDate(2025, 3, 10), {}},
        {"1234.5678", QDate(2023, 3, 31), {}}, {"0.01", QDate(2019, 12, 31), {}},
        {"99999.99", QDate(2015, 1, 1), {}}, {"250", QDate(2024, 10, 10), {}},
        {"17.77", QDate(2025, 1, 31), {}}, {"-50", QDate(2024, 4, 10), {}},
        {"45.90", QDate(2025, 1, 6), {}}, {"0.40", QDate(2025, 3, 10), {}},  // totals a cent off their parts
    };
    // Inserted in the order of the list; the worked example at the end relies on the first case
    // having idFatura 1.
    for (const Caso& c : casos) insereFatura(c.valor, c.vencimento, c.pago);

    for (TipoJurosMulta tipo : {TipoJurosMulta::Manutencao, TipoJurosMulta::Venda}) {
        const TaxasJurosMulta taxas = LeTaxasJurosMulta(con(), tipo);
        // The rule supplies pieces of SQL: the month count, the three amount columns and the join
        // to the settings row. The query around them names the invoice table F.
        const SqlJurosMulta regra;
        db::Query q(con());
        q.add("SELECT F.idFatura, F.vlFatura, F.dtVencimento, F.dtPago, " + regra.Meses() + " AS meses,");
        q.add("  " + regra.Colunas());
        q.add("FROM cntFatura F");
        q.add(regra.Juncao(tipo));
        q.add("ORDER BY F.idFatura");
        q.open();
        // The join must neither drop nor repeat an invoice. This is checked first, since the
        // comparison below only looks at the rows that came back.
        ASSERT_EQ(q.recordCount(), static_cast<int>(casos.size()));
        Money somaSql, somaCpp;
        ValoresJurosMulta somasCpp;
        for (; !q.eof(); q.next()) {
            // The C++ side needs the date spelled out; it must stay equal to the day set in SetUp,
            // which the query reads through the server's clock.
            const int meses = MesesVencidos(q.asDate("dtVencimento"), QDate(2025, 4, 10));
            EXPECT_EQ(q.asInteger("meses"), meses);
            // The rates come from the same settings row the query joins, and an invoice with any
            // payment date counts as paid.
            const ValoresJurosMulta esperado =
                CalculaJurosMulta(q.asMoney("vlFatura"), meses, !q.isNull("dtPago"), taxas);
            SCOPED_TRACE(q.asString("vlFatura").toStdString() + " " + q.asDate("dtVencimento").toString().toStdString());
            EXPECT_EQ(q.asMoney("vlJuros"), esperado.vlJuros);
            EXPECT_EQ(q.asMoney("vlMulta"), esperado.vlMulta);
            EXPECT_EQ(q.asMoney("vlTotal"), esperado.vlTotal);
            somaSql += q.asMoney("vlJuros");
            somaCpp += esperado.vlJuros;
            // Adds the amounts already rounded for each invoice, as the grouped query must do.
            somasCpp.vlJuros += esperado.vlJuros;
            somasCpp.vlMulta += esperado.vlMulta;
            somasCpp.vlTotal += esperado.vlTotal;
        }
        EXPECT_EQ(somaSql, somaCpp);
        // A grouped list's sums are the sums of the amounts each invoice shows.
        const SqlJurosMulta::Somas somas = regra.SomasCentavos();
        db::Query g(con());
        g.setSql("SELECT " + SqlJurosMulta::EmReais(somas.juros) + " AS j, " + SqlJurosMulta::EmReais(somas.multa) + " AS m, " +
                 SqlJurosMulta::EmReais(somas.total) + " AS t FROM cntFatura F " + regra.Juncao(tipo));
        g.open();
        EXPECT_EQ(g.asMoney("j"), somasCpp.vlJuros);
        EXPECT_EQ(g.asMoney("m"), somasCpp.vlMulta);
        EXPECT_EQ(g.asMoney("t"), somasCpp.vlTotal);
    }
    // The worked example through the query.
    db::Query q(con());
    const SqlJurosMulta regra;
    q.setSql("SELECT " + regra.Colunas() + " FROM cntFatura F " + regra.Juncao(TipoJurosMulta::Manutencao) +
             " WHERE F.idFatura = 1");
    q.open();
    EXPECT_EQ(q.asMoney("vlJuros").toPtBr(), "3,00");
    EXPECT_EQ(q.asMoney("vlMulta").toPtBr(), "2,06");
    EXPECT_EQ(q.asMoney("vlTotal").toPtBr(), "105,06");
    // Sums over cents stay exact: three invoices of 0,333 interest make 0,99.
    for (int i = 0; i < 2; ++i) insereFatura("33.30", QDate(2025, 3, 10));
    // Each invoice contributes 33 cents, and the 99 cents are converted after the sum. Converting
    // or rounding later than the single invoice would lead to 1,00.
    EXPECT_EQ(Money::fromVariant(valor("SELECT " + SqlJurosMulta::EmReais("SUM(" + regra.JurosCentavos() + ")") +
                                       " FROM cntFatura F " + regra.Juncao(TipoJurosMulta::Manutencao) +
                                       " WHERE F.vlFatura = 33.3")),
              m("0.99"));
}

// The query's total is rounded once per invoice, and a list's sum adds the rounded totals: three
// invoices of 48,22 (48,22254 each) sum to 144,66.
TEST_F(JurosMultaNoBanco, TheQueryRoundsEachTotalOnceAndSumsTheRoundedTotals) {
    // Each case below uses its own kind, so each has its own pair of rates.
    defineTaxas(TipoJurosMulta::Manutencao, QVariant::fromValue(m("1")), QVariant::fromValue(m("2")));
    defineTaxas(TipoJurosMulta::Venda, QVariant::fromValue(m("1.25")), QVariant::fromValue(m("2")));
    struct Caso {
        TipoJurosMulta tipo;
        const char* valor;
        QDate vencimento;
        int quantas;
        const char* linha;  // interest|fine|total of one invoice
        const char* somas;  // of all of them
    };
    // For the first case, 3 x 48,22 = 144,66. Adding the unrounded totals would give 144,66762,
    // shown as 144,67, and adding the rounded parts would give 144,69. The sums of interest and
    // fine are 3 x 1,38 and 3 x 0,95.
    const std::vector<Caso> casos{
        {TipoJurosMulta::Manutencao, "45.90", QDate(2025, 1, 6), 3, "1,38|0,95|48,22", "4,14|2,85|144,66"},
        {TipoJurosMulta::Venda, "100.50", QDate(2025, 3, 10), 1, "1,26|2,04|103,79", "1,26|2,04|103,79"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // The sums run over the whole table, so the invoices of the previous case have to go
        // first.
        con().execRaw("DELETE FROM cntFatura");
        for (int i = 0; i < c.quantas; ++i) insereFatura(c.valor, c.vencimento);
        const SqlJurosMulta regra;
        db::Query q(con());
        q.setSql("SELECT " + regra.Colunas() + " FROM cntFatura F " + regra.Juncao(c.tipo));
        q.open();
        for (; !q.eof(); q.next())
            EXPECT_EQ(q.asMoney("vlJuros").toPtBr() + "|" + q.asMoney("vlMulta").toPtBr() + "|" + q.asMoney("vlTotal").toPtBr(),
                      c.linha);
        const SqlJurosMulta::Somas somas = regra.SomasCentavos();
        db::Query g(con());
        g.setSql("SELECT " + SqlJurosMulta::EmReais(somas.juros) + " AS j, " + SqlJurosMulta::EmReais(somas.multa) + " AS m, " +
                 SqlJurosMulta::EmReais(somas.total) + " AS t FROM cntFatura F " + regra.Juncao(c.tipo));
        g.open();
        EXPECT_EQ(g.asMoney("j").toPtBr() + "|" + g.asMoney("m").toPtBr() + "|" + g.asMoney("t").toPtBr(), c.somas);
    }
}

TEST_F(JurosMultaNoBanco, ARuleGivenAReferenceCountsTheMonthsToItNotToTheServersNow) {
    defineTaxas(TipoJurosMulta::Manutencao, QVariant::fromValue(m("1")), QVariant::fromValue(m("2")));
    insereFatura("100", QDate(2025, 1, 10));  // 3 months at the server's now (10/04/2025)
    // The text given is placed in the SQL as it is. Here it is a named parameter, bound once
    // below, although both the month count and the amounts depend on it.
    const SqlJurosMulta regra = SqlJurosMulta().NaReferencia(":referencia");
    db::Query q(con());
    q.setSql("SELECT " + regra.Meses() + " AS meses, " + regra.Colunas() + " FROM cntFatura F " + regra.Juncao(TipoJurosMulta::Manutencao));
    // From 10/01 to 10/07 there are 6 months: interest is 6,00, the fine is 2 % of 106,00 = 2,12,
    // and the total is 108,12. Counting to the server's now would give the 105,06 of 3 months.
    q.bind("referencia", QDateTime(QDate(2025, 7, 10), QTime(8, 0)));
    q.open();
    EXPECT_EQ(q.asInteger("meses"), 6);
    EXPECT_EQ(q.asMoney("vlJuros").toPtBr(), "6,00");
    EXPECT_EQ(q.asMoney("vlMulta").toPtBr(), "2,12");
    EXPECT_EQ(q.asMoney("vlTotal").toPtBr(), "108,12");
}

// The rule over its inputs taken once (a subquery's month count and value, the rates converted once)
// prices every invoice and sums a list as the rule reading the invoice and the settings row does, and
// as the C++ rule: values whose ten-thousandths or rates are not exact in binary (12,3456; 1,0050; 0,29 %;
// 0,57 %), half cents, negative values, month ends, paid and not yet due; and none when the kind's
// rates were never set.
TEST_F(JurosMultaNoBanco, TheRuleOverItsInputsTakenOncePricesAsTheRule) {
    defineTaxas(TipoJurosMulta::Manutencao, QVariant::fromValue(m("0.29")), QVariant::fromValue(m("0.57")));
    defineTaxas(TipoJurosMulta::Venda, QVariant::fromValue(m("1.25")), QVariant::fromValue(m("2")));
    // Has to match the day set in SetUp: the expected lines are computed from this date, the
    // queries from the server's clock.
    const QDate hoje(2025, 4, 10);
    struct Caso { const char* valor; QDate vencimento; QVariant pago; };
    const std::vector<Caso> casos{
        {"12.3456", QDate(2023, 3, 31), {}},   {"0.57", QDate(2024, 11, 30), {}},  {"1234.5678", QDate(2023, 3, 31), {}},
        {"100.50", QDate(2025, 3, 10), {}},    {"45.90", QDate(2025, 1, 6), {}},
        {"0.40", QDate(2025, 3, 10), {}},      {"33.30", QDate(2025, 2, 28), {}},  {"17.77", QDate(2025, 1, 31), {}},
        {"-50", QDate(2024, 4, 10), {}},       {"99999.99", QDate(2015, 1, 1), {}}, {"0.01", QDate(2024, 2, 29), {}},
        {"100", QDate(2025, 4, 10), {}},       {"100", QDate(2025, 6, 10), {}},
        {"100", QDate(2020, 1, 10), QDateTime(QDate(2020, 2, 1), QTime(9, 0))},
        // Half a cent a binary value holds a hair below: the total of one not yet due or paid is 1,01.
        {"1.0050", QDate(2025, 6, 10), {}},    {"1.0150", QDate(2020, 1, 10), QDateTime(QDate(2020, 2, 1), QTime(9, 0))},
        {"16.4550", QDate(2025, 2, 28), {}},
    };
    // All the invoices are stored before the queries are built, and the same rows serve both
    // kinds.
    for (const Caso& c : casos) insereFatura(c.valor, c.vencimento, c.pago);
    // Two forms of one rule: this one reads the invoice and the settings row directly, the next
    // one reads inputs already computed by a subquery. Both must give the same text below.
    const SqlJurosMulta direta;
    // The form over inputs takes the end of a kept subquery from the dialect of this connection,
    // so the SQL follows the backend of the run. The subquery built below ends with the same text.
    const SqlJurosMulta sobreEntradas = SqlJurosMulta::SobreEntradas("F", "PJ", db::Dialect(con()).keptSubqueryEnd());
    // The subquery is named F like the table it replaces, so the outer queries can use either
    // source without other changes. The blank after the name is needed, because the join is
    // appended to this text directly.
    const QString entradas = "(SELECT F.idFatura, F.vlFatura, F.dtVencimento, F.dtPago, " + direta.Entradas() + " FROM cntFatura F" +
                             db::Dialect(con()).keptSubqueryEnd() + ") F ";
    // "juros|multa|total" of the row, "-" for an amount unknown.
    const auto valores = [](const db::Query& q, const char* juros, const char* multa, const char* total) {
        QStringList r;
        // Null is tested before the amount is read, so that an unknown amount stays distinct from
        // 0,00 in the compared text.
        for (const char* coluna : {juros, multa, total}) r << (q.isNull(coluna) ? QString("-") : q.asMoney(coluna).toPtBr());
        return r.join('|');
    };
    // Gives one line per invoice, made of the id, the months and the three amounts. Comparing
    // whole lists also catches a missing, repeated or misplaced invoice. The source passed in must
    // end with a blank.
    const auto linhas = [&](const SqlJurosMulta& regra, const QString& de, TipoJurosMulta tipo) {
        db::Query q(con());
        q.setSql("SELECT F.idFatura, " + regra.Meses() + " AS meses, " + regra.Colunas() + " FROM " + de + regra.Juncao(tipo) +
                 " ORDER BY F.idFatura");
        q.open();
        QStringList r;
        for (; !q.eof(); q.next())
            r << q.asString("idFatura") + ": " + q.asString("meses") + " " + valores(q, "vlJuros", "vlMulta", "vlTotal");
        return r;
    };
    // Gives the list's three sums in the same text form, from a query without grouping, so there
    // is one row for the whole source.
    const auto somas = [&](const SqlJurosMulta& regra, const QString& de, TipoJurosMulta tipo) {
        const SqlJurosMulta::Somas s = regra.SomasCentavos();
        db::Query g(con());
        g.setSql("SELECT " + SqlJurosMulta::EmReais(s.juros) + " AS j, " + SqlJurosMulta::EmReais(s.multa) + " AS m, " +
                 SqlJurosMulta::EmReais(s.total) + " AS t FROM " + de + regra.Juncao(tipo));
        g.open();
        return valores(g, "j", "m", "t");
    };
    for (TipoJurosMulta tipo : {TipoJurosMulta::Manutencao, TipoJurosMulta::Venda}) {
        SCOPED_TRACE(static_cast<int>(tipo));
        const TaxasJurosMulta taxas = LeTaxasJurosMulta(con(), tipo);
        QStringList esperadas;
        ValoresJurosMulta somasCpp;
        db::Query f(con());
        // Read in the order of idFatura, as in the queries compared with it, because the lists are
        // matched position by position.
        f.setSql("SELECT idFatura, vlFatura, dtVencimento, dtPago FROM cntFatura ORDER BY idFatura");
        f.open();
        for (; !f.eof(); f.next()) {
            const int meses = MesesVencidos(f.asDate("dtVencimento"), hoje);
            const ValoresJurosMulta v = CalculaJurosMulta(f.asMoney("vlFatura"), meses, !f.isNull("dtPago"), taxas);
            // Must keep the exact layout built by linhas. The first invoice at the maintenance
            // rates has 24 months: 12,3456 x 6,96 % = 0,859 of interest and 0,57 % of 13,2049 =
            // 0,075 of fine, so its line ends in "24 0,86|0,08|13,28".
            esperadas << f.asString("idFatura") + ": " + QString::number(meses) + " " + v.vlJuros.toPtBr() + "|" + v.vlMulta.toPtBr() + "|" +
                             v.vlTotal.toPtBr();
            somasCpp.vlJuros += v.vlJuros;
            somasCpp.vlMulta += v.vlMulta;
            somasCpp.vlTotal += v.vlTotal;
        }
        // Each form is compared with the C++ lines rather than with the other form, so an error
        // shared by both would still show.
        EXPECT_EQ(linhas(sobreEntradas, entradas, tipo), esperadas);
        EXPECT_EQ(linhas(direta, "cntFatura F ", tipo), esperadas);
        const QString somaCpp = somasCpp.vlJuros.toPtBr() + "|" + somasCpp.vlMulta.toPtBr() + "|" + somasCpp.vlTotal.toPtBr();
        EXPECT_EQ(somas(sobreEntradas, entradas, tipo), somaCpp);
        EXPECT_EQ(somas(direta, "cntFatura F ", tipo), somaCpp);
    }
    // Rates never set: no interest or fine, the overdue invoices' total unknown, as the rule reading the row gives.
    con().execRaw("UPDATE qrvParametroJurosMulta SET prJuros = NULL, prMulta = NULL WHERE flManutencao = 0");
    // Here the two forms are compared with each other: LeTaxasJurosMulta throws when the rates are
    // unset, so the C++ rule has no rates to work with.
    EXPECT_EQ(linhas(sobreEntradas, entradas, TipoJurosMulta::Venda), linhas(direta, "cntFatura F ", TipoJurosMulta::Venda));
    EXPECT_EQ(somas(sobreEntradas, entradas, TipoJurosMulta::Venda), somas(direta, "cntFatura F ", TipoJurosMulta::Venda));
}

TEST_F(JurosMultaNoBanco, MissingOrUnsetRatesAreAClearMessage) {
    // Turns the outcome into text: the message of the database error, or an empty string when the
    // rates were read. Any other exception passes through and fails the test.
    const auto mensagem = [&](TipoJurosMulta tipo) {
        try {
            LeTaxasJurosMulta(con(), tipo);
        } catch (const db::DbError& e) {
            return e.message();
        }
        return QString();
    };
    // A new database has one row per kind, with no rates yet.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvParametroJurosMulta WHERE flManutencao = 1").toInt(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvParametroJurosMulta WHERE flManutencao = 0").toInt(), 1);
    // The row exists but its rates are null, which is reported like a missing row.
    EXPECT_EQ(mensagem(TipoJurosMulta::Manutencao),
              "Os percentuais de juros e multa de manutenção não estão cadastrados. Informe-os em Parâmetro Juros / Multa.");
    defineTaxas(TipoJurosMulta::Venda, QVariant::fromValue(m("1")), QVariant::fromValue(m("2")));
    EXPECT_TRUE(mensagem(TipoJurosMulta::Venda).isEmpty());
    // This time the row itself is gone, after its rates had been read without a message, and the
    // same wording is expected for sale.
    con().execRaw("DELETE FROM qrvParametroJurosMulta WHERE flManutencao = 0");
    EXPECT_EQ(mensagem(TipoJurosMulta::Venda),
              "Os percentuais de juros e multa de venda não estão cadastrados. Informe-os em Parâmetro Juros / Multa.");
    // A second row of a kind would repeat every invoice of a list: the table refuses it.
    EXPECT_THROW(con().execRaw("INSERT INTO qrvParametroJurosMulta (flManutencao) VALUES (1)"), db::DbError);
}

TEST_F(JurosMultaNoBanco, ProcedureSetsTheRowOfTheKind) {
    // Calls the stored procedure directly, without the window. The interest comes before the fine
    // in the arguments, while the parameters are set by name.
    auto grava = [&](int idRegistro, const char* juros, const char* multa, bool manutencao) {
        db::StoredProc sp(con(), "SPUqrvParametroJurosMulta");
        sp.setValue("@idRegistro", idRegistro).setValue("@idUsuario", 7)
            .setValue("@prMulta", QVariant::fromValue(m(multa))).setValue("@prJuros", QVariant::fromValue(m(juros)))
            .setValue("@flManutencao", manutencao);
        sp.execProc();
    };
    // The record id passed is 0, so the row to change has to be found by its kind.
    grava(0, "1.5", "2.25", true);
    TaxasJurosMulta t = LeTaxasJurosMulta(con(), TipoJurosMulta::Manutencao);
    EXPECT_EQ(t.prJuros, m("1.5"));
    EXPECT_EQ(t.prMulta, m("2.25"));
    EXPECT_EQ(valor("SELECT idUsuario FROM qrvParametroJurosMulta WHERE flManutencao = 1").toInt(), 7);
    // No date is passed to the procedure: the registered moment is the server's now, as set in
    // SetUp.
    EXPECT_EQ(db::sqlDateTime(valor("SELECT dtRegistro FROM qrvParametroJurosMulta WHERE flManutencao = 1")),
              QDateTime(QDate(2025, 4, 10), QTime(14, 30)));
    EXPECT_THROW(LeTaxasJurosMulta(con(), TipoJurosMulta::Venda), db::DbError);  // the other kind untouched
    // A kind whose row is gone gets it back, still one row per kind.
    con().execRaw("DELETE FROM qrvParametroJurosMulta WHERE flManutencao = 0");
    // The first call has to create the missing row and the second has to find and change it. A
    // count of 1 together with the interest of 0,7 shows both.
    grava(0, "0.5", "1", false);
    grava(0, "0.7", "1", false);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvParametroJurosMulta WHERE flManutencao = 0").toInt(), 1);
    EXPECT_EQ(LeTaxasJurosMulta(con(), TipoJurosMulta::Venda).prJuros, m("0.7"));
}

}  // namespace
