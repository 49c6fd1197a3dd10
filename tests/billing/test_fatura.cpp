// The invoice record: its procedures on the data module, the change copy every write leaves, the
// refusals inside the transaction, and the views the invoice lists read.
#include "FaturasDeTeste.h"
#include "platform/db/Transaction.h"
#include "records/cntFatura.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using qrv::registros::faturas::ChavesDeFaturas;
using qrv::registros::faturas::FaturaAberta;
using qrv::registros::faturas::FaturaAuditada;
using qrv::registros::faturas::FaturaComValorPago;
using qrv::registros::faturas::FaturaEmAcordo;
using qrv::registros::faturas::FaturaPaga;
using qrv::registros::faturas::FaturaRecebida;
using qrv::registros::faturas::FaturaVencida;
using qrv::registros::faturas::FaturaViva;
using qrv::registros::faturas::ListaDeChaves;

using qrv::Money;

// GoogleTest finds this overload by argument lookup, as QString lives in the global namespace, and
// failed comparisons then show the text in quotes. It has to stay outside the unnamed namespace
// below: the history window's tests declare the same function and link against this definition.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The trailing underscore leaves the name Fatura free for the record that the tests fill in.
class Fatura_ : public FaturasDeTeste {};

// The return codes checked here are the new key from an inclusion, 1 for a change or deletion that
// took effect and -1 for a refusal. copias gives one letter per change copy in order of writing,
// I, U or D, so "IUU" reads as one inclusion and two changes.
TEST_F(Fatura_, IsWrittenPaidAndDeletedThroughTheDataModuleWithItsChangeCopy) {
    Fatura f;
    f.idContrato = contrato;
    const int id = inclui(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(valor("SELECT cdReferencia FROM cntFatura WHERE idFatura = :f", {{"f", id}}).toString(), "03/2025");
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlFatura FROM cntFatura WHERE idFatura = :f", {{"f", id}})),
              Money::fromCents(12550));
    EXPECT_EQ(valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", id}}).toInt(), 0);
    EXPECT_EQ(copias(id), "I");

    // A change, then the payment: each leaves a copy with the values after it.
    f.vlFatura = QVariant::fromValue(Money::fromCents(13000));
    EXPECT_EQ(altera(id, f), 1);
    EXPECT_EQ(altera(id, paga(f)), 1);
    EXPECT_EQ(copias(id), "IUU");
    // The invoice is at 130,00 by now, yet the copy of its inclusion must still show 125,50. A
    // copy is a snapshot of its own write, and later writes must not touch it.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlFatura FROM cntFaturaBAK WHERE idFatura = :f AND cdOperacao = 'I'",
                                       {{"f", id}})),
              Money::fromCents(12550));
    // Three copies exist and just the last was written with a payment date. A count of 3 would
    // mean that the payment had leaked into the earlier copies.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntFaturaBAK WHERE idFatura = :f AND dtPago IS NOT NULL", {{"f", id}}).toInt(), 1);
    // The copy stores the login, and the view read next turns it into the user's full name.
    EXPECT_EQ(valor("SELECT nmUsuarioSeguranca FROM cntFaturaBAK WHERE idFatura = :f AND cdOperacao = 'I'", {{"f", id}})
                  .toString(),
              "maria");
    EXPECT_EQ(valor("SELECT nmUsuarioDoLogin FROM vwCntFaturaBAK WHERE idFatura = :f AND cdOperacao = 'I'", {{"f", id}})
                  .toString(),
              "Maria Caixa");

    // A paid invoice is neither paid again, changed nor deleted.
    EXPECT_EQ(altera(id, paga(f)), -1);
    EXPECT_EQ(altera(id, f), -1);
    EXPECT_EQ(exclui(id), -1);
    // The three refused calls must leave no copy either, so the trail is still the one from before
    // them.
    EXPECT_EQ(copias(id), "IUU");

    // Deleting an open invoice marks it and keeps the row and its copies; twice is refused.
    const int aberta = inclui(f);
    EXPECT_EQ(exclui(aberta), 1);
    EXPECT_EQ(valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", aberta}}).toInt(), 1);
    EXPECT_EQ(copias(aberta), "ID");
    // The row is still in the table with flExcluida = 1, so this -1 comes from the flag and not
    // from a missing row.
    EXPECT_EQ(exclui(aberta), -1);
    EXPECT_EQ(altera(aberta, paga(f)), -1);
    EXPECT_EQ(copias(aberta), "ID");
    // A key that does not exist gives the same -1 as a refused state, so a caller can't tell the
    // two apart by the code alone.
    EXPECT_EQ(exclui(999999), -1);
    EXPECT_EQ(altera(999999, f), -1);
}

