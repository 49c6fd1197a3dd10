// The interest and fine windows, shown offscreen and driven through their named controls.
#include "agreements/ufrmEditarMultaJuros.h"
#include "agreements/ufrmIntervaloMeses.h"
#include "agreements/ufrmParametroJurosMulta.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"
#include "support/TesteComBanco.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qrv;

// Declared here and defined in test_juros_multa.cpp, so both files must be linked into the same
// test program. With it in view, a failed comparison of QString values prints the text in quotes.
void PrintTo(const QString& s, std::ostream* os);

namespace {

// Looks a control up by its widget type and its object name, at any depth inside the window. A
// name that is not found is recorded as a failure naming the control, which marks the test as
// failed without stopping it; the result is then null.
template <typename W>
W* controle(QWidget& janela, const char* nome) {
    W* w = janela.findChild<W*>(QString::fromLatin1(nome));
    if (!w) ADD_FAILURE() << "controle ausente: " << nome;
    return w;
}
QString texto(QWidget& j, const char* nome) { return controle<QLineEdit>(j, nome)->text(); }
// Replaces the whole content of the edit. setText emits textChanged but not textEdited, since no
// key is pressed, and it also works on a hidden edit, which the test of the hidden edits needs.
void digita(QWidget& j, const char* nome, const QString& t) { controle<QLineEdit>(j, nome)->setText(t); }
// Looks up the common base class, so the same helper serves push buttons and radio buttons.
// click() does nothing on a disabled button.
void clica(QWidget& j, const char* nome) { controle<QAbstractButton>(j, nome)->click(); }
QString rotulo(QWidget& j, const char* nome) { return controle<QLabel>(j, nome)->text(); }

class ParametroJurosMulta : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The seconds are there on purpose: the window is expected to show 14:30, without the 15.
        defineAgora(QDateTime(QDate(2025, 4, 10), QTime(14, 30, 15)));
        ana = inserePessoa("Ana Prado");
        bruno = inserePessoa("Bruno Teles");
        local->idUsuario = ana;
    }
    // Takes the highest id as the new person's, which holds as long as ids grow and nothing else
    // inserts people meanwhile.
    int inserePessoa(const QString& nome) {
        db::Query q(con());
        q.setSql("INSERT INTO tbgPessoa (nmPessoa) VALUES (:n)");
        q.bind("n", nome).exec();
        return valor("SELECT MAX(idPessoa) FROM tbgPessoa").toInt();
    }
    // Reads one column of the settings row of a kind: 0 is sale, 1 is maintenance. The column name
    // goes into the SQL text because a name cannot be a bound parameter; the kind is bound.
    QVariant coluna(const char* nome, int tipo) {
        return valor(QStringLiteral("SELECT %1 FROM qrvParametroJurosMulta WHERE flManutencao = :fl").arg(nome),
                     {{"fl", tipo}});
    }
    // Saves for whichever radio button is checked at that moment; callers choose the kind first.
    void grava(QWidget& j, const QString& juros, const QString& multa) {
        digita(j, "edtJuros", juros);
        digita(j, "edtMulta", multa);
        clica(j, "btnGravar");
    }
    int ana = 0, bruno = 0;
};

