// The change description of a register window, for each kind of tracked control.
#include "JanelasDeTeste.h"
#include "support/DialogosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// A register window with one control of each kind, all with tool tips unless said otherwise.
class Historico : public ::testing::Test {
protected:
    // Creates a control as a child of the window, which finds it there and deletes it at the end.
    // The object name identifies it in the snapshot, and the tool tip is the label used in the
    // description.
    template <class W> W* controle(const char* nome, const char* rotulo) {
        auto* w = new W(&janela);
        w->setObjectName(nome);
        w->setToolTip(rotulo);
        return w;
    }
    void SetUp() override {
        // Code that reaches the service object through the global pointer gets this test's own
        // one.
        objLocal = &local;
        edtVencimento = controle<QLineEdit>("edtVencimento", "Vencimento");
        edtVencimento->setText("10");
        edtValor = controle<teste::TFloatEdt>("edtValor", "Valor");
        edtValor->setText("12,50");
        edtQtd = controle<teste::TIntegerEdt>("edtQtd", "Quantidade");
        edtQtd->setText("3");
        cbbPlano = controle<QComboBox>("cbbPlano", "Plano");
        // The third item differs from the first only by a trailing blank, which NothingChanged
        // relies on.
        cbbPlano->addItems({"Ouro", "Prata", "Ouro "});
        mmoObs = controle<QPlainTextEdit>("mmoObs", "Observação");
        txtNota = controle<QTextEdit>("txtNota", "Nota");
        dtpData = controle<QDateEdit>("dtpData", "Data");
        dtpData->setDate(QDate(2024, 5, 10));
        chkDebito = controle<QCheckBox>("chkDebito", "Débito");
        rgTipo = controle<QGroupBox>("rgTipo", "Tipo");
        // The buttons get no name or tool tip: the group is the tracked control, and its value is
        // the text of the checked button.
        rbHorizontal = new QRadioButton("Horizontal", rgTipo);
        rbVertical = new QRadioButton("Vertical", rgTipo);
        // An empty tool tip leaves this field out of the snapshot.
        edtSemDica = controle<QLineEdit>("edtSemDica", "");
        edtDerivado = controle<teste::EditDerivado>("edtDerivado", "Derivado");
        // The snapshot comes last, once the starting values are set, because these become the old
        // values of each description.
        local.GravaInformacoesJanela(&janela, lista);
    }
    // Runs before the members are destroyed, so the global pointer is never left on a dead object.
    void TearDown() override { objLocal = nullptr; }
    QString descricao() { return local.MontaDescricaoAlteracao(&janela, true, true, lista); }

    // Keeps the messages that would have been shown, so a test can read the text and the icon.
    DialogosDeTeste dialogos;
    TLocal local;
    QWidget janela;
    TListaHistoricoAlteracao lista;
    QLineEdit *edtVencimento, *edtValor, *edtQtd, *edtSemDica, *edtDerivado;
    QComboBox* cbbPlano;
    QPlainTextEdit* mmoObs;
    QTextEdit* txtNota;
    QDateEdit* dtpData;
    QCheckBox* chkDebito;
    QGroupBox* rgTipo;
    QRadioButton *rbHorizontal, *rbVertical;
};

TEST_F(Historico, SnapshotHoldsTheTrackedControlsInOrder) {
    QStringList nomes, anteriores;
    for (const auto& h : lista) {
        nomes << h.Name;
        anteriores << h.ValorAnterior;
    }
    // The controls come in the order they were created. The field without a tool tip and the
    // derived one are missing.
    EXPECT_EQ(nomes, (QStringList{"edtVencimento", "edtValor", "edtQtd", "cbbPlano", "mmoObs", "txtNota", "dtpData",
                                  "chkDebito", "rgTipo"}));
    // Values are kept as display text: a check box as "Desmarcado", a date with the day first, and
    // a group with no choice as empty text.
    EXPECT_EQ(anteriores, (QStringList{"10", "12,50", "3", "Ouro", "", "", "10/05/2024", "Desmarcado", ""}));
    // The label comes from the tool tip, not from the object name.
    EXPECT_EQ(lista.front().Historico, "Vencimento");
}

TEST_F(Historico, NothingChanged) {
    edtVencimento->setText("10   ");          // trailing blanks do not count
    cbbPlano->setCurrentIndex(2);             // the same text elsewhere
    edtSemDica->setText("qualquer");          // no tool tip: never described
    edtDerivado->setText("qualquer");         // a descendant class is not tracked
    // Four controls were touched, yet none counts, so the fixed sentence comes back instead of an
    // empty list.
    EXPECT_EQ(descricao(), "Não foram detectadas informações alteradas.");
}