TEST_F(Fatura_, InvalidValuesAreRefusedAndNothingIsWritten) {
    // Each case spoils one field of an otherwise valid invoice; nome goes into the failure
    // message, since the loop checks all cases on the same lines.
    struct Caso {
        const char* nome;
        std::function<void(Fatura&)> muda;
    };
    const std::vector<Caso> casos = {
        {"tipo desconhecido", [](Fatura& f) { f.idTipoFatura = 99; }},
        {"sem vencimento", [](Fatura& f) { f.dtVencimento = QVariant(); }},
        {"sem referência", [](Fatura& f) { f.cdReferencia = "  "; }},
        {"valor negativo", [](Fatura& f) { f.vlFatura = QVariant::fromValue(Money::fromCents(-1)); }},
        {"desconto negativo", [](Fatura& f) { f.vlDesconto = QVariant::fromValue(Money::fromCents(-5)); }},
    };
    // A valid, open invoice gives the changes below a real target. Without it they would return -1
    // for the unknown key, whatever the values were.
    const int id = inclui(Fatura{});
    for (const Caso& c : casos) {
        // A new record in each round keeps the fault of one case from carrying over into the next.
        Fatura f;
        c.muda(f);
        EXPECT_EQ(inclui(f), -1) << c.nome;
        EXPECT_EQ(altera(id, f), -1) << c.nome;
    }
    // Five refused inclusions and five refused changes leave the one valid row and its single
    // copy. The count covers the whole table, so the fixture must not put invoices of its own
    // there.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cntFatura").toInt(), 1);
    EXPECT_EQ(copias(id), "I");
}

TEST_F(Fatura_, TwoWorkstationsPayingTheSameInvoiceOnlyOneIsPaid) {
    if (con().backend() != qrv::db::Backend::PostgreSQL) GTEST_SKIP() << "one workstation at a time on SQLite";
    const int id = inclui(Fatura{});
    // The first workstation pays and keeps its transaction open; the second one pays meanwhile from
    // its own connection, waits for the first and is then refused.
    qrv::db::Transaction primeira(con());
    ASSERT_EQ(altera(id, paga(Fatura{})), 1);
    // Written by the second thread and read by this one, hence atomic. The starting 0 can't be
    // mistaken for a result, as a change gives 1 or -1.
    std::atomic<int> retornoDaSegunda = 0;  // 0 while the second workstation waits
    std::thread outra([&] {
        // The second workstation needs a session of its own: a transaction does not wait for row
        // locks that it holds itself, so sharing con() would never show the wait.
        qrv::db::Connection c2;
        // A failed ASSERT in here leaves just the lambda. The result then stays 0 and the check
        // for -1 after the join fails too.
        ASSERT_TRUE(c2.open(banco->alvo()));
        qrv::db::Transaction segunda(c2);
        qrv::db::StoredProc sp(c2, "SPUcntFatura");
        Fatura f = paga(Fatura{});
        // Paying 1,00 instead of 125,50 lets the stored value tell at the end which of the two
        // payments was kept.
        f.vlPago = QVariant::fromValue(Money::fromCents(100));
        retornoDaSegunda = altera(sp, id, f, "joao");
        segunda.commit();
        c2.close();
    });
    // Gives the other thread time to connect and reach its call. Up to the join the checks must be
    // EXPECT and not ASSERT: returning early would destroy a thread that is still joinable, which
    // ends the whole program.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(retornoDaSegunda.load(), 0) << "the second workstation did not wait for the first";
    // The commit has to come before the join. The other way round, this thread would wait for the
    // second one while that one waits for this transaction, and neither would go on.
    primeira.commit();
    outra.join();
    EXPECT_EQ(retornoDaSegunda.load(), -1);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlPago FROM cntFatura WHERE idFatura = :f", {{"f", id}})),
              Money::fromCents(12550));
    EXPECT_EQ(copias(id), "IU");
}

