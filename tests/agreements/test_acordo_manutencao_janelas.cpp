// The agreement windows as a clerk uses them: the maintenance-fee agreement made with its slips, its
// refusals, and the agreements made listed, shown, printed and cancelled with their slips.
#include "AcordoDeTeste.h"

#include "agreements/AcordoPorTerceiros.h"
#include "agreements/GravacaoDoAcordoManutencao.h"
#include "agreements/ufrmAcordoPropriedades.h"
#include "agreements/ufrmAcordoQuorvanel.h"
#include "agreements/ufrmAcordosFeitos.h"
#include "app/Local.h"
#include "banking/BoletoBradescoQuorvanel.h"
#include "banking/BoletoUnificado.h"
#include "billing/ufrmImpCarne.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/report/preview/ufrmPreview.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "support/DialogosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <optional>

using qrv::Money;

namespace {

// Drives the agreement windows through their widgets and checks the messages, the lists and the
// rows they write. A test first finds the contract with localizaContrato and then opens a window,
// which works on that contract. Modal dialogs are answered by handlers queued in dialogos before
// the click that opens them, because the click returns only once the dialog has closed.
// JanelasDeAcordo covers the making of an agreement; AcordosFeitos builds on it with an agreement
// already saved, to list, print and cancel.
class JanelasDeAcordo : public AcordoDeTeste {
protected:
    // Finds a widget by object name. gtest's ASSERT macros need a void function, so a missing
    // widget is recorded here as a failure with its name, and null is returned.
    template <class T> T* filho(QWidget& w, const char* nome) {
        T* c = w.findChild<T*>(nome);
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // Joins the chosen columns of each row with "|", in the order given, so a row or a whole list
    // is compared as text.
    static QStringList linhas(const QTreeWidget& lista, std::initializer_list<int> colunas) {
        QStringList out;
        for (int i = 0; i < lista.topLevelItemCount(); ++i) {
            QStringList celulas;
            for (int c : colunas) celulas << lista.topLevelItem(i)->text(c);
            out << celulas.join('|');
        }
        return out;
    }
    // Ticks by the reference in column 0. A reference that is not listed ticks nothing and reports
    // nothing, so the checks on the sums or the arrangement are what would show it.
    static void marca(QTreeWidget& lista, const QString& referencia) {
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            if (lista.topLevelItem(i)->text(0) == referencia) lista.topLevelItem(i)->setCheckState(0, Qt::Checked);
    }
    // The agreement window on contract 1234 with `referencias` ticked and included, q per month, from 15/04/2026.
    std::unique_ptr<TfrmAcordoQuorvanel> janelaComArranjo(const QStringList& referencias, int q) {
        // Must come before the window is made, because the window takes the contract found here.
        localizaContrato();
        auto j = std::make_unique<TfrmAcordoQuorvanel>();
        j->show();
        auto* lista = filho<QTreeWidget>(*j, "lvParcelas");
        for (const QString& r : referencias) marca(*lista, r);
        filho<TIntegerEdt>(*j, "EdtQtParcelas")->SetValor(q);
        // Only the digits are typed; the field puts in the slashes itself and shows "//" when
        // empty.
        QTest::keyClicks(filho<QLineEdit>(*j, "edtPrimeiroVencimento"), "15042026");
        // The ticks, the quantity and the first due date have to be in place by now, as this click
        // builds the arrangement from them.
        QTest::mouseClick(filho<QPushButton>(*j, "btnIncluirParcela"), Qt::LeftButton);
        return j;
    }
    // Chooses by the visible text. A form that is not offered gives index -1, which leaves the box
    // with no selection.
    void escolheForma(TfrmAcordoQuorvanel& j, const QString& forma) {
        auto* cbb = filho<QComboBox>(j, "cbbFormaPagamento");
        cbb->setCurrentIndex(cbb->findText(forma));
    }
};

TEST_F(JanelasDeAcordo, MakesAnAgreementWithItsSlips) {
    // Without the company's settings, a save paid by slips is refused.
    contaPropria(empresa);
    auto j = janelaComArranjo({"02/2026", "03/2026", "04/2026"}, 3);
    auto* lista = filho<QTreeWidget>(*j, "lvParcelas");
    ASSERT_EQ(lista->topLevelItemCount(), 11) << "02 to 12/2026: open, without the single installment";
    // Reference, due date, value, interest, fine and total: 48,90 + 0,49 + 0,99 = 50,38.
    EXPECT_EQ(linhas(*lista, {0, 1, 2, 3, 4, 5}).first(), "02/2026|10/02/2026|48,90|0,49|0,99|50,38");
    EXPECT_EQ(lista->topLevelItem(0)->foreground(0).color(), QColor(Qt::red)) << "overdue";
    EXPECT_NE(lista->topLevelItem(1)->foreground(0).color(), QColor(Qt::red)) << "due today";
    // The amount is 50,38 for the overdue invoice and 48,90 for each of the other two, 148,18 in
    // all. Divided by three that is 49,39 with 1 cent over, which goes to the first line.
    EXPECT_EQ(linhas(*filho<QTreeWidget>(*j, "lsvVisualizacao"), {0, 1, 2}),
              QStringList({"02/2026|15/04/2026|49,40", "03/2026|15/04/2026|49,39", "04/2026|15/04/2026|49,39"}));
    EXPECT_EQ(j->QtdFaturasAcordo, 3);
    // Including clears the due date, so the next inclusion needs one typed again.
    EXPECT_EQ(filho<QLineEdit>(*j, "edtPrimeiroVencimento")->text(), "//");

    escolheForma(*j, "BOLETO BANCÁRIO");
    filho<QLineEdit>(*j, "edtEdtDsAcordo")->setText("Parcelado em uma vez");
    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    // The window exposes the key of the agreement it saved; the checks below depend on it.
    ASSERT_GT(j->idAcordo, 0);
    EXPECT_EQ(valor("SELECT dsAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", j->idAcordo}}).toString(), "Parcelado em uma vez");
    qrv::db::Query b(con());
    // Read from the slip table, to show that each slip carries the arranged value and date and not
    // the invoice's own.
    b.setSql("SELECT F.cdReferencia, B.vlBoleto, B.dtVencimento FROM braBoletoQuorvanel B JOIN cntFatura F ON F.idFatura = B.idFatura "
             "ORDER BY F.cdReferencia");
    b.open();
    QStringList boletos;
    for (; !b.eof(); b.next())
        boletos << b.asString("cdReferencia") + " " + b.asMoney("vlBoleto").toPtBr() + " " + b.asDate("dtVencimento").toString("dd/MM/yyyy");
    EXPECT_EQ(boletos, QStringList({"02/2026 49,40 15/04/2026", "03/2026 49,39 15/04/2026", "04/2026 49,39 15/04/2026"}));
    // After the save the window can print or go to another contract, but not save again, and its
    // arrangement is emptied.
    EXPECT_FALSE(filho<QPushButton>(*j, "btnGravar")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(*j, "btnImprimir")->isEnabled());
    EXPECT_TRUE(filho<QPushButton>(*j, "btnOutroContrato")->isEnabled());
    EXPECT_EQ(filho<QTreeWidget>(*j, "lsvVisualizacao")->topLevelItemCount(), 0);

