// The retroactive write-off and its documents dialog, offscreen: the worked examples of the payment
// spreading written by the window, the documents, the chosen user and branch, the checks of the
// dialog, and a failure in the middle leaving nothing.
#include "CorrecoesDeTeste.h"
#include "billing/ufrmBaixaRetroativaQuorv.h"
#include "billing/ufrmDocumentosDaBaixa.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FloatEdt.h"
#include "support/MouseETecladoDeTeste.h"

#include <atomic>
#include <chrono>
#include <thread>

using qrv::Money;
using qrv::ui::Resposta;

namespace {

class BaixaRetroativa : public CorrecoesDeTeste {
protected:
    void SetUp() override {
        CorrecoesDeTeste::SetUp();
        caixa = usuarioDe("João Caixa", "joao");
        outraFilial = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('FILIAL NORTE') RETURNING idFilial");
        executa("UPDATE segUsuario SET idFilial = :f WHERE idPessoa = :u", {{"f", outraFilial}, {"u", caixa}});
        a = parcela("01/2025", QDate(2025, 1, 10), 5000);
        b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    }
    // Opens the window on the contract, ticks both invoices, chooses João and types the date.
    void prepara(TfrmBaixaRetroativaQuorv& j) {
        localizaContrato();
        j.show();
        EXPECT_TRUE(j.EdtDtBaixa->text().remove('/').trimmed().isEmpty());
        j.ChbMarcaDesmarcaTodos->click();
        j.CmbUsuario->setCurrentIndex(j.CmbUsuario->findText("joao - João Caixa"));
        EXPECT_EQ(j.cbbFilial->currentText(), "FILIAL NORTE");
        QTest::keyClicks(j.EdtDtBaixa, "05032025");
    }
    // The typed payments as "type:value" and their shares as "invoice:value".
    QStringList pagamentos() {
        qrv::db::Query q(con());
        q.setSql("SELECT P.idTipoPagamento, P.vlPagamento, FP.idFatura, FP.vlPago FROM finPagamento P "
                 "INNER JOIN finFaturaPagamento FP ON FP.idPagamento = P.idPagamento ORDER BY FP.idFaturaPagamento");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1:%2>%3:%4")
                       .arg(q.asInteger("idTipoPagamento"))
                       .arg(q.asMoney("vlPagamento").toPtBr())
                       .arg(q.asInteger("idFatura") == a ? "a" : "b")
                       .arg(q.asMoney("vlPago").toPtBr());
        return out;
    }
    int tipoCartao() { return valor("SELECT idTipoPagamento FROM finTipoPagamento WHERE idFormaPagamentoAntiga = 2").toInt(); }
    int caixa = 0, outraFilial = 0, a = 0, b = 0;
};

TEST_F(BaixaRetroativa, WithoutDocumentsOneCashPaymentCoversBothInvoices) {
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    dialogos->responde(Resposta::Nao);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Baixadas com Sucesso!\rDeseja Continuar com o mesmo Usuário Informado?");
    EXPECT_EQ(j.CmbUsuario->currentIndex(), 0);
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 0);
    EXPECT_EQ(pagamentos(), (QStringList{"1:80,00>a:50,00", "1:80,00>b:30,00"}));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamento"), 0);
    // Paid at the typed date with the server's time of day, by João at his branch, at its value.
    qrv::db::Query q(con());
    q.setSql("SELECT dtPago, vlPago, vlDesconto, idPessoaBaixa, idFilialBaixa FROM cntFatura WHERE idFatura = :a");
    q.bind("a", a).open();
    EXPECT_EQ(q.asDateTime("dtPago"), QDateTime(QDate(2025, 3, 5), QTime(9, 30)));
    EXPECT_EQ(q.asMoney("vlPago"), Money::fromCents(5000));
    EXPECT_EQ(q.asMoney("vlDesconto"), Money());
    EXPECT_EQ(q.asInteger("idPessoaBaixa"), caixa);
    EXPECT_EQ(q.asInteger("idFilialBaixa"), outraFilial);
    // The change copy says who wrote it off.
    EXPECT_EQ(valor("SELECT nmUsuarioSeguranca FROM cntFaturaBAK WHERE idFatura = :a AND cdOperacao = 'U'", {{"a", a}}).toString(),
              "maria");
    EXPECT_EQ(situacoes().at("01/2025"), "Paga");
}

