// The plan-invoice rescheduling agreement as a clerk uses it, opened through the window registry with
// the contract code handed over (as the delinquency window hands it) or picked in the finder: the
// contract-choice refusals in their order, the launch, the save's checks, and an agreement saved and
// read back; and the plan-agreement save itself for what this window never sends (a waived invoice,
// the kind that leaves the contract alone, a failure half-way).
#include "AcordoDoPlanoDeTeste.h"

#include "agreements/AcordoDoPlano.h"
#include "agreements/ufrmConfigurarAcordo.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/db/StoredProc.h"
#include "support/DialogosDeTeste.h"
#include "support/DuasConexoes.h"

#include <QComboBox>
#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qrv::acordos;
using namespace qrv::janelas;

namespace {

// Fixture that drives the window by its object names, as a clerk would. `abre` puts the contract
// code in `local->Coringa` and shows the window, `lanca` ticks rows and presses the launch button,
// `grava` presses save, and the tests then read the dialogs, the widgets and the database.
// Renaming a widget in the form breaks these tests at run time, not at compile time.
class ConfigurarAcordo : public AcordoDoPlanoDeTeste {
protected:
    // Creates the window by class name through the registry, so the registration is tested along
    // with the form. The code must be in `Coringa` before `show`, because the contract is chosen
    // while the window opens; an empty code leads to the finder instead.
    std::unique_ptr<TfrmConfigurarAcordo> abre(const QString& codigo) {
        local->Coringa = codigo;
        const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmConfigurarAcordo");
        EXPECT_NE(classe, nullptr);
        std::unique_ptr<TfrmConfigurarAcordo> j(dynamic_cast<TfrmConfigurarAcordo*>(classe->cria()));
        EXPECT_NE(j, nullptr);
        // The returned `unique_ptr` owns the window. With delete-on-close left on, a save or a
        // refusal that closes it would destroy it, and later reads such as `isVisible()` or
        // `idEventoContrato` would touch a dead object.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        j->show();
        // Runs the pending events, so that the outcome of the opening is settled before the test
        // looks at messages and visibility.
        processaEventos();
        return j;
    }
    // Looks a child up by type and object name. A miss is reported with the name, through EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    template <class T> T* filho(QWidget& w, const char* nome) {
        T* c = w.findChild<T*>(nome);
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    QTreeWidget* lista(QWidget& j) { return filho<QTreeWidget>(j, "LSV"); }
    // Ticks the rows of `referencias` and launches them on `data`.
    void lanca(QWidget& j, const QStringList& referencias, const QString& data) {
        // Column 0 holds the reference, which is what the rows are matched by. Ticks are only
        // added here, so a call relies on the previous launch having cleared its own.
        QTreeWidget* l = lista(j);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (referencias.contains(l->topLevelItem(i)->text(0))) l->topLevelItem(i)->setCheckState(0, Qt::Checked);
        filho<QLineEdit>(j, "EdtVencimentoInicial")->setText(data);
        QTest::mouseClick(filho<QPushButton>(j, "btnLancar"), Qt::LeftButton);
    }
    void grava(QWidget& j) { QTest::mouseClick(filho<QPushButton>(j, "BtnGravar"), Qt::LeftButton); }
    // Flattens each row to its cells joined by '|', so that a whole list compares in one go. The
    // seven columns are reference, new due date, last due date, last commission date, value,
    // operation and current due date: "01/2026||||89,90||10/01/2026" is a row not yet launched.
    static QStringList linhas(const QTreeWidget& l) {
        QStringList out;
        for (int i = 0; i < l.topLevelItemCount(); ++i) {
            QStringList celulas;
            for (int c = 0; c < l.columnCount(); ++c) celulas << l.topLevelItem(i)->text(c);
            out << celulas.join('|');
        }
        return out;
    }
};

TEST_F(ConfigurarAcordo, SavesTheLaunchedInvoicesWithEventHistoryAndTheChangesOfTheKind) {
    // The spaces around the code are deliberate: the contract must still be found, and the label
    // below shows the code without them.
    auto j = abre(" 5501 ");
    ASSERT_TRUE(j->isVisible()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(filho<QLabel>(*j, "LblContrato")->text(), "Contrato: 5501");
    EXPECT_EQ(filho<QLineEdit>(*j, "EdtDtAcordo")->text(), "10/03/2026");
    // The stored phone has a space on each side, as the half-way failure test reads it back; the
    // window shows it trimmed.
    EXPECT_EQ(filho<QLineEdit>(*j, "edtTelefones")->text(), "(19) 3333-4444");
    EXPECT_EQ(filho<QComboBox>(*j, "CmbFiliais")->currentText(), "Centro");
    auto* funcionarios = filho<QComboBox>(*j, "cbbFuncionario");
    ASSERT_EQ(funcionarios->count(), 1) << "only the level that makes agreements";
    EXPECT_EQ(funcionarios->currentText(), "Carlos Cobrador");
    // Open plan invoices up to 30/04/2026, by reference; the paid one and May's are not listed.
    EXPECT_EQ(linhas(*lista(*j)), QStringList({"01/2026||||89,90||10/01/2026", "02/2026||||89,90||10/02/2026",
                                               "03/2026||||89,90||10/03/2026", "04/2026||||89,90||10/04/2026"}));
    // Row 1 is due on 10/02 and today is 10/03, so it is red. Row 2 is due on 10/03 itself, and an
    // invoice due today does not count as overdue.
    EXPECT_EQ(lista(*j)->topLevelItem(1)->foreground(0).color(), QColor(Qt::red)) << "overdue";
    EXPECT_NE(lista(*j)->topLevelItem(2)->foreground(0).color(), QColor(Qt::red)) << "due today";

    lanca(*j, {"01/2026", "02/2026"}, "20/03/2026");
    // A second launch with its own date. 25/03 comes after the 20/03 of the earlier references,
    // which keeps the new due dates in the order of the references.
    lanca(*j, {"03/2026"}, "25/03/2026");
    // Two rows from the first launch plus one from the second.
    EXPECT_EQ(j->QtdFaturasAcordo, 3);
    // From the new due date 25/03 the launch derives the last due date five days later, 30/03, and
    // the last commission date ten days later, 04/04. Column 4 is left out because the value was
    // already checked in the list above.
    EXPECT_EQ(lista(*j)->topLevelItem(2)->text(0) + "|" + lista(*j)->topLevelItem(2)->text(1) + "|" +
                  lista(*j)->topLevelItem(2)->text(2) + "|" + lista(*j)->topLevelItem(2)->text(3) + "|" +
                  lista(*j)->topLevelItem(2)->text(5),
              "03/2026|25/03/2026|30/03/2026|04/04/2026|NEGOCIAR");
    EXPECT_EQ(lista(*j)->topLevelItem(0)->foreground(0).color(), QColor(Qt::blue));
    // The launch removes the ticks. Without that, the second launch would have moved January and
    // February to 25/03 as well.
    EXPECT_EQ(lista(*j)->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // "//" is what the date field's text reads when no date is typed, so the field was emptied for
    // the next launch.
    EXPECT_EQ(filho<QLineEdit>(*j, "EdtVencimentoInicial")->text(), "//");

    filho<QLineEdit>(*j, "EdtDsAcordo")->setText("Cliente pagará no dia 20");
    filho<QLineEdit>(*j, "edtTelefones")->setText("(19) 99999-0000");
    grava(*j);
    ASSERT_EQ(dialogos->ultimaMensagem(), "Operação Concluída!");
    // The closing after the save is only checked once the pending events have run.
    processaEventos();
    EXPECT_FALSE(j->isVisible());
    // The handed-over code is consumed. Left behind, it would be taken as the contract by the next
    // window opened.
    EXPECT_TRUE(local->Coringa.isEmpty());

    qrv::db::Query a(con());
    a.setSql("SELECT * FROM cntAcordo");
    a.open();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 1);
    // The field holds only the day; the time 14:30 is added by the save.
    EXPECT_EQ(a.asDateTime("dtAcordo"), QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
    EXPECT_EQ(a.asString("dsAcordo"), "Cliente pagará no dia 20");
    // Status 2 is the one the save checks treat as active: the test of the limit per contract
    // inserts an agreement with this same status to reach it.
    EXPECT_EQ(a.asInteger("idStatusAcordo"), 2);
    EXPECT_EQ(a.asInteger("idTipoAcordo"), tipo);
    EXPECT_EQ(a.asInteger("idFuncionario"), cobrador);
    EXPECT_TRUE(a.value("idComissaoAcordo").isNull());
    EXPECT_EQ(a.asInteger("idStatusAdimplencia"), status);
    EXPECT_EQ(a.asInteger("idContrato"), contrato);
    // The window keeps the ids of the event and of the agreement it saved, which is how the rows
    // are found here after it has closed.
    EXPECT_EQ(a.asInteger("idEventoContrato"), j->idEventoContrato);
    // The event's text is the description followed by " Data: " and the agreement's day, while the
    // collection history below gets the description alone.
    EXPECT_EQ(valor("SELECT dsSuma FROM cntEventoContrato WHERE idEventoContrato = :e AND idContrato = :c AND idTipoEvento = :t "
                    "AND idPessoa = :u",
                    {{"e", j->idEventoContrato}, {"c", contrato}, {"t", evento}, {"u", usuario}})
                  .toString(),
              "Cliente pagará no dia 20 Data: 10/03/2026");
    EXPECT_EQ(valor("SELECT dsHistoricoCobranca FROM comHistoricoCobranca WHERE idContrato = :c AND idUsuario = :u",
                    {{"c", contrato}, {"u", usuario}})
                  .toString(),
              "Cliente pagará no dia 20");

    qrv::db::Query fa(con());
    fa.setSql("SELECT F.cdReferencia, A.dtVencimento, A.dtUltVencimento, A.dtUltComissao, A.vlFaturaAcordo FROM cntFaturaAcordo A "
              "JOIN cntFatura F ON F.idFatura = A.idFatura WHERE A.idAcordo = :a ORDER BY F.cdReferencia");
    fa.bind("a", j->idAcordo).open();
    QStringList gravadas;
    // One short string per linked invoice: reference, new due date, last due date, last commission
    // date and value. The two launches must arrive with their own dates, so March differs from the
    // other two.
    for (; !fa.eof(); fa.next())
        gravadas << fa.asString("cdReferencia") + " " + fa.asDate("dtVencimento").toString("dd/MM") + " " +
                        fa.asDate("dtUltVencimento").toString("dd/MM") + " " + fa.asDate("dtUltComissao").toString("dd/MM") +
                        " " + fa.asMoney("vlFaturaAcordo").toPtBr();
    EXPECT_EQ(gravadas, QStringList({"01/2026 20/03 25/03 30/03 89,90", "02/2026 20/03 25/03 30/03 89,90",
                                     "03/2026 25/03 30/03 04/04 89,90"}));
    // The invoices themselves are not changed.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura WHERE idAcordo IS NOT NULL OR (dtPago IS NOT NULL AND cdReferencia <> '12/2025')"), 0);
    // The kind's event: status 4, 30 waiting days from the event for the contract and from the
    // agreement for the living dependant, and the employee credited with the agreement.
    qrv::db::Query c(con());
    c.setSql("SELECT idStatus, idTipo, idFuncionario, dtCarencia FROM cntContrato WHERE idContrato = :c");
    c.bind("c", contrato).open();
    EXPECT_EQ(c.asInteger("idStatus"), 4);
    EXPECT_EQ(c.asInteger("idTipo"), 3);
    EXPECT_EQ(c.asInteger("idFuncionario"), cobrador);
    // Thirty days from 10/03: 21 of them reach 31/03 and the other 9 give 09/04.
    EXPECT_EQ(c.asDate("dtCarencia"), QDate(2026, 4, 9));
    EXPECT_EQ(valor("SELECT dtCarencia FROM cntDependente WHERE idPessoa = :p", {{"p", vivo}}).toDateTime().date(), QDate(2026, 4, 9));
    // The deceased dependant is skipped by the waiting-period update and keeps a null date.
    EXPECT_TRUE(valor("SELECT dtCarencia FROM cntDependente WHERE idPessoa = :p", {{"p", falecido}}).isNull());
    EXPECT_EQ(valor("SELECT sqDependente FROM cntDependente WHERE idPessoa = :p", {{"p", vivo}}).toInt(), vivo);
    EXPECT_EQ(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", titular}}).toString(), "(19) 99999-0000");
}

// Each case spoils the fixture's contract in one or more ways and expects a single message. Where
// several things are wrong at once, the message shows which check comes first: the CPF block, then
// the branch, then the cancelled status and last the permission for the overdue status.
TEST_F(ConfigurarAcordo, ContractChoiceRefusesInItsOrderAndClosesForAHandedOverCode) {
    // The operation's code as the user's rights hold it: as text in `Negacoes` to deny it and in
    // `Permissoes` to grant it.
    const int operacaoPermitida = 103051000;
    const struct {
        const char* caso;
        std::function<void()> prepara;
        QString mensagem;
    } casos[] = {
        {"a code that finds nothing", [this] { executa("UPDATE cntContrato SET cdContrato = 5502"); },
         "Nenhum Contrato foi localizado!"},
        {"holder's CPF blocked for sales, also in a hidden branch and cancelled",
         [this] {
             // The block is combined with a hidden branch and a cancelled status, so the expected
             // message proves that the block is looked at before both.
             executa("INSERT INTO comGestaoCPFsVendas (cdCPF, flBloqueioAtivo) VALUES ('52998224725', 1)");
             executa("UPDATE cntContrato SET idFilial = :f, idStatus = -2", {{"f", norte}});
         },
         "Contrato em negociação, não permitido o lançamento de acordo."},
        {"a block no longer active; hidden branch and cancelled",
         [this] {
             // The CPF is still listed but with the flag at 0, which must count as no block. The
             // branch is then refused ahead of the cancelled status -2.
             executa("INSERT INTO comGestaoCPFsVendas (cdCPF, flBloqueioAtivo) VALUES ('52998224725', 0)");
             executa("UPDATE cntContrato SET idFilial = :f, idStatus = -2", {{"f", norte}});
         },
         "Sem Permissão para contratos da filial 'Norte'    "},
        {"cancelled (-5)", [this] { executa("UPDATE cntContrato SET idStatus = -5"); },
         "Contrato CANCELADO! Sem Permissão para Fazer Acordo."},
        {"status 5 is not cancelled; the operation is denied",
         [this, operacaoPermitida] {
             // Status 5 differs from the cancelled -5 only in its sign. The case must get past the
             // cancellation check and fall on the denied operation instead.
             executa("UPDATE cntContrato SET idStatus = 5");
             local->Negacoes = {QString::number(operacaoPermitida)};
         },
         " Usuário sem permissão para negociar nesse status de adimplência.\rStatus: Atraso 2 meses"},
        {"a rule by overdue count that does not apply",
         [this] { executa("UPDATE comStatusAdimplenciaPermissaoAcordo SET flVerificaQtdFatura = 1, qtFatura = 3, qtFaturaMAx = 6"); },
         " Usuário sem permissão para negociar nesse status de adimplência.\rStatus: Atraso 2 meses"},
    };
    // The cases share one database, so each must be undone before the next. In the last one the
    // rule asks for 3 to 6 overdue invoices and the contract has 2, which gives the same refusal
    // as a denied operation.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const auto antes = local->Negacoes;
        c.prepara();
        // Forgets the messages of the previous case; otherwise an opening that showed nothing
        // would be judged by an old message.
        dialogos->limpa();
        auto j = abre("5501");
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        // With a handed-over code there is nothing else to choose, so a refusal leaves no window.
        // The finder path, tested further down, keeps it open.
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 0);
        // Back to the fixture's contract.
        executa("DELETE FROM comGestaoCPFsVendas");
        executa("UPDATE comStatusAdimplenciaPermissaoAcordo SET flVerificaQtdFatura = 0");
        // Restores the three columns the cases change, whichever case ran. The statement has no
        // WHERE, so a second contract added to the fixture would be overwritten too.
        executa("UPDATE cntContrato SET cdContrato = 5501, idFilial = :f, idStatus = 1", {{"f", centro}});
        local->Negacoes = antes;
    }
    // A rule by count that applies (2 overdue competences: January and February), the code anywhere
    // among the user's permitted ones.
    executa("UPDATE comStatusAdimplenciaPermissaoAcordo SET flVerificaQtdFatura = 1, qtFatura = 2, qtFaturaMAx = 2");
    // The same rule with limits 2 and 2 now covers the 2 overdue invoices, so both ends of the
    // range are inclusive. March, due today, is not counted, or the total would be 3.
    local->Permissoes = {"103051000", "1"};
    dialogos->limpa();
    auto j = abre("5501");
    EXPECT_TRUE(j->isVisible()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_TRUE(filho<QPushButton>(*j, "BtnGravar")->isEnabled());
}

TEST_F(ConfigurarAcordo, WithoutAHandedOverCodeTheFinderIsShownAndARefusalDisablesTheWindow) {
    // Moves the contract to a branch the user does not see, so the finder can locate it but the
    // choice is refused.
    executa("UPDATE cntContrato SET idFilial = :f", {{"f", norte}});
    // The handler plays the clerk inside the modal finder. It must be registered before the window
    // opens, because the opening itself runs the dialog and does not return until it is answered.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& l = dynamic_cast<TfrmLocalizaNaConsulta&>(d);
        l.EdtLocaliza->setText("5501");
        // Calls the finder's key handler directly, which runs the search for the text just set.
        l.EdtLocalizaKeyDown();
        // Confirms only when the search brought a row. A search that fails therefore cancels the
        // finder, and the expected branch message below does not appear.
        return l.qry.isOpen() && !l.qry.isEmpty() ? qrv::ui::mrOk : qrv::ui::mrCancel;
    });
    auto j = abre(QString());
    // This path writes "permissão" in lower case where the handed-over path writes "Permissão".
    // The comparison is exact, spaces at the end included, so the two texts are not
    // interchangeable.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para contratos da filial 'Norte'    ");
    EXPECT_TRUE(j->isVisible());
    // Saving and launching are blocked while no contract is accepted, but the button for choosing
    // another stays enabled as the way out.
    EXPECT_FALSE(filho<QPushButton>(*j, "BtnGravar")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(*j, "btnLancar")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(*j, "btnOutroContrato")->isEnabled());

    // "&Outro Contrato" picks it again once the branch is seen.
    executa("UPDATE cntContrato SET idFilial = :f", {{"f", centro}});
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& l = dynamic_cast<TfrmLocalizaNaConsulta&>(d);
        l.EdtLocaliza->setText("5501");
        l.EdtLocalizaKeyDown();
        return qrv::ui::mrOk;
    });
    // The second choice must undo the disabling and load the contract's four open invoices into
    // the list.
    QTest::mouseClick(filho<QPushButton>(*j, "btnOutroContrato"), Qt::LeftButton);
    EXPECT_TRUE(filho<QPushButton>(*j, "BtnGravar")->isEnabled());
    EXPECT_EQ(lista(*j)->topLevelItemCount(), 4);
}

