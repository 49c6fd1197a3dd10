// The maintenance-fee agreement without its window: the arrangement in whole cents, the save in one
// transaction (a failure leaves nothing), the slips after the commit, the settings check by the
// company's exact prefix, the cancellation procedures, and the prints read back from their PDFs.
#include "AcordoDeTeste.h"

#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/ImpressaoDoAcordo.h"
#include "agreements/ufrmAcordoPropriedades.h"
#include "platform/db/StoredProc.h"
#include "platform/report/Layout.h"
#include "platform/report/Report.h"

#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

using qrv::Money;
using namespace qrv::acordos;

namespace {

// Checks the agreement from its arithmetic to its printed pages. The first tests need no database:
// MontaArranjo spreads an amount over invoices and DivideParcela splits one installment. The
// others pass MontaArranjo's lines to GravaAcordoManutencao and use the idAcordo it returns to
// read rows, slips and the term back. GeraBoletosDoAcordo comes after a successful save and takes
// the same lines, so those tests keep the agreement's data in a variable. This helper turns lines
// into "date value" text, so a whole arrangement is compared at once.
QStringList valores(const QList<LinhaDoArranjo>& linhas) {
    QStringList s;
    for (const auto& l : linhas) s << l.dtVencimento.toString("dd/MM/yyyy") + " " + l.vlFatura.toPtBr(2, false);
    return s;
}

// Numbers the invoices from 1 and uses the same number as the month, padded to two digits: the
// third is {3, "03/2026"}.
QList<FaturaParaArranjo> faturasFicticias(int n) {
    QList<FaturaParaArranjo> f;
    for (int i = 1; i <= n; ++i) f.append({i, QStringLiteral("%1/2026").arg(i, 2, 10, QLatin1Char('0'))});
    return f;
}

// The worked arrangements: every installment sums to V, the first invoice of each takes the
// remainder, and the due dates step one month, clipped to the month's end from the previous one.
TEST(ArranjoDoAcordo, SharesInWholeCentsAndMonthlyDueDates) {
    // centavos is the value of one installment, q the number of invoices that share it and n the
    // number of invoices to arrange. The number of due dates follows from n and q.
    struct Caso {
        const char* nome;
        qint64 centavos;
        int q, n;
        QDate primeiro;
        QStringList esperado;
    };
    const QDate d10(2026, 4, 10);
    // For 66,67 over two, 6667 cents give shares of 3333 with 1 left over: 33,34 and 33,33. The
    // third invoice opens the next installment in May, so it takes 33,34 again. Starting on 31/01,
    // February is clipped to the 28th and March stays on the 28th, because each date steps from
    // the one before it. Seven invoices by three leave a last installment with a single invoice.
    const std::vector<Caso> casos = {
        {"100,00 / 3", 10000, 3, 3, d10, {"10/04/2026 33,34", "10/04/2026 33,33", "10/04/2026 33,33"}},
        {"66,67 / 2 over three", 6667, 2, 3, d10, {"10/04/2026 33,34", "10/04/2026 33,33", "10/05/2026 33,34"}},
        {"9,87 / 3", 987, 3, 3, d10, {"10/04/2026 3,29", "10/04/2026 3,29", "10/04/2026 3,29"}},
        {"0,58 / 2", 58, 2, 2, d10, {"10/04/2026 0,29", "10/04/2026 0,29"}},
        {"0,59 / 2", 59, 2, 2, d10, {"10/04/2026 0,30", "10/04/2026 0,29"}},
        {"q = 1", 4890, 1, 3, d10, {"10/04/2026 48,90", "10/05/2026 48,90", "10/06/2026 48,90"}},
        {"31/01 clipped", 1000, 1, 4, QDate(2026, 1, 31),
         {"31/01/2026 10,00", "28/02/2026 10,00", "28/03/2026 10,00", "28/04/2026 10,00"}},
        {"leap year", 1000, 1, 2, QDate(2028, 1, 30), {"30/01/2028 10,00", "29/02/2028 10,00"}},
        {"seven by three", 300, 3, 7, d10,
         {"10/04/2026 1,00", "10/04/2026 1,00", "10/04/2026 1,00", "10/05/2026 1,00", "10/05/2026 1,00",
          "10/05/2026 1,00", "10/06/2026 1,00"}},
    };
    for (const Caso& c : casos) {
        const auto linhas = MontaArranjo(faturasFicticias(c.n), Money::fromCents(c.centavos), c.q, c.primeiro);
        EXPECT_EQ(valores(linhas), c.esperado) << c.nome;
        // qtdParcela holds the q asked for, even on the lines of an installment that ran out of
        // invoices.
        for (const auto& l : linhas) EXPECT_EQ(l.qtdParcela, c.q) << c.nome;
    }
}

TEST(ArranjoDoAcordo, CompleteInstallmentsSumToTheirValue) {
    // The amounts include ones smaller than q: 1 cent over 7 must give a share of 0 and a
    // remainder of 1. 123457 over 7 gives 17636 and a remainder of 5.
    for (qint64 centavos : {1, 58, 987, 10000, 6667, 123457})
        for (int q : {1, 2, 3, 7}) {
            const DivisaoDaParcela d = DivideParcela(Money::fromCents(centavos), q);
            EXPECT_EQ(d.parte * q + d.resto, Money::fromCents(centavos)) << centavos << "/" << q;
            EXPECT_GE(d.resto, Money()) << centavos << "/" << q;
            // A remainder of q cents or more would mean that each share could still have been a
            // cent larger.
            EXPECT_LT(d.resto, Money::fromCents(q)) << centavos << "/" << q;
        }
}

TEST(ArranjoDoAcordo, AnInvoiceIncludedAgainReplacesItsRowAndTheViewGroupsInstallments) {
    QList<LinhaDoArranjo> arranjo;
    // Two invoices per installment of 100,00 give 50,00 and 50,00 on 10/04, and 50,00 on 10/05 for
    // the third invoice.
    AcrescentaAoArranjo(arranjo, MontaArranjo(faturasFicticias(3), Money::fromCents(10000), 2, QDate(2026, 4, 10)));
    // Invoice 3 is included a second time with a due date in July. Its May line must give way, or
    // the same invoice would be charged twice; the size therefore stays at 3.
    AcrescentaAoArranjo(arranjo, MontaArranjo({{3, "03/2026"}}, Money::fromCents(5000), 1, QDate(2026, 7, 5)));
    ASSERT_EQ(arranjo.size(), 3);
    EXPECT_EQ(valores(arranjo), QStringList({"10/04/2026 50,00", "10/04/2026 50,00", "05/07/2026 50,00"}));

    QStringList vista;
    // The grouped view adds up the lines of one installment: the two April lines become "01/2026 a
    // 02/2026" at 100,00. An installment with a single invoice shows just its own reference,
    // without the "a".
    for (const auto& p : ArranjoSintetico(arranjo))
        vista << p.referencias + " " + p.dtVencimento.toString("dd/MM/yyyy") + " " + p.vlParcela.toPtBr(2, false);
    EXPECT_EQ(vista, QStringList({"01/2026 a 02/2026 10/04/2026 100,00", "03/2026 05/07/2026 50,00"}));
}

class AcordoDaManutencao : public AcordoDeTeste {
protected:
    // Builds the data of one agreement for the fixture's contract. centavos is the value of an
    // installment and q the invoices sharing it, so 14670 by 3 gives 48,90 each; the first due
    // date is fixed at 15/04/2026. Tests that need another previous status change the returned
    // object before saving.
    qrv::acordos::AcordoManutencao dados(const QStringList& referencias, qint64 centavos, int q) {
        qrv::acordos::AcordoManutencao a;
        a.idContrato = contrato;
        a.dtAcordo = QDate(2026, 3, 10);
        a.dsAcordo = "Acordo de teste";
        a.idStatusAnterior = 1;
        a.idUsuarioCadastro = usuario;
        a.idUsuarioLogado = usuario;
        a.nmLogin = "lucia";
        a.linhas = MontaArranjo(parcelas(referencias), Money::fromCents(centavos), q, QDate(2026, 4, 15));
        return a;
    }
    // The payer that GeraBoletosDoAcordo needs besides the lines. It names the company, so whether
    // slips can be made depends on contaPropria having been called for empresa.
    PagadorDoAcordo pagador() const {
        return {ruaDoContrato, true, "Maria José da Silva", kCpfDoTitular, "45", 7, empresa};
    }
    int agreementRows() { return conta("SELECT COUNT(*) FROM qrvAcordo"); }
};

TEST_F(AcordoDaManutencao, SaveWritesAgreementInvoicesHistoryAndRemovesTheAnnualInstallment) {
    // The three invoices share one installment of 146,70, hence 48,90 each and a common due date
    // of 15/04.
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), dados({"02/2026", "03/2026", "04/2026"}, 14670, 3));
    ASSERT_TRUE(r.gravado) << r.erro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo WHERE idAcordo = :a AND idStatusAcordo = 1 AND idTipoAcordo = 1 "
                    "AND idContrato = :c", {{"a", r.idAcordo}, {"c", contrato}}), 1);
    qrv::db::Query q(con());
    // Reads the link rows in key order. dtCancela is expected three days after the due date, at
    // midnight: 15/04 gives 18/04 00:00.
    q.setSql("SELECT F.cdReferencia, FA.vlFatura, FA.dtVencimento, FA.dtCancela FROM qrvFaturaAcordo FA "
             "JOIN cntFatura F ON F.idFatura = FA.idFatura WHERE FA.idAcordo = :a ORDER BY FA.idFaturaAcordo");
    q.bind("a", r.idAcordo).open();
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas << q.asString("cdReferencia") + " " + q.asMoney("vlFatura").toPtBr() + " " + q.asDate("dtVencimento").toString("dd/MM") +
                      " " + q.asDateTime("dtCancela").toString("dd/MM HH:mm");
    EXPECT_EQ(linhas, QStringList({"02/2026 48,90 15/04 18/04 00:00", "03/2026 48,90 15/04 18/04 00:00",
                                   "04/2026 48,90 15/04 18/04 00:00"}));
    // One history entry for the whole agreement, not one for each invoice.
    EXPECT_EQ(historico(), QStringList{"ACORDO : PARCELAS DE MANUTENÇÃO |I|" + QString::number(usuario)});
    // The "00/2026" invoice was not among the references passed in; the save marks it deleted on
    // its own.
    EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", idDaParcela("00/2026")}}), 1)
        << "the annual single installment the agreement replaces";
    // The view must show the three invoices under the new date, which ties the saved rows to what
    // a reader of invoices gets.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM vwFaturaComAcordoQuorvanel WHERE idAcordo = :a AND dtVencimento = :d",
                    {{"a", r.idAcordo}, {"d", QDateTime(QDate(2026, 4, 15), QTime())}}), 3);
}