TEST_F(ParametroJurosMulta, SavesTheChosenKindAndShowsWhoChangedIt) {
    TfrmParametroJurosMulta janela;
    EXPECT_EQ(janela.windowTitle(), "Parâmetros  Juros / Multa");
    janela.show();
    // The rows have no rates yet: the window stays cleared.
    EXPECT_TRUE(controle<QRadioButton>(janela, "rbVenda")->isChecked());
    EXPECT_EQ(texto(janela, "edtJuros"), "0,00");
    EXPECT_EQ(texto(janela, "edtMulta"), "0,00");
    EXPECT_EQ(rotulo(janela, "lblAtualizadoPor"), "");
    // The row of the kind already exists, but without rates the window reports no record. After
    // the save the id must be the row's own.
    EXPECT_EQ(janela.idRegistro(), 0);

    // Typed with a decimal comma and without padding; the window must show the amounts again as
    // 1,50 and 2,00.
    grava(janela, "1,5", "2");
    EXPECT_TRUE(dialogos->mensagens().empty());
    // Money::parse reads a decimal point, unlike the text typed in the window. Comparing as Money
    // leaves out how the backend returns the column.
    EXPECT_EQ(Money::fromVariant(coluna("prJuros", 0)), Money::parse("1.5").value());
    EXPECT_EQ(Money::fromVariant(coluna("prMulta", 0)), Money::fromInt(2));
    EXPECT_EQ(coluna("idUsuario", 0).toInt(), ana);
    EXPECT_TRUE(coluna("prJuros", 1).isNull());  // maintenance untouched
    EXPECT_EQ(texto(janela, "edtJuros"), "1,50");
    EXPECT_EQ(texto(janela, "edtMulta"), "2,00");
    EXPECT_EQ(rotulo(janela, "lblAtualizadoPor"), "Atualiado Por: Ana Prado");
    EXPECT_EQ(rotulo(janela, "lblUltimaAtualizacao"), "Última Atualização: 10/04/2025 14:30");
    EXPECT_EQ(janela.idRegistro(), coluna("idRegistro", 0).toInt());

    // The other kind, saved by another user at another moment, shows at once on a click.
    clica(janela, "rbManutencao");
    // The rates just saved for sale must not remain on screen when a kind without rates is shown.
    EXPECT_EQ(texto(janela, "edtJuros"), "0,00");
    EXPECT_EQ(rotulo(janela, "lblUltimaAtualizacao"), "");
    // The window is already open when the user and the clock change, so the labels expected below
    // require both to be taken at the moment of saving.
    local->idUsuario = bruno;
    defineAgora(QDateTime(QDate(2025, 4, 11), QTime(8, 5)));
    grava(janela, "1", "2,25");
    EXPECT_EQ(Money::fromVariant(coluna("prMulta", 1)), Money::parse("2.25").value());
    EXPECT_EQ(rotulo(janela, "lblAtualizadoPor"), "Atualiado Por: Bruno Teles");
    clica(janela, "rbVenda");
    EXPECT_EQ(texto(janela, "edtJuros"), "1,50");
    EXPECT_EQ(rotulo(janela, "lblAtualizadoPor"), "Atualiado Por: Ana Prado");
    EXPECT_EQ(rotulo(janela, "lblUltimaAtualizacao"), "Última Atualização: 10/04/2025 14:30");
    clica(janela, "rbManutencao");
    EXPECT_EQ(texto(janela, "edtJuros"), "1,00");
    EXPECT_EQ(rotulo(janela, "lblUltimaAtualizacao"), "Última Atualização: 11/04/2025 08:05");
    // The saves updated the two existing rows and added none.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvParametroJurosMulta").toInt(), 2);
}

TEST_F(ParametroJurosMulta, ChecksInOrderAndSavesNothingOnFailure) {
    TfrmParametroJurosMulta janela;
    janela.show();
    struct Caso { QString juros, multa; const char* mensagem; };
    // The first case has both rates at zero and expects the interest message, which fixes that
    // check before the one on the fine. An empty edit counts as not informed, like zero.
    const std::vector<Caso> casos{
        {"0", "0", "Informe a porcentagem Juros"},
        {"-1", "2", "Informe a porcentagem Juros"},
        {"", "2", "Informe a porcentagem Juros"},
        {"1", "0", "Informe a porcentagem da Multa"},
        {"1", "-2", "Informe a porcentagem da Multa"},
    };
    for (const Caso& c : casos) {
        dialogos->limpa();
        grava(janela, c.juros, c.multa);
        // Exactly one message: the checks stop at the first failure. This is an ASSERT because
        // back() below needs a message in the list.
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, ui::Icone::Erro);
    }
    // No kind chosen.
    for (const char* nome : {"rbVenda", "rbManutencao"}) {
        // Qt keeps one button of an auto-exclusive group checked, so the property is turned off
        // before unchecking; otherwise the checked one would stay checked.
        controle<QRadioButton>(janela, nome)->setAutoExclusive(false);
        controle<QRadioButton>(janela, nome)->setChecked(false);
    }
    dialogos->limpa();
    // Both rates are valid here, so the missing kind is the one thing left to refuse.
    grava(janela, "1", "2");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione o Tipo");
    EXPECT_TRUE(coluna("prJuros", 0).isNull());
    EXPECT_TRUE(coluna("prJuros", 1).isNull());
}

