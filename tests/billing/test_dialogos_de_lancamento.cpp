// The booklet launch dialogs, shown offscreen: each check in its order, as tables of cases on a set
// server clock, and what the opener reads after OK.
#include "FaturasDeTeste.h"
#include "billing/ufrmEditaVencimento.h"
#include "billing/ufrmIncluirFaturaJazigo.h"
#include "billing/ufrmIncluirPareclasNoCarne.h"
#include "billing/ufrmLancarParcelaManutencao.h"
#include "billing/ufrmLiberaParcela.h"
#include "app/GeralListas.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GrupoDeOpcoes.h"

#include <QApplication>
#include <gtest/gtest.h>

using qrv::Money;

// Lets gtest print a QString as text in failure messages. It is declared outside the unnamed
// namespace because gtest finds it through the namespace of QString, and inside it would be a
// different function with no definition.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// One row of a case table. `ini` and `fim` are typed as they stand, so they may be empty or
// malformed. The due date test has a single field and uses only `ini`.
struct Caso {
    const char* ini;
    const char* fim;
    QString mensagem;      // empty: OK
    const char* foco = nullptr;  // the control that gets the focus after a refusal
};

// Fixture shared by the dialog tests. Each test builds a dialog, sets its public input fields,
// shows it, types into its controls and presses the button through clica(). The dialogs are shown
// with show(), not run modally, so their controls can still be read after OK, as the opener does.
class DialogosDeLancamento : public FaturasDeTeste {
protected:
    void SetUp() override {
        FaturasDeTeste::SetUp();
        // All six prices differ, so a price shown in the list identifies the column it was read
        // from. The base SetUp has to run first, since the insert needs its database.
        plano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela, vlParcelaAntiga, vlParcelaNova, "
                       "vlParcelaAnual, vlParcelaAnualAntiga, vlParcelaAnualNova) "
                       "VALUES ('Plano Bronze', 30, 25, 35, 300, 250, 350) RETURNING idPlanoManutencao");
    }
    // Call it before showing the launch dialog, which takes its proposed final month from this
    // row.
    void parametroFormatarAte(const QDate& d) {
        insere("INSERT INTO cntParametro (nmParametro, vlData) VALUES ('FORMATAR FATURA ATE', :d) RETURNING idParametro",
               {{"d", QDateTime(d, QTime(0, 0))}});
    }
    // A paid (or not) single installment of the contract's booklet of `ano`.
    void parcelaUnica(int ano, int vlPagoCentavos, bool excluida) {
        const int carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, :a) RETURNING idCarne",
                                 {{"c", contrato}, {"a", ano}});
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, vlPago, dtPago, idTipoFatura, flExcluida) "
                             "VALUES (:r, :d, 300, :p, :d, 10, :e) RETURNING idFatura",
                             {{"r", QString("00/%1").arg(ano)}, {"d", QDateTime(QDate(ano, 1, 31), QTime(0, 0))},
                              {"p", QVariant::fromValue(Money::fromCents(vlPagoCentavos))}, {"e", excluida ? 1 : 0}});
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne}, {"f", f}});
    }
    // Clicks `botao` and returns what happened: the message shown, or "OK" when the dialog closed with OK.
    QString clica(TfrmSimples& j, QAbstractButton* botao) {
        dialogos->limpa();
        botao->click();
        if (j.result() == qrv::ui::mrOk) return "OK";
        return dialogos->ultimaMensagem();
    }
    int plano = 0;
};

// findData gives -1 for an unknown type, which would leave the combo with no selection. Setting
// the index from code does not emit activated(), so a test that needs the reaction to a user's
// choice has to emit it itself.
void escolheTipo(TfrmLancarParcelaManutencao& j, int tipo) {
    j.cbbTipoLancamento->setCurrentIndex(j.cbbTipoLancamento->findData(tipo));
}