TEST_F(AcordoDaManutencao, AFailureInTheMiddleOfTheSaveLeavesNothing) {
    // January is paid: its row is refused after February's was written.
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), dados({"02/2026", "01/2026", "03/2026"}, 10000, 1));
    EXPECT_FALSE(r.gravado);
    // The error names the invoice that was refused, not the first or the last of the list.
    EXPECT_TRUE(r.erro.contains("01/2026")) << r.erro.toStdString();
    // From here on, each place a successful save writes to is checked: agreement, links, the
    // invoice's idAcordo, the history and the annual installment's deletion mark.
    EXPECT_EQ(agreementRows(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE idAcordo IS NOT NULL"), 0);
    EXPECT_TRUE(historico().isEmpty());
    EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", idDaParcela("00/2026")}}), 0);
    // The connection is used again after the save, so a failed save must close its transaction;
    // otherwise later statements would run inside it.
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(AcordoDaManutencao, SlipsAreMadeAfterTheCommitAndFailuresNamedByInvoice) {
    // Kept in a variable because the slips are made from the same lines that were saved.
    const auto a = dados({"03/2026", "04/2026"}, 9780, 2);
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), a);
    ASSERT_TRUE(r.gravado);
    // No settings for the company yet: both slips fail, the agreement stays.
    const QStringList falhas = GeraBoletosDoAcordo(pagador(), a.linhas);
    ASSERT_EQ(falhas.size(), 2);
    // One message for each invoice, opening with its reference. The second is reported too, so a
    // failure on the first does not stop the loop.
    EXPECT_TRUE(falhas.at(0).startsWith("03/2026: ")) << falhas.at(0).toStdString();
    EXPECT_TRUE(falhas.at(1).startsWith("04/2026: "));
    EXPECT_EQ(agreementRows(), 1);

    // With the settings in place the same lines can be sent again without a new save, and an empty
    // list means that no slip failed.
    contaPropria(empresa);
    EXPECT_TRUE(GeraBoletosDoAcordo(pagador(), a.linhas).isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanel WHERE idFatura IN (:a, :b)",
                    {{"a", idDaParcela("03/2026")}, {"b", idDaParcela("04/2026")}}), 2);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlBoleto FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", idDaParcela("03/2026")}})),
              Money::fromCents(4890))
        << "the slip charges the agreement's value";
    // Counts the slips of the agreement's last invoice alone, hence 1 although the agreement has
    // two slips.
    EXPECT_EQ(BoletosDaUltimaFatura(con(), r.idAcordo), 1);
}