TEST_F(ParametroJurosMulta, AFailedSaveIsReported) {
    TfrmParametroJurosMulta janela;
    janela.show();
    // Dropped after the window was shown, so its first reading succeeds and the failure falls on
    // the save.
    con().execRaw("DROP TABLE qrvParametroJurosMulta");
    grava(janela, "1", "2");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Gerar a Atualização!");
    EXPECT_EQ(dialogos->mensagens().back().icone, ui::Icone::Erro);
}

class EditarMultaJuros : public TesteComBanco {};

TEST_F(EditarMultaJuros, KeepsAmountsBetweenZeroAndThePassedOnes) {
    // A null message means the amounts are accepted. An empty igpm means the two extra edits stay
    // hidden in that case.
    struct Caso { QString juros, multa, igpm, despesas; const char* mensagem; };
    // Both limits are inclusive: 3,00 of 3,00 and 0 pass, while 3,01 and -0,01, one cent outside,
    // are refused.
    const std::vector<Caso> casos{
        {"3,00", "2,06", "", "", nullptr},
        {"0", "0", "", "", nullptr},
        {"3,01", "2,06", "", "", "O Valor do Juros Não pode Ser Maior que o Valor Original dos Juros"},
        {"3,00", "2,07", "", "", "O Valor da Multa Não pode Ser Maior que o Valor Original da Multa"},
        {"-0,01", "2", "", "", "O Valor do Juros Não pode Ser Negativo"},
        {"9", "-1", "", "", "O Valor da Multa Não pode Ser Negativo"},  // before the upper bounds
        {"1", "1", "-1", "0", "O Valor do IGPM Não pode Ser Negativo"},
        {"1", "1", "1,51", "0", "O Valor do IGPM Não pode Ser Maior que o Valor Original do IGPM"},
        {"1", "1", "1,50", "-3", "O Valor da Despesa Não pode Ser Negativo"},
        {"1", "1", "1,50", "10,01", "O Valor da Despesa Não pode Ser Maior que o Valor Original das Despesas"},
        {"1", "1", "1,50", "10", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.juros.toStdString() + " " + c.multa.toStdString() + " " + c.igpm.toStdString());
        dialogos->limpa();
        // A new window for each case, since the result and the visibility of the last one would
        // carry over.
        TfrmEditarMultaJuros d;
        // These are the original amounts: the edits start with them and they are the upper limits.
        // They are set before the window is shown.
        d.vlJuros = Money::fromInt(3);
        d.vlMulta = Money::parse("2.06").value();
        d.vlIGPM = Money::parse("1.5").value();
        d.vlDespesas = Money::fromInt(10);
        const bool extras = !c.igpm.isEmpty();
        d.ExibeIGPM(extras);
        d.ExibeDespesas(extras);
        d.show();
        EXPECT_EQ(texto(d, "edtJuros"), "3,00");
        EXPECT_EQ(texto(d, "edtMulta"), "2,06");
        digita(d, "edtJuros", c.juros);
        digita(d, "edtMulta", c.multa);
        digita(d, "edtIGPM", c.igpm);
        digita(d, "edtDespesas", c.despesas);
        clica(d, "btnAtualizar");
        if (c.mensagem) {
            EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
            // A refusal leaves the window open for the clerk to correct the amount.
            EXPECT_TRUE(d.isVisible());
        } else {
            EXPECT_TRUE(dialogos->mensagens().empty());
            EXPECT_EQ(d.result(), ui::mrOk);
            EXPECT_EQ(d.Juros(), Money::parsePtBr(c.juros).value());
            EXPECT_EQ(d.Multa(), Money::parsePtBr(c.multa).value());
        }
    }
}

