// The agreement row and its invoice links as the agreement windows write them: what the
// procedures refuse, and an invoice under an agreement read with the agreement's due date and value.
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "support/TesteComBanco.h"

#include <gtest/gtest.h>

using qrv::Money;

namespace {

// Writes contracts, invoices and agreements through SQL and the stored procedures, then checks
// what the tables and the view give back. SetUp leaves one contract with an unpaid and a paid
// invoice, which the tests share through the fixture's fields. A test first calls acordo for an
// agreement key and then passes that key to liga, which ties an invoice to it. Both helpers report
// the procedure's @Retorno, where the tests expect 1 for a row written and 0 for a refusal.
class AcordoGravado : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        contrato = insere("INSERT INTO qrvContrato (cdContrato) VALUES (901) RETURNING idContrato");
        // A null payment date makes this the unpaid invoice. It differs from paga only in that
        // column, so a different answer from liga comes from the payment.
        aberta = fatura(QVariant());
        paga = fatura(QDateTime(QDate(2025, 2, 1), QTime()));
    }
    // Returns the first column of the first row, so the statement must yield one: an INSERT needs
    // its RETURNING clause, and a SELECT COUNT(*) works as it stands, which is what conta relies
    // on.
    int insere(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.open();
        return q.value(0).toInt();
    }
    // The invoice is for 45.50, due 10/01/2025. Both differ from what liga sends, so a read of the
    // view shows which of the two it took.
    int fatura(const QVariant& dtPago) {
        return insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, dtPago, idTipoFatura, "
                      "flExcluida) VALUES (:c, '01/2025', :d, 45.5, :p, 10, 0) RETURNING idFatura",
                      {{"c", contrato}, {"d", QDateTime(QDate(2025, 1, 10), QTime())}, {"p", dtPago}});
    }
    // SPIqrvAcordo2 with the given contract, sale and kind: its @Retorno and the new key.
    std::pair<int, int> acordo(const QVariant& idContrato, const QVariant& idVenda, int tipo, int status = 1) {
        qrv::db::StoredProc sp(con(), "SPIqrvAcordo2");
        sp.setValue("@dtAcordo", QDateTime(QDate(2025, 3, 10), QTime()))
            .setValue("@dsAcordo", QString(120, QChar('x')))
            .setValue("@idContrato", idContrato)
            .setValue("@idConsultor", QVariant())
            .setValue("@idStatusAcordo", status)
            .setValue("@idUsuarioCadastro", 7)
            .setValue("@idVenda", idVenda)
            .setValue("@idGerente", QVariant())
            .setValue("@idStatusAnterior", 3)
            .setValue("@flTerceirizada", false)
            .setValue("@idTipoAcordo", tipo);
        sp.execProc();
        return {sp.value("@Retorno").toInt(), sp.value("@idAcordo").toInt()};
    }
    // Links at 33.34, due 30/04/2025, whatever the invoice's own figures are.
    int liga(int idFatura, int idAcordo) {
        qrv::db::StoredProc sp(con(), "SPIqrvFaturaAcordo");
        sp.setValue("@idFatura", idFatura)
            .setValue("@idAcordo", idAcordo)
            .setValue("@vlFatura", QVariant::fromValue(Money::fromCents(3334)))
            .setValue("@dtVencimento", QDateTime(QDate(2025, 4, 30), QTime()))
            .setValue("@dtCancela", QDateTime(QDate(2025, 5, 3), QTime()));
        sp.execProc();
        return sp.value("@Retorno").toInt();
    }
    int conta(const QString& sql) { return insere(sql); }

    int contrato = 0, aberta = 0, paga = 0;
};