TEST_F(BaixaRetroativa, CardDocumentFirstThenCashForTheRest) {
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    j.chkBaixaDocumentoRetroativo->setChecked(true);
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& doc = dynamic_cast<TfrmDocumentosDaBaixa&>(d);
        EXPECT_EQ(doc.LblValorTotal->text(), "Valor Total do pagamento: R$ 80,00");
        doc.CmbFormaPagamento->setCurrentIndex(doc.CmbFormaPagamento->findText("Cartão de Crédito/Débito"));
        EXPECT_TRUE(doc.pnlCartao->isVisibleTo(&doc));
        EXPECT_FALSE(doc.pnlDadosDepositante->isVisibleTo(&doc));
        doc.EdtValor->SetValor(Money::fromCents(6000));
        QTest::keyClicks(doc.EdtObservacoes, "aut. 998877");
        QTest::keyClicks(doc.edtAutenticacao, "12345");
        QTest::keyClicks(doc.edtCartao, "4321");
        QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);  // a code of 5 characters is refused
        EXPECT_EQ(doc.LSV->topLevelItemCount(), 0);
        QTest::keyClicks(doc.edtAutenticacao, "6");
        QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
        EXPECT_EQ(doc.LSV->topLevelItemCount(), 1);
        EXPECT_EQ(doc.LblValorRestante->text(), "Valor a pagar em espécie: R$ 20,00");
        EXPECT_TRUE(doc.btnOk->isEnabled());
        QTest::mouseClick(doc.btnOk, Qt::LeftButton);
        return doc.result();
    });
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Informe o Código de Autenticação deve contér 6 digitos."));
    EXPECT_EQ(j.CmbUsuario->currentIndex(), j.CmbUsuario->findText("joao - João Caixa"));
    const QString cartao = QString::number(tipoCartao());
    EXPECT_EQ(pagamentos(), (QStringList{cartao + ":60,00>a:50,00", cartao + ":60,00>b:10,00", "1:20,00>b:20,00"}));
    // The payment with its card document, dated the typed day, linked to both invoices.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamento WHERE vlPagamento = 80 AND dtPagamento = :d",
                    {{"d", QDateTime(QDate(2025, 3, 5), QTime(0, 0))}}),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgPagamentoDoc WHERE idFormaPagamento = 2 AND vlPagamento = 60 AND cdAUT = '123456' "
                    "AND cd4DigitosCartao = '4321' AND dsObservacoes = 'aut. 998877' AND idBancoDeposito IS NULL"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM tbgFaturaPagamento"), 2);
}