TEST_F(EditarMultaJuros, HiddenEditsAreNotCheckedAndCancelCloses) {
    TfrmEditarMultaJuros d;
    EXPECT_EQ(d.windowTitle(), "Edição Juros / Multa");
    d.vlJuros = Money::fromInt(1);
    d.show();
    // isHidden tells that the control itself was hidden, whatever the state of the window around
    // it.
    EXPECT_TRUE(controle<QLineEdit>(d, "edtIGPM")->isHidden());
    EXPECT_TRUE(controle<QLineEdit>(d, "edtDespesas")->isHidden());
    digita(d, "edtIGPM", "-5");  // hidden: ignored
    clica(d, "btnAtualizar");
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(d.result(), ui::mrOk);

    TfrmEditarMultaJuros c;
    c.show();
    clica(c, "btnCancelar");
    EXPECT_EQ(c.result(), ui::mrCancel);
    EXPECT_FALSE(c.isVisible());
}

class IntervaloMeses : public TesteComBanco {};

TEST_F(IntervaloMeses, ChecksTheRange) {
    struct Caso { QString ini, fim; const char* mensagem; };
    // The range is compared as months and not as text: 11/2024 to 02/2025 passes although "11"
    // sorts after "02". A range of a single month is accepted.
    const std::vector<Caso> casos{
        {"13/2024", "01/2025", "A referência inicial é inválida!"},
        {"", "01/2025", "A referência inicial é inválida!"},
        {"01/2025", "00/2025", "A referência final é inválida!"},
        {"01/2025", "", "A referência final é inválida!"},
        {"03/2025", "01/2025", "A referência inicial não pode ser maior que a final!"},
        {"01/2025", "01/2025", nullptr},
        {"11/2024", "02/2025", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ini.toStdString() + " - " + c.fim.toStdString());
        dialogos->limpa();
        TfrmIntervaloMeses d;
        d.show();
        digita(d, "edtDtIni", c.ini);
        digita(d, "edtDtFim", c.fim);
        clica(d, "btnOk");
        if (c.mensagem) {
            EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
            EXPECT_EQ(dialogos->mensagens().back().icone, ui::Icone::Erro);
            EXPECT_TRUE(d.isVisible());
        } else {
            EXPECT_TRUE(dialogos->mensagens().empty());
            EXPECT_EQ(d.result(), ui::mrOk);
            // Both ends come back as the first day of their month: 11/2024 gives 01/11/2024, and
            // 02/2025 gives 01/02/2025 rather than the last day of February.
            EXPECT_EQ(d.MesInicial(), QDate::fromString("01/" + c.ini, "dd/MM/yyyy"));
            EXPECT_EQ(d.MesFinal(), QDate::fromString("01/" + c.fim, "dd/MM/yyyy"));
        }
    }
}

TEST_F(IntervaloMeses, CaptionsAndCancel) {
    TfrmIntervaloMeses d;
    // Checked before show(), so the captions must be in place once the window is constructed.
    EXPECT_EQ(d.windowTitle(), "Intervalo de Meses");
    EXPECT_EQ(rotulo(d, "lblTitulo"), "Especifique o intervalo de meses:");
    EXPECT_EQ(rotulo(d, "lblDtIni"), "Do mês:");
    EXPECT_EQ(rotulo(d, "lblDtFim"), "Ao mês:");
    d.show();
    clica(d, "btnCancelar");
    EXPECT_EQ(d.result(), ui::mrCancel);
}

}  // namespace