TEST_F(AcordoGravado, RefusesWhatNoAgreementCanBe) {
    struct Caso {
        QVariant contrato, venda;
        int tipo, status;
    };
    // In order: neither contract nor sale, a contract that does not exist, kinds 0 and 7 on either
    // side of the accepted range, and status 9. The last three use the real contract, so only the
    // kind or the status can cause the refusal.
    for (const Caso& c : {Caso{QVariant(), QVariant(), 1, 1}, Caso{999999, QVariant(), 1, 1},
                          Caso{contrato, QVariant(), 0, 1}, Caso{contrato, QVariant(), 7, 1},
                          Caso{contrato, QVariant(), 1, 9}}) {
        EXPECT_EQ(acordo(c.contrato, c.venda, c.tipo, c.status).first, 0) << c.tipo << " " << c.status;
    }
    // A refusal must also leave no row behind, which the return value alone would not show.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), 0);
}

TEST_F(AcordoGravado, InvoiceUnderTheAgreementReadsItsNewDueDateAndValue) {
    const auto [retorno, idAcordo] = acordo(contrato, QVariant(), 1);
    ASSERT_EQ(retorno, 1);
    qrv::db::Query a(con());
    a.setSql("SELECT dsAcordo, idStatusAcordo, idUsuarioCadastra, dtCadastro FROM qrvAcordo WHERE idAcordo = :a");
    a.bind("a", idAcordo).open();
    // acordo sends 120 characters, and the row is expected to keep 100: the text is cut, not
    // refused.
    EXPECT_EQ(a.value("dsAcordo").toString().size(), 100);
    EXPECT_EQ(a.value("idStatusAcordo").toInt(), 1);
    EXPECT_EQ(a.value("idUsuarioCadastra").toInt(), 7);
    EXPECT_FALSE(a.value("dtCadastro").isNull());

    EXPECT_EQ(liga(paga, idAcordo), 0) << "a paid invoice takes no agreement";
    EXPECT_EQ(liga(aberta, idAcordo), 1);
    qrv::db::Query v(con());
    v.setSql("SELECT dtVencimento, vlFatura, dtVencimentoOriginal, vlFaturaOriginal FROM vwFaturaComAcordoQuorvanel "
             "WHERE idFatura = :f");
    v.bind("f", aberta).open();
    // The view puts the agreement's date and value in the ordinary columns and moves the invoice's
    // own, 10/01/2025 and 45.50, to the "Original" ones.
    EXPECT_EQ(v.value("dtVencimento").toDate(), QDate(2025, 4, 30));
    EXPECT_EQ(Money::fromVariant(v.value("vlFatura")), Money::fromCents(3334));
    EXPECT_EQ(v.value("dtVencimentoOriginal").toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(Money::fromVariant(v.value("vlFaturaOriginal")), Money::fromCents(4550));

    qrv::db::Query cancela(con());
    cancela.setSql("UPDATE qrvAcordo SET idStatusAcordo = 2 WHERE idAcordo = :a");
    cancela.bind("a", idAcordo).exec();
    // A fresh unpaid invoice is used because aberta is already linked; the refusal can then come
    // only from the agreement's status 2.
    const int outra = fatura(QVariant());
    EXPECT_EQ(liga(outra, idAcordo), 0) << "a cancelled agreement takes no invoice";
}

// The link procedure itself re-checks, under the invoice's lock, that no other active agreement
// holds the invoice; a cancelled agreement frees it.
TEST_F(AcordoGravado, AnInvoiceIsInOneActiveAgreementAtATime) {
    const int primeiro = acordo(contrato, QVariant(), 1).second;
    const int segundo = acordo(contrato, QVariant(), 1).second;
    ASSERT_EQ(liga(aberta, primeiro), 1);
    EXPECT_EQ(liga(aberta, segundo), 0) << "held by the first agreement";
    // Still one link: the refused call wrote no second row.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo"), 1);

    // The cancellation goes through its procedure here, with a reason of 20 characters, and not
    // through a plain UPDATE.
    qrv::db::StoredProc cancela(con(), "SPUqrvAcordoCancela");
    cancela.setValue("@idAcordo", primeiro).setValue("@idUsuario", 7).setValue("@dsMotivo", QString(20, QChar('m')));
    cancela.execProc();
    ASSERT_EQ(cancela.value("@Retorno").toInt(), 1);
    EXPECT_EQ(liga(aberta, segundo), 1) << "freed by the cancellation";
}

}  // namespace