// One window goes through the refusals in turn, each step curing the previous one or adding a new
// fault. The rows launched earlier stay launched, so the steps depend on each other and cannot be
// reordered freely.
TEST_F(ConfigurarAcordo, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    auto j = abre("5501");
    ASSERT_TRUE(j->isVisible());
    // Saves and expects the given message with no agreement in the table. It serves only until the
    // test inserts an agreement by hand; from there on the checks are written out.
    const auto recusa = [&](const QString& esperada) {
        dialogos->limpa();
        grava(*j);
        EXPECT_EQ(dialogos->ultimaMensagem(), esperada);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 0);
    };
    recusa("Nenhuma Fatura foi Negociada!");
    lanca(*j, {"01/2026", "02/2026", "03/2026"}, "20/03/2026");
    // The clear button empties the operation column and also resets the count of launched
    // invoices, which is why the save goes back to its first refusal.
    QTest::mouseClick(filho<QPushButton>(*j, "btnLimpar"), Qt::LeftButton);
    EXPECT_EQ(lista(*j)->topLevelItem(0)->text(5), "");
    recusa("Nenhuma Fatura foi Negociada!");

    // Launching the same row twice counts twice; it only tells that something was launched.
    lanca(*j, {"01/2026"}, "20/03/2026");
    lanca(*j, {"01/2026"}, "20/03/2026");
    EXPECT_EQ(j->QtdFaturasAcordo, 2);
    // An overdue invoice left out blocks the save even when every later one was launched.
    lanca(*j, {"03/2026", "04/2026"}, "20/03/2026");
    auto* data = filho<QLineEdit>(*j, "EdtDtAcordo");
    // One day after today's 10/03. February is still left out at this point, yet the date is what
    // gets refused, so the date is checked before the pending invoices.
    data->setText("11/03/2026");
    recusa("A data do Acordo Não Pode Ser Maior que a data Atual!");
    // An empty date field is refused as a wrong date and also comes ahead of the pending invoices.
    data->setText("//");
    recusa("A Data do acordo está errada!");
    data->setText("10/03/2026");
    recusa("A faturas VENCIDAS PENDENTES para a Negociação!\rLEMBRETE: Todas as Faturas Vencidas devem fazer parte do Acordo.");
    // The refusal moves the list's current row to the invoice that is missing, 02/2026 at index 1.
    EXPECT_EQ(lista(*j)->currentItem(), lista(*j)->topLevelItem(1));

    // An active agreement of the contract reaches the limit of parameter 9316 (1); without the
    // parameter there is no limit.
    lanca(*j, {"02/2026"}, "20/03/2026");
    // An agreement with the active status, inserted without links to invoices. February was
    // launched just before, so the earlier checks pass and the limit of one is what refuses.
    executa("INSERT INTO cntAcordo (dtAcordo, idStatusAcordo, idTipoAcordo, idContrato) VALUES (:d, 2, :t, :c)",
            {{"d", QDateTime(QDate(2026, 1, 5), QTime())}, {"t", tipo}, {"c", contrato}});
    dialogos->limpa();
    grava(*j);
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Contrato Já Possui ACordo Ativo.\rCancele o Anterior caso deseje que seja feito um Novo Acordo!");
    // The one agreement is the row inserted by hand; the refused save added none.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 1);
    executa("DELETE FROM cntParametro WHERE idParametro = 9316");
    dialogos->limpa();
    grava(*j);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Operação Concluída!");
    // One link for each of the four references. January was launched twice and still gets a single
    // link, and the agreement inserted by hand has none.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaAcordo"), 4);
}

