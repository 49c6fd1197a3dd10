// Reversal, deletion and booklet deletion, driven through their windows offscreen and read back from
// the database and from the contract register's invoice lists: the payment a reversed invoice
// shared with one that stays paid, the slips cancelled before a deletion, and runs that fail in
// the middle leaving nothing behind.
#include "CorrecoesDeTeste.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "banking/ufrmConsultarNFSeQuorvanel.h"
#include "billing/PagamentosDaBaixa.h"
#include "billing/ufrmEstornarFaturasQuorvanel.h"
#include "billing/ufrmExclusaoCarne.h"
#include "billing/ufrmExclusaoFaturasQuorv.h"

#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"

#include <QFile>
#include <atomic>
#include <chrono>
#include <thread>

using qrv::Money;
using qrv::ui::Resposta;

namespace {

class EstornoEExclusao : public CorrecoesDeTeste {
protected:
    // Writes the invoices off today by the user, paid by one payment with a card document of their total.
    int pagaJuntas(const QList<int>& faturas) {
        Money total;
        for (int id : faturas) {
            Fatura f;
            qrv::db::Query q(con());
            q.setSql("SELECT * FROM cntFatura WHERE idFatura = :f");
            q.bind("f", id).open();
            f.idContrato = q.value("idContrato");
            f.cdReferencia = q.asString("cdReferencia");
            f.dtVencimento = q.value("dtVencimento");
            f.vlFatura = QVariant::fromValue(q.asMoney("vlFatura"));
            total += q.asMoney("vlFatura");
            EXPECT_EQ(altera(id, paga(f)), 1);
        }
        qrv::faturas::DocumentoDaBaixa cartao;
        cartao.idFormaPagamentoAntiga = 2;
        cartao.vlPagamento = total;
        cartao.dsObservacoes = "cartão";
        cartao.cdAUT = "123456";
        cartao.cd4DigitosCartao = "4321";
        qrv::faturas::GravaPagamentos(con(), {cartao}, faturas, total, QDateTime(QDate(2025, 3, 10), QTime(9, 0)), usuario);
        return valor("SELECT MAX(idPagamento) FROM tbgPagamento").toInt();
    }
    // A slip of the Bradesco route (2) for the invoice, printed or not, with its movements.
    int boleto(int idFatura, bool impresso, const QString& nossoNumero) {
        return insere("INSERT INTO braBoleto (idFatura, nnNossoNumero, flImpresso) VALUES (:f, :n, :i) RETURNING idBoleto",
                      {{"f", idFatura}, {"n", nossoNumero}, {"i", impresso ? 1 : 0}});
    }
    void movimento(int idBoleto, const char* codigo, const QVariant& arquivo) {
        executa("INSERT INTO braBoletoArquivoRemessa (idBoleto, idArquivoRemessa, cdMovimento, dtMovimento) VALUES (:b, :a, :c, :d)",
                {{"b", idBoleto}, {"a", arquivo}, {"c", codigo}, {"d", QDateTime(QDate(2025, 3, 1), QTime(8, 0))}});
    }
    int cancelamentos(int idBoleto) {
        return conta("SELECT COUNT(*) FROM braBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'", {{"b", idBoleto}});
    }

