// Waiver, value and reference change, and maintenance cancellation, driven through their windows
// offscreen and read back from the contract register's invoice lists, with runs that fail in the
// middle leaving nothing behind.
#include "CorrecoesDeTeste.h"
#include "billing/ufrmAlterarFaturas.h"
#include "billing/ufrmCancelaManutencao.h"
#include "billing/ufrmDispensarFaturas.h"
#include "platform/ui/FloatEdt.h"
#include "records/cntFatura.h"

using qrv::Money;
using qrv::ui::Resposta;

namespace {

using DispensaEAlteracao = CorrecoesDeTeste;

// Walks the waiver window through its two refusals before the run that succeeds, so the same open
// window also shows that a refusal leaves the ticks and the typed reason in place for another try.
TEST_F(DispensaEAlteracao, WaivedInvoicesAreNeitherOpenNorOverdueAndKeepWhoWhenWhy) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    parcela("04/2025", QDate(2025, 4, 10), 3000);
    localizaContrato();
    TfrmDispensarFaturas j;
    j.show();
    EXPECT_EQ(linhas(*j.LsvFaturas), (QStringList{"04/2025|10/04/2025|R$ 30,00", "02/2025|10/02/2025|R$ 30,00",
                                                  "01/2025|10/01/2025|R$ 50,00"}));
    // Nothing is ticked and the reason is still empty, so the message expected here also fixes the
    // order of the checks: the selection comes before the reason.
    QTest::mouseClick(j.btnDispensar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Marque pelo menos uma fatura para excluir!");
    marca(*j.LsvFaturas, {"01/2025", "02/2025"});
    QTest::keyClicks(j.edtMotivo, "Cortesia da diretor");  // 19 characters
    QTest::mouseClick(j.btnDispensar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Motivo da Dispensa E/OU o Motivo tem que ter no Mínimo 20 Caractere!");
    QTest::keyClicks(j.edtMotivo, "a");
    // The answer is queued before the click because the click runs the whole waiver, question
    // included, before it returns.
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnDispensar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas dispensadas com sucesso!");
    EXPECT_EQ(linhas(*j.LsvFaturas, {0}), QStringList{"04/2025"});
    EXPECT_TRUE(j.edtMotivo->text().isEmpty());

    const auto s = situacoes();
    EXPECT_EQ(s.at("01/2025"), "Dispensada");
    EXPECT_EQ(s.at("02/2025"), "Dispensada");
    EXPECT_EQ(s.at("04/2025"), "Aberta");
    // Neither open nor overdue nor paid; who, when and why are kept.
    const auto chaves = [this, a, b](const QString& condicao) {
        // The conditions come from the invoice rules as SQL text written for the alias they are
        // given, so the "F" passed below must match the alias in this FROM. With the count limited
        // to the two waived invoices, 0 means that neither matches and 2 that both do.
        return conta("SELECT COUNT(*) FROM cntFatura F WHERE F.idFatura IN (:a, :b) AND " + condicao, {{"a", a}, {"b", b}});
    };
    EXPECT_EQ(chaves(qrv::registros::faturas::FaturaAberta("F")), 0);
    EXPECT_EQ(chaves(qrv::registros::faturas::FaturaVencida("F")), 0);
    EXPECT_EQ(chaves(qrv::registros::faturas::FaturaPaga("F")), 0);
    EXPECT_EQ(chaves(qrv::registros::faturas::FaturaDispensada("F")), 2);
    // The moment is compared with a literal, so the window has to write the test's 10/03/2025
    // 09:30 and not the machine's real time.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaDispensa WHERE idFatura = :a AND idUsuario = :u AND nmLogin = 'maria' "
                    "AND dsDispensa = 'Cortesia da diretora' AND dtDispensa = :d",
                    {{"a", a}, {"u", usuario}, {"d", QDateTime(QDate(2025, 3, 10), QTime(9, 30))}}),
              1);
    // An invoice only inserted reads "I", as the reference test below shows after its refused
    // runs; the "U" is the one update the waiver makes.
    EXPECT_EQ(copias(a), "IU");
    // A waiver fills the write-off user and branch as well, with zero as the amount paid. Those
    // columns alone therefore don't tell a paid invoice from a waived one, which is why the paid
    // condition above must still count 0.
    EXPECT_EQ(valor("SELECT idPessoaBaixa FROM cntFatura WHERE idFatura = :a", {{"a", a}}).toInt(), usuario);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlPago FROM cntFatura WHERE idFatura = :a", {{"a", a}})), Money());
    EXPECT_EQ(valor("SELECT idFilialBaixa FROM cntFatura WHERE idFatura = :a", {{"a", a}}).toInt(), filial);
}