TEST_F(AcordoDaManutencao, SettingsCheckMatchesTheCompanyExactly) {
    // Company 10 is set up first and company 1 asked about while it has nothing. A comparison that
    // accepted any setting starting with "1" would wrongly answer yes here.
    contaPropria(10);
    EXPECT_FALSE(TemParametrosDeBoletoDaEmpresa(con(), 1)) << "company 10's settings are not company 1's";
    EXPECT_TRUE(TemParametrosDeBoletoDaEmpresa(con(), 10));
    contaPropria(1);
    EXPECT_TRUE(TemParametrosDeBoletoDaEmpresa(con(), 1));
}

TEST_F(AcordoDaManutencao, CancellationFreesTheInvoicesOnceAndRestoresThePaymentStatus) {
    // The contract is put in status 5 while the agreement records 3 as the previous one. The final
    // 3 can then come only from the agreement, not from a contract left untouched.
    executa("UPDATE qrvContrato SET idStatusAdimplencia = 5 WHERE idContrato = :c", {{"c", contrato}});
    auto a = dados({"03/2026"}, 4890, 1);
    a.idStatusAnterior = 3;
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), a);
    ASSERT_TRUE(r.gravado);
    // Runs the cancellation and gives back its @Retorno, so the same call can be made twice: the
    // first returns 1, the second 0.
    const auto cancela = [&] {
        qrv::db::StoredProc sp(con(), "SPUqrvAcordoCancela");
        sp.setValue("@idAcordo", r.idAcordo).setValue("@idUsuario", usuario).setValue("@dsMotivo", "Cliente desistiu do acordo feito");
        sp.execProc();
        return sp.asInteger("@Retorno");
    };
    EXPECT_EQ(cancela(), 1);
    EXPECT_EQ(cancela(), 0) << "an agreement no longer active is left alone";
    EXPECT_EQ(conta("SELECT idStatusAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}), 2);
    EXPECT_EQ(valor("SELECT dsMotivoCancelamento FROM qrvAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}).toString(),
              "Cliente desistiu do acordo feito");
    // With the agreement cancelled, the view falls back to the invoice's own due date, 10/03/2026,
    // instead of 15/04.
    EXPECT_EQ(valor("SELECT dtVencimento FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", idDaParcela("03/2026")}})
                  .toDate(),
              QDate(2026, 3, 10));
    // The payment status is put back by a procedure of its own, which takes the contract and not
    // the agreement. It runs here after the cancellation.
    qrv::db::StoredProc st(con(), "prAlteraStatusAdimplenciaQuorvanelManutencao_Acordo");
    st.setValue("@idContrato", contrato);
    st.execProc();
    EXPECT_EQ(conta("SELECT idStatusAdimplencia FROM qrvContrato WHERE idContrato = :c", {{"c", contrato}}), 3);
}

