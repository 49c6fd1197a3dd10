// Negotiations of maintenance installments: the rules (no skipped installment, the discount in whole
// cents, the earliest reference), the window that builds and saves one, the consultation that lists,
// shows and deletes one, and the two reports printed as PDF.
#include "AcordoDeTeste.h"

#include "agreements/Negociacao.h"
#include "agreements/RelatoriosDeNegociacao.h"
#include "agreements/ufrmConsultaNegociacao.h"
#include "agreements/ufrmFaturasNegociacoes.h"
#include "agreements/ufrmImpNegociacaoRealizadas.h"
#include "agreements/ufrmImpNegociacaoRecebidas.h"
#include "agreements/ufrmNegociacaoParcela.h"
#include "app/Local.h"
#include "app/windows/RegistroDeJanelas.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/ItemComChave.h"
#include "support/ArquivosLidos.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qrv::janelas;

using qrv::Money;
using namespace qrv::acordos;

namespace {

// Test amounts are written the way a clerk reads them, "300,00", and parsed once here. Percentages
// go through it too ("7,5" for 7,5 %), because CalculaNegociacao takes its rate as Money. The text
// has to parse, as value() is taken without a check.
Money reaisNegociados(const char* texto) { return Money::parsePtBr(QString::fromUtf8(texto)).value(); }

// Contract 1234 of the agreement fixture with installments 02/2026 to 04/2026 of 100,00 and no
// interest or fine, parameter 8842 at 3 installments and 10 %.
class Negociacoes : public AcordoDeTeste {
protected:
    // The base fixture runs first, since everything below writes to or reads from the contract it
    // creates. The invoice ids are collected here because a saved negotiation creates an invoice
    // carrying a reference of its own, such as "02/2026", after which a reference no longer points
    // to a single invoice.
    void SetUp() override {
        AcordoDeTeste::SetUp();
        // Zero, not NULL: the window refuses a contract whose maintenance rates are NULL. With
        // zero rates the overdue 02/2026 still costs exactly 100,00, so three installments add up
        // to a round 300,00.
        executa("UPDATE qrvParametroJurosMulta SET prJuros = 0, prMulta = 0");
        for (int mes = 2; mes <= 12; ++mes) {
            // Pads the month to two digits, so 2 becomes "02/2026", the form the lists show and
            // the tests look up.
            const QString r = QStringLiteral("%1/2026").arg(mes, 2, 10, QLatin1Char('0'));
            id[r] = idDaParcela(r);
        }
        // Only these three get a known price; the later installments keep the amount the fixture
        // gave them, so a test that uses one must not count on 100,00.
        for (const char* r : {"02/2026", "03/2026", "04/2026"})
            executa("UPDATE cntFatura SET vlFatura = 100 WHERE idFatura = :f", {{"f", id[r]}});
        // The tests on the window hold these two numbers at their edges: two ticked installments
        // leave the discount field disabled and three enable it; 10 is accepted and 10,01 refused.
        executa("INSERT INTO cntParametro (idParametro, nmParametro, vlInteger, vlReal) VALUES (8842, 'NEGOCIACAO', 3, 10)");
        local->Permissoes = {"23275", "23276", "23277", "23278", "23279"};
    }
    // Finds a child widget by object name and type. The check is an EXPECT because ASSERT cannot
    // be used in a function that returns a value; a wrong name or type is reported with the name,
    // and the null pointer goes back to the caller.
    template <class T> T* filho(QWidget& w, const char* nome) {
        T* c = w.findChild<T*>(nome);
        EXPECT_NE(c, nullptr) << nome;
        return c;
    }
    // The negotiation window on contract 1234 with the booklet 2026 chosen.
    std::unique_ptr<TfrmNegociacaoParcela> janela() {
        // The contract has to be located before the window is constructed, because the window
        // opens on the contract located last. Every negotiation and consultation window in these
        // tests follows that order.
        localizaContrato();
        auto j = std::make_unique<TfrmNegociacaoParcela>();
        j->show();
        auto* carne = filho<QComboBox>(*j, "cbbCarne");
        carne->setCurrentIndex(carne->findText("2026"));
        // setCurrentIndex from code does not emit activated, which Qt keeps for a choice made by
        // the user, so the signal is emitted by hand to make the window load the booklet.
        carne->activated(carne->currentIndex());
        return j;
    }
    // Sets every row, not just the named ones, so a call replaces the previous selection instead
    // of adding to it. Each changed tick emits the tree's itemChanged, and the window recalculates
    // from that: a test can read vlNegociacao right after this call. References that are not
    // listed are silently ignored.
    static void marca(QTreeWidget& lista, const QStringList& referencias) {
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            lista.topLevelItem(i)->setCheckState(0, referencias.contains(lista.topLevelItem(i)->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
    // Ticks `referencias`, types the due date and the discount and clicks the add button.
    void monta(TfrmNegociacaoParcela& j, const QStringList& referencias, const QString& vencimento, const QString& desconto = {}) {
        // The ticks come before the discount because their number decides whether the discount
        // field is enabled, which is tested a few lines below.
        marca(*filho<QTreeWidget>(j, "LSV"), referencias);
        auto* v = filho<QLineEdit>(j, "EdtPrimeiroVencimento");
        v->clear();
        // Typed key by key after a clear, so the text passes through whatever input handling the
        // field has, as it would for a clerk.
        QTest::keyClicks(v, vencimento);
        auto* d = filho<TFloatEdt>(j, "edtDesconto");
        // With fewer than three installments ticked the field is disabled and the discount is
        // skipped, leaving the negotiation at its full amount.
        if (!desconto.isEmpty() && d->isEnabled()) {
            d->selectAll();
            QTest::keyClicks(d, desconto);
            // Typing through QTest does not move the focus away, so the end of the edit is
            // signalled by hand.
            d->editingFinished();
        }
        // Cleared just before the click, so that ultimaMensagem() afterwards can only speak of
        // what the add button said; an empty text then means it accepted.
        dialogos->limpa();
        filho<QPushButton>(j, "btnIncluir")->click();
    }
    // Number of new installments built in the window, 0 or 1 in these tests. It reads m_ultima, so
    // the test must have set that pointer and the window must still be alive.
    int nova() { return filho<QTreeWidget>(*m_ultima, "LSVFaturasDaNegociacao")->topLevelItemCount(); }
    // Gives "1" for an invoice marked as excluded and "0" for a live one. The id comes from the
    // map filled in SetUp, so it is the original installment that is read, never the negotiated
    // invoice sharing its reference.
    QString excluida(const QString& r) {
        return valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", id.value(r)}}).toString();
    }
    // A negotiation of the booklet 2026 by lucia, dated and due on the days given.
    Negociacao negociacao(const QDate& data, const QDate& vencimento, const QString& referencia, const char* valor,
                          const char* desconto, const QStringList& referencias) {
        Negociacao n;
        n.idContrato = contrato;
        n.dtNegociacao = data;
        n.idUsuario = usuario;
        n.nmLogin = "lucia";
        n.cdReferencia = referencia;
        n.dtVencimento = vencimento;
        n.idCarne = carne;
        // valor is the total before the discount and desconto a percentage: "300,00" with "10"
        // gives a discount of 30,00 and a new invoice of 270,00.
        n.valores = CalculaNegociacao(reaisNegociados(valor), reaisNegociados(desconto));
        for (const QString& r : referencias) n.faturas << id.value(r);
        return n;
    }
    // Borrowed from the test's unique_ptr and read by nova(); it owns nothing and is stale once
    // that window is destroyed.
    TfrmNegociacaoParcela* m_ultima = nullptr;
    // The installments of the booklet by reference, read before any negotiation adds its own.
    QMap<QString, int> id;
};

// Checks the three calculation rules on their own, with no window and no query in the test body,
// so a failure here points at the rule and not at the screen.
TEST_F(Negociacoes, TheRulesSkipDiscountAndReference) {
    // Ticks must form one run starting at the first row. {false, true, true} is therefore skipped
    // although its ticks are side by side, since an older installment would stay open; no tick at
    // all is not a skip.
    struct CasoSalteado {
        QList<bool> marcadas;
        bool salteada;
    };
    for (const CasoSalteado& c : QList<CasoSalteado>{{{true, false, true}, true},
                                                     {{false, true, true}, true},
                                                     {{true, true, false}, false},
                                                     {{true, false, false}, false},
                                                     {{false, false, false}, false}})
        EXPECT_EQ(TemFaturaSalteada(c.marcadas), c.salteada) << c.marcadas.size();

    struct CasoDesconto {
        const char* a;
        const char* d;
        const char* desconto;
        const char* valor;
    };
    // D = round(A × d / 100) in cents, V = A − D: A + nothing is lost or made.
    for (const CasoDesconto& c : {CasoDesconto{"300,00", "0", "0,00", "300,00"}, CasoDesconto{"300,00", "10", "30,00", "270,00"},
                                  CasoDesconto{"333,33", "10", "33,33", "300,00"}, CasoDesconto{"0,05", "10", "0,01", "0,04"},
                                  CasoDesconto{"100,01", "7,5", "7,50", "92,51"}, CasoDesconto{"146,70", "2,5", "3,67", "143,03"}}) {
        // Half a cent rounds up: 10 % of 0,05 is 0,005 and becomes 0,01, leaving 0,04. 7,5 % of
        // 100,01 is 7,50075, so 7,50 and 92,51; 2,5 % of 146,70 is 3,6675, so 3,67 and 143,03.
        const ValoresDaNegociacao v = CalculaNegociacao(reaisNegociados(c.a), reaisNegociados(c.d));
        EXPECT_EQ(v.vlDesconto, reaisNegociados(c.desconto)) << c.a << " " << c.d;
        EXPECT_EQ(v.vlFatura, reaisNegociados(c.valor)) << c.a << " " << c.d;
        // Holds because the invoice is obtained by subtraction. Rounding discount and invoice
        // separately could miss by a cent: for 0,05 at 10 % both halves would round up, to 0,01
        // and 0,05.
        EXPECT_EQ(v.vlFatura + v.vlDesconto, v.vlNegociacao);
    }
    EXPECT_EQ(ReferenciaMaisAntiga({"03/2024", "01/2024"}), "01/2024");
    // The year decides before the month. Compared as plain text "01/2024" would come first, and
    // the wrong reference would be chosen.
    EXPECT_EQ(ReferenciaMaisAntiga({"01/2024", "12/2023"}), "12/2023");
    EXPECT_EQ(ReferenciaMaisAntiga({}), "");
}

TEST_F(Negociacoes, TheWindowRefusesASkippedInstallmentAndADiscountAboveTheLimit) {
    auto j = janela();
    // nova() counts the rows of this window, so the pointer is set before its first use.
    m_ultima = j.get();
    auto* lista = filho<QTreeWidget>(*j, "LSV");
    // Stops the test here if the list is short, because rows are read by position next.
    ASSERT_GE(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->topLevelItem(0)->text(0), "02/2026");
    EXPECT_EQ(filho<QLabel>(*j, "lblContrato")->text(), "1234");

    struct Caso {
        QStringList marcadas;
        const char* mensagem;
    };
    // The second case has adjacent ticks but leaves out 02/2026, the oldest open installment, so
    // it is refused like the first. An empty message stands for acceptance.
    for (const Caso& c : {Caso{{"02/2026", "04/2026"}, "Não Pode Ser Selecionar Fatura Salteada!"},
                          Caso{{"03/2026", "04/2026"}, "Não Pode Ser Selecionar Fatura Salteada!"}, Caso{{"02/2026", "03/2026"}, ""}}) {
        // A built installment locks the ticks, so each case starts by removing what an earlier one
        // may have left.
        filho<QPushButton>(*j, "btnRemover")->click();
        monta(*j, c.marcadas, "10/03/2026");
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.marcadas.join(' ').toStdString();
        // The first character of an empty message is the terminator, hence false: a refusal must
        // leave no new installment and an acceptance exactly one.
        EXPECT_EQ(nova(), *c.mensagem ? 0 : 1) << c.marcadas.join(' ').toStdString();
    }
    // Two installments: no discount offered; three: up to 10 %.
    EXPECT_FALSE(filho<TFloatEdt>(*j, "edtDesconto")->isEnabled());
    filho<QPushButton>(*j, "btnRemover")->click();
    // One day before the fixture's current date, 10/03/2026. The same installments due on
    // 10/03/2026 get past this check below, so today itself is allowed.
    monta(*j, {"02/2026", "03/2026", "04/2026"}, "09/03/2026");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Vencimento Não Pode Ser Menor que a Data Atual!");
    EXPECT_TRUE(filho<TFloatEdt>(*j, "edtDesconto")->isEnabled());
    // The smallest step above the limit of 10 is refused, and the limit itself is accepted in the
    // next attempt.
    monta(*j, {"02/2026", "03/2026", "04/2026"}, "10/03/2026", "10,01");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Desconto Informado é maior que o permitido!10 % do Valor da negociação!");
    EXPECT_EQ(nova(), 0);
    monta(*j, {"02/2026", "03/2026", "04/2026"}, "10/03/2026", "10");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(nova(), 1);
    // The new installment takes the earliest ticked reference, and its value is already net:
    // 300,00 less 10 % is 270,00.
    auto* linha = filho<QTreeWidget>(*j, "LSVFaturasDaNegociacao")->topLevelItem(0);
    EXPECT_EQ(linha->text(0), "02/2026");
    EXPECT_EQ(linha->text(2), "270,00");
    // Built: the ticks are locked until the new installment is removed.
    EXPECT_FALSE(filho<QTreeWidget>(*j, "LSV")->isEnabled());
}

// The maintenance rates never set would price the overdue installments at nothing (the first run
// leaves them so): the contract is refused, nothing is listed and "Gravar" stays hidden. The sale
// rates price nothing in this window.
TEST_F(Negociacoes, TheContractIsRefusedWhileTheMaintenanceRatesAreNotSet) {
    struct Caso {
        int flManutencao;  // the rates left unset
        const char* recusa;
    };
    for (const Caso& c : {Caso{1, "Os percentuais de juros e multa de manutenção não estão cadastrados. Informe-os em Parâmetro Juros / Multa."},
                          Caso{0, ""}}) {
        SCOPED_TRACE(c.flManutencao);
        // Both kinds of rate are reset on each pass, otherwise the maintenance rates set to NULL
        // in the first case would still be missing in the second.
        executa("UPDATE qrvParametroJurosMulta SET prJuros = 0, prMulta = 0");
        executa("UPDATE qrvParametroJurosMulta SET prJuros = NULL, prMulta = NULL WHERE flManutencao = :m", {{"m", c.flManutencao}});
        // The refusal is raised while the window opens, so the old messages have to go before it
        // is constructed.
        dialogos->limpa();
        localizaContrato();
        TfrmNegociacaoParcela j;
        j.show();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.recusa));
        // The contract is identified on screen even when it is refused.
        EXPECT_EQ(filho<QLabel>(j, "lblContrato")->text(), "1234");
        EXPECT_EQ(filho<QPushButton>(j, "btnGravar")->isVisible(), !*c.recusa);
        auto* carne = filho<QComboBox>(j, "cbbCarne");
        // All booklets are chosen, so an empty list can only come from the refusal and not from a
        // booklet without open installments.
        carne->setCurrentIndex(carne->findText("--TODOS"));
        carne->activated(carne->currentIndex());
        auto* lista = filho<QTreeWidget>(j, "LSV");
        if (*c.recusa) {
            EXPECT_EQ(lista->topLevelItemCount(), 0);
            // Nothing to negotiate: the add button finds no amount.
            monta(j, {"02/2026"}, "10/03/2026");
            // With no rows there is nothing for monta() to tick, so the add button stops at the
            // missing amount, before the due date or discount matter.
            EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione as Parcelas da Negociação!");
            EXPECT_EQ(filho<QTreeWidget>(j, "LSVFaturasDaNegociacao")->topLevelItemCount(), 0);
        } else {
            EXPECT_GE(lista->topLevelItemCount(), 3);
        }
    }
}

// The amount adds the installments' sub-totals, each rounded once; removing the fines makes a
// sub-total the value and interest left.
TEST_F(Negociacoes, TheAmountAddsTheSubTotalsEachRoundedOnce) {
    // 1 % interest a month and a 2 % fine, on the maintenance rates only.
    executa("UPDATE qrvParametroJurosMulta SET prJuros = 1, prMulta = 2 WHERE flManutencao = 1");
    executa("UPDATE cntFatura SET vlFatura = :v, dtVencimento = :d WHERE idFatura = :f",
            {{"v", QVariant::fromValue(reaisNegociados("45,90"))}, {"d", QDateTime(QDate(2025, 12, 6), QTime(0, 0))},
             {"f", id["02/2026"]}});  // 94 days overdue: three months
    auto j = janela();
    auto* lista = filho<QTreeWidget>(*j, "LSV");
    const auto linha = [&] {
        // Columns 2 to 5 of the first row, joined: value, interest, fine and sub-total.
        QStringList c;
        for (int k = 2; k <= 5; ++k) c << lista->topLevelItem(0)->text(k);
        return c.join('|');
    };
    // Interest is 3 × 1 % of 45,90 = 1,377, shown as 1,38. The fine is 2 % of 47,277 = 0,94554,
    // shown as 0,95. The sub-total rounds the exact 48,22254 to 48,22; adding the rounded cells
    // would give 48,23.
    EXPECT_EQ(linha(), "45,90|1,38|0,95|48,22");
    marca(*lista, {"02/2026", "03/2026"});
    // 48,22 plus 100,00 for 03/2026, which falls due on the current day and so carries no interest
    // or fine.
    EXPECT_EQ(j->vlNegociacao, reaisNegociados("148,22"));
    EXPECT_EQ(filho<TFloatEdt>(*j, "EdtValorParcelas")->Valor(), reaisNegociados("148,22"));
    // The action is found by its caption in the list's own actions. If the caption changes nothing
    // is triggered, and the next expectation fails with the fine still in the row.
    for (QAction* a : lista->actions())
        if (a->text() == "Remover Todos as Multas") a->trigger();
    EXPECT_EQ(linha(), "45,90|1,38|0,00|47,28");
    // The total follows the removal without ticking anything again: 47,28 plus 100,00.
    EXPECT_EQ(j->vlNegociacao, reaisNegociados("147,28"));
}

// Follows one negotiation through its whole life: saved from the window, checked in the tables,
// listed and opened in the consultation, then deleted, with the tables checked again for the way
// back.
TEST_F(Negociacoes, ASavedNegotiationIsConsultedShownAndDeletedBringingTheInstallmentsBack) {
    {
        auto j = janela();
        m_ultima = j.get();
        monta(*j, {"02/2026", "03/2026", "04/2026"}, "20/03/2026", "10");
        ASSERT_EQ(nova(), 1) << dialogos->ultimaMensagem().toStdString();
        filho<QLineEdit>(*j, "EdtDsJustificativa")->setText("Quitação antecipada");
        filho<QPushButton>(*j, "btnGravar")->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Parcela de Negociação Gerada Com Sucesso!");
        EXPECT_FALSE(filho<QPushButton>(*j, "btnGravar")->isVisible());
    }
    const int neg = valor("SELECT idNegociacao FROM qrvNegociacao WHERE idContrato = :c", {{"c", contrato}}).toInt();
    ASSERT_GT(neg, 0);
    const int fatura = valor("SELECT idFaturaNova FROM qrvNegociacao WHERE idNegociacao = :n", {{"n", neg}}).toInt();
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlNegociacao FROM qrvNegociacao WHERE idNegociacao = :n", {{"n", neg}})), reaisNegociados("300,00"));
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlDesconto FROM qrvNegociacao WHERE idNegociacao = :n", {{"n", neg}})), reaisNegociados("30,00"));
    EXPECT_EQ(Money::fromVariant(valor("SELECT vlFatura FROM cntFatura WHERE idFatura = :f", {{"f", fatura}})), reaisNegociados("270,00"));
    EXPECT_EQ(valor("SELECT idTipoFatura FROM cntFatura WHERE idFatura = :f", {{"f", fatura}}).toInt(), 10);
    // The new invoice joins the same booklet that janela() lists, which gives the later check that
    // the list leaves it out something to prove.
    EXPECT_EQ(valor("SELECT idCarne FROM qrvFaturaCarne WHERE idFatura = :f", {{"f", fatura}}).toInt(), carne);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaNegociacao WHERE idNegociacao = :n", {{"n", neg}}), 3);
    // The replaced installments are marked as excluded and keep their rows, and that is what lets
    // the deletion bring them back at the end of this test.
    for (const char* r : {"02/2026", "03/2026", "04/2026"}) EXPECT_EQ(excluida(r), "1") << r;
    EXPECT_EQ(excluida("05/2026"), "0");

    // The new invoice is never offered to another negotiation.
    {
        auto j = janela();
        auto* lista = filho<QTreeWidget>(*j, "LSV");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) EXPECT_NE(qrv::ui::chave(*lista->topLevelItem(i)), fatura);
        EXPECT_EQ(lista->topLevelItem(0)->text(0), "05/2026");
    }