TEST_F(ConfigurarAcordo, ClosingWithLaunchedInvoicesAsksFirst) {
    auto j = abre("5501");
    lanca(*j, {"01/2026"}, "20/03/2026");
    // The answer is queued before `close`, because the question is asked and answered within that
    // call.
    dialogos->responde(qrv::ui::Resposta::Nao);
    j->close();
    EXPECT_TRUE(j->isVisible());
    // The question offers yes and no with no as the default, so a stray Enter does not throw the
    // launched rows away.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    dialogos->responde(qrv::ui::Resposta::Sim);
    j->close();
    EXPECT_FALSE(j->isVisible());
    // Both queued answers were used, so each of the two attempts to close asked its question.
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

TEST_F(ConfigurarAcordo, NoAgreementMakingEmployeeStopsTheSave) {
    // With the flag off for the job levels no employee qualifies and the window's employee list is
    // empty.
    executa("UPDATE dbFolha.vwCargoNivel SET flGeraAcordo = 0");
    auto j = abre("5501");
    // Takes in the three invoices due up to today, so that pending invoices cannot be the reason
    // for the refusal.
    lanca(*j, {"01/2026", "02/2026", "03/2026"}, "20/03/2026");
    grava(*j);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é possível gravar, pois não há representantes na lista.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 0);
}