    // BV's interface (the local double of tests/doubles/servico_bancos_rest.py), answering as `modo`
    // says ("aceita", "recusa"); the mark "+exclusao" keeps the double's files of these tests apart.
    static bool temOBancoBv() { return !qgetenv("QRV_TESTE_BV").isEmpty(); }
    void bancoBv(const QByteArray& modo) {
        qputenv("QRV_REDE_CA", qgetenv("QRV_TESTE_CA"));
        qputenv("QRV_BV_ENDERECO", qgetenv("QRV_TESTE_BV") + "/" + modo + "+exclusao");
        if (conta("SELECT COUNT(*) FROM finContaBancaria WHERE idContaBancaria = 6") > 0) return;
        const int token = insere("INSERT INTO tbgTokenAPI (client_id, secret_id) VALUES ('cliente-bv', :s) RETURNING idToken",
                                 {{"s", qEnvironmentVariable("QRV_TESTE_BV_SEGREDO")}});
        executa("INSERT INTO finContaBancaria (idContaBancaria, idBanco, cdBanco, cdEmpresa, idToken) "
                "VALUES (6, 27, '655', '00123456', :t)",
                {{"t", token}});
    }
    void TearDown() override {
        qunsetenv("QRV_REDE_CA");
        qunsetenv("QRV_BV_ENDERECO");
        CorrecoesDeTeste::TearDown();
    }
    // A BV slip of the invoice that the bank registered online.
    int boletoBv(int idFatura, const QString& nossoNumero) {
        const int b = insere("INSERT INTO finBoleto (idFatura, idBanco, idContaBancaria, nnNossoNumero) VALUES (:f, 27, 6, :n) "
                             "RETURNING idBoleto",
                             {{"f", idFatura}, {"n", nossoNumero}});
        executa("INSERT INTO finBoletoArquivoRemessa (idBoleto, idArquivoRemessa, cdMovimento, dtMovimento) "
                "VALUES (:b, 1, 'PX', :d)",
                {{"b", b}, {"d", QDateTime(QDate(2025, 3, 1), QTime(8, 0))}});
        return b;
    }
    // Whether BV was asked to write off the slip `nossoNumero` (the double's log of write-offs).
    static bool bvPediuBaixa(const QString& nossoNumero) {
        QFile f(qEnvironmentVariable("QRV_TESTE_BANCOS_PASTA") + "/bv-atualizar+exclusao.pedidos");
        return f.open(QIODevice::ReadOnly) &&
               f.readAll().contains("\"identificadorNossoNumero\":\"" + nossoNumero.rightJustified(10, '0').toUtf8() + '"');
    }
    int cancelamentosBv(int idBoleto) {
        return conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02' "
                     "AND idArquivoRemessa = 1",
                     {{"b", idBoleto}});
    }
};