TEST_F(Fatura_, TheDataModuleCarriesTheInvoiceProcedures) {
    EXPECT_TRUE(TDMPai::ConfereComponentes(TDMPai::Componentes()).isEmpty());
    // The component's name and the procedure's differ: SPIFatura calls SPIcntFatura. The names are
    // compared in their normalised form, which is in lower case.
    EXPECT_EQ(qrv::db::ProcRegistry::normalise(DM->Componente("SPIFatura").procedureName()), "spicntfatura");
    EXPECT_EQ(qrv::db::ProcRegistry::normalise(DM->Componente("SPUFatura").procedureName()), "spucntfatura");
    EXPECT_EQ(qrv::db::ProcRegistry::normalise(DM->Componente("SPDFatura").procedureName()), "spdcntfatura");
    EXPECT_EQ(DM->Componente("SPUFatura").param("@Retorno").dir, qrv::db::ParamDir::InputOutput);
    // Seven characters hold a reference such as "03/2025" exactly.
    EXPECT_EQ(DM->Componente("SPIFatura").param("@cdReferencia").size, 7);
}

TEST_F(Fatura_, StatesFollowThePaymentDateTheDeletionFlagAndTheLinks) {
    using namespace qrv::faturas;
    // Server clock: 10/03/2025.
    Fatura emDia;
    // Nine days late on the server's clock. It must count as open but not yet as overdue, unlike
    // the invoice of 05/01 below, which is more than two months late.
    emDia.dtVencimento = QDateTime(QDate(2025, 3, 1), QTime(0, 0));  // less than a month past due
    const int aberta = inclui(emDia);
    Fatura atrasada;
    atrasada.dtVencimento = QDateTime(QDate(2025, 1, 5), QTime(0, 0));
    const int vencida = inclui(atrasada);
    const int paga = inclui(Fatura{});
    // The local key paga hides the fixture's function of the same name, so the call needs this->.
    ASSERT_EQ(altera(paga, this->paga(Fatura{})), 1);
    Fatura semValor = this->paga(Fatura{});
    // Paid with a date but a value of zero: this invoice separates FaturaPaga, which takes it,
    // from FaturaComValorPago, which does not.
    semValor.vlPago = QVariant::fromValue(Money());
    const int pagaSemValor = inclui(Fatura{});
    ASSERT_EQ(altera(pagaSemValor, semValor), 1);
    // It has the same old due date as the overdue invoice, so the deletion is the one thing that
    // keeps it out of the overdue list.
    Fatura vencidaExcluida;
    vencidaExcluida.dtVencimento = atrasada.dtVencimento;
    const int excluida = inclui(vencidaExcluida);
    ASSERT_EQ(exclui(excluida), 1);
    // The link and the audit date are set straight on the row. insere hands back a key, hence the
    // RETURNING on an UPDATE.
    insere("UPDATE cntFatura SET idAcordo = 3 WHERE idFatura = :f RETURNING idFatura", {{"f", vencida}});
    insere("UPDATE cntFatura SET dtAuditada = :d WHERE idFatura = :f RETURNING idFatura",
           {{"f", paga}, {"d", QDateTime(QDate(2025, 3, 10), QTime(10, 0))}});

    // Runs one condition as a WHERE clause. The alias passed to the condition functions must be
    // the F of this FROM. Sorting by key makes the result comparable with lists written in order
    // of inclusion.
    const auto chaves = [this](const QString& condicao) {
        qrv::db::Query q(con());
        q.setSql("SELECT F.idFatura FROM cntFatura F WHERE " + condicao + " ORDER BY F.idFatura");
        QList<int> ids;
        for (q.open(); !q.eof(); q.next()) ids << q.asInteger("idFatura");
        return ids;
    };
    EXPECT_EQ(chaves(FaturaViva("F")), (QList<int>{aberta, vencida, paga, pagaSemValor}));
    EXPECT_EQ(chaves(FaturaAberta("F")), (QList<int>{aberta, vencida}));
    EXPECT_EQ(chaves(FaturaVencida("F")), (QList<int>{vencida}));
    EXPECT_EQ(chaves(FaturaPaga("F")), (QList<int>{paga, pagaSemValor}));
    EXPECT_EQ(chaves(FaturaComValorPago("F")), (QList<int>{paga}));
    EXPECT_EQ(chaves(FaturaEmAcordo("F")), (QList<int>{vencida}));
    EXPECT_EQ(chaves(FaturaAuditada("F")), (QList<int>{paga}));
}