    // The form is back on its first item: "Imprimir" prints the agreement's booklet.
    dialogos->aoAbrirModal([](QDialog& d) {
        // A cast to a reference throws if another kind of dialog opens, so a wrong window cannot
        // pass unnoticed.
        auto& c = dynamic_cast<TfrmImpCarne&>(d);
        EXPECT_TRUE(c.flAcordo);
        EXPECT_EQ(c.edtCdContrato->text(), "1234");
        EXPECT_EQ(c.edtRefInicial->text(), "04/2026");
        EXPECT_EQ(c.edtRefFinal->text(), "04/2026");
        return QDialog::Rejected;
    });
    QTest::mouseClick(filho<QPushButton>(*j, "btnImprimir"), Qt::LeftButton);
    // Zero pending handlers proves that the dialog did open; otherwise the checks inside it would
    // simply never have run.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// The month interval ticks the listed months; the popup's edits change the rows' totals and the sums.
TEST_F(JanelasDeAcordo, IntervalTicksAndPopupEditsRecomputeTheSums) {
    localizaContrato();
    TfrmAcordoQuorvanel j;
    j.show();
    auto* lista = filho<QTreeWidget>(j, "lvParcelas");
    auto* negociar = filho<QLabel>(j, "lblValorNegociar");
    // Triggers an entry of the list's popup menu by its text and stops at the first match. A text
    // that is not found is recorded as a failure, so a renamed entry does not pass for one that
    // did nothing.
    const auto acao = [&](const QString& texto) {
        for (QAction* a : lista->actions())
            if (a->text() == texto) return a->trigger();
        ADD_FAILURE() << texto.toStdString();
    };
    // Answers the interval dialog: it fills both months and presses its own button, so the result
    // handed back is the one the dialog set itself.
    dialogos->aoAbrirModal([](QDialog& d) {
        d.findChild<QLineEdit*>("edtDtIni")->setText("01/2026");
        d.findChild<QLineEdit*>("edtDtFim")->setText("04/2026");
        QTest::mouseClick(d.findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        return d.result();
    });
    // The double click is emitted as a signal, with no mouse position needed. The row it lands on
    // is outside the interval; what gets ticked follows from the months typed.
    emit lista->itemDoubleClicked(lista->topLevelItem(5), 0);
    EXPECT_EQ(filho<QLabel>(j, "lblSelecionadas")->text(), "3") << "01/2026 is not listed (paid)";
    // 50,38 + 48,90 + 48,90 = 148,18, and a third of it, rounded to the cent, is the 49,39 of the
    // average and of the suggested installment value.
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 148,18");
    EXPECT_EQ(filho<QLabel>(j, "lblValorMedio")->text(), "Valor Médio: R$ 49,39");
    EXPECT_EQ(filho<TFloatEdt>(j, "edtValorParcela")->Valor(), Money::fromCents(4939));

    // The edit entry works on the current row, so 02/2026 is made current first; being ticked does
    // not choose it.
    lista->setCurrentItem(lista->topLevelItem(0));
    dialogos->aoAbrirModal([](QDialog& d) {
        d.findChild<TFloatEdt*>("edtJuros")->SetValor(Money::fromCents(20));
        QTest::mouseClick(d.findChild<QPushButton*>("btnAtualizar"), Qt::LeftButton);
        return d.result();
    });
    acao("Editar Juros/Multa");
    // Interest lowered from 0,49 to 0,20 gives 48,90 + 0,20 + 0,99 = 50,09. The amount to
    // negotiate falls by the same 0,29, from 148,18 to 147,89.
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "0,20|0,99|50,09");
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 147,89");
    // Only the fine goes: the interest typed by hand stays at 0,20, and the total becomes 49,10.
    acao("Remover Todos as Multas");
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "0,20|0,00|49,10");
    acao("Remover todos os Juros");
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "0,00|0,00|48,90");
    // With neither interest nor fine left, three invoices of 48,90 remain.
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 146,70");
    // Reloading prices the rows anew, so the 0,49 and 0,99 edited or removed above come back.
    acao("Remontar Valores Multa/Juros");
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "0,49|0,99|50,38");
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 0,00") << "reloading drops the ticks";
}