    localizaContrato();
    auto c = std::make_unique<TfrmConsultaNegociacao>();
    c->show();
    auto* lista = filho<QTreeWidget>(*c, "LSV");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    QStringList celulas;
    for (int col = 0; col < 7; ++col) celulas << lista->topLevelItem(0)->text(col);
    EXPECT_EQ(celulas.join('|'), "10/03/2026|Lúcia Atendente|300,00|30,00|270,00|Quitação antecipada|NÃO");
    EXPECT_TRUE(filho<QPushButton>(*c, "btnExcluir")->isEnabled());

    // Its invoices.
    lista->setCurrentItem(lista->topLevelItem(0));
    // The signal is emitted directly in place of a mouse double click; the window answers it by
    // opening the details.
    lista->itemDoubleClicked(lista->topLevelItem(0), 0);
    TfrmFaturasNegociacoes* detalhes = nullptr;
    // The details open as a top-level window of their own, so they are looked up by type among all
    // those of the application.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TfrmFaturasNegociacoes*>(w)) detalhes = d;
    ASSERT_NE(detalhes, nullptr);
    EXPECT_EQ(detalhes->lblUsuario->text(), "Lúcia Atendente");
    auto* faturas = filho<QTreeWidget>(*detalhes, "LSV");
    QStringList substituidas;
    for (int i = 0; i < faturas->topLevelItemCount(); ++i)
        substituidas << faturas->topLevelItem(i)->text(0) + " " + faturas->topLevelItem(i)->text(1) + " " + faturas->topLevelItem(i)->text(2);
    // The original due dates and amounts are shown, not the 270,00 of the invoice that replaced
    // them.
    EXPECT_EQ(substituidas, QStringList({"02/2026 10/02/2026 100,00", "03/2026 10/03/2026 100,00", "04/2026 10/04/2026 100,00"}));
    detalhes->close();