TEST_F(EstornoEExclusao, ReversalReopensInvoicesAndKeepsWhatAnInvoiceStillPaidNeeds) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    const int c = parcela("03/2025", QDate(2025, 3, 10), 4000);
    const int compartilhado = pagaJuntas({a, b});
    const int sozinho = pagaJuntas({c});

    localizaContrato();
    TfrmEstornarFaturasQuorvanel j;
    j.show();
    EXPECT_EQ(j.lblContrato->text(), "777");
    EXPECT_EQ(j.lblTitular->text(), "Ana Titular");
    EXPECT_EQ(j.lblFilial->text(), "MATRIZ");
    // Newest due date first, with the write-off user and branch, the links and the newest document.
    EXPECT_EQ(linhas(*j.LsvFaturas, {0, 4, 6, 7, 8, 9, 10, 15, 16}),
              (QStringList{"03/2025|R$ 40,00|maria|MATRIZ|1|R$ 40,00|Cartão de Crédito/Débito|123456|4321",
                           "02/2025|R$ 30,00|maria|MATRIZ|1|R$ 80,00|Cartão de Crédito/Débito|123456|4321",
                           "01/2025|R$ 50,00|maria|MATRIZ|1|R$ 80,00|Cartão de Crédito/Débito|123456|4321"}));

    // The reason counts its characters; "Estornar" waits for 20.
    QTest::keyClicks(j.mmoEstorno, "Pagamento em duplic");
    EXPECT_EQ(j.LblQtCaracteres->text(), "Caracteres: 19");
    EXPECT_FALSE(j.btnEstornar->isEnabled());
    QTest::keyClicks(j.mmoEstorno, "a");
    EXPECT_TRUE(j.btnEstornar->isEnabled());

    marca(*j.LsvFaturas, {"01/2025", "03/2025"});
    dialogos->responde(Resposta::Nao);
    QTest::mouseClick(j.btnEstornar, Qt::LeftButton);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntEstorno"), 0);

    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnEstornar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Estorno efetivado!");
    EXPECT_EQ(linhas(*j.LsvFaturas, {0}), QStringList{"02/2025"});
    const auto s = situacoes();
    EXPECT_EQ(s.at("01/2025"), "Vencida");
    EXPECT_EQ(s.at("02/2025"), "Paga");
    EXPECT_EQ(s.at("03/2025"), "Aberta");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntEstorno WHERE dsComentario = 'Pagamento em duplica' AND idAutorizado = :u",
                    {{"u", usuario}}),
              2);
    EXPECT_TRUE(valor("SELECT dtPago FROM cntFatura WHERE idFatura = :f", {{"f", a}}).isNull());
    EXPECT_TRUE(valor("SELECT idPessoaBaixa FROM cntFatura WHERE idFatura = :f", {{"f", c}}).isNull());
    // The shared payment stays with its document for the invoice still paid; the other goes whole.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgFaturaPagamento WHERE idPagamento = :p", {{"p", compartilhado}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamentoDoc WHERE idPagamento = :p", {{"p", compartilhado}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamento WHERE idPagamento = :p", {{"p", sozinho}}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamentoDoc WHERE idPagamento = :p", {{"p", sozinho}}), 0);
    EXPECT_EQ(copias(a), "IUU");
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(EstornoEExclusao, ReversalRefusedMidwayLeavesEveryInvoicePaid) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    pagaJuntas({a});
    pagaJuntas({b});
    localizaContrato();
    TfrmEstornarFaturasQuorvanel j;
    j.show();
    // The second row in the list (the older one) is reversed by another workstation meanwhile.
    executa("UPDATE cntFatura SET dtPago = NULL, vlPago = NULL WHERE idFatura = :f", {{"f", a}});
    const QString antes = retrato(b);
    j.LsvFaturas->topLevelItem(0)->setCheckState(0, Qt::Checked);
    j.LsvFaturas->topLevelItem(1)->setCheckState(0, Qt::Checked);
    QTest::keyClicks(j.mmoEstorno, "Baixa feita no contrato errado");
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnEstornar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Fatura 01/2025 com vencimento em 10/01/2025."));
    EXPECT_TRUE(dialogos->mostrou("Nenhuma fatura foi estornada."));
    EXPECT_EQ(retrato(b), antes);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntEstorno"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgFaturaPagamento WHERE idFatura = :f", {{"f", b}}), 1);
    EXPECT_FALSE(con().inTransaction());
}