// A row's total is rounded once, and the amount to negotiate adds the rows' totals; keeping the
// priced interest and fine leaves the total, lowering one makes it their sum.
TEST_F(JanelasDeAcordo, TheAmountToNegotiateAddsTheTotalsEachRoundedOnce) {
    // Makes the first row one whose separate roundings do not add up to its total, which the
    // standard 48,90 invoice would not show.
    executa("UPDATE cntFatura SET vlFatura = :v, dtVencimento = :d WHERE idFatura = :f",
            {{"v", QVariant::fromValue(Money::fromCents(4590))}, {"d", QDateTime(QDate(2025, 12, 6), QTime(0, 0))},
             {"f", idDaParcela("02/2026")}});  // 94 days overdue: three months
    localizaContrato();
    TfrmAcordoQuorvanel j;
    j.show();
    auto* lista = filho<QTreeWidget>(j, "lvParcelas");
    auto* negociar = filho<QLabel>(j, "lblValorNegociar");
    // The cells add up to 45,90 + 1,38 + 0,95 = 48,23, yet the total is 48,22, because it is
    // rounded from the unrounded interest and fine.
    EXPECT_EQ(linhas(*lista, {0, 1, 2, 3, 4, 5}).first(), "02/2026|06/12/2025|45,90|1,38|0,95|48,22");
    marca(*lista, "02/2026");
    marca(*lista, "03/2026");
    // 48,22 + 48,90 = 97,12. Adding value, interest and fine column by column would give 97,13.
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 97,12");
    EXPECT_EQ(filho<QLabel>(j, "lblValorJuros")->text(), "Valor Juros: R$ 1,38");
    EXPECT_EQ(filho<QLabel>(j, "lblValorMulta")->text(), "Valor Multa: R$ 0,95");
    EXPECT_EQ(filho<QLabel>(j, "lblValorMedio")->text(), "Valor Médio: R$ 48,56");

    lista->setCurrentItem(lista->topLevelItem(0));
    // Opens the edit popup and confirms it. With no value given, the fields are left as the popup
    // filled them, which is the case of a clerk who looks and presses the button.
    const auto edita = [&](std::optional<Money> multa) {
        dialogos->aoAbrirModal([multa](QDialog& d) {
            if (multa) d.findChild<TFloatEdt*>("edtMulta")->SetValor(*multa);
            QTest::mouseClick(d.findChild<QPushButton*>("btnAtualizar"), Qt::LeftButton);
            return d.result();
        });
        for (QAction* a : lista->actions())
            if (a->text() == "Editar Juros/Multa") a->trigger();
    };
    edita(std::nullopt);
    // Confirming unchanged figures must not turn 48,22 into the 48,23 that the rounded cells add
    // up to.
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "1,38|0,95|48,22");
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 97,12");
    edita(Money::fromCents(90));
    // Once the fine is changed, the total is the plain sum of the cells: 45,90 + 1,38 + 0,90 =
    // 48,18.
    EXPECT_EQ(linhas(*lista, {3, 4, 5}).first(), "1,38|0,90|48,18");
    EXPECT_EQ(negociar->text(), "Valor A Negociar: R$ 97,08");
}