    // "Não" keeps everything; "Sim" deletes in one go.
    dialogos->responde(qrv::ui::Resposta::Nao);
    filho<QPushButton>(*c, "btnExcluir")->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvNegociacao"), 1);
    // The question must offer "Não" as its default button, so that pressing Enter by habit deletes
    // nothing.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    dialogos->responde(qrv::ui::Resposta::Sim);
    filho<QPushButton>(*c, "btnExcluir")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Negociação Excluida Com Sucesso!");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvNegociacao"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvFaturaNegociacao"), 0);
    // The two kinds of record end differently: the negotiation and its links are removed from
    // their tables, while the new invoice stays as a row marked excluded.
    EXPECT_EQ(valor("SELECT flExcluida FROM cntFatura WHERE idFatura = :f", {{"f", fatura}}).toInt(), 1);
    for (const char* r : {"02/2026", "03/2026", "04/2026"}) EXPECT_EQ(excluida(r), "0") << r;
}

// Another clerk puts one of the ticked installments in an agreement after this window listed them:
// "&Gravar" is refused naming it, nothing is written and the window keeps the new installment and
// the justification for another look.
TEST_F(Negociacoes, AnInstallmentAnotherClerkPutInAnAgreementRefusesTheSave) {
    auto j = janela();
    m_ultima = j.get();
    monta(*j, {"02/2026", "03/2026"}, "20/03/2026");
    ASSERT_EQ(nova(), 1) << dialogos->ultimaMensagem().toStdString();
    filho<QLineEdit>(*j, "EdtDsJustificativa")->setText("Quitação antecipada");
    // Counted before the other clerk's agreement, so the equality below requires that neither the
    // agreement nor the refused save has added an invoice.
    const int faturasAntes = conta("SELECT COUNT(*) FROM cntFatura");
    const int doOutro = acordoDeOutraEstacao({"03/2026"});

    filho<QPushButton>(*j, "btnGravar")->click();
    // The message names the invoice, its due date and the agreement that holds it, so the clerk
    // knows what to leave out.
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QString("Erro Ao Gerar Negociação!\rA fatura 03/2026 (vencimento 10/03/2026) já está no acordo ativo nº %1!\r"
                      "Nada foi gravado.")
                  .arg(doOutro));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvNegociacao"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cntFatura"), faturasAntes);
    // 02/2026 was free to negotiate and is still untouched: one blocked installment refuses the
    // whole save.
    EXPECT_EQ(excluida("02/2026"), "0");
    EXPECT_EQ(excluida("03/2026"), "0");
    EXPECT_EQ(nova(), 1);
    EXPECT_EQ(filho<QLineEdit>(*j, "EdtDsJustificativa")->text(), "Quitação antecipada");
    EXPECT_TRUE(filho<QPushButton>(*j, "btnGravar")->isVisible());
}