// The one paid rule, in C++ over an invoice's values and in SQL over its row, on a table of every
// state: a waiver's payment date is no payment, a payment of 0,00 is one, a deleted invoice is paid
// only to the reads that leave the deletion flag aside.
TEST_F(Fatura_, ThePaidRuleInCppAndInSqlAgreeOnEveryState) {
    using namespace qrv::faturas;
    // One row per state, with the answers expected from the two rules. They differ in "paga e
    // excluida" alone: FaturaPaga leaves a deleted invoice out, FaturaRecebida does not look at
    // the flag. "paga com 0,00" and "dispensada" have the same date and value, so only the waiver
    // sets them apart.
    const struct {
        const char* nome;
        bool excluida, comData, dispensada;
        const char* vlPago;
        bool paga, recebida;
    } casos[] = {
        {"aberta", false, false, false, nullptr, false, false},
        {"paga", false, true, false, "125.50", true, true},
        {"paga com 0,00", false, true, false, "0", true, true},
        {"dispensada", false, true, true, "0", false, false},
        {"paga e excluida", true, true, false, "125.50", false, true},
        {"dispensada e excluida", true, true, true, "0", false, false},
        {"aberta e excluida", true, false, false, nullptr, false, false},
    };
    const QDateTime dia(QDate(2025, 3, 10), QTime(9, 0));
    // Maps each inserted key to its row in casos, so the read below doesn't depend on the keys'
    // values.
    QHash<int, int> caso;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const auto& c = casos[i];
        // Written straight into the table because the procedures refuse some of these states: a
        // paid invoice can't be deleted through them, for instance. A null vlPago in the case
        // becomes NULL in the row.
        const int id = insere("INSERT INTO cntFatura (idContrato, cdReferencia, dtVencimento, vlFatura, dtPago, vlPago, flExcluida, "
                              "idTipoFatura) VALUES (:c, '03/2025', :v, 125.50, :p, :vp, :x, 10) RETURNING idFatura",
                              {{"c", contrato}, {"v", dia}, {"p", c.comData ? QVariant(dia) : QVariant()},
                               {"vp", c.vlPago ? QVariant(QString::fromLatin1(c.vlPago)) : QVariant()}, {"x", c.excluida ? 1 : 0}});
        // A waiver is a row in a table of its own, not a flag on the invoice, so a condition that
        // read cntFatura alone would take the waived invoice for a paid one.
        if (c.dispensada)
            insere("INSERT INTO cntFaturaDispensa (idFatura, dtDispensa, dsDispensa) VALUES (:f, :d, 'Dispensa da diretoria') "
                   "RETURNING idFatura",
                   {{"f", id}, {"d", dia}});
        caso.insert(id, i);
    }
    qrv::db::Query q(con());
    // CASE turns each condition into 1 or 0, which reads as an integer on either backend. The
    // three texts go in with a single arg call, so a percent sign inside one of them is not taken
    // for a place marker.
    q.setSql(QStringLiteral("SELECT F.idFatura, F.flExcluida, F.dtPago, CASE WHEN %1 THEN 1 ELSE 0 END AS flPaga, "
                            "CASE WHEN %2 THEN 1 ELSE 0 END AS flRecebida, CASE WHEN %3 THEN 1 ELSE 0 END AS flDispensa "
                            "FROM cntFatura F ORDER BY F.idFatura")
                 .arg(FaturaPaga("F"), FaturaRecebida("F"),
                      "EXISTS (SELECT 1 FROM cntFaturaDispensa D WHERE D.idFatura = F.idFatura)"));
    int lidas = 0;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.asInteger("idFatura");
        if (!caso.contains(id)) continue;
        ++lidas;
        const auto& c = casos[caso.value(id)];
        EXPECT_EQ(q.asInteger("flPaga") == 1, c.paga) << c.nome;
        EXPECT_EQ(q.asInteger("flRecebida") == 1, c.recebida) << c.nome;
    }
    // Without this count, a query that returned no rows would pass, as the loop would have checked
    // nothing.
    EXPECT_EQ(lidas, int(std::size(casos)));
}