TEST_F(JanelasDeAcordo, ContractsThatMayNotMakeAnAgreementLeaveOnlyAnotherContract) {
    // prepara changes the database just before the window is opened, and mensagem is the last
    // message the window must then have shown.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        QString mensagem;
    };
    const int naoPermite = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, flPermiteAcordoQuorvanel) "
                                  "VALUES ('Em dia', 0) RETURNING idStatusAdimplencia");
    // The cases run in order on the same database and their changes add up. The second therefore
    // clears the status set by the first, and the third still has the agreement inserted by the
    // second.
    const std::vector<Caso> casos = {
        {"status", [&] { executa("UPDATE qrvContrato SET idStatusAdimplencia = :s", {{"s", naoPermite}}); },
         "Contrato com Menos de 3 parcelas Vencidas!\nNão Autorizado a Fazer Acordo"},
        {"active agreement",
         [&] {
             executa("UPDATE qrvContrato SET idStatusAdimplencia = NULL");
             executa("INSERT INTO qrvAcordo (idContrato, idStatusAcordo, idTipoAcordo) VALUES (:c, 1, 1)", {{"c", contrato}});
         },
         "Contrato com Acordo Ativo!\nQuite e/ou Cancele o Anterior"},
        // Rates never set would price the overdue installments at nothing (the first run leaves them so).
        {"rates not set", [&] { executa("UPDATE qrvParametroJurosMulta SET prJuros = NULL, prMulta = NULL WHERE flManutencao = 1"); },
         "Os percentuais de juros e multa de manutenção não estão cadastrados. Informe-os em Parâmetro Juros / Multa."},
    };
    for (const Caso& c : casos) {
        c.prepara();
        // Done anew for each case, after prepara, so the window opens on the contract as it now
        // stands.
        localizaContrato();
        TfrmAcordoQuorvanel j;
        j.show();
        // Showing the window is enough to bring the message; no button has been pressed.
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem) << c.nome;
        // The installments are still listed for the clerk to see, although nothing can be included
        // or saved.
        EXPECT_EQ(filho<QTreeWidget>(j, "lvParcelas")->topLevelItemCount(), 11) << c.nome;
        EXPECT_FALSE(filho<QPushButton>(j, "btnGravar")->isEnabled()) << c.nome;
        EXPECT_FALSE(filho<QPushButton>(j, "btnIncluirParcela")->isEnabled()) << c.nome;
        EXPECT_TRUE(filho<QPushButton>(j, "btnOutroContrato")->isEnabled()) << c.nome;
    }
}