// Two workstations reverse at once the two invoices one payment paid: the second waits for the
// first, so whichever goes last sees that no invoice links to the payment any more and removes its
// documents and the payment with its own link; none is left behind paying nothing.
TEST_F(EstornoEExclusao, TwoWorkstationsReversingTheInvoicesOfOnePaymentLeaveNoneOfIt) {
    if (con().backend() != qrv::db::Backend::PostgreSQL) GTEST_SKIP() << "one workstation at a time on SQLite";
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    const int pagamento = pagaJuntas({a, b});
    // The reversal's procedures as the window runs them for one invoice.
    const auto estorna = [](qrv::db::Connection& c, int idFatura, int idPagamento, const QString& login) {
        qrv::db::StoredProc estorno(c, "SPNcntEstorno");
        estorno.setValue("@dtEstorno", QDateTime(QDate(2025, 3, 10), QTime(10, 0)))
            .setValue("@dsComentario", "Baixa feita no contrato errado")
            .setValue("@idAutorizado", 1)
            .setValue("@idFatura", idFatura)
            .setValue("@nmLoginConectado", login)
            .execProc();
        EXPECT_GT(estorno.retorno(), 0) << login.toStdString();
        qrv::db::StoredProc link(c, "SPDTbgFaturaPagamento");
        link.setValue("@idFatura", idFatura).setValue("@idPagamento", idPagamento).execProc();
        EXPECT_EQ(link.retorno(), 1) << login.toStdString();
        qrv::db::Query docs(c);
        docs.setSql("SELECT idPagamentoDoc FROM tbgPagamentoDoc WHERE idPagamento = :p");
        QList<int> chaves;
        for (docs.bind("p", idPagamento).open(); !docs.eof(); docs.next()) chaves << docs.asInteger("idPagamentoDoc");
        for (int d : chaves) {
            qrv::db::StoredProc doc(c, "SPDTbgPagamentoDoc");
            doc.setValue("@idPagamentoDoc", d).execProc();
            EXPECT_NE(doc.retorno(), -1) << login.toStdString();
        }
        qrv::db::StoredProc p(c, "SPDTbgPagamento");
        p.setValue("@idPagamento", idPagamento).execProc();
        EXPECT_NE(p.retorno(), -1) << login.toStdString();
    };
    qrv::db::Transaction primeira(con());
    estorna(con(), a, pagamento, "maria");
    std::atomic<bool> terminou = false;
    std::thread outra([&] {
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        {
            qrv::db::Transaction segunda(c2);
            estorna(c2, b, pagamento, "joao");
            segunda.commit();
        }
        c2.close();
        terminou = true;
    });
    // The first workstation commits once the second waits for it (or has ended, or after 5 s).
    for (int i = 0; i < 100 && !terminou; ++i) {
        if (valor("SELECT COUNT(*) FROM pg_locks L WHERE NOT L.granted AND pg_backend_pid() = ANY(pg_blocking_pids(L.pid))")
                .toInt() > 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    primeira.commit();
    outra.join();
    EXPECT_TRUE(valor("SELECT dtPago FROM cntFatura WHERE idFatura = :f", {{"f", a}}).isNull());
    EXPECT_TRUE(valor("SELECT dtPago FROM cntFatura WHERE idFatura = :f", {{"f", b}}).isNull());
    for (const char* tabela : {"tbgFaturaPagamento", "tbgPagamentoDoc", "tbgPagamento"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE idPagamento = :p").arg(tabela), {{"p", pagamento}}), 0)
            << tabela;
}

TEST_F(EstornoEExclusao, DeletionCancelsTheSlipFirstAndLeavesTheLists) {
    const int d = parcela("04/2025", QDate(2025, 4, 10), 5000);
    const int e = parcela("05/2025", QDate(2025, 5, 10), 5000);
    const int impresso = boleto(d, true, "00012345");
    movimento(impresso, "01", 15);
    localizaContrato();
    TfrmExclusaoFaturasQuorv j;
    j.show();
    EXPECT_EQ(linhas(*j.LsvFaturas, {0, 6, 7}), (QStringList{"05/2025||", "04/2025|00012345|BRADESCO"}));

    QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Marque pelo menos uma fatura para excluir!");
    marca(*j.LsvFaturas, {"04/2025", "05/2025"});
    dialogos->responde(Resposta::Nao);
    QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(situacoes().size(), 2u);

    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas excluídas com sucesso!");
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 0);
    EXPECT_TRUE(situacoes().empty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE flExcluida = 1 AND idFatura IN (:d, :e)", {{"d", d}, {"e", e}}), 2);
    // The sent slip gets its cancellation for the next remittance file.
    EXPECT_EQ(cancelamentos(impresso), 1);
    EXPECT_EQ(copias(d), "ID");
}

// The slip an invoice has when "Excluir" runs is the one cancelled, not the one the list read: a slip
// another workstation generated after the list was read, for an invoice listed without one or in
// place of the slip listed (which it cancelled), is not left valid at the bank for a deleted invoice.
TEST_F(EstornoEExclusao, DeletionCancelsTheSlipTheInvoiceHasNowNotTheOneListed) {
    struct Caso {
        const char* nome;
        bool comBoletoListado;
    };
    const Caso casos[] = {{"listada sem boleto", false}, {"boleto listado trocado por outro", true}};
    int mes = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QDate vencimento(2026, ++mes, 10);
        const QString referencia = vencimento.toString("MM/yyyy");
        const int f = parcela(referencia, vencimento, 5000);
        int listado = 0;
        if (c.comBoletoListado) {
            listado = boleto(f, true, QStringLiteral("5%1").arg(mes));
            movimento(listado, "01", 15);
        }
        localizaContrato();
        TfrmExclusaoFaturasQuorv j;
        j.show();
        ASSERT_EQ(linhas(*j.LsvFaturas, {0, 6}),
                  QStringList{referencia + "|" + (c.comBoletoListado ? QStringLiteral("5%1").arg(mes) : QString())});
        // Meanwhile another workstation cancels the listed slip and generates a new one, which goes
        // to the bank.
        if (listado) movimento(listado, "02", QVariant());
        const int novo = boleto(f, true, QStringLiteral("6%1").arg(mes));
        movimento(novo, "01", 16);
        marca(*j.LsvFaturas, {referencia});
        dialogos->limpa();
        dialogos->responde(Resposta::Sim);
        QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas excluídas com sucesso!");
        EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", f}}), 1);
        EXPECT_EQ(cancelamentos(novo), 1);
        if (listado) {
            EXPECT_EQ(cancelamentos(listado), 1);
        }
        EXPECT_FALSE(con().inTransaction());
    }
}

TEST_F(EstornoEExclusao, RefusedSlipCancellationKeepsEveryInvoice) {
    const int f = parcela("04/2025", QDate(2025, 4, 10), 5000);
    const int g = parcela("05/2025", QDate(2025, 5, 10), 5000);
    // F's slip has no registration at all, so the dispatcher has nothing to cancel (a slip whose
    // cancellation was queued is no longer F's, and would not stop the deletion).
    const int recusado = boleto(f, false, "111");
    const int aceito = boleto(g, true, "222");
    localizaContrato();
    TfrmExclusaoFaturasQuorv j;
    j.show();
    const QString antesF = retrato(f), antesG = retrato(g);
    j.ChbMarcaDesmarcaTodos->click();
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("O boleto 111 (BRADESCO) não pôde ser cancelado, por isso a fatura não foi excluída."));
    EXPECT_TRUE(dialogos->mostrou("Nenhuma fatura foi excluída."));
    EXPECT_EQ(retrato(f), antesF);
    EXPECT_EQ(retrato(g), antesG);
    // G's slip cancellation, done first, went back with the run.
    EXPECT_EQ(cancelamentos(aceito), 0);
    EXPECT_EQ(cancelamentos(recusado), 0);
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 2);
    EXPECT_FALSE(con().inTransaction());
}

// A BV slip's write-off reaches the bank only once the deletion is committed: a later row that
// stops the run takes back the "02" with everything else and the bank never hears of it; after the
// commit the bank is asked, and a write-off it did not confirm is told instead of a success.
TEST_F(EstornoEExclusao, DeletionAsksTheBankForAWriteOffOnlyAfterItsCommit) {
    if (!temOBancoBv()) GTEST_SKIP() << "dublê do BV ausente (scripts/test.sh o inicia)";
    struct Caso {
        const char* nome;
        const char* modo;
        const char* nossoNumero;
        bool comRecusaDepois;  // a later ticked row whose slip cannot be cancelled
        const char* mensagem;
        bool excluida;
        bool pedida;    // the bank was asked for the write-off
        bool baixada;   // the "02" stays, confirmed
    };
    const Caso casos[] = {
        {"outra fatura recusada", "aceita", "7701", true, "não pôde ser cancelado, por isso a fatura não foi excluída", false,
         false, false},
        {"baixa confirmada", "aceita", "7702", false, "Faturas excluídas com sucesso!", true, true, true},
        {"baixa recusada pelo banco", "recusa", "7703",  false,
         "As faturas foram excluídas, mas o banco não confirmou a baixa destes boletos, que continuam valendo no "
         "banco:\r7703: Titulo nao encontrado",
         true, true, false},
    };
    int mes = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        bancoBv(c.modo);
        // The BV invoice comes first in the list (latest due date), the refused one after it.
        const QDate vencimento(2027, ++mes, 10);
        const int f = parcela(vencimento.toString("MM/yyyy"), vencimento, 5000);
        const int bv = boletoBv(f, c.nossoNumero);
        int g = 0;
        if (c.comRecusaDepois) {
            g = parcela("01/2027", QDate(2027, 1, 10), 5000);
            // A slip with no registration at all: the dispatcher has nothing to cancel and refuses.
            boleto(g, false, "111");
        }
        localizaContrato();
        TfrmExclusaoFaturasQuorv j;
        j.show();
        marca(*j.LsvFaturas, {vencimento.toString("MM/yyyy"), "01/2027"});
        dialogos->limpa();
        dialogos->responde(Resposta::Sim);
        QTest::mouseClick(j.btnExcluir, Qt::LeftButton);
        EXPECT_TRUE(dialogos->mostrou(QString::fromUtf8(c.mensagem))) << dialogos->ultimaMensagem().toStdString();
        if (!c.baixada) {
            EXPECT_FALSE(dialogos->mostrou("com sucesso"));
            EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        }
        EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", f}}), c.excluida ? 1 : 0);
        EXPECT_EQ(bvPediuBaixa(c.nossoNumero), c.pedida);
        EXPECT_EQ(cancelamentosBv(bv), c.baixada ? 1 : 0);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'", {{"b", bv}}),
                  c.baixada ? 1 : 0);
        EXPECT_FALSE(con().inTransaction());
        if (g) executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :g", {{"g", g}});
    }
}