TEST_F(AcordoDaManutencao, SaleInstallmentsReplacedComeBackDeletedOnesForOtherReasonsStay) {
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, idContrato) VALUES (55, :c) RETURNING idVenda", {{"c", contrato}});
    // Inserted directly as an agreement already cancelled (status 2) of kind 2, the one used for
    // sales, so the test reaches the reactivation without the sale agreement's own save.
    const int acordo = insere("INSERT INTO qrvAcordo (idVenda, idStatusAcordo, idTipoAcordo) VALUES (:v, 2, 2) RETURNING idAcordo",
                              {{"v", venda}});
    const int substituida = fatura("01/2027", QDate(2027, 1, 10), 1000, 11);
    const int outra = fatura("02/2027", QDate(2027, 2, 10), 1000, 11);
    // Both installments are marked deleted alike, but only the first is recorded in
    // qrvFaturaAcordoExcluida. That record is what tells the installments an agreement replaced
    // from those deleted for another reason.
    executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura IN (:a, :b)", {{"a", substituida}, {"b", outra}});
    executa("INSERT INTO qrvFaturaAcordoExcluida (idFatura, idAcordo) VALUES (:f, :a)", {{"f", substituida}, {"a", acordo}});
    qrv::db::StoredProc sp(con(), "SPUReativaFaturasAcordo");
    sp.setValue("@idAcordo", acordo).setValue("@nmLogin", "lucia");
    sp.execProc();
    EXPECT_EQ(sp.asInteger("@Retorno"), 1);
    EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", substituida}}), 0);
    EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", outra}}), 1);
}