TEST_F(ConfigurarAcordo, AMissingParameterDisablesTheWholeWindow) {
    // Each parameter is removed on its own and the message must name it in quotes, so a check that
    // reports the wrong one fails here.
    for (const char* nome : {"AtendimentoAcordo", "StatusFaturaATIVO"}) {
        SCOPED_TRACE(nome);
        executa("DELETE FROM cntParametro WHERE nmParametro = :n", {{"n", QString::fromLatin1(nome)}});
        dialogos->limpa();
        auto j = abre("5501");
        EXPECT_TRUE(dialogos->ultimaMensagem().contains(QStringLiteral("'%1'").arg(QString::fromLatin1(nome))))
            << dialogos->ultimaMensagem().toStdString();
        EXPECT_TRUE(dialogos->ultimaMensagem().endsWith("O acesso a esta janela está desabilitado."));
        EXPECT_FALSE(filho<QPushButton>(*j, "BtnGravar")->isEnabled());
        // Unlike a refused contract, a missing parameter also disables the choice of another
        // contract, since no contract could cure it.
        EXPECT_FALSE(filho<QPushButton>(*j, "btnOutroContrato")->isEnabled());
        // Puts the parameter back with its value, so that the next round lacks only its own.
        parametro(nome, QString::fromLatin1(nome) == "AtendimentoAcordo" ? tipo : 2);
    }
}