// The list runs from the newest due date, so 02/2025 stands before 01/2025. Making the second row
// the one that fails leaves a first row whose waiver has to be undone.
TEST_F(DispensaEAlteracao, WaiverRefusedMidwayLeavesNothing) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    localizaContrato();
    TfrmDispensarFaturas j;
    j.show();
    j.ChbMarcaDesmarcaTodos->click();
    // The second row (the older invoice) was paid at another workstation after the list was read.
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 50 WHERE idFatura = :f",
            {{"d", QDateTime(QDate(2025, 3, 9), QTime(10, 0))}, {"f", a}});
    // Taken after the other workstation's change and just before the click, so a difference found
    // later can only come from the waiver run.
    const QString antes = retrato(b);
    j.edtMotivo->setText("Cortesia da diretoria");
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnDispensar, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Fatura 01/2025 com vencimento em 10/01/2025."));
    EXPECT_TRUE(dialogos->mostrou("Nenhuma fatura foi dispensada."));
    EXPECT_EQ(retrato(b), antes);
    // Counts the whole table with no filter, so a waiver record left by either invoice would show.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaDispensa"), 0);
    EXPECT_EQ(situacoes().at("02/2025"), "Vencida");
}

// Three runs on one open window: a plain change, a change to zero that is first declined and then
// confirmed, and a run that fails on its second invoice. Each starts from the values the previous
// one left, so their order matters to the last check.
TEST_F(DispensaEAlteracao, ValueChangeAsksBeforeZeroAndUndoesAFailedRun) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    const int b = parcela("02/2025", QDate(2025, 2, 10), 3000);
    localizaContrato();
    TfrmAlterarFaturas j;
    j.show();
    EXPECT_FALSE(j.edtNovoValor->isEnabled());
    marca(*j.LsvFaturas, {"01/2025", "02/2025"});
    EXPECT_TRUE(j.edtNovoValor->isEnabled());
    j.edtNovoValor->SetValor(Money::fromCents(4210));
    QTest::mouseClick(j.btnAlterarValor, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Alterada com Sucesso!");
    // Each ticked invoice gets the full amount, 4210 cents shown as R$ 42,10; it is not split
    // between them. This window lists the oldest due date first, the reverse of the waiver window.
    EXPECT_EQ(linhas(*j.LsvFaturas), (QStringList{"01/2025|10/01/2025|R$ 42,10", "02/2025|10/02/2025|R$ 42,10"}));
    EXPECT_EQ(copias(a), "IU");

    // 0 asks first; "Não" writes nothing.
    marca(*j.LsvFaturas, {"01/2025"});
    j.edtNovoValor->SetValor(Money());
    dialogos->responde(Resposta::Nao);
    QTest::mouseClick(j.btnAlterarValor, Qt::LeftButton);
    // Still one update, the one from the first run: declining the question must not add a second.
    EXPECT_EQ(copias(a), "IU");
    dialogos->responde(Resposta::Sim);
    QTest::mouseClick(j.btnAlterarValor, Qt::LeftButton);
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlFatura FROM cntFatura WHERE idFatura = :a", {{"a", a}})), Money());

    // The second ticked invoice was deleted meanwhile: the first keeps its value.
    j.ChbMarcaDesmarcaTodos->click();
    executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :b", {{"b", b}});
    j.edtNovoValor->SetValor(Money::fromCents(9999));
    QTest::mouseClick(j.btnAlterarValor, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Tentativa de Alterar falhou!"));
    EXPECT_TRUE(dialogos->mostrou("Fatura 02/2025 com vencimento em 10/02/2025."));
    // Zero is the value confirmed in the run before, so finding it here means the 99,99 did not
    // stay on the first invoice.
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlFatura FROM cntFatura WHERE idFatura = :a", {{"a", a}})), Money());
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(DispensaEAlteracao, ReferenceChangeHandsOutConsecutiveMonthsAndRefusesImpossibleOnes) {
    const int a = parcela("01/2025", QDate(2025, 1, 10), 5000);
    parcela("02/2025", QDate(2025, 2, 10), 5000);
    const int c = parcela("03/2025", QDate(2025, 3, 10), 5000);
    localizaContrato();
    TfrmAlterarFaturas j;
    j.show();
    j.ChbMarcaDesmarcaTodos->click();
    // One case for each way to fail: a month above 12, a month below 1, and a month with a digit
    // missing.
    for (const char* impossivel : {"13/2024", "00/2025", "1/2025"}) {
        j.EdtNovaData->setText(impossivel);
        QTest::mouseClick(j.btnAlterarReferencia, Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Referência Corretamente!") << impossivel;
    }
    EXPECT_EQ(copias(a), "I");
    j.EdtNovaData->setText("11/2024");
    QTest::mouseClick(j.btnAlterarReferencia, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Faturas Alterada com Sucesso!");
    // The start month goes to the oldest due date and each following row gets the next month, with
    // the year turning after December: 11/2024, 12/2024, 01/2025. The due dates stay as they were.
    EXPECT_EQ(linhas(*j.LsvFaturas, {0, 1}), (QStringList{"11/2024|10/01/2025", "12/2024|10/02/2025", "01/2025|10/03/2025"}));
    const auto s = situacoes();
    EXPECT_EQ(s.count("11/2024") + s.count("12/2024") + s.count("01/2025"), 3u);

    // A failure at the third invoice undoes the first two.
    j.ChbMarcaDesmarcaTodos->click();
    // The box is still ticked from the first run, so the first click only clears it and this
    // second one ticks the reloaded rows.
    j.ChbMarcaDesmarcaTodos->click();
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 50 WHERE idFatura = :c",
            {{"d", QDateTime(QDate(2025, 3, 9), QTime(10, 0))}, {"c", c}});
    j.EdtNovaData->setText("06/2025");
    QTest::mouseClick(j.btnAlterarReferencia, Qt::LeftButton);
    // The message names the third invoice by 01/2025, the reference the earlier run gave it, and
    // not by the 03/2025 it was created with.
    EXPECT_TRUE(dialogos->mostrou("Fatura 01/2025 com vencimento em 10/03/2025."));
    EXPECT_EQ(valor("SELECT cdReferencia FROM cntFatura WHERE idFatura = :a", {{"a", a}}).toString(), "11/2024");
}

TEST_F(DispensaEAlteracao, SaleReferencesAreThreeDigitNumbers) {
    const int comprador = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Bruno Comprador') RETURNING idPessoa");
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idPessoaCompra, flCancelada) VALUES (4455, :c, :p, 0) "
                             "RETURNING idVenda",
                             {{"c", contrato}, {"p", comprador}});
    for (int i = 1; i <= 3; ++i) {
        Fatura f;
        f.idContrato = contrato;
        // Pads the number with zeros to three digits, so i = 1 gives "001".
        f.cdReferencia = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        f.dtVencimento = QDateTime(QDate(2025, 3 + i, 5), QTime(0, 0));
        f.idTipoFatura = 12;
        const int id = inclui(f);
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", id}, {"v", venda}});
    }
    // The search text is only part of the sale's code, 4455, and must still find it.
    localiza(2, "Cod. Venda", "445");
    TfrmAlterarFaturas j;
    j.show();
    // The window shows the contract's holder, not the buyer recorded in the sale.
    EXPECT_EQ(j.lblTitular->text(), "Ana Titular");
    j.ChbMarcaDesmarcaTodos->click();
    // The sale's mask takes three digits; an incomplete number is refused.
    j.EdtNovaData->setText("99");
    QTest::mouseClick(j.btnAlterarReferencia, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Informe a Referência Corretamente!"));
    j.EdtNovaData->setText("008");
    QTest::mouseClick(j.btnAlterarReferencia, Qt::LeftButton);
    // Sale references count as plain numbers and keep their width: after 008 and 009 comes 010.
    EXPECT_EQ(linhas(*j.LsvFaturas, {0}), (QStringList{"008", "009", "010"}));
}

class CancelamentoDeManutencao : public CorrecoesDeTeste {
protected:
    // Each call also inserts its own event type, so a test with two events has two types of the
    // same name.
    int evento(const QDateTime& quando) {
        const int tipo = insere("INSERT INTO qrvTipoEvento (nmTipoEvento, flDesocupaGaveta) VALUES ('EXUMAÇÃO', 1) RETURNING idTipoEvento");
        return insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, flDesocupaGaveta) VALUES (:c, :t, :d, 1) "
                      "RETURNING idEvento",
                      {{"c", contrato}, {"t", tipo}, {"d", quando}});
    }
    // Typing the contract code loads nothing by itself; Return starts the search, and the window
    // has to be shown before it gets the keys.
    void abre(TfrmCancelaManutencao& j) {
        j.show();
        QTest::keyClicks(j.edtContrato, "777");
        QTest::keyClick(j.edtContrato, Qt::Key_Return);
    }
};