TEST_F(DialogosDeLancamento, LaunchShowsThePlanValuesOfTheTypeAndTheDefaultRange) {
    parametroFormatarAte(QDate(2025, 12, 1));
    TfrmLancarParcelaManutencao j;
    // The contract, plan and start date are set before show(), because the proposed months and the
    // plan prices are already on screen once the dialog is shown.
    j.idContrato = contrato;
    j.idPlano = plano;
    j.InicioManutencao = QDateTime(QDate(2025, 4, 15), QTime(0, 0));
    j.show();
    EXPECT_EQ(j.windowTitle(), "Lançamento de Parcela de Manutenção");
    EXPECT_EQ(j.EdtIni->text(), "04/2025");
    EXPECT_EQ(j.EdtFim->text(), "12/2025");
    EXPECT_EQ(qrv::ui::opcaoMarcada(*j.rgValor), 1);
    EXPECT_EQ(j.cbbTipoLancamento->currentText(), "ANUIDADE/PARCELA ÚNICA");  // types by name
    ASSERT_EQ(j.lvPlano->topLevelItemCount(), 1);
    EXPECT_EQ(j.lvPlano->topLevelItem(0)->text(0), "Plano Bronze");
    // The first type in the list is the annual one, so the current price is the annual 300,00.
    // After the change to type 1 the columns show the monthly prices: old 25, current 30 and new
    // 35.
    EXPECT_EQ(j.lvPlano->topLevelItem(0)->text(2), "R$ 300,00");
    escolheTipo(j, 1);
    j.cbbTipoLancamento->activated(j.cbbTipoLancamento->currentIndex());
    EXPECT_EQ(j.lvPlano->topLevelItem(0)->text(1), "R$ 25,00");
    EXPECT_EQ(j.lvPlano->topLevelItem(0)->text(2), "R$ 30,00");
    EXPECT_EQ(j.lvPlano->topLevelItem(0)->text(3), "R$ 35,00");
    EXPECT_TRUE(dialogos->mensagens().empty());
}

// The end setting is the group's to give: without it, or with its row but no date (as the first run
// writes it), the launch proposes December of its first month's year and says nothing.
TEST_F(DialogosDeLancamento, LaunchWithoutAnEndDateProposesDecemberOfItsYearSilently) {
    // The order of the two rounds matters: the row inserted in the second stays in the database,
    // so the round without a row has to come first.
    for (const bool comLinhaSemData : {false, true}) {
        SCOPED_TRACE(comLinhaSemData ? "row without date" : "no row");
        if (comLinhaSemData)
            insere("INSERT INTO cntParametro (nmParametro) VALUES ('FORMATAR FATURA ATE') RETURNING idParametro");
        dialogos->limpa();
        TfrmLancarParcelaManutencao j;
        j.idContrato = contrato;
        j.idPlano = plano;
        j.InicioManutencao = QDateTime(QDate(2025, 4, 15), QTime(0, 0));
        j.show();
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(j.EdtIni->text(), "04/2025");
        EXPECT_EQ(j.EdtFim->text(), "12/2025");
        escolheTipo(j, 1);
        EXPECT_EQ(clica(j, j.btnOK), "OK");
    }
}

TEST_F(DialogosDeLancamento, LaunchChecksInOrder) {
    parametroFormatarAte(QDate(2025, 12, 1));
    parcelaUnica(2024, 30000, false);  // paid: refuses 2024
    parcelaUnica(2023, 0, false);      // paid value 0: not paid
    parcelaUnica(2022, 30000, true);   // deleted
    // An aggregate with a base class: in the table the inner braces fill the Caso part, and the
    // type and the anniversary flag follow.
    struct CasoDeLancamento : Caso {
        int tipo;
        bool aniversario;
    };
    const QString iguais = "Quando for anuidade/parcela única, as referências devem ser iguais.";
    // Type 5 is the annual launch and needs equal references; type 1 is monthly. Across two years
    // only an anniversary launch passes, and at most 12 months apart: 01/2025 to 01/2026 is
    // accepted, 01/2025 to 02/2026 is not. Neither the start of maintenance nor the end setting is
    // a limit, only a proposal: 01/2023 and 02/2026 both pass. Of the three single installments,
    // only the one for 2024 refuses its year, for both types.
    const std::vector<CasoDeLancamento> casos = {
        {{"03/2025", "04/2025", iguais, "EdtIni"}, 5, false},
        {{"13/2025", "04/2025", iguais, "EdtIni"}, 5, false},  // before any date check
        {{"00/2025", "00/2025", "O mês não pode ser '00'. Informe o mês que será o mês/ano do vencimento.", "EdtIni"}, 5, false},
        {{"", "04/2025", "A Referência inicial é inválida!", "EdtIni"}, 1, false},
        {{"13/2025", "04/2025", "A Referência inicial é inválida!", "EdtIni"}, 1, false},
        {{"03/2025", "", "A Referência final é inválida!", "EdtFim"}, 1, false},
        {{"05/2025", "04/2025", "O mês inicial não pode ser maior que o mês final!", "EdtIni"}, 1, false},
        {{"11/2025", "02/2026", "Os anos das Referências não podem ser diferentes!", "EdtIni"}, 1, false},
        {{"11/2025", "02/2026", "", nullptr}, 1, true},
        {{"01/2025", "01/2026", "", nullptr}, 1, true},
        {{"01/2025", "02/2026", "Os anos das Referências não podem ser Maior que 1 ano!", "EdtIni"}, 1, true},
        {{"01/2025", "01/2027", "Os anos das Referências não podem ser Maior que 1 ano!", "EdtIni"}, 1, true},
        {{"01/2024", "12/2024", "O cliente Já possui a Anuidade Paga para o Ano Informado!", "EdtIni"}, 1, false},
        {{"06/2024", "06/2024", "O cliente Já possui a Anuidade Paga para o Ano Informado!", "EdtIni"}, 5, false},
        {{"01/2023", "12/2023", "", nullptr}, 1, false},
        {{"01/2022", "12/2022", "", nullptr}, 1, false},
        {{"07/2025", "07/2025", "", nullptr}, 5, false},
    };
    for (const CasoDeLancamento& c : casos) {
        TfrmLancarParcelaManutencao j;
        j.idContrato = contrato;
        j.idPlano = plano;
        j.InicioManutencao = QDateTime(QDate(2025, 3, 10), QTime(0, 0));
        j.flLancamentoAniversario = c.aniversario;
        j.show();
        escolheTipo(j, c.tipo);
        j.EdtIni->setText(c.ini);
        j.EdtFim->setText(c.fim);
        const QString esperado = c.mensagem.isEmpty() ? QString("OK") : c.mensagem;
        EXPECT_EQ(clica(j, j.btnOK), esperado) << c.ini << " a " << c.fim;
        // A refusal must show the error icon and put the focus on the control to correct. After
        // OK, the type and first month must still be what was chosen, since the opener reads them
        // from the controls.
        if (c.foco) {
            EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
            EXPECT_EQ(j.focusWidget() ? j.focusWidget()->objectName() : QString(), QString(c.foco)) << c.ini << " a " << c.fim;
        } else {
            EXPECT_EQ(CbbChave(j.cbbTipoLancamento), c.tipo);
            EXPECT_EQ(j.EdtIni->text(), c.ini);
        }
    }
}