// With two active agreements allowed per contract, another clerk saves an agreement over an invoice
// this window launched, after the window listed it: "&Gravar" is refused naming the invoice, nothing
// is written and the window stays open with its launched rows.
TEST_F(ConfigurarAcordo, AnInvoiceAnotherClerkPutInAnAgreementRefusesTheSave) {
    // With the limit still at 1, the other clerk's agreement would trigger the refusal by limit
    // and the check of the single invoice would not be reached.
    executa("UPDATE cntParametro SET vlInteger = 2 WHERE idParametro = 9316");
    auto j = abre("5501");
    ASSERT_TRUE(j->isVisible()) << dialogos->ultimaMensagem().toStdString();
    lanca(*j, {"01/2026", "02/2026", "03/2026"}, "20/03/2026");
    filho<QLineEdit>(*j, "EdtDsAcordo")->setText("Cliente pagará no dia 20");

    // A connection of its own, as another workstation has, so the other save commits independently
    // of the window's connection.
    qrv::db::Connection outra;
    ASSERT_TRUE(outra.open(banco->alvo()));
    AcordoDoPlano doOutro = acordo(tipo);
    // Holds February, one of the three invoices launched in the window. The overlap of a single
    // invoice must refuse the whole save.
    doOutro.faturas = {FaturaDoAcordoDoPlano{faturas[1], "NEGOCIAR", QDate(2026, 3, 25), QDate(2026, 3, 30), QDate(2026, 4, 4),
                                             qrv::Money::fromCents(8990)}};
    const int idDoOutro = GravaAcordo(outra, doOutro, quem()).idAcordo;

    grava(*j);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QString("A fatura 02/2026 (vencimento 10/02/2026) já está no acordo ativo nº %1!\rNada foi gravado.").arg(idDoOutro));
    processaEventos();
    EXPECT_TRUE(j->isVisible());
    // The one agreement, one link and one event are the other clerk's. January, which was free,
    // was not linked either.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaAcordo"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntEventoContrato"), 1);
    // The launched rows and the typed description survive the refusal, so the clerk does not have
    // to enter them again.
    EXPECT_EQ(lista(*j)->topLevelItem(1)->text(5), "NEGOCIAR");
    EXPECT_EQ(filho<QLineEdit>(*j, "EdtDsAcordo")->text(), "Cliente pagará no dia 20");
}