class ExclusaoDeCarne : public EstornoEExclusao {
protected:
    void localizaPeloCodigo() {
        dialogos->aoAbrirModal([](QDialog& d) {
            auto& l = dynamic_cast<TfrmLocalizaNaConsulta&>(d);
            l.EdtLocaliza->setText("777");
            l.EdtLocalizaKeyDown();
            return qrv::ui::mrOk;
        });
    }
    static void escolhe(TfrmExclusaoCarne& j, const QString& ano) {
        for (int i = 0; i < j.lsvCarnes->topLevelItemCount(); ++i)
            if (j.lsvCarnes->topLevelItem(i)->text(0) == ano) {
                j.lsvCarnes->setCurrentItem(j.lsvCarnes->topLevelItem(i));
                j.lsvCarnes->topLevelItem(i)->setSelected(true);
            }
    }
};

TEST_F(ExclusaoDeCarne, DeletesAnUnpaidBookletWithItsSlipsAfterAsking) {
    const int outro = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2026) RETURNING idCarne",
                             {{"c", contrato}});
    const int h = parcela("01/2026", QDate(2026, 1, 10), 5000, outro);
    const int i = parcela("02/2026", QDate(2026, 2, 10), 5000, outro);
    executa("UPDATE qrvCarne SET idParcelaUnica = :f WHERE idCarne = :c", {{"f", h}, {"c", outro}});
    const int slip = boleto(h, true, "333");
    const int paga = parcela("01/2025", QDate(2025, 1, 10), 5000);
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 50 WHERE idFatura = :f",
            {{"d", QDateTime(QDate(2025, 1, 9), QTime(10, 0))}, {"f", paga}});

    localizaPeloCodigo();
    TfrmExclusaoCarne j;
    j.show();
    EXPECT_EQ(j.lblContrato->text(), "Contrato : 777");
    EXPECT_TRUE(j.btnExcluirCarne->isEnabled());
    EXPECT_EQ(linhas(*j.lsvCarnes, {0}), (QStringList{"2025", "2026"}));

    QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione a Competência do Carnê que Deseja Excluir.");
    escolhe(j, "2025");
    QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Carnê Selecionado Possui Faturas Pagas.");

    escolhe(j, "2026");
    dialogos->responde(Resposta::Nao);
    QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
    EXPECT_EQ(situacoes(outro).size(), 2u);
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);

    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Carnê Excluido do Contrato com Sucesso!");
    EXPECT_EQ(linhas(*j.lsvCarnes, {0}), QStringList{"2025"});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE flExcluida = 1 AND idFatura IN (:h, :i)", {{"h", h}, {"i", i}}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCarne WHERE idCarne = :c", {{"c", outro}}), 0);
    // The unsent, unprinted-or-printed slip of h: printed, so its cancellation is queued.
    EXPECT_EQ(cancelamentos(slip), 1);
}