TEST_F(BaixaRetroativa, DocumentsDialogRefusesAValueAboveTheRest) {
    TfrmDocumentosDaBaixa doc;
    doc.vlTotal = Money::fromCents(8000);
    doc.show();
    doc.CmbFormaPagamento->setCurrentIndex(doc.CmbFormaPagamento->findText("Cheque"));
    // A negative value is no document: refused here, not when the write-off writes it.
    doc.EdtValor->selectAll();
    QTest::keyClicks(doc.EdtValor, "-10");
    ASSERT_EQ(doc.EdtValor->Valor(), Money::fromCents(-1000));
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O valor do documento não pode ser negativo."));
    EXPECT_EQ(doc.LSV->topLevelItemCount(), 0);
    EXPECT_EQ(doc.LblValorRestante->text(), QStringLiteral("Valor a pagar em espécie: R$ 80,00"));
    doc.EdtValor->SetValor(Money::fromCents(8001));
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O valor digitado não pode ser maior que o restante."));
    doc.EdtValor->SetValor(Money::fromCents(8000));
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(doc.LSV->topLevelItemCount(), 1);
    EXPECT_EQ(doc.LblValorRestante->text(), QStringLiteral("Valor a pagar em espécie: R$ 0,00"));
    // A deposit needs its bank, date and depositor.
    doc.CmbFormaPagamento->setCurrentIndex(doc.CmbFormaPagamento->findText("PIX"));
    EXPECT_TRUE(doc.pnlDadosDepositante->isVisibleTo(&doc));
    doc.EdtValor->SetValor(Money());
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Informe o Banco do Déposito."));
    doc.CmbBancoDeposito->setCurrentIndex(doc.CmbBancoDeposito->findText("Itaú"));
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("A data do Déposito é Obrigatória."));
    QTest::keyClicks(doc.edtDtDeposito, "04032025");
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O nome do depositante é obrigatório ."));
    QTest::keyClicks(doc.edtNmDepositante, "Carlos Depositante");
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(doc.LSV->topLevelItemCount(), 2);
    // "Remover" recomputes the rest; without rows "OK" is disabled.
    doc.LSV->setCurrentItem(doc.LSV->topLevelItem(0));
    doc.LSV->topLevelItem(0)->setSelected(true);
    QTest::mouseClick(doc.btnRemover, Qt::LeftButton);
    EXPECT_EQ(doc.LblValorRestante->text(), QStringLiteral("Valor a pagar em espécie: R$ 80,00"));
    const auto docs = doc.Documentos();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0].idBancoDeposito, 341);
    EXPECT_EQ(docs[0].nmDepositante, "Carlos Depositante");
}

// Without a payment type for documents (a new installation: only the cash type, which is no
// document), adding a document says where the types come from and adds nothing.
TEST_F(BaixaRetroativa, DocumentsDialogWithoutTypesSaysWhereTheyComeFrom) {
    executa("UPDATE finTipoPagamento SET flExibeNaTelaDeBaixa = 0", {});
    TfrmDocumentosDaBaixa doc;
    doc.vlTotal = Money::fromCents(8000);
    doc.show();
    EXPECT_EQ(doc.CmbFormaPagamento->count(), 0);
    doc.EdtValor->SetValor(Money::fromCents(1000));
    QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QStringLiteral("Não há tipo de pagamento cadastrado para os documentos da baixa. Os tipos de pagamento vêm do "
                             "sistema financeiro do grupo; onde nenhum deles usa este banco de dados, importe-os de um arquivo "
                             "CSV com a ferramenta qrv-importa-csv (veja o README)."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(doc.LSV->topLevelItemCount(), 0);
    EXPECT_FALSE(doc.btnOk->isEnabled());
}

TEST_F(BaixaRetroativa, CancelledDocumentsOrAFailureMidwayWriteNothing) {
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    j.chkBaixaDocumentoRetroativo->setChecked(true);
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("NENHUMA FATURA FOI BAIXADA!"));
    EXPECT_FALSE(j.chkBaixaDocumentoRetroativo->isChecked());

    // The second invoice is paid at another workstation between the list and the click.
    const QString antes = retrato(a);
    j.ChbMarcaDesmarcaTodos->setChecked(false);
    j.ChbMarcaDesmarcaTodos->click();
    QTest::keyClicks(j.EdtDtBaixa, "05032025");
    j.chkBaixaDocumentoRetroativo->setChecked(true);
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& doc = dynamic_cast<TfrmDocumentosDaBaixa&>(d);
        doc.CmbFormaPagamento->setCurrentIndex(doc.CmbFormaPagamento->findText("Cheque"));
        doc.EdtValor->SetValor(Money::fromCents(1000));
        QTest::mouseClick(doc.btnAdicionar, Qt::LeftButton);
        QTest::mouseClick(doc.btnOk, Qt::LeftButton);
        return doc.result();
    });
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 30 WHERE idFatura = :b",
            {{"d", QDateTime(QDate(2025, 3, 9), QTime(10, 0))}, {"b", b}});
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Fatura 02/2025 com vencimento em 10/02/2025."));
    EXPECT_EQ(retrato(a), antes);
    for (const char* tabela : {"tbgPagamento", "tbgPagamentoDoc", "tbgFaturaPagamento", "finPagamento", "finFaturaPagamento"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), 0) << tabela;
    EXPECT_FALSE(con().inTransaction());
}