TEST_F(JanelasDeAcordo, SaveRefusalsSaveNothing) {
    // No own-account settings for the company.
    {
        // Runs before contaPropria is called below; the block closes the window before the
        // settings are added.
        auto j = janelaComArranjo({"03/2026"}, 1);
        escolheForma(*j, "BOLETO BANCÁRIO");
        QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: Não há parâmetros configurados para a empresa deste contrato.");
    }
    contaPropria(empresa);
    // An included invoice with a slip, then without a payment form, then with nothing included.
    {
        auto j = janelaComArranjo({"03/2026"}, 1);
        executa("INSERT INTO braBoletoQuorvanel (idFatura, nnNossoNumero) VALUES (:f, '77')", {{"f", idDaParcela("03/2026")}});
        auto* lista = filho<QTreeWidget>(*j, "lvParcelas");
        // The slip was inserted after the window had listed its rows, so the slip column is filled
        // in by hand to mark the row as having one.
        lista->topLevelItem(1)->setText(TfrmAcordoQuorvanel::nColIdBoleto, "1");
        escolheForma(*j, "BOLETO BANCÁRIO");
        QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Já existem boletos gerados")) << dialogos->ultimaMensagem().toStdString();
        // Reloading the list takes the inclusion marks away; the arrangement, and the refusal, stay.
        for (QAction* a : lista->actions())
            if (a->text() == "Remontar Valores Multa/Juros") a->trigger();
        ASSERT_EQ(filho<QTreeWidget>(*j, "lsvVisualizacao")->topLevelItemCount(), 1);
        // The next message expected is the same as the last one. Clearing first means that it must
        // really be shown again.
        dialogos->limpa();
        QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
        EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Já existem boletos gerados")) << dialogos->ultimaMensagem().toStdString();
        // The first item stands for no choice. The slip is still there, so this also shows that
        // the missing form is reported ahead of it.
        filho<QComboBox>(*j, "cbbFormaPagamento")->setCurrentIndex(0);
        QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Forma de Pagamento!");
    }
    {
        localizaContrato();
        TfrmAcordoQuorvanel j;
        j.show();
        // A form is chosen so that the save gets past that check and reaches the one for an empty
        // arrangement.
        escolheForma(j, "CARNÊ");
        QTest::mouseClick(filho<QPushButton>(j, "btnGravar"), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Fatura Foi Selecionada Para o Acordo!");
        QTest::mouseClick(filho<QPushButton>(j, "btnIncluirParcela"), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Fatura Foi Selecionada.");
        marca(*filho<QTreeWidget>(j, "lvParcelas"), "03/2026");
        // 28/02/2026 comes before the month of the invoice, 03/2026, and so cannot be its first
        // due date.
        QTest::keyClicks(filho<QLineEdit>(j, "edtPrimeiroVencimento"), "28022026");
        QTest::mouseClick(filho<QPushButton>(j, "btnIncluirParcela"), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "A data inicial do Vencimento é Menor que a data da competência!");
    }
    // One count at the end covers the refused saves of the three blocks.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), 0);
}

// Another clerk saves an agreement over one of the invoices this window arranged, after it listed
// them: "Gravar" is refused naming that invoice, nothing is written, and the window keeps the
// arrangement and what was typed.
TEST_F(JanelasDeAcordo, AnInvoiceAnotherClerkPutInAnAgreementRefusesTheSave) {
    // The window lists and arranges the invoices while they are still free; what it holds is out
    // of date once the other agreement is saved below.
    auto j = janelaComArranjo({"02/2026", "03/2026", "04/2026"}, 3);
    escolheForma(*j, "CARNÊ");
    filho<QLineEdit>(*j, "edtEdtDsAcordo")->setText("Parcelado em uma vez");
    // Takes only the middle one of the three invoices, so the message has to single it out and the
    // other two must not be saved without it.
    const int doOutro = acordoDeOutraEstacao({"03/2026"});

    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QString("A fatura 03/2026 (vencimento 10/03/2026) já está no acordo ativo nº %1!\rNada foi gravado.").arg(doOutro));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // The window's key stays 0, its sign that nothing was saved.
    EXPECT_EQ(j->idAcordo, 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvAcordo"), 1);
    // This count and the next are both 1: the only link in the table belongs to the other
    // agreement, so 02/2026 and 04/2026 were not left half written.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo WHERE idAcordo = :a", {{"a", doOutro}}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo"), 1);
    EXPECT_EQ(historico().size(), 1) << "only the other clerk's agreement";
    // The lines still show 49,40, 49,39 and 49,39, so the clerk can go on from there without
    // arranging again.
    EXPECT_EQ(linhas(*filho<QTreeWidget>(*j, "lsvVisualizacao"), {0, 1, 2}),
              QStringList({"02/2026|15/04/2026|49,40", "03/2026|15/04/2026|49,39", "04/2026|15/04/2026|49,39"}));
    EXPECT_EQ(filho<QLineEdit>(*j, "edtEdtDsAcordo")->text(), "Parcelado em uma vez");
}

// A new installation offers no payment form for agreements: the save says where the forms come from;
// a form registered while the window is open is offered as soon as the list is opened, and the
// arrangement made stays to be saved.
TEST_F(JanelasDeAcordo, AnEmptyPaymentFormListSaysWhereFormsComeFromAndOpeningItReadsItAgain) {
    // Withdraws every form from agreements before the window opens, so its list starts with the
    // first item alone.
    executa("UPDATE tbgFormaPagamento SET flAcordoQuorvanel = 0", {});
    auto j = janelaComArranjo({"03/2026"}, 1);
    auto* formas = filho<QComboBox>(*j, "cbbFormaPagamento");
    ASSERT_EQ(formas->count(), 1);
    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não há forma de pagamento cadastrado. As formas de pagamento vêm do cadastro geral dos sistemas do grupo; "
              "onde nenhum deles usa este banco de dados, importe-os de um arquivo CSV com a ferramenta qrv-importa-csv "
              "(veja o README).");

    // The group's form is offered to agreements (as the sister program or the import writes it).
    executa("UPDATE tbgFormaPagamento SET flAcordoQuorvanel = 1 WHERE nmFormaPagamento = 'CARNÊ'", {});
    // A real click is needed, as opening the list is what makes it read the forms again. hidePopup
    // then closes it, so that it does not take the later clicks.
    QTest::mouseClick(formas, Qt::LeftButton);
    formas->hidePopup();
    EXPECT_EQ(formas->count(), 2);
    // The new form is offered but not chosen for the clerk.
    EXPECT_EQ(formas->currentIndex(), 0);
    // Reading the forms again must leave the arrangement alone.
    EXPECT_EQ(linhas(*filho<QTreeWidget>(*j, "lsvVisualizacao"), {0, 1}), QStringList({"03/2026|15/04/2026"}));
    escolheForma(*j, "CARNÊ");
    // Opening it again keeps the form chosen.
    QTest::keyClick(formas, Qt::Key_Down, Qt::AltModifier);
    formas->hidePopup();
    // The second reading refills the list, so the choice has to be found again by the window and
    // not lost to the first item.
    EXPECT_EQ(formas->currentText(), "CARNÊ");
    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    // CARNÊ saves although this test never sets up the company's account: those settings are
    // required only for slips.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaAcordo"), 1);
}

TEST_F(JanelasDeAcordo, OutsourcedAgreementNeedsItsOwnRight) {
    // The outsourced user takes three rows: a person, a login for that person, and the parameter
    // that names it. The window shows the person's name in its list of users.
    const int terceirizada = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Cobradora Ltda') RETURNING idPessoa");
    insere("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:p, 'cobradora') RETURNING idPessoa", {{"p", terceirizada}});
    executa("INSERT INTO cntParametro (nmParametro, vlInteger) VALUES (:n, :u)",
            {{"u", terceirizada}, {"n", qrv::acordos::kParametroUsuarioTerceirizado}});
    {
        // The parameter is already set here, so the box is disabled for lack of the right and not
        // for lack of a user to offer.
        auto j = janelaComArranjo({"03/2026"}, 1);
        EXPECT_FALSE(filho<QCheckBox>(*j, "chbTerceiros")->isEnabled());
    }
    // Granted before the second window is made; the first one is already closed.
    local->Permissoes << QString::number(qrv::acordos::kOpAcordoPorTerceiros);
    auto j = janelaComArranjo({"03/2026"}, 1);
    auto* terceiros = filho<QCheckBox>(*j, "chbTerceiros");
    ASSERT_TRUE(terceiros->isEnabled());
    // Ticking the box opens the list of users, which already stands on the one the parameter
    // names.
    QTest::mouseClick(terceiros, Qt::LeftButton);
    auto* usuarios = filho<QComboBox>(*j, "cbbUsuario");
    EXPECT_TRUE(usuarios->isEnabled());
    EXPECT_EQ(usuarios->currentText(), "Cobradora Ltda");
    escolheForma(*j, "CARNÊ");
    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    // The agreement is recorded under the outsourced user and not under the one logged in. The
    // filter on flTerceirizada checks the flag in the same read.
    EXPECT_EQ(conta("SELECT idUsuarioCadastra FROM qrvAcordo WHERE flTerceirizada = 1"), terceirizada);
}

// Starts each test with a saved agreement over 03/2026 and 04/2026, 48,90 each and due 15/04/2026,
// with a slip for each invoice. It is made by calling the save and the slip functions directly, so
// these tests do not depend on the window that makes agreements.
class AcordosFeitos : public JanelasDeAcordo {
protected:
    void SetUp() override {
        JanelasDeAcordo::SetUp();
        // Comes before the slips are made below, which would fail without the company's settings.
        contaPropria(empresa);
        const qrv::acordos::AcordoManutencao a = acordoDe({"03/2026", "04/2026"}, QDate(2026, 4, 15), Money::fromCents(4890));
        const auto r = qrv::acordos::GravaAcordoManutencao(con(), a);
        ASSERT_TRUE(r.gravado);
        idAcordo = r.idAcordo;
        ASSERT_TRUE(qrv::acordos::GeraBoletosDoAcordo({ruaDoContrato, true, "Maria José da Silva", kCpfDoTitular, "45", 7, empresa},
                                                      a.linhas)
                        .isEmpty());
    }
    // Finds the contract again and opens the list on it. Rights set in local beforehand are the
    // ones the window goes by.
    std::unique_ptr<TfrmAcordosFeitos> abre() {
        localizaContrato();
        auto j = std::make_unique<TfrmAcordosFeitos>();
        j->show();
        return j;
    }
    // Queues the two answers a cancellation asks for, in the order they come: Yes to the
    // confirmation, then the reason. It must be called before each click on the cancel button that
    // gets that far.
    void motivo(const QString& texto) {
        dialogos->responde(qrv::ui::Resposta::Sim);
        dialogos->aoAbrirModal([texto](QDialog& d) {
            auto& m = dynamic_cast<QInputDialog&>(d);
            EXPECT_EQ(m.windowTitle(), "Motivo");
            EXPECT_EQ(m.labelText(), "Digite o Motivo do Cancelamento:");
            m.setTextValue(texto);
            return QDialog::Accepted;
        });
    }
    int idAcordo = 0;
};

TEST_F(AcordosFeitos, ListsShowsPrintsAndCancelsWithItsSlips) {
    auto j = abre();
    auto* lista = filho<QTreeWidget>(*j, "lvLSV");
    // The date is that of the agreement, not of its invoices, followed by who made it, its kind
    // and its status.
    EXPECT_EQ(linhas(*lista, {0, 1, 2, 3}), QStringList{"10/03/2026|Lúcia Atendente|Contrato|ATIVO"});
    EXPECT_EQ(filho<QLabel>(*j, "lblCliente")->text(), "Maria José da Silva");

    // Stands ready for the properties window, which the double click below opens as a modal
    // dialog.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& p = dynamic_cast<TfrmAcordoPropriedades&>(d);
        EXPECT_EQ(p.findChild<QLabel*>("lblQtdFaturas")->text(), "2");
        EXPECT_EQ(p.findChild<QLabel*>("lblPagas")->text(), "0");
        EXPECT_EQ(p.findChild<QLabel*>("lblExecutante")->text(), "Não Informado");
        const auto* f = p.findChild<QTreeWidget*>("lvFaturas");
        EXPECT_EQ(f->topLevelItemCount(), 2);
        // Column 1 holds the due date under the agreement and column 3 the invoice's own.
        EXPECT_EQ(f->topLevelItem(0)->text(1) + " " + f->topLevelItem(0)->text(3), "15/04/2026 10/03/2026");
        return QDialog::Rejected;
    });
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    // The last agreement invoice has a slip: the slips are reprinted.
    dialogos->aoAbrirModal([](QDialog& d) {
        // Only the kind of dialog is checked here: the preview opens, and not the booklet window
        // that an agreement without slips leads to.
        EXPECT_NE(dynamic_cast<qrv::report::TfrmPreview*>(&d), nullptr);
        return QDialog::Rejected;
    });
    QTest::mouseClick(filho<QPushButton>(*j, "btnImprimir"), Qt::LeftButton);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);

    // 19 characters are refused, 20 (blanks included) accepted.
    motivo("Cliente desistiu ok");
    QTest::mouseClick(filho<QPushButton>(*j, "btnCancelarAcordo"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Motivo deve ser informado e Conter no Minimo 20 Caracteres!\nAcordo Não Cancelado!");
    // The agreement must still be active, or the second attempt below would be refused for another
    // reason.
    EXPECT_EQ(conta("SELECT idStatusAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", idAcordo}}), 1);
    // Two blanks between the words bring the text to exactly 20 characters; the blanks inside the
    // reason are counted, not collapsed.
    motivo("Cliente desistiu  ok");
    QTest::mouseClick(filho<QPushButton>(*j, "btnCancelarAcordo"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Cancelado com Sucesso!");
    EXPECT_EQ(conta("SELECT idStatusAcordo FROM qrvAcordo WHERE idAcordo = :a", {{"a", idAcordo}}), 2);
    // These slips were never printed, so they are deleted outright, which leaves nothing to tell
    // the bank.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanel"), 0) << "the unsent slips went with their registrations";
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanelArquivoRemessa"), 0);
    EXPECT_EQ(historico().last(), "CANCELAMENTO DE ACORDO |U|" + QString::number(usuario));
    // The same window shows the new status without being opened again.
    EXPECT_EQ(linhas(*lista, {3}), QStringList{"CANCELADO"});

    // The buttons stay clickable on a cancelled agreement and answer with a message. Clearing
    // before each click keeps one button's message from passing for the next one's.
    for (const char* botao : {"btnImprimir", "btnVisualizarTermo", "btnCancelarAcordo"}) {
        dialogos->limpa();
        QTest::mouseClick(filho<QPushButton>(*j, botao), Qt::LeftButton);
        EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Cancelado!") << botao;
    }
}

TEST_F(AcordosFeitos, PrintedSlipsGetTheirCancellationQueued) {
    // The bank may have heard of a printed slip: it stays with a "02" for the next remittance file.
    executa("UPDATE braBoletoQuorvanel SET flImpresso = 1");
    auto j = abre();
    motivo("Cliente pagou tudo à vista hoje");
    QTest::mouseClick(filho<QPushButton>(*j, "btnCancelarAcordo"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Cancelado com Sucesso!");
    // One "02" for each of the two slips. In the test above, where the slips were not printed,
    // this table ends up empty.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanelArquivoRemessa WHERE cdMovimento = '02'"), 2);
}

TEST_F(AcordosFeitos, CancelIsForUsersGrantedItAndNotDenied) {
    struct Caso {
        QStringList permissoes, negacoes;
        bool habilitado;
    };
    // In order: another right alone, the right both granted and denied, and the right alone. The
    // second shows that a denial wins over a grant; the third shows that cancelling does not need
    // 23235 as well.
    for (const Caso& c : {Caso{{"23235"}, {}, false}, Caso{{"23235", "23239"}, {"23239"}, false}, Caso{{"23239"}, {}, true}}) {
        local->Permissoes = c.permissoes;
        // Set for each case, so the denial of the second does not carry over to the third or to
        // the check after the loop.
        local->Negacoes = c.negacoes;
        auto j = abre();
        EXPECT_EQ(filho<QPushButton>(*j, "btnCancelarAcordo")->isEnabled(), c.habilitado) << c.permissoes.join(",").toStdString();
    }
    local->Permissoes = {"23235"};
    auto j = abre();
    auto* lista = filho<QTreeWidget>(*j, "lvLSV");
    // 23235 alone does not allow the properties to be seen: the double click gives a message and
    // opens no dialog.
    emit lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Seu usuário não tem permissões para visualizar acordos!");
}

TEST_F(AcordosFeitos, TermShowsTheAmountInWords) {
    auto j = abre();
    const QString pdf = pasta.filePath("termo.pdf");
    // Two dialogs are answered, one inside the other: triggering the export in the preview opens
    // the file dialog, which takes the second handler. They must be queued in this order.
    dialogos->aoAbrirModal([](QDialog& d) {
        dynamic_cast<qrv::report::TfrmPreview&>(d).findChild<QAction*>("actExportaPdf")->trigger();
        return QDialog::Accepted;
    });
    dialogos->aoAbrirModal([pdf](QDialog& d) {
        dynamic_cast<QFileDialog&>(d).selectFile(pdf);
        return QDialog::Accepted;
    });
    QTest::mouseClick(filho<QPushButton>(*j, "btnVisualizarTermo"), Qt::LeftButton);
    // The button opens the preview and the file is written while it is up, so the PDF can be read
    // once the click returns.
    const QString texto = le(pdf).texto.simplified();
    // Two invoices of 48,90 make 97,80.
    EXPECT_TRUE(texto.contains("noventa e sete reais e oitenta centavos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TERMO DE ACORDO"));
}

// An installment whose slip was made, printed and then cancelled (its "02" waiting for the bank) is
// free again: the window lists it without a slip, and an agreement paid by slips takes it and gives
// it a new slip.
TEST_F(JanelasDeAcordo, AnInstallmentWhoseSlipWasCancelledGoesIntoASlipPaidAgreement) {
    contaPropria(empresa);
    const int marco = idDaParcela("03/2026");
    QString erro;
    // Makes the first slip directly, outside any agreement. The empty value and date stand where
    // an agreement would pass its own.
    ASSERT_TRUE(qrv::boleto::GeraBoletoBradescoQuorvanel(marco, ruaDoContrato, true, "Maria José da Silva", kCpfDoTitular, "45", 7,
                                            qrv::boleto::PrefixoBradescoQuorvanel(empresa), Money(), QDate(), erro))
        << erro.toStdString();
    const int cancelado = valor("SELECT idBoleto FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", marco}}).toInt();
    // Marked as printed before the cancellation, so the slip is kept with its "02" instead of
    // being deleted; the count of 2 further down relies on that.
    qrv::boleto::MarcaBoletoImpresso(6, cancelado);
    ASSERT_TRUE(qrv::boleto::CancelarBoletos(6, cancelado));

    auto j = janelaComArranjo({"03/2026"}, 1);
    auto* lista = filho<QTreeWidget>(*j, "lvParcelas");
    ASSERT_EQ(lista->topLevelItem(1)->text(0), "03/2026");
    // The slip column is empty although a slip row still exists: a cancelled slip does not count.
    // With a key here, the save would be refused for an invoice that already has a slip.
    EXPECT_EQ(lista->topLevelItem(1)->text(TfrmAcordoQuorvanel::nColIdBoleto), "");
    escolheForma(*j, "BOLETO BANCÁRIO");
    dialogos->limpa();
    QTest::mouseClick(filho<QPushButton>(*j, "btnGravar"), Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Acordo Gravado com Sucesso!");
    ASSERT_GT(j->idAcordo, 0);
    // The cancelled slip and the new one: the old row is kept, not reused.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", marco}}), 2);
    // The view of the latest slip must now give the new one, for the same bank number that the
    // calls above used.
    EXPECT_EQ(valor("SELECT idBancoBoleto FROM vwUltimoBoletoUnificado WHERE idFatura = :f", {{"f", marco}}).toInt(), 6);
    EXPECT_NE(valor("SELECT idBoleto FROM vwUltimoBoletoUnificado WHERE idFatura = :f", {{"f", marco}}).toInt(), cancelado);
}

}  // namespace