TEST_F(ExclusaoDeCarne, RefusedSlipCancellationKeepsTheWholeBooklet) {
    const int outro = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2026) RETURNING idCarne",
                             {{"c", contrato}});
    const int h = parcela("01/2026", QDate(2026, 1, 10), 5000, outro);
    const int i = parcela("02/2026", QDate(2026, 2, 10), 5000, outro);
    const int aceito = boleto(h, true, "444");
    // I's slip has no registration: nothing to cancel.
    boleto(i, false, "555");
    localizaPeloCodigo();
    TfrmExclusaoCarne j;
    j.show();
    escolhe(j, "2026");
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("O boleto 555 (BRADESCO) não pôde ser cancelado"));
    EXPECT_EQ(situacoes(outro).size(), 2u);
    EXPECT_EQ(cancelamentos(aceito), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCarne WHERE idCarne = :c", {{"c", outro}}), 1);
    EXPECT_FALSE(con().inTransaction());
}

// The booklet deletion, too, asks BV for the write-off of its slips only after its commit: a refused
// slip later in the booklet keeps the whole booklet and the bank never hears of the write-off; a
// write-off the bank does not confirm after the commit is told instead of a success.
TEST_F(ExclusaoDeCarne, AsksTheBankForAWriteOffOnlyAfterItsCommit) {
    if (!temOBancoBv()) GTEST_SKIP() << "dublê do BV ausente (scripts/test.sh o inicia)";
    struct Caso {
        int ano;
        const char* modo;
        const char* nossoNumero;
        bool comRecusaDepois;
        const char* mensagem;
        bool excluido;
        bool pedida;
    };
    const Caso casos[] = {
        {2027, "aceita", "7711", true, "O boleto 555 (BRADESCO) não pôde ser cancelado", false, false},
        {2028, "recusa", "7712", false,
         "O carnê foi excluído do contrato, mas o banco não confirmou a baixa destes boletos, que continuam valendo no "
         "banco:\r7712: Titulo nao encontrado",
         true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ano);
        bancoBv(c.modo);
        const int idCarne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, :a) RETURNING idCarne",
                                   {{"c", contrato}, {"a", c.ano}});
        // The BV installment comes first (earliest due date), the refused one after it.
        const int h = parcela(QStringLiteral("01/%1").arg(c.ano), QDate(c.ano, 1, 10), 5000, idCarne);
        const int bv = boletoBv(h, c.nossoNumero);
        if (c.comRecusaDepois) {
            const int i = parcela(QStringLiteral("02/%1").arg(c.ano), QDate(c.ano, 2, 10), 5000, idCarne);
            // A slip with no registration at all: the dispatcher has nothing to cancel and refuses.
            boleto(i, false, "555");
        }
        localizaPeloCodigo();
        TfrmExclusaoCarne j;
        j.show();
        escolhe(j, QString::number(c.ano));
        dialogos->limpa();
        dialogos->responde(Resposta::Sim);
        QTest::mouseClick(j.btnExcluirCarne, Qt::LeftButton);
        EXPECT_TRUE(dialogos->mostrou(QString::fromUtf8(c.mensagem))) << dialogos->ultimaMensagem().toStdString();
        EXPECT_FALSE(dialogos->mostrou("com Sucesso")) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCarne WHERE idCarne = :c", {{"c", idCarne}}), c.excluido ? 0 : 1);
        EXPECT_EQ(conta("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", h}}), c.excluido ? 1 : 0);
        EXPECT_EQ(bvPediuBaixa(c.nossoNumero), c.pedida);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM finBoletoArquivoRemessa WHERE idBoleto = :b AND cdMovimento = '02'", {{"b", bv}}), 0);
        EXPECT_FALSE(con().inTransaction());
    }
}

}  // namespace

// The service-invoice list's contract field is filled from the cemetery contracts' finder.
using ContratoDaListaDeNFSe = ExclusaoDeCarne;
TEST_F(ContratoDaListaDeNFSe, TheFinderFillsTheContractCode) {
    localizaPeloCodigo();
    TfrmConsultarNFSeQuorvanel j;
    j.show();
    QTest::mouseClick(j.btnLocalizaContrato, Qt::LeftButton);
    EXPECT_EQ(j.edtContrato->text(), "777");
}