// The base save with what the rescheduling window never sends.
class GravacaoDoAcordoDoPlano : public AcordoDoPlanoDeTeste {};

TEST_F(GravacaoDoAcordoDoPlano, AWaivedInvoiceIsWrittenOffWithItsServicesAndLinkedWithValueZero) {
    const int servicoA = insere("INSERT INTO cntServico (nmServico, flIrredutivel, nnPrioridade) VALUES ('Taxa', 0, 1) RETURNING idServico");
    const int servicoB = insere("INSERT INTO cntServico (nmServico, flIrredutivel, nnPrioridade) VALUES ('Plano', 1, 2) RETURNING idServico");
    // The two services, 9.90 and 80.00, add up to the invoice's 89.90. One is flagged irreducible
    // and the other is not, and the waiver must treat both alike.
    for (auto [s, v] : {std::pair{servicoA, 9.9}, std::pair{servicoB, 80.0}})
        executa("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, :v)", {{"f", faturas[0]}, {"s", s}, {"v", v}});
    // Kind 4 never changes the contract, whatever its event sets.
    const int kind4 = insere("INSERT INTO cntTipoAcordo (idTipoAcordo, nmTipoAcordo, idTipoEvento, flAlteraFuncionario) "
                             "VALUES (4, 'Dispensa', :e, 1) RETURNING idTipoAcordo", {{"e", evento}});
    AcordoDoPlano a = acordo(kind4);
    // An empty description is replaced by a standard sentence, checked below in the event and in
    // the history.
    a.dsAcordo = "";
    // One waived row, one without an operation and one renegotiated. The row without an operation
    // is passed over, so the agreement ends up with two links.
    a.faturas = {FaturaDoAcordoDoPlano{faturas[0], kOperacaoDispensar, QDate(2026, 3, 20), QDate(2026, 3, 25), QDate(2026, 3, 30),
                                       qrv::Money::fromCents(8990)},
                 FaturaDoAcordoDoPlano{faturas[1], "", {}, {}, {}, {}},
                 FaturaDoAcordoDoPlano{faturas[2], "NEGOCIAR", QDate(2026, 3, 20), QDate(2026, 3, 25), QDate(2026, 3, 30),
                                       qrv::Money::fromCents(8990)}};
    const auto r = GravaAcordo(con(), a, quem());
    qrv::db::Query f(con());
    f.setSql("SELECT dtPago, vlPago, idPessoaBaixa, idFilialBaixa, dtVencimento FROM cntFatura WHERE idFatura = :f");
    f.bind("f", faturas[0]).open();
    // The payment date is the agreement's own date and time, not the 20/03 that the row carries as
    // its new due date.
    EXPECT_EQ(f.asDateTime("dtPago"), QDateTime(QDate(2026, 3, 9), QTime(14, 30)));
    EXPECT_TRUE(f.asMoney("vlPago").isZero());
    EXPECT_EQ(f.asInteger("idPessoaBaixa"), usuario);
    EXPECT_EQ(f.asInteger("idFilialBaixa"), centro);
    EXPECT_EQ(f.asDate("dtVencimento"), QDate(2026, 1, 10));
    // The zero payment is written to each of the invoice's two services as well as to the invoice
    // itself.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntServicoFatura WHERE idFatura = :f AND vlPago = 0", {{"f", faturas[0]}}), 2);
    qrv::db::Query fa(con());
    fa.setSql("SELECT idFatura, vlFaturaAcordo, dtUltVencimento, dtUltComissao FROM cntFaturaAcordo WHERE idAcordo = :a ORDER BY idFatura");
    fa.bind("a", r.idAcordo).open();
    ASSERT_FALSE(fa.isEmpty());
    EXPECT_EQ(fa.asInteger("idFatura"), faturas[0]);
    // The row was sent with 89.90 and both later dates, but a waived invoice is linked with value
    // zero and those dates null.
    EXPECT_TRUE(fa.asMoney("vlFaturaAcordo").isZero());
    EXPECT_TRUE(fa.value("dtUltVencimento").isNull());
    EXPECT_TRUE(fa.value("dtUltComissao").isNull());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaAcordo WHERE idAcordo = :a", {{"a", r.idAcordo}}), 2);
    EXPECT_EQ(valor("SELECT dsSuma FROM cntEventoContrato WHERE idEventoContrato = :e", {{"e", r.idEventoContrato}}).toString(),
              "Acordo cadastrado sem descrição. Data: 09/03/2026");
    EXPECT_EQ(valor("SELECT dsHistoricoCobranca FROM comHistoricoCobranca").toString(), "Acordo cadastrado sem descrição.");
    // Status 1 and employee 900 are the values the contract had before the save.
    EXPECT_EQ(valor("SELECT idStatus FROM cntContrato WHERE idContrato = :c", {{"c", contrato}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT idFuncionario FROM cntContrato WHERE idContrato = :c", {{"c", contrato}}).toInt(), 900);
    // The dependants' waiting period follows the event's days from the agreement's date and time.
    EXPECT_EQ(valor("SELECT dtCarencia FROM cntDependente WHERE idPessoa = :p", {{"p", vivo}}).toDateTime(),
              QDateTime(QDate(2026, 4, 8), QTime(14, 30)));
    // The phones were not changed.
    EXPECT_EQ(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", titular}}).toString(), " (19) 3333-4444 ");
}

// Two workstations over the same plan invoices, each on its own connection: the save that comes
// second, after the first one's commit or at the same moment, is refused naming the invoice and
// leaves nothing.
TEST_F(GravacaoDoAcordoDoPlano, AnInvoiceInAnotherActiveAgreementRefusesTheSave) {
    // Builds an agreement over the invoices at the given indices. Index 0 is always waived and the
    // others are renegotiated, so including 0 or not selects whether a waiver takes part.
    const auto sobre = [this](std::initializer_list<int> indices) {
        AcordoDoPlano a = acordo(tipo);
        for (int i : indices)
            a.faturas << FaturaDoAcordoDoPlano{faturas[i], i == 0 ? kOperacaoDispensar : QStringLiteral("NEGOCIAR"),
                                               QDate(2026, 3, 20), QDate(2026, 3, 25), QDate(2026, 3, 30),
                                               qrv::Money::fromCents(8990)};
        return a;
    };
    // Counts the rows a save can add and the invoices it can pay, in one text. Comparing the text
    // before and after shows that a refused save left nothing, and a mismatch shows which table
    // changed.
    const auto estado = [this] {
        return QStringLiteral("acordos %1, faturas %2, eventos %3, históricos %4, pagas %5")
            .arg(conta("SELECT COUNT(*) FROM cntAcordo"))
            .arg(conta("SELECT COUNT(*) FROM cntFaturaAcordo"))
            .arg(conta("SELECT COUNT(*) FROM cntEventoContrato"))
            .arg(conta("SELECT COUNT(*) FROM comHistoricoCobranca"))
            .arg(conta("SELECT COUNT(*) FROM cntFatura WHERE dtPago IS NOT NULL"));
    };
    {
        SCOPED_TRACE("depois do commit da outra estação");
        // Overlaps the first agreement only in invoice 1. Invoice 2 is free, and the unchanged
        // state afterwards shows it was not linked on its own.
        const AcordoDoPlano segundo = sobre({1, 2});
        qrv::db::Connection outra;
        ASSERT_TRUE(outra.open(banco->alvo()));
        const int primeiro = GravaAcordo(outra, sobre({0, 1}), quem()).idAcordo;
        const QString depoisDoPrimeiro = estado();
        // Caught by hand rather than with EXPECT_THROW, because the message must carry the number
        // of the agreement that holds the invoice.
        try {
            GravaAcordo(con(), segundo, quem());
            ADD_FAILURE() << "the second agreement was saved";
        } catch (const AcordoDoPlanoRecusado& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QString("A fatura 02/2026 (vencimento 10/02/2026) já está no acordo ativo nº %1!\rNada foi gravado.").arg(primeiro));
        }
        EXPECT_EQ(estado(), depoisDoPrimeiro);
        // The refusal must also end the transaction. One left open would stay on this connection
        // and enclose the saves that follow.
        EXPECT_EQ(con().transactionDepth(), 0);
        // A waived invoice is held by its agreement too.
        EXPECT_THROW(GravaAcordo(con(), sobre({0}), quem()), AcordoDoPlanoRecusado);
        EXPECT_EQ(estado(), depoisDoPrimeiro);
    }
    {
        SCOPED_TRACE("ao mesmo tempo");
        // Invoice 3 was not used in the block above, so both saves start with a free invoice. The
        // agreement and the user are built beforehand, and the two saves only read them.
        const AcordoDoPlano mesmo = sobre({3});
        const UsuarioDoAcordo usuarioDoAcordo = quem();
        const int antes = conta("SELECT COUNT(*) FROM cntAcordo");
        const auto falhas = teste::emDuasConexoes(banco->alvo(),
                                                  [&](qrv::db::Connection& c, int) { GravaAcordo(c, mesmo, usuarioDoAcordo); });
        // Exactly one of the two must fail, but either may win, so the test compares which message
        // is empty instead of expecting a given side.
        ASSERT_NE(falhas[0].isEmpty(), falhas[1].isEmpty()) << falhas[0].toStdString() << " / " << falhas[1].toStdString();
        // The winner's message is empty, so joining the two gives the loser's. The agreement
        // number is not known in advance and only the start is compared.
        EXPECT_TRUE((falhas[0] + falhas[1]).startsWith("A fatura 04/2026 (vencimento 10/04/2026) já está no acordo ativo nº"))
            << (falhas[0] + falhas[1]).toStdString();
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntAcordo"), antes + 1);
        EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaAcordo WHERE idFatura = :f", {{"f", faturas[3]}}), 1);
    }
}

// The plan's link procedure re-checks it too, under the invoice's lock.
TEST_F(GravacaoDoAcordoDoPlano, TheLinkProcedureRefusesAnInvoiceAnotherActiveAgreementHolds) {
    // Saves an agreement over a single invoice and returns its number.
    const auto negociando = [this](int indice) {
        AcordoDoPlano a = acordo(tipo);
        a.faturas = {FaturaDoAcordoDoPlano{faturas[indice], "NEGOCIAR", QDate(2026, 3, 20), QDate(2026, 3, 25),
                                           QDate(2026, 3, 30), qrv::Money::fromCents(8990)}};
        return GravaAcordo(con(), a, quem()).idAcordo;
    };
    negociando(0);
    // The second agreement holds invoice 1, so it is a valid active agreement to which the
    // procedure is asked to link invoice 0.
    const int segundo = negociando(1);
    // Calls the procedure directly, without going through `GravaAcordo`, so the refusal can only
    // come from the database side.
    qrv::db::StoredProc sp(con(), "SPIcntFaturaAcordo");
    sp.setValue("@dtVencimento", QDateTime(QDate(2026, 3, 20), QTime()))
        .setValue("@dtUltVencimento", QDateTime(QDate(2026, 3, 25), QTime()))
        .setValue("@dtUltComissao", QDateTime(QDate(2026, 3, 30), QTime()))
        .setValue("@vlFaturaAcordo", QVariant::fromValue(qrv::Money::fromCents(8990)))
        .setValue("@idFatura", faturas[0])
        .setValue("@idAcordo", segundo)
        .setValue("@nmLoginConectado", "lucia");
    EXPECT_ANY_THROW(sp.execProc());
    // The single link left is the first agreement's.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFaturaAcordo WHERE idFatura = :f", {{"f", faturas[0]}}), 1);
}

TEST_F(GravacaoDoAcordoDoPlano, AFailureHalfWayLeavesNothingBehind) {
    AcordoDoPlano a = acordo(tipo);
    // A changed phone is sent as well, to prove that the holder's record is undone together with
    // the rest.
    a.NovoTelefone = "(19) 91234-5678";
    // The second invoice was paid elsewhere since the list was read: its link is refused.
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 89.9 WHERE idFatura = :f",
            {{"d", QDateTime(QDate(2026, 3, 10), QTime())}, {"f", faturas[1]}});
    // The good invoice comes first and the paid one second, so the save fails on an agreement that
    // is partly valid, not on its first row.
    a.faturas = {FaturaDoAcordoDoPlano{faturas[0], "NEGOCIAR", QDate(2026, 3, 20), QDate(2026, 3, 25), QDate(2026, 3, 30),
                                       qrv::Money::fromCents(8990)},
                 FaturaDoAcordoDoPlano{faturas[1], "NEGOCIAR", QDate(2026, 3, 20), QDate(2026, 3, 25), QDate(2026, 3, 30),
                                       qrv::Money::fromCents(8990)}};
    try {
        GravaAcordo(con(), a, quem());
        ADD_FAILURE() << "the save went through";
    } catch (const std::runtime_error& e) {
        // Only the start of the message is compared; what follows it depends on the error that
        // stopped the save.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("O acordo não foi gravado e nada foi alterado.")) << e.what();
    }
    for (const char* tabela : {"cntAcordo", "cntFaturaAcordo", "cntEventoContrato", "comHistoricoCobranca"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))), 0) << tabela;
    EXPECT_EQ(valor("SELECT idStatus FROM cntContrato WHERE idContrato = :c", {{"c", contrato}}).toInt(), 1);
    EXPECT_EQ(valor("SELECT cdTelefones FROM tbgPessoa WHERE idPessoa = :p", {{"p", titular}}).toString(), " (19) 3333-4444 ");
    // The transaction was closed by the failure, so the connection can be used for the next save.
    EXPECT_EQ(con().transactionDepth(), 0);
}

}  // namespace