// An invoice whose value another workstation changed after the list was read is not written off at
// the value listed (nor at the new one the clerk never saw): the run stops, nothing of it is written,
// and the invoice keeps the value the other workstation gave it.
TEST_F(BaixaRetroativa, AnInvoiceWhoseValueChangedSinceListedIsNotWrittenOff) {
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    qrv::db::StoredProc outra(con(), "SP_AlteraValorFatura");
    outra.setValue("@idFatura", b).setValue("@vlFatura", QVariant::fromValue(Money::fromCents(3500)))
        .setValue("@nmLoginConectado", "joao").execProc();
    ASSERT_EQ(outra.retorno(), 1);
    const QString antesA = retrato(a), antesB = retrato(b);
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("O valor da fatura foi alterado de R$ 30,00 para R$ 35,00 depois de listado."));
    EXPECT_TRUE(dialogos->mostrou("Fatura 02/2025 com vencimento em 10/02/2025."));
    EXPECT_TRUE(dialogos->mostrou("NENHUMA FATURA FOI BAIXADA!"));
    EXPECT_FALSE(dialogos->mostrou("Faturas Baixadas com Sucesso!"));
    EXPECT_EQ(retrato(a), antesA);
    EXPECT_EQ(retrato(b), antesB);
    for (const char* tabela : {"tbgPagamento", "finPagamento", "finFaturaPagamento"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)), 0) << tabela;
    // The list read again shows the new value, to be written off at it.
    EXPECT_EQ(linhas(*j.LsvFaturas), (QStringList{"01/2025|10/01/2025|R$ 50,00", "02/2025|10/02/2025|R$ 35,00"}));
    EXPECT_FALSE(con().inTransaction());
}