TEST_F(Negociacoes, APaidNegotiationIsNotDeletedAndWithoutThePermissionNothingIsDeleted) {
    const Negociacao n = negociacao(QDate(2026, 3, 10), QDate(2026, 3, 20), "02/2026", "200,00", "0", {"02/2026", "03/2026"});
    const ResultadoDaNegociacao r = GravaNegociacao(con(), n);
    ASSERT_TRUE(r.gravado) << r.erro.toStdString();

    // A save that meets an installment no longer open writes nothing.
    Negociacao outra = n;
    // The open installment is put ahead of 02/2026, which the first negotiation already replaced.
    // 04/2026 staying at "0" below shows that no part of the refused save remains.
    outra.faturas = {id.value("04/2026"), id.value("02/2026")};
    EXPECT_FALSE(GravaNegociacao(con(), outra).gravado);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvNegociacao"), 1);
    EXPECT_EQ(excluida("04/2026"), "0");

    localizaContrato();
    auto c = std::make_unique<TfrmConsultaNegociacao>();
    c->show();
    auto* lista = filho<QTreeWidget>(*c, "LSV");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    lista->setCurrentItem(lista->topLevelItem(0));
    // Paid after the list was read: the database's state decides.
    paga(r.idFatura);
    // The list on screen still says unpaid, so the window does ask; the answer "Sim" must be
    // ready, and the refusal comes only afterwards.
    dialogos->responde(qrv::ui::Resposta::Sim);
    filho<QPushButton>(*c, "btnExcluir")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é Possível Excluir uma Negociação Paga!");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM qrvNegociacao"), 1);
    EXPECT_EQ(excluida("02/2026"), "1");
    // Listed as paid now: refused before any question.
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // The refused deletion also reloads the list, which now shows the payment.
    EXPECT_EQ(lista->topLevelItem(0)->text(6), "SIM");
    lista->setCurrentItem(lista->topLevelItem(0));
    // The same text is expected again, so the earlier message is dropped to make sure the second
    // click produced its own.
    dialogos->limpa();
    filho<QPushButton>(*c, "btnExcluir")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não é Possível Excluir uma Negociação Paga!");
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);

    // Denied 23277: the button shows but cannot be used.
    local->Negacoes = {"23277"};
    localizaContrato();
    auto semPermissao = std::make_unique<TfrmConsultaNegociacao>();
    semPermissao->show();
    EXPECT_TRUE(filho<QPushButton>(*semPermissao, "btnExcluir")->isVisible());
    EXPECT_FALSE(filho<QPushButton>(*semPermissao, "btnExcluir")->isEnabled());
}