TEST_F(Fatura_, KeyListsHoldOnlyWholeNumbers) {
    using namespace qrv::faturas;
    EXPECT_EQ(ListaDeChaves(ChavesDeFaturas("12, 15")), "12, 15");
    // Split at the commas, " 7 " gives 7, "x" and " 1) OR (1=1" are dropped whole, the second 7 is
    // a duplicate and the empty part is skipped, which leaves 7 and 9.
    EXPECT_EQ(ListaDeChaves(ChavesDeFaturas(" 7 ,x, 1) OR (1=1, 7,,9")), "7, 9");
    // No key gives an empty text and not some neutral key, so code that puts the list into an IN
    // has to deal with that case first.
    EXPECT_EQ(ListaDeChaves(ChavesDeFaturas("")), "");
    EXPECT_EQ(ListaDeChaves(ChavesDeFaturas("abc")), "");
}

TEST_F(Fatura_, MaintenanceViewAttachesInvoicesToTheirContractAndShowsTheAgreementTerms) {
    // The booklet belongs to contrato while the invoice put in it below is created with
    // contratoPlano, so the view's ID shows which of the two links wins.
    const int carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2025) RETURNING idCarne",
                             {{"c", contrato}});
    Fatura f;
    f.idContrato = contratoPlano;  // created with the plan contract: the booklet decides
    const int doCarne = inclui(f);
    insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne",
           {{"c", carne}, {"f", doCarne}});
    Fatura negociada;
    negociada.idContrato = contrato;  // a negotiation's installment, outside any booklet
    const int semCarne = inclui(negociada);
    Fatura venda;
    venda.idContrato = contrato;
    venda.idTipoFatura = 11;
    const int deVenda = inclui(venda);

    EXPECT_EQ(valor("SELECT ID FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", doCarne}}).toInt(), contrato);
    EXPECT_EQ(valor("SELECT idCarne FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", doCarne}}).toInt(), carne);
    EXPECT_EQ(valor("SELECT ID FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", semCarne}}).toInt(), contrato);
    // Outside a booklet the contract comes from the invoice itself and the booklet's key is NULL;
    // the row must not drop out of the view.
    EXPECT_TRUE(valor("SELECT idCarne FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", semCarne}}).isNull());
    // This invoice differs from the negotiated one in its type alone, and that is enough to keep
    // it out.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f", {{"f", deVenda}}).toInt(), 0);

    // Under an agreement: the agreement's due date and value, the original due date beside them.
    insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, 40, 99.9, :d) "
           "RETURNING idFaturaAcordo",
           {{"f", doCarne}, {"d", QDateTime(QDate(2025, 6, 5), QTime(0, 0))}});
    // The terms are matched by the idAcordo on the invoice, so the row in qrvFaturaAcordo needs
    // this link as well.
    insere("UPDATE cntFatura SET idAcordo = 40 WHERE idFatura = :f RETURNING idFatura", {{"f", doCarne}});
    qrv::db::Query q(con());
    q.setSql("SELECT dtVencimento, dtVencimentoOriginal, vlFatura FROM vwFaturaComAcordoQuorvanel WHERE idFatura = :f");
    q.bind("f", doCarne).open();
    EXPECT_EQ(q.asDateTime("dtVencimento").date(), QDate(2025, 6, 5));
    EXPECT_EQ(q.asDateTime("dtVencimentoOriginal").date(), QDate(2025, 3, 10));
    EXPECT_EQ(q.asMoney("vlFatura"), Money::fromCents(9990));

    // The agreement's terms given again: its latest row holds, once; a row of another agreement, even
    // a later one, is not the invoice's current agreement. The slips' view of every invoice gives the
    // same terms.
    const auto termos = [&](int acordo, const char* valor, const QDate& dia) {
        // In here valor is the amount passed in and hides the fixture's query function of that
        // name.
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, :a, :v, :d) RETURNING idFaturaAcordo",
               {{"f", doCarne}, {"a", acordo}, {"v", valor}, {"d", QDateTime(dia, QTime(0, 0))}});
    };
    termos(40, "88.80", QDate(2025, 7, 5));
    // Three rows of terms now exist: 99,90 and 88,80 for agreement 40, and 77,70 for 41. The
    // invoice still points to 40, so 88,80 due on 05/07 is right, though the row of 41 is the
    // newest.
    termos(41, "77.70", QDate(2025, 8, 5));
    for (const QString visao : {"vwFaturaComAcordoQuorvanel", "vwFaturaComAcordo"}) {
        qrv::db::Query t(con());
        t.setSql("SELECT dtVencimento, vlFatura FROM " + visao + " WHERE idFatura = :f");
        t.bind("f", doCarne).open();
        // A plain join to the terms would give one row for each time they were agreed, and the
        // lists would show the invoice twice.
        ASSERT_EQ(t.recordCount(), 1) << visao.toStdString();
        EXPECT_EQ(t.asDateTime("dtVencimento").date(), QDate(2025, 7, 5)) << visao.toStdString();
        EXPECT_EQ(t.asMoney("vlFatura"), Money::fromCents(8880)) << visao.toStdString();
    }
}