TEST_F(DialogosDeLancamento, ReleaseNeedsABookletAndReturnsItWithTheDiscount) {
    // The booklets are inserted with 2025 first, but the combo lists them by year. After the
    // choice line, 2024 is at index 1 and 2025 at index 2, the one chosen below.
    const int c2025 = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2025) RETURNING idCarne", {{"c", contrato}});
    insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2024) RETURNING idCarne", {{"c", contrato}});
    TfrmLiberaParcela j;
    j.idContrato = contrato;
    j.show();
    EXPECT_EQ(j.windowTitle(), "Liberar Parcela Única");
    ASSERT_EQ(j.cbbCarne->count(), 3);
    EXPECT_EQ(j.cbbCarne->itemText(0), "-- ESCOLHA UM CARNÊ");
    EXPECT_EQ(j.cbbCarne->itemText(1), "2024");
    EXPECT_EQ(j.cbbDesconto->currentText(), "15%");
    EXPECT_EQ(clica(j, j.btnConfirma), "Escolha uma Competência!");
    EXPECT_EQ(j.focusWidget(), j.cbbCarne);
    j.cbbCarne->setCurrentIndex(2);
    j.cbbDesconto->setCurrentIndex(1);
    EXPECT_EQ(clica(j, j.btnConfirma), "OK");
    EXPECT_EQ(CbbChave(j.cbbCarne), c2025);
    // The key of a discount entry is the percentage itself, so the opener needs no parsing of the
    // text.
    EXPECT_EQ(CbbChave(j.cbbDesconto), 25);
}

TEST_F(DialogosDeLancamento, AddInstallmentsChecksInOrder) {
    // Both references must fall in the booklet's year, 2024. When only the final one is outside
    // it, as in 01/2024 to 12/2025, the focus still goes to the initial field. Equal months are
    // accepted and mean one installment.
    const std::vector<Caso> casos = {
        {"", "12/2024", "A referência inicial é inválida!", "EdtIni"},
        {"01/2024", "13/2024", "A referência final é inválida!", "EdtFim"},
        {"01/2025", "12/2025", "Os anos das referências devem ser 2024", "EdtIni"},
        {"01/2024", "12/2025", "Os anos das referências devem ser 2024", "EdtIni"},
        {"06/2024", "03/2024", "O mês inicial não pode ser maior que o mês final!", "EdtIni"},
        {"03/2024", "03/2024", "", nullptr},
    };
    for (const Caso& c : casos) {
        TfrmIncluirPareclasNoCarne j;
        j.idCarne = 1;
        j.nnAnoCompetencia = 2024;
        j.show();
        EXPECT_EQ(j.EdtIni->text(), "01/2024");
        EXPECT_EQ(j.EdtFim->text(), "12/2024");
        EXPECT_EQ(qrv::ui::opcaoMarcada(*j.rgValor), 1);
        j.EdtIni->setText(c.ini);
        j.EdtFim->setText(c.fim);
        EXPECT_EQ(clica(j, j.btnOK), c.mensagem.isEmpty() ? QString("OK") : c.mensagem) << c.ini;
        if (c.foco) {
            EXPECT_EQ(j.focusWidget()->objectName(), QString(c.foco)) << c.ini;
        }
    }
}