// The slips reprinted with their bar codes read back, and every field both slip layouts read is one
// the rows carry.
TEST_F(AcordoDaManutencao, SlipsPrintWithTheirBarCodes) {
    // The settings must exist before GeraBoletosDoAcordo runs, or it would return failures instead
    // of making slips.
    contaPropria(empresa);
    const auto a = dados({"03/2026", "04/2026", "05/2026"}, 14670, 3);
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), a);
    ASSERT_TRUE(r.gravado);
    ASSERT_TRUE(GeraBoletosDoAcordo(pagador(), a.linhas).isEmpty());
    const auto boletos = BoletosDoAcordo(con(), r.idAcordo, false);
    ASSERT_EQ(boletos->rowCount(), 3);
    // Both layouts are fed the same rows. namesRead lists the data sets and fields a layout refers
    // to, and a field the rows lack gives a negative index, so a misspelt name is caught without
    // looking at a page.
    for (bool venda : {false, true}) {
        qrv::report::Report rel;
        PreparaBoletosDoAcordo(rel, boletos, venda);
        const auto nomes = qrv::report::namesRead(rel.layout());
        EXPECT_EQ(nomes.dataSets, QSet<QString>{"Boletos"});
        for (const QString& c : nomes.fields.value("Boletos")) EXPECT_GE(boletos->fieldIndex(c), 0) << c.toStdString();
    }
    // A new Report for the export, apart from the two that were only inspected.
    qrv::report::Report rel;
    PreparaBoletosDoAcordo(rel, boletos, false);
    const QString pdf = pasta.filePath("boletos.pdf");
    rel.exportPdf(pdf);
    const auto lido = le(pdf);
    // The expected codes come straight from the slip rows. They are sorted before the comparison,
    // so the order of the query does not matter; the codes read from the PDF must come sorted as
    // well.
    qrv::db::Query q(con());
    q.setSql("SELECT B.cdCodBarras FROM braBoletoQuorvanel B JOIN qrvFaturaAcordo FA ON FA.idFatura = B.idFatura "
             "WHERE FA.idAcordo = :a");
    q.bind("a", r.idAcordo).open();
    QStringList esperados;
    for (; !q.eof(); q.next()) esperados << q.asString("cdCodBarras");
    esperados.sort();
    EXPECT_EQ(lido.codigos, esperados);
    EXPECT_TRUE(lido.texto.contains("1234 - 03/2026")) << lido.texto.toStdString();
    EXPECT_TRUE(lido.texto.contains("48,90"));
}