// From the event's day on: an installment due on that day is waived whatever the event's time.
TEST_F(CancelamentoDeManutencao, WaivesTheInstallmentsDueFromTheEventOn) {
    parcela("02/2025", QDate(2025, 2, 10), 5000);
    parcela("03/2025", QDate(2025, 3, 20), 5000);
    parcela("04/2025", QDate(2025, 4, 10), 5000);
    parcela("05/2025", QDate(2025, 5, 10), 5000);
    // The time is set well into the afternoon on purpose: a due date held at midnight of 20/03 is
    // earlier than 14:45:30, so comparing full timestamps would miss the 03/2025 installment.
    evento(QDateTime(QDate(2025, 3, 20), QTime(14, 45, 30)));
    TfrmCancelaManutencao j;
    abre(j);
    EXPECT_EQ(j.lblTitular->text(), "Ana Titular");
    EXPECT_EQ(linhas(*j.lsvEventos, {0, 1}), QStringList{"777|20/03/2025 14:45"});
    EXPECT_FALSE(j.btnCancelarManutencao->isEnabled());
    j.lsvEventos->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(j.btnCancelarManutencao->isEnabled());
    QTest::mouseClick(j.btnCancelarManutencao, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Manutenção Cancelada com Sucesso!"));
    // Once the event is cancelled the list is read again and comes back empty, and that notice
    // follows the success message. This is why success is looked for among all the messages and
    // not as the last one.
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O Contrato Informado NÃO possui Eventos para ser Cancelado!"));
    EXPECT_EQ(j.lsvEventos->topLevelItemCount(), 0);
    EXPECT_FALSE(j.btnCancelarManutencao->isEnabled());
    const auto s = situacoes();
    EXPECT_EQ(s.at("02/2025"), "Vencida");
    EXPECT_EQ(s.at("03/2025"), "Dispensada");
    EXPECT_EQ(s.at("04/2025"), "Dispensada");
    EXPECT_EQ(s.at("05/2025"), "Dispensada");
    // The join ties each waiver to a cancellation record of this contract, user and branch. The 3
    // are March, April and May; February was due before the event.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaDispensa D INNER JOIN qrvCancelamentoManutencao M "
                    "ON M.idCancelamentoManutencao = D.idCancelamentoManutencao WHERE M.idContrato = :c "
                    "AND M.idPessoaBaixa = :u AND M.idFilialBaixa = :f",
                    {{"c", contrato}, {"u", usuario}, {"f", filial}}),
              3);
}