TEST_F(Negociacoes, BothReportsPrintTheirRowsAndTotals) {
    Negociacao n = negociacao(QDate(2026, 3, 31), QDate(2026, 3, 31), "02/2026", "300,00", "10", {"02/2026", "03/2026", "04/2026"});
    const ResultadoDaNegociacao feita = GravaNegociacao(con(), n);
    ASSERT_TRUE(feita.gravado) << feita.erro.toStdString();
    // The same structure is reused for a second negotiation, in February, so that the date it was
    // made and the date it was paid fall in different months.
    n.dtNegociacao = QDate(2026, 2, 27);
    n.cdReferencia = "05/2026";
    n.valores = CalculaNegociacao(reaisNegociados("100,00"), Money());
    n.faturas = {id.value("05/2026")};
    const ResultadoDaNegociacao paga = GravaNegociacao(con(), n);
    ASSERT_TRUE(paga.gravado) << paga.erro.toStdString();
    // The time of day matters: a filter that ended at midnight on 31/03/2026 would lose this
    // payment.
    executa("UPDATE cntFatura SET dtPago = :d, vlPago = 100 WHERE idFatura = :f",
            {{"d", QDateTime(QDate(2026, 3, 31), QTime(18, 45))}, {"f", paga.idFatura}});

    QTemporaryDir pasta;
    // Clicks the print button and returns the text of the report. The hook takes the place of the
    // user in the modal preview: it exports the report to a PDF and reads it back, all before
    // click() returns. If no preview opens the text stays empty, and the expectations on its
    // contents fail.
    const auto imprime = [&](TfrmRelatorioPai& j, QPushButton* visualizar, const QString& nome) {
        QString texto;
        dialogos->aoAbrirModal([&](QDialog&) {
            const QString pdf = pasta.filePath(nome);
            j.frxReport.exportPdf(pdf);
            // Runs of spaces and line breaks become single spaces, so a phrase is found however
            // the page spaces it.
            texto = teste::textoDoPdf(pdf).simplified();
            return 0;
        });
        visualizar->click();
        return texto;
    };
    std::unique_ptr<TfrmImpNegociacaoRealizadas> feitas(
        dynamic_cast<TfrmImpNegociacaoRealizadas*>(RegistroDeJanelas::procura("TfrmImpNegociacaoRealizadas")->cria()));
    // The unique_ptr owns the window; with delete-on-close left on, closing it would free it a
    // second time.
    feitas->setAttribute(Qt::WA_DeleteOnClose, false);
    feitas->show();
    // The period opens on the current month, which the first printing relies on.
    EXPECT_EQ(feitas->edtIni->text(), "01/03/2026");
    EXPECT_EQ(feitas->edtFim->text(), "31/03/2026");
    QString texto = imprime(*feitas, feitas->btnVisualiza, "feitas.pdf");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    for (const char* trecho : {"Negociações Realizadas", "Período: 01/03/2026 a 31/03/2026", "Maria José da Silva", "Lúcia Atendente",
                               "31/03/2026", "300,00", "30,00", "270,00", "Unidade Campinas", "NÃO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    // Its payment in March does not count here: the report of those made selects by the date of
    // the negotiation.
    EXPECT_FALSE(texto.contains("27/02/2026")) << texto.toStdString();
    // The February negotiation, paid on the last day of March at 18:45, is among those received.
    feitas->edtIni->setText("01/02/2026");
    texto = imprime(*feitas, feitas->btnVisualiza, "feitas2.pdf");
    EXPECT_TRUE(texto.contains("27/02/2026")) << texto.toStdString();
    // 300,00 plus 100,00 before discounts; the new invoices add 270,00 and 100,00.
    EXPECT_TRUE(texto.contains("400,00")) << texto.toStdString();  // total negotiated of the branch
    EXPECT_TRUE(texto.contains("370,00")) << texto.toStdString();  // total of the new invoices

    std::unique_ptr<TfrmImpNegociacoesRecebidas> recebidas(
        dynamic_cast<TfrmImpNegociacoesRecebidas*>(RegistroDeJanelas::procura("TfrmImpNegociacoesRecebidas")->cria()));
    recebidas->setAttribute(Qt::WA_DeleteOnClose, false);
    recebidas->show();
    // With the default period of March, this report selects by payment date: the negotiation of
    // 27/02/2026 enters and the unpaid one, of 270,00, does not.
    texto = imprime(*recebidas, recebidas->btnVisualiza, "recebidas.pdf");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    for (const char* trecho : {"Negociações Recebidas", "27/02/2026", "100,00", "Total Pago"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("270,00")) << texto.toStdString();

    // A wrong end date is told first.
    recebidas->edtFim->setText("31/02/2026");
    recebidas->edtIni->setText("32/01/2026");
    recebidas->btnVisualiza->click();
    // Both dates are impossible, so the message shows which one is checked first.
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Final Digitada é inválida!");
}

// A waiver gives the new invoice a payment date with 0,00 paid: the negotiation is not paid ("NÃO")
// among those made and is not among those received.
TEST_F(Negociacoes, AWaivedNewInvoiceIsNeitherPaidNorReceived) {
    const ResultadoDaNegociacao feita =
        GravaNegociacao(con(), negociacao(QDate(2026, 3, 31), QDate(2026, 3, 31), "02/2026", "300,00", "10", {"02/2026", "03/2026", "04/2026"}));
    ASSERT_TRUE(feita.gravado) << feita.erro.toStdString();
    qrv::db::StoredProc dispensa(con(), QStringLiteral("SPUcntDispensaQrv"));
    dispensa.setValue("@idFatura", feita.idFatura);
    dispensa.setValue("@nmLoginConectado", QStringLiteral("lucia"));
    dispensa.setValue("@idUsuario", usuario);
    // The waiver is dated inside the period consulted below, so only the 0,00 paid can keep the
    // negotiation out of those received.
    dispensa.setValue("@dtDispensa", QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    dispensa.setValue("@dsDispensa", QStringLiteral("Dispensa concedida pela diretoria"));
    dispensa.execProc();
    // An ASSERT, because an invoice that was never waived is also unpaid and not received: the
    // checks below would pass without testing anything.
    ASSERT_EQ(dispensa.retorno(), 1);

    const QDate de(2026, 3, 1), ate(2026, 3, 31);
    qrv::db::Query feitas(con());
    MontaListaDeNegociacoes(feitas, RelatorioDeNegociacao::Realizadas, de, ate, {});
    feitas.open();
    ASSERT_FALSE(feitas.eof());
    EXPECT_EQ(feitas.asString("flPago"), QString::fromUtf8("NÃO"));
    // The rows and the summary are built by separate functions, and both have to leave the waiver
    // out or the totals would disagree with the list.
    for (const auto montagem : {&MontaListaDeNegociacoes, &MontaResumoDeNegociacoes}) {
        qrv::db::Query recebidas(con());
        montagem(recebidas, RelatorioDeNegociacao::Recebidas, de, ate, {});
        recebidas.open();
        EXPECT_TRUE(recebidas.eof());
    }
}

}  // namespace

namespace {

TEST_F(Negociacoes, TheReplacedInstallmentsSlipsAreCancelledAfterTheSave) {
    // Set up before the slips are generated for the same company further down.
    contaPropria(empresa);
    QList<qrv::acordos::LinhaDoArranjo> linhas;
    for (const char* r : {"03/2026", "04/2026"}) linhas.append({id.value(r), r, QDate(2026, 4, 15), reaisNegociados("100,00"), 1});
    ASSERT_TRUE(qrv::acordos::GeraBoletosDoAcordo({ruaDoContrato, true, "Maria José da Silva", kCpfDoTitular, "45", 7, empresa}, linhas)
                    .isEmpty());
    // One slip for each installment. Without both, the counts after the save would say nothing
    // about cancelling.
    ASSERT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanel"), 2);
    // The bank may have heard of the printed one: its cancellation waits for the next remittance file.
    executa("UPDATE braBoletoQuorvanel SET flImpresso = 1 WHERE idFatura = :f", {{"f", id.value("04/2026")}});
    // 02/2026 is still open here and the save goes through all the same: the rule against skipped
    // installments is kept by the window, not by GravaNegociacao.
    const ResultadoDaNegociacao r =
        GravaNegociacao(con(), negociacao(QDate(2026, 3, 10), QDate(2026, 3, 20), "03/2026", "200,00", "0", {"03/2026", "04/2026"}));
    ASSERT_TRUE(r.gravado) << r.erro.toStdString();
    // Slips that could not be cancelled are reported apart from gravado, so both results have to
    // be looked at.
    EXPECT_TRUE(r.boletosNaoCancelados.isEmpty()) << r.boletosNaoCancelados.join(' ').toStdString();
    // The slip of 03/2026 was never printed, so its row simply disappears.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanel WHERE idFatura = :f", {{"f", id.value("03/2026")}}), 0);
    // The total is one, for the printed slip of 04/2026; the unprinted one asks nothing of the
    // bank.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM braBoletoQuorvanelArquivoRemessa WHERE cdMovimento = '02'"), 1);
}

}  // namespace