// The term: the total in figures and in words, the installments by due date, the place and the
// branch's logo choice.
TEST_F(AcordoDaManutencao, TermReadsTheAmountInWords) {
    executa("UPDATE qrvContrato SET idFilial = 149 WHERE idContrato = :c", {{"c", contrato}});
    // Four invoices with three to an installment: three are due on 15/04 and the fourth alone on
    // 15/05. At 48,90 each the total is 195,60, not a multiple of 146,70.
    const ResultadoDoAcordo r = GravaAcordoManutencao(con(), dados({"03/2026", "04/2026", "05/2026", "06/2026"}, 14670, 3));
    ASSERT_TRUE(r.gravado);
    const auto recibo = ReciboDoAcordo(con(), r.idAcordo, 7);
    ASSERT_EQ(recibo->rowCount(), 1);
    // Reads a field of the single receipt row as text. The row count is asserted first, because
    // row 0 must exist.
    const auto campo = [&](const char* n) { return recibo->value(0, recibo->fieldIndex(n)).toString(); };
    EXPECT_EQ(Money::fromVariant(recibo->value(0, recibo->fieldIndex("vlTotalAcordo"))), Money::fromCents(19560));
    EXPECT_EQ(campo("vlExtenso"), "cento e noventa e cinco reais e sessenta centavos");
    EXPECT_EQ(campo("cdCPF"), "529.982.247-25");
    EXPECT_EQ(campo("nmFilial"), "Memorial Calventa");
    EXPECT_EQ(campo("fi"), "Campinas-SP");
    // Counts the four invoices, although they form only two installments.
    EXPECT_EQ(campo("qtdFatura"), "4");
    EXPECT_EQ(campo("dtVencPrimeira"), "15/04/2026");
    // One row for each due date. Here a lone invoice reads "06/2026 a 06/2026", unlike
    // ArranjoSintetico, which shows the reference once.
    const auto parcelasDoRecibo = ParcelasDoRecibo(con(), r.idAcordo);
    ASSERT_EQ(parcelasDoRecibo->rowCount(), 2);
    EXPECT_EQ(parcelasDoRecibo->value(0, parcelasDoRecibo->fieldIndex("Ref")).toString(), "03/2026 a 05/2026");
    EXPECT_EQ(parcelasDoRecibo->value(1, parcelasDoRecibo->fieldIndex("Ref")).toString(), "06/2026 a 06/2026");

    qrv::report::Report termo;
    // The print time is passed in, so the page does not depend on the day the test runs.
    PreparaTermoDoAcordo(termo, recibo, parcelasDoRecibo, false, QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    EXPECT_EQ(termo.variable("Imagem"), "2");
    const QString pdf = pasta.filePath("termo.pdf");
    termo.exportPdf(pdf);
    // simplified() turns runs of blanks and line breaks into single spaces, so a sentence the page
    // wraps over two lines is still found by contains.
    const QString texto = le(pdf).texto.simplified();
    EXPECT_TRUE(texto.contains("cento e noventa e cinco reais e sessenta centavos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 195,60 (cento e noventa e cinco reais e sessenta centavos)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Maria José da Silva"));
    EXPECT_TRUE(texto.contains("15/05/2026"));
}

// A sale agreement's term: its down payment (due on the agreement date) apart from the other
// installments, the buyer's missing data as "Não Informado"; a cancelled one gives no term. Its
// properties leave the down payment out too.
TEST_F(AcordoDaManutencao, SaleAgreementTermAndPropertiesSetTheDownPaymentApart) {
    // The buyer has a name and nothing else, which is what brings out the "Não Informado" texts
    // checked below.
    const int comprador = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('João Comprador') RETURNING idPessoa");
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, idFilial, idPessoaCompra) VALUES (812, 7, :p) RETURNING idVenda",
                             {{"p", comprador}});
    const int acordo = insere("INSERT INTO qrvAcordo (idVenda, dtAcordo, idStatusAcordo, idTipoAcordo, idUsuarioCadastra) "
                              "VALUES (:v, :d, 1, 2, :u) RETURNING idAcordo",
                              {{"v", venda}, {"d", QDateTime(QDate(2026, 3, 10), QTime())}, {"u", usuario}});
    // The first installment falls on the agreement's own date and so counts as the down payment:
    // 300,00, then twice 123,45, in all 546,90.
    const QList<std::pair<QDate, int>> parcelasDaVenda = {{QDate(2026, 3, 10), 30000}, {QDate(2026, 4, 10), 12345},
                                                          {QDate(2026, 5, 10), 12345}};
    for (const auto& [dia, centavos] : parcelasDaVenda) {
        const int f = fatura(dia.toString("MM/yyyy"), dia, centavos, 11);
        executa("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, :a, :v, :d)",
                {{"f", f}, {"a", acordo}, {"v", QVariant::fromValue(Money::fromCents(centavos))}, {"d", QDateTime(dia, QTime())}});
    }
    const auto recibo = ReciboDoAcordo(con(), acordo, 7);
    ASSERT_EQ(recibo->rowCount(), 1);
    const auto campo = [&](const char* n) { return recibo->value(0, recibo->fieldIndex(n)).toString(); };
    EXPECT_EQ(campo("Tipo"), "Venda");
    EXPECT_EQ(campo("cd"), "812");
    EXPECT_EQ(campo("nmPessoa"), "João Comprador");
    EXPECT_EQ(campo("cdCPF"), "Não Informado");
    EXPECT_EQ(campo("nmLogradouro"), "Não Informado");
    EXPECT_EQ(Money::fromVariant(recibo->value(0, recibo->fieldIndex("vlEntrada"))), Money::fromCents(30000));
    EXPECT_EQ(campo("dtVencEntrada"), "10/03/2026");
    // Two, because the down payment is left out of the count; the amount in words below still
    // covers the whole 546,90.
    EXPECT_EQ(campo("qtdFatura"), "2");
    EXPECT_EQ(campo("dtVencPrimeira"), "10/04/2026");
    EXPECT_EQ(campo("vlExtenso"), "quinhentos e quarenta e seis reais e noventa centavos");

    qrv::report::Report termo;
    PreparaTermoDoAcordo(termo, recibo, ParcelasDoRecibo(con(), acordo), true, QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    const auto nomes = qrv::report::namesRead(termo.layout());
    // Every field the sale layout reads from "Recibo" must be in the receipt, since a missing one
    // gives a negative index.
    for (const QString& c : nomes.fields.value("Recibo")) EXPECT_GE(recibo->fieldIndex(c), 0) << c.toStdString();
    const QString pdf = pasta.filePath("termo_venda.pdf");
    termo.exportPdf(pdf);
    const QString texto = le(pdf).texto.simplified();
    EXPECT_TRUE(texto.contains("Entrada de R$ 300,00 com vencimento em 10/03/2026, e 2 parcela(s) de R$ 123,45")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("quinhentos e quarenta e seis reais e noventa centavos")) << texto.toStdString();

    TfrmAcordoPropriedades propriedades;
    // The window loads by this key, so it is set before show.
    propriedades.idAcordo = acordo;
    propriedades.show();
    EXPECT_TRUE(propriedades.flVenda);
    // The label and the list must agree on 2: three invoices are linked, less the down payment.
    EXPECT_EQ(propriedades.findChild<QLabel*>("lblQtdFaturas")->text(), "2");
    EXPECT_EQ(propriedades.findChild<QTreeWidget*>("lvFaturas")->topLevelItemCount(), 2);

    // The same agreement gave a receipt above, so the empty result can come only from the change
    // of status.
    executa("UPDATE qrvAcordo SET idStatusAcordo = 2 WHERE idAcordo = :a", {{"a", acordo}});
    EXPECT_EQ(ReciboDoAcordo(con(), acordo, 7)->rowCount(), 0);
}

}  // namespace