// A second workstation changes the reference of an invoice and holds it while the write-off runs:
// the write-off waits for it and pays the invoice as that workstation left it, without writing the
// old reference back over the new one.
TEST_F(BaixaRetroativa, WaitsForAnotherWorkstationsChangeAndKeepsIt) {
    if (con().backend() != qrv::db::Backend::PostgreSQL) GTEST_SKIP() << "one workstation at a time on SQLite";
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    std::atomic<bool> alterou = false;
    std::thread outra([&] {
        qrv::db::Connection c2;
        ASSERT_TRUE(c2.open(banco->alvo()));
        {
            qrv::db::Transaction t(c2);
            qrv::db::StoredProc sp(c2, "SPUcntFaturaReferencia");
            sp.setValue("@idFatura", b).setValue("@cdReferencia", "04/2025").setValue("@nmLoginConectado", "joao").execProc();
            EXPECT_EQ(sp.retorno(), 1);
            alterou = true;
            // Commits once the write-off waits for this workstation (or after 5 s).
            for (int i = 0; i < 100; ++i) {
                qrv::db::Query q(c2);
                q.setSql("SELECT COUNT(*) AS n FROM pg_locks L WHERE NOT L.granted "
                         "AND pg_backend_pid() = ANY(pg_blocking_pids(L.pid))");
                q.open();
                if (q.asInteger("n") > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            t.commit();
        }
        c2.close();
    });
    while (!alterou) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    outra.join();
    EXPECT_TRUE(dialogos->mostrou("Faturas Baixadas com Sucesso!\rDeseja Continuar com o mesmo Usuário Informado?"));
    EXPECT_EQ(valor("SELECT cdReferencia FROM cntFatura WHERE idFatura = :b", {{"b", b}}).toString().trimmed(), "04/2025");
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlPago FROM cntFatura WHERE idFatura = :b", {{"b", b}})), Money::fromCents(3000));
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 0);
}

// The choices of the write-off and of its documents list their names as a Brazilian reader expects:
// accents and case do not move a name to the end.
TEST_F(BaixaRetroativa, ChoicesListTheirNamesInBrazilianOrder) {
    usuarioDe("Zélia Souza", "Zelia");
    insere("INSERT INTO tbgFilial (nmFilial) VALUES ('ÁGUA VERDE') RETURNING idFilial");
    insere("INSERT INTO tbgBanco (idBanco, nmBanco, flExibeNaTelaDeBaixa) VALUES (77, 'Ágil Banco', 1) RETURNING idBanco");
    insere("INSERT INTO finTipoPagamento (nmTipoPagamento, idFormaPagamentoAntiga, flExigeDadosDeposito, "
           "flExigeDadosCartao, flExibeNaTelaDeBaixa) VALUES ('depósito em conta', 3, 1, 0, 1) RETURNING idTipoPagamento");
    const auto itens = [](const QComboBox& c) {
        QStringList t;
        for (int i = 0; i < c.count(); ++i) t << c.itemText(i);
        return t;
    };
    localizaContrato();
    TfrmBaixaRetroativaQuorv j;
    j.show();
    EXPECT_EQ(itens(*j.CmbUsuario),
              (QStringList{"-- ESCOLHA UM USUÁRIO --", "joao - João Caixa", "maria - Maria Caixa", "Zelia - Zélia Souza"}));
    EXPECT_EQ(itens(*j.cbbFilial), (QStringList{"-- ESCOLHA UMA FILIAL --", "ÁGUA VERDE", "FILIAL NORTE", "MATRIZ"}));
    TfrmDocumentosDaBaixa doc;
    doc.vlTotal = Money::fromCents(8000);
    doc.show();
    EXPECT_EQ(itens(*doc.CmbBancoDeposito), (QStringList{"-- Selecione", "Ágil Banco", "Banco do Brasil", "Itaú"}));
    EXPECT_EQ(itens(*doc.CmbFormaPagamento),
              (QStringList{"Cartão de Crédito/Débito", "Cheque", "depósito em conta", "PIX"}));
    // Each type keeps its own data whatever its place in the list.
    doc.CmbFormaPagamento->setCurrentIndex(2);
    EXPECT_TRUE(doc.pnlDadosDepositante->isVisibleTo(&doc));
    EXPECT_FALSE(doc.pnlCartao->isVisibleTo(&doc));
}

TEST_F(BaixaRetroativa, ChecksUserBranchAndDate) {
    TfrmBaixaRetroativaQuorv j;
    prepara(j);
    j.CmbUsuario->setCurrentIndex(0);
    EXPECT_EQ(j.cbbFilial->currentIndex(), 0);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione um Usuário para Baixa!"));
    j.CmbUsuario->setCurrentIndex(j.CmbUsuario->findText("joao - João Caixa"));
    j.cbbFilial->setCurrentIndex(0);
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Selecione uma Filial para Baixa!"));
    j.cbbFilial->setCurrentIndex(1);
    j.EdtDtBaixa->setText("31/02/2025");
    QTest::mouseClick(j.btnBaixar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("A Data digitada é inválida"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM finPagamento"), 0);
}

}  // namespace

TEST_F(BaixaRetroativa, SpaceTicksAndUnticksTheRowTheClerkIsOn) {
    TfrmBaixaRetroativaQuorv j;
    localizaContrato();
    j.show();
    QTreeWidget* lista = j.LsvFaturas;
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    // The second row clicked on its value, as a clerk reads it, then Space.
    QTreeWidgetItem* linha = lista->topLevelItem(1);
    teste::clica(lista->viewport(), lista->visualItemRect(linha).adjusted(lista->columnViewportPosition(3), 0, 0, 0).topLeft() +
                                        QPoint(2, 2));
    ASSERT_EQ(lista->currentItem(), linha);
    teste::aperta(lista, Qt::Key_Space);
    EXPECT_EQ(linha->checkState(0), Qt::Checked);
    EXPECT_EQ(lista->topLevelItem(0)->checkState(0), Qt::Unchecked);
    teste::aperta(lista, Qt::Key_Space);
    EXPECT_EQ(linha->checkState(0), Qt::Unchecked);
}