TEST_F(Historico, EachKindOfControlDescribesItsChange) {
    // The change is held as a function so that it can run after the row's own snapshot has been
    // taken.
    struct Caso { std::function<void()> altera; QString esperado; };
    // New values are trimmed before they are written: " 4 " is described as 4, and "linha" loses
    // its line break. An empty old value leaves two blanks after "de:".
    const std::vector<Caso> casos{
        {[&] { edtVencimento->setText("15"); }, "Vencimento de: 10 para: 15. "},
        {[&] { edtValor->setText("13,00"); }, "Valor de: 12,50 para: 13,00. "},
        {[&] { edtQtd->setText(" 4 "); }, "Quantidade de: 3 para: 4. "},
        {[&] { cbbPlano->setCurrentIndex(1); }, "Plano de: Ouro para: Prata. "},
        {[&] { mmoObs->setPlainText("linha\n"); }, "Observação de:  para: linha. "},
        {[&] { txtNota->setPlainText("nota"); }, "Nota de:  para: nota. "},
        {[&] { dtpData->setDate(QDate(2024, 6, 1)); }, "Data de: 10/05/2024 para: 01/06/2024. "},
        {[&] { chkDebito->setChecked(true); }, "Débito de: Desmarcado para: Marcado. "},
        {[&] { rbVertical->setChecked(true); }, "Tipo de:  para: Vertical. "},
    };
    for (const Caso& c : casos) {
        // Each row starts from a fresh snapshot. With the old one, the changes of earlier rows
        // would show up in every later description.
        lista.clear();
        local.GravaInformacoesJanela(&janela, lista);
        c.altera();
        EXPECT_EQ(descricao(), "Alterações: " + c.esperado);
    }
}

TEST_F(Historico, SeveralChangesAndTheDeParaSwitches) {
    edtVencimento->setText("15");
    chkDebito->setChecked(true);
    EXPECT_EQ(descricao(), "Alterações: Vencimento de: 10 para: 15. Débito de: Desmarcado para: Marcado. ");
    // The first switch governs the old value and the second the new one. With one off, its part
    // disappears and the label and the other part stay.
    EXPECT_EQ(local.MontaDescricaoAlteracao(&janela, false, true, lista), "Alterações: Vencimento para: 15. Débito para: Marcado. ");
    EXPECT_EQ(local.MontaDescricaoAlteracao(&janela, true, false, lista), "Alterações: Vencimento de: 10. Débito de: Desmarcado. ");

    // A radio group back to no choice reads as empty text.
    rbHorizontal->setChecked(true);
    lista.clear();
    local.GravaInformacoesJanela(&janela, lista);
    // Qt does not let the checked button of an exclusive set be unchecked, so this is switched off
    // first; otherwise the group would still read "Horizontal".
    rbHorizontal->setAutoExclusive(false);
    rbHorizontal->setChecked(false);
    EXPECT_EQ(descricao(), "Alterações: Tipo de: Horizontal para: . ");
}

TEST_F(Historico, DictionaryForm) {
    // In this form the dictionary chooses the controls by object name and gives their labels; the
    // tool tips are not needed.
    local.diHistoricoMensagem = {{"edtVencimento", "Vencimento"}, {"chkDebito", "Débito"}};
    // Has to run after the dictionary is filled, since it records the current value of each name
    // found there.
    local.GravaInformacoesAtuais(&janela);
    EXPECT_EQ(local.MontaDescricaoAlteracao(&janela, true, true), "Não foram detectadas informações alteradas.");
    edtVencimento->setText("20");
    chkDebito->setChecked(true);
    // The order here follows the names, with chkDebito before edtVencimento, whereas the list form
    // follows the window.
    EXPECT_EQ(local.MontaDescricaoAlteracao(&janela, true, true),
              "Alterações: Débito de: Desmarcado para: Marcado. Vencimento de: 10 para: 20. ");

    // A name without a control on the window: the snapshot reports it.
    local.diHistoricoMensagem.insert("edtInexistente", "Nada");
    local.GravaInformacoesAtuais(&janela);
    EXPECT_EQ(dialogos.ultimaMensagem(),
              "Verifique se está sendo atribuido o dicionário de mensagens ao mostrar o formulário.");
    // The missing control is reported to the user as an error message, not thrown as an exception.
    EXPECT_EQ(dialogos.mensagens().back().icone, qrv::ui::Icone::Erro);
}

}  // namespace