// The July event is listed first and covers only 08/2025, so its waiver is the work that must be
// undone when the March event turns out to be gone.
TEST_F(CancelamentoDeManutencao, FailureMidwayLeavesNothing) {
    parcela("04/2025", QDate(2025, 4, 10), 5000);
    parcela("08/2025", QDate(2025, 8, 10), 5000);
    const int cedo = evento(QDateTime(QDate(2025, 3, 20), QTime(14, 45)));
    evento(QDateTime(QDate(2025, 7, 1), QTime(9, 0)));
    TfrmCancelaManutencao j;
    abre(j);
    EXPECT_EQ(linhas(*j.lsvEventos, {1}), (QStringList{"01/07/2025 09:00", "20/03/2025 14:45"}));
    j.ChbMarcaDesmarcaTodos->click();
    // The earlier event is removed at another workstation before the click.
    executa("DELETE FROM qrvEvento WHERE idEvento = :e", {{"e", cedo}});
    QTest::mouseClick(j.btnCancelarManutencao, Qt::LeftButton);
    EXPECT_TRUE(dialogos->mostrou("Tentativa de Alterar falhou!"));
    EXPECT_TRUE(dialogos->mostrou("Nenhuma manutenção foi cancelada."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvCancelamentoManutencao"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaDispensa"), 0);
    EXPECT_EQ(situacoes().at("08/2025"), "Aberta");
    EXPECT_FALSE(con().inTransaction());
}

}  // namespace
