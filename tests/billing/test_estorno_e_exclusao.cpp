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