TEST_F(DialogosDeLancamento, PlotSaleInvoiceChecksInOrder) {
    // Four payment methods, of which the combo may offer two: ADMINISTRATIVO lacks flQuorvanel and
    // CHEQUE is deactivated. In name order BOLETO is index 1 and CARNÊ index 2, the indexes used
    // in the cases.
    const int boleto =
        insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('BOLETO', 1) RETURNING idFormaPagamento");
    insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('ADMINISTRATIVO', 0) RETURNING idFormaPagamento");
    insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel, flDesativado) VALUES ('CHEQUE', 1, 1) RETURNING idFormaPagamento");
    insere("INSERT INTO tbgFormaPagamento (nmFormaPagamento, flQuorvanel) VALUES ('CARNÊ', 1) RETURNING idFormaPagamento");
    struct CasoDeFatura {
        int forma;  // combo index
        const char* valor;
        const char* ini;
        const char* fim;
        QString mensagem;
        const char* foco;
    };
    // Each refused case has valid values in the fields checked before its fault, so it reaches the
    // check it names. A reversed period puts the focus on the final field here, not on the initial
    // one as in the launch dialog.
    const std::vector<CasoDeFatura> casos = {
        {0, "100", "06/2025", "07/2025", "Selecione uma forma de pagamento.", "cmbFormaPagamento"},
        {2, "0", "06/2025", "07/2025", "O valor da fatura deve ser maior que zero.", "edtValor"},
        {2, "100", "", "07/2025", "A Competência Inicial digitada não é válida.", "edtInicio"},
        {2, "100", "06/2025", "00/2025", "A Competência Final digitada não é válida.", "edtFinal"},
        {2, "100", "07/2025", "06/2025", "A Referência Final Não pode ser Menor que A Inicial.", "edtFinal"},
        {1, "100,5", "06/2025", "06/2025", "", nullptr},
    };
    for (const CasoDeFatura& c : casos) {
        TfrmIncluirFaturaJazigo j;
        j.show();
        EXPECT_EQ(j.windowTitle(), "Incluir Fatura");
        ASSERT_EQ(j.cmbFormaPagamento->count(), 3);  // the choice line, BOLETO and CARNÊ
        EXPECT_EQ(j.cmbFormaPagamento->itemText(0), "-- ESCOLHA UMA FORMA DE PAGAMENTO--");
        EXPECT_EQ(j.edtValor->Valor(), Money());
        EXPECT_EQ(j.cbbVencimento->currentText(), "1");
        j.cmbFormaPagamento->setCurrentIndex(c.forma);
        // LeTexto's result is dereferenced without a test, so `valor` must be a readable number in
        // every case. `100,5` uses the decimal comma and is read as 100,50, or 10050 cents.
        j.edtValor->SetValor(*TFloatEdt::LeTexto(c.valor));
        j.edtInicio->setText(c.ini);
        j.edtFinal->setText(c.fim);
        // The days start at 1, so index 14 is day 15.
        j.cbbVencimento->setCurrentIndex(14);
        EXPECT_EQ(clica(j, j.btnOk), c.mensagem.isEmpty() ? QString("OK") : c.mensagem) << c.ini;
        if (c.foco) {
            EXPECT_EQ(j.focusWidget()->objectName(), QString(c.foco)) << c.ini;
            // This dialog refuses with the information icon, where the launch dialog uses the
            // error one.
            EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        } else {
            EXPECT_EQ(CbbChave(j.cmbFormaPagamento), boleto);
            EXPECT_EQ(j.edtValor->Valor(), Money::fromCents(10050));
            EXPECT_EQ(j.cbbVencimento->currentText(), "15");
        }
    }
}

TEST_F(DialogosDeLancamento, DueDateNeedsAValidDate) {
    // 31/02/2025 has the right shape but is not a day of the calendar, so checking the format
    // alone would let it through; 28/02/2025 is the last day that month has.
    const std::vector<Caso> casos = {
        {"", "", "A data digitada é inválida!", "edtDtVencimento"},
        {"31/02/2025", "", "A data digitada é inválida!", "edtDtVencimento"},
        {"28/02/2025", "", "", nullptr},
    };
    for (const Caso& c : casos) {
        TfrmEditaVencimento j;
        j.show();
        EXPECT_EQ(j.windowTitle(), "Vencimento");
        j.edtDtVencimento->setText(c.ini);
        EXPECT_EQ(clica(j, j.btnOk), c.mensagem.isEmpty() ? QString("OK") : c.mensagem) << c.ini;
        if (c.foco) {
            EXPECT_EQ(j.focusWidget()->objectName(), QString(c.foco));
        }
    }
}

}  // namespace