TEST_F(Fatura_, LastSlipAndLastDebitOfEachInvoice) {
    const int id = inclui(Fatura{});
    insere("INSERT INTO braBoleto (idFatura, nnNossoNumero, dtEmissao) VALUES (:f, '111', :d) RETURNING idBoleto",
           {{"f", id}, {"d", QDateTime(QDate(2025, 1, 5), QTime(8, 0))}});
    const int itau = insere("INSERT INTO itauBoleto (idFatura, nnNossoNumero, dtEmissao) VALUES (:f, '222', :d) RETURNING idBoleto",
                            {{"f", id}, {"d", QDateTime(QDate(2025, 2, 5), QTime(8, 0))}});
    EXPECT_EQ(valor("SELECT COUNT(*) FROM vwBoletoUnificado WHERE idFatura = :f", {{"f", id}}).toInt(), 2);
    qrv::db::Query q(con());
    q.setSql("SELECT * FROM vwUltimoBoletoUnificado WHERE idFatura = :f");
    q.bind("f", id).open();
    ASSERT_EQ(q.recordCount(), 1);
    // Both slips are in the unified view, but the one issued on 05/02 replaces that of 05/01. The
    // columns of the other bank must then be NULL.
    EXPECT_EQ(q.asInteger("idBoleto"), itau);
    EXPECT_EQ(q.asString("BancoBoleto"), "ITAU");
    EXPECT_EQ(q.asInteger("idBoletoItau"), itau);
    EXPECT_TRUE(q.isNull("idBoletoBradesco"));
    EXPECT_EQ(q.asString("nnNossoNumeroItau"), "222");

    const int bb = insere("INSERT INTO bbDebito (idFatura, cdContaBancoDebito, dtGerado) VALUES (:f, '123-4', :d) RETURNING idDebito",
                          {{"f", id}, {"d", QDateTime(QDate(2025, 3, 1), QTime(8, 0))}});
    // Inserted second but dated a month earlier than the debit above, so the view must go by
    // dtGerado and not by order of insertion.
    insere("INSERT INTO caixaDebito (idFatura, dtGerado) VALUES (:f, :d) RETURNING idDebito",
           {{"f", id}, {"d", QDateTime(QDate(2025, 2, 1), QTime(8, 0))}});
    qrv::db::Query d(con());
    d.setSql("SELECT * FROM vwUltimoDebitoUnificado WHERE idFatura = :f");
    d.bind("f", id).open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.asInteger("idDebitoBB"), bb);
    EXPECT_EQ(d.asString("BancoDebito"), "B.BRASIL");
    EXPECT_EQ(d.asInteger("idBancoDebito"), 4);
    EXPECT_TRUE(d.isNull("idDebitoCaixa"));
}

}  // namespace
