// The burial order (contract, typed deceased data and drawer, checked in order, printed with the
// earliest exhumation date of the place) and the commitment term (requester from the holder or an
// attorney, unit by branch), opened from the event register and read back from their PDFs.
#include "ImpressoesDeTeste.h"
#include "events/OrdemETermoDoSepultamento.h"
#include "events/ufrmImpOrdemSepultamento.h"
#include "events/ufrmTermoCompromisso.h"
#include <QCheckBox>
#include <QPushButton>

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

// Fills and reads the two printing forms through their named controls. A test reaches a form from
// the register's print menu or builds it directly, and reads the result from the form's own report
// object.
class OrdemETermo : public ImpressoesDeTeste {
protected:
    // The contract of that number chosen in the contract picker of the burial order.
    void escolheContratoDaOrdem(TfrmImpOrdemSepultamento& o, int codigo) {
        // The answer must be registered before the click below, because the click opens the picker
        // and returns only after it closes. The handler gives 1 when the search found the contract
        // and 2 when it found none.
        dialogos->aoAbrirModal([codigo](QDialog& d) {
            // A cast to a reference throws if some other dialog opened, so a wrong window can't
            // pass unnoticed.
            auto& l = dynamic_cast<TfrmLocalizaContratoQuorv&>(d);
            l.EdtLocaliza->setText(QString::number(codigo));
            l.EdtLocalizaKeyDown();
            return l.qry.isEmpty() ? 2 : 1;
        });
        ctl<QToolButton>(o, "btnBuscaContrato")->click();
    }
    // The burial order filled in: contract 1234, the deceased and the dates, drawer G2.
    void preenche(TfrmImpOrdemSepultamento& o) {
        // The contract goes first and the drawer last, since the drawer offered is one of the
        // contract's plot.
        escolheContratoDaOrdem(o, 1234);
        ctl<QLineEdit>(o, "EdtNmPessoa")->setText("Joana Prado");
        ctl<QLineEdit>(o, "EdtDtNascimento")->setText("20/06/1950");
        ctl<QLineEdit>(o, "EdtDtFalecimento")->setText("10/07/2024");
        ctl<QLineEdit>(o, "EdtDtEvento")->setText("11/07/2024");
        ctl<QLineEdit>(o, "EdtHora")->setText("15:40");
        teste::escolhe(ctl<QComboBox>(o, "cbbGaveta"), "G2");
    }
    // Writes the attorney and the link to the event, and returns the attorney's id. Phone and
    // postal code are left out on purpose of the insert: the term test expects those two fields to
    // come out blank.
    int procuradorDoEvento(int idEvento, const char* nome) {
        const int p = insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, cdRGProcurador, nmLogradouroProcurador, "
                             "nnLogradouroProcurador, nmBairroProcurador, nmCidadeProcurador) VALUES (:n, '98765432100', 'RG-77', "
                             "'Av. Beira Mar', '55', 'Meireles', 'Fortaleza') RETURNING idProcurador", {{"n", nome}});
        executa("INSERT INTO qrvProcuradorEvento (idProcurador, idEvento) VALUES (:p, :e)", {{"p", p}, {"e", idEvento}});
        return p;
    }

};

}  // namespace

// The checks run inside the order form while it is open, and the report's text is taken inside a
// second dialog opened from it. The 1095 days are three years of 365; from 11/07/2024 they cross
// no 29 February, so the exhumation falls on 11 July 2027.
TEST_F(OrdemETermo, TheBurialOrderPrintsTheContractThePlotTheTypedDataAndTheEarliestExhumation) {
    auto j = abre();
    // Set by the handler. Without it, a menu entry that was missing or renamed would skip all the
    // checks inside and the test would still pass.
    bool aberta = false;
    QString saida;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& o = dynamic_cast<TfrmImpOrdemSepultamento&>(d);
        aberta = true;
        EXPECT_EQ(o.windowTitle(), "Ordem de Sepultamento");
        preenche(o);
        EXPECT_EQ(ctl<QLineEdit>(o, "btnContrato")->text(), "1234");
        EXPECT_EQ(ctl<QLineEdit>(o, "edtTitularContrato")->text(), "Carlos Titular");
        EXPECT_EQ(ctl<QLineEdit>(o, "edtCPF")->text(), "123.456.789-09");
        EXPECT_EQ(ctl<QLabel>(o, "lblTipojazigo")->text(), "JAZIGO");
        EXPECT_EQ(ctl<QLineEdit>(o, "edtjazigoContrato")->text(), "Cód.: J-10 | Setor.: S1 | Quadra.: Q7");
        EXPECT_EQ(ctl<QComboBox>(o, "cbbGaveta")->itemText(0), "--ESCOLHA UMA GAVETA");
        // The prompt at index 0 plus three drawers.
        EXPECT_EQ(ctl<QComboBox>(o, "cbbGaveta")->count(), 4);
        // Registered while the order form is still open, because printing opens its preview from
        // there. The text is read before the form, which owns the report, goes away.
        dialogos->aoAbrirModal([&](QDialog&) {
            saida = texto(o.frxReport1);
            return 0;
        });
        ctl<QPushButton>(o, "btnImprimir")->click();
        return 0;
    });
    // The entry is found by its caption, so a changed caption makes the assertion on aberta fail.
    for (QAction* a : j->popImprimir->actions())
        if (a->text() == "Ordem de Sepultamento") a->trigger();
    ASSERT_TRUE(aberta);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // 11/07/2024 + 1095 days of the place.
    for (const char* t : {"ORDEM DE SEPULTAMENTO", "Joana Prado", "20/06/1950", "10/07/2024", "11/07/2024", "15:40",
                          "quadra Q7", "J-10", "gaveta G2", "1234", "Carlos Titular", "CPF 123.456.789-09",
                          "Quorvanel Administradora Ltda", "CNPJ 11.222.333/0001-81", "11 de julho de 2027"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << t << "\n" << saida.toStdString();
    // Nothing was written.
    EXPECT_EQ(conta("qrvEvento"), 0);
    EXPECT_EQ(conta("qrvFalecido"), 0);
}

// Calls the data builder without the form. With 30 days, 31/01/2023 goes past the 28 days of
// February to 2 March, which shows that days are added and not a month.
TEST_F(OrdemETermo, TheExhumationDateFollowsTheTypedBurialDateAndThePlacesDays) {
    executa("UPDATE qrvLocal SET nnQtdDiasExumacao = 30 WHERE idLocal = :l", {{"l", idLocal}});
    // By position: contract number, drawer id, name, birth, death, burial date and time. Dates
    // travel as typed text.
    qrv::eventos::OrdemDigitada ordem{"1234", g2, "Joana Prado", "20/06/1950", "10/07/2024", "31/01/2023", "15:40"};
    const auto dados = qrv::eventos::MontaOrdemSepultamento(con(), ordem);
    ASSERT_EQ(dados->rowCount(), 1);
    // The builder already hands over the date written out in Portuguese, so the report has nothing
    // to format.
    EXPECT_EQ(dados->value(0, dados->fieldIndex("dtExumacao")).toString(), "2 de março de 2023");
    EXPECT_EQ(dados->value(0, dados->fieldIndex("cdGaveta")).toString(), "G2");
    // A drawer or contract that does not exist gives no row.
    ordem.idGaveta = gOutro + 100;
    // Only the drawer id was changed; the contract is still a good one, so the empty result is due
    // to the drawer alone.
    EXPECT_EQ(qrv::eventos::MontaOrdemSepultamento(con(), ordem)->rowCount(), 0);
}

// One form serves all the cases, so a refusal must leave it fit for the next attempt.
TEST_F(OrdemETermo, TheBurialOrderChecksItsFieldsInOrderAndFocusesTheOneAtFault) {
    TfrmImpOrdemSepultamento o;
    o.show();
    // A case spoils one field of a complete form and names the message and the control expected to
    // take the focus.
    struct Caso {
        std::function<void()> estraga;  // undone by the next case's full filling
        const char* mensagem;
        bool erro;
        QWidget* campo;
    };
    // With the other fields valid, the message can only come from the spoiled one. The faults
    // cover a blank name, days that don't exist (31/02 and 32/07), an empty date, an hour past 23
    // and the drawer left at its prompt.
    const Caso casos[] = {
        {[&] { ctl<QLineEdit>(o, "EdtNmPessoa")->setText("   "); }, "O Nome é Obrigatório!", false, ctl<QLineEdit>(o, "EdtNmPessoa")},
        {[&] { ctl<QLineEdit>(o, "EdtDtNascimento")->setText("31/02/1950"); }, "A data de Nascimento digitada acima é inválida!", false,
         ctl<QLineEdit>(o, "EdtDtNascimento")},
        {[&] { ctl<QLineEdit>(o, "EdtDtFalecimento")->clear(); }, "A data de Falecimento digitada acima é inválida!", false, ctl<QLineEdit>(o, "EdtDtFalecimento")},
        {[&] { ctl<QLineEdit>(o, "EdtDtEvento")->setText("32/07/2024"); }, "A data de sepultamento digitada acima é inválida!", false, ctl<QLineEdit>(o, "EdtDtEvento")},
        {[&] { ctl<QLineEdit>(o, "EdtHora")->setText("24:10"); }, "A Hora de sepultamento digitada acima é inválida!", false, ctl<QLineEdit>(o, "EdtHora")},
        {[&] { ctl<QComboBox>(o, "cbbGaveta")->setCurrentIndex(0); }, "A Gaveta deve ser Informada!", false, ctl<QComboBox>(o, "cbbGaveta")},
    };
    for (const Caso& c : casos) {
        preenche(o);
        c.estraga();
        // Cleared after the filling and before the click, so that only messages of the print
        // attempt are counted.
        dialogos->limpa();
        ctl<QPushButton>(o, "btnImprimir")->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, c.erro ? qrv::ui::Icone::Erro : qrv::ui::Icone::Informacao);
        // focusWidget() gives the child that last received setFocus in this window, so the check
        // doesn't need the window to be active on the desktop.
        EXPECT_EQ(o.focusWidget(), c.campo) << c.mensagem;
        // The refusal must come before the report is loaded. As the form is shared, a report
        // loaded in one case would also show in the later ones.
        EXPECT_FALSE(o.frxReport1.isLoaded()) << c.mensagem;
    }
}

TEST_F(OrdemETermo, AContractWithoutPlotIsRefusedAndPrintingThenAsksForTheContract) {
    // The contract has a number and a place but no plot.
    const int semJazigo = insere("INSERT INTO qrvContrato (cdContrato, idLocal) VALUES (777, :l) RETURNING idContrato", {{"l", idLocal}});
    ASSERT_GT(semJazigo, 0);
    TfrmImpOrdemSepultamento o;
    o.show();
    // A valid contract is chosen first, so that the refusal has something to clear. On an empty
    // form the blank fields below would prove nothing.
    preenche(o);
    escolheContratoDaOrdem(o, 777);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Contrato Sem definição de Jazigo/gaveta");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // No trace of the earlier contract may stay, or the order could be printed with the holder of
    // one contract and the number of another.
    for (QLineEdit* e : {ctl<QLineEdit>(o, "btnContrato"), ctl<QLineEdit>(o, "edtTitularContrato"), ctl<QLineEdit>(o, "edtCPF"), ctl<QLineEdit>(o, "edtjazigoContrato")})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    dialogos->limpa();
    ctl<QPushButton>(o, "btnImprimir")->click();
    // The name and dates are still those typed by preenche, yet the contract is what is asked for.
    // Unlike the messages about the other fields, this one carries the error icon.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Contrato");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
}

// Follows the requester fields through three states: filled from the holder, replaced by the
// attorney, and emptied when no box is ticked.
TEST_F(OrdemETermo, TheTermTakesTheRequesterFromTheHolderOrAnAttorneyAndClearsItWhenUnticked) {
    const int e = sepultamento("Joana Prado", g1, QDateTime(QDate(2024, 7, 11), QTime(15, 40)));
    procuradorDoEvento(e, "Paulo Procurador");
    TfrmTermoCompromisso t;
    // The test plays the register's part here, handing over the contract and the deceased before
    // the form is shown.
    t.idContrato = contrato;
    t.idFalecido = falecidoDoEvento(e);
    t.show();
    ctl<QCheckBox>(t, "chkTitular")->setChecked(true);
    EXPECT_EQ(ctl<QLineEdit>(t, "edtNomeSolicitante")->text(), "Carlos Titular");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtProfissaoSolicitante")->text(), "Professor");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtEstadoCivilSolicitante")->text(), "Casado");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtRGSolicitante")->text(), "2002-RG");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtCPFSolicitante")->text(), "123.456.789-09");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtTelefoneSolicitante")->text(), "(85) 3333-4444");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtEnderecoSolicitante")->text(), "Rua das Flores");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtNumeroSolicitante")->text(), "120");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtCEPSolicitante")->text(), "60150-160");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtBairroSolicitante")->text(), "Aldeota");
    // City and state share this one field, joined by a hyphen.
    EXPECT_EQ(ctl<QLineEdit>(t, "edtCidadeSolicitante")->text(), "Fortaleza-CE");

    // Ticked while the holder's box is still on: the boxes exclude each other, and the attorney's
    // data must take over without an untick in between.
    ctl<QCheckBox>(t, "chkProcurador")->setChecked(true);
    EXPECT_FALSE(ctl<QCheckBox>(t, "chkTitular")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>(t, "edtNomeSolicitante")->text(), "Paulo Procurador");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtEnderecoSolicitante")->text(), "Av. Beira Mar");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtBairroSolicitante")->text(), "Meireles");
    // The attorney has no phone or postal code, so the holder's must be wiped and not left beside
    // another person's name.
    EXPECT_EQ(ctl<QLineEdit>(t, "edtTelefoneSolicitante")->text(), "");
    EXPECT_EQ(ctl<QLineEdit>(t, "edtCEPSolicitante")->text(), "");

    ctl<QCheckBox>(t, "chkProcurador")->setChecked(false);
    // Goes by the end of the object name, so requester fields not listed above are covered too.
    for (QLineEdit* l : t.findChildren<QLineEdit*>())
        if (l->objectName().endsWith("Solicitante")) {
            // A line edit with an input mask can still return the mask's fixed dots and dashes
            // when nothing is typed, so these are removed before testing for blank.
            EXPECT_TRUE(l->text().remove(QRegularExpression("[.-]")).isEmpty()) << l->objectName().toStdString();
        }
}

// Each round changes the branch of the same contract, opens a fresh register and prints. Branches
// 128 and 149 have unit names of their own; 447 gets the name that a contract without a branch
// also gets at the end.
TEST_F(OrdemETermo, TheTermNamesTheUnitByTheContractsBranchAndPrintsWhatWasTyped) {
    const int e = sepultamento("Joana Prado", g1, QDateTime(QDate(2024, 7, 11), QTime(15, 40)));
    struct Caso {
        int filial;
        const char* unidade;
    };
    for (const Caso& c : {Caso{128, "Quorvanel Parque Ostrevia"}, Caso{149, "Memorial Calventa"}, Caso{447, "Quorvanel Parque Serenalto"}}) {
        executa("UPDATE qrvContrato SET idFilial = :f WHERE idContrato = :c", {{"f", c.filial}, {"c", contrato}});
        auto j = abre();
        // Finds the burial by its date, so the register stands on it when the term is asked for.
        procura(*j, 2, "11/07/2024");
        for (QAction* a : j->popImprimir->actions())
            if (a->text() == "Termo de Compromisso") a->trigger();
        // The term doesn't block the register, so it is looked for after the menu entry has run:
        // first among the register's children, then among the top-level windows, where only a
        // visible one counts.
        auto* t = j->findChild<TfrmTermoCompromisso*>();
        if (!t)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* candidata = qobject_cast<TfrmTermoCompromisso*>(w); candidata && candidata->isVisible()) t = candidata;
        // Stops here when no form was found, since the lines below use the pointer.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->idContrato, contrato);
        EXPECT_EQ(t->idFalecido, falecidoDoEvento(e));
        ctl<QCheckBox>(*t, "chkTitular")->setChecked(true);
        ctl<QLineEdit>(*t, "edtDataPrazo")->setText("30/07/2024");
        // Typed as bare digits; the report is expected to show it with dots and dash.
        ctl<QLineEdit>(*t, "edtCPFFalecido")->setText("11144477735");
        ctl<QLineEdit>(*t, "edtNomeT1")->setText("Rita Testemunha");
        ctl<QLineEdit>(*t, "edtCPFT1")->setText("52998224725");
        ctl<QLineEdit>(*t, "edtNomeT2")->setText("Jorge Testemunha");
        QString saida;
        dialogos->aoAbrirModal([&](QDialog&) {
            saida = texto(t->frxReport1);
            return 0;
        });
        ctl<QPushButton>(*t, "btnVisualizar")->click();
        // The requester's CPF shows punctuation in the form but goes to the report as digits only,
        // whereas those of the deceased and of the witness are printed with it.
        EXPECT_EQ(t->frxReport1.variable("CPFSolicitante"), "12345678909");
        for (const char* trecho : {"TERMO DE COMPROMISSO", c.unidade, "Carlos Titular", "Casado", "Professor", "CPF 12345678909",
                                   "Joana Prado", "CPF 111.444.777-35", "até o dia 30/07/2024", "Fortaleza - CE, 15 de julho de 2024",
                                   "Rita Testemunha", "CPF 529.982.247-25", "Jorge Testemunha", "CNPJ 11.222.333/0001-81"})
            EXPECT_TRUE(saida.contains(QString::fromUtf8(trecho))) << c.filial << ": " << trecho << "\n" << saida.toStdString();
        // Closed so that the search by visible window in the next round can't pick up this one.
        t->close();
    }
    // A contract without a branch still gets its term, with the unit named as any other branch.
    executa("UPDATE qrvContrato SET idFilial = NULL WHERE idContrato = :c", {{"c", contrato}});
    const auto unidade = qrv::eventos::MontaUnidadeDoTermo(con(), contrato);
    // A NULL branch must not lose the row; the city then comes as an empty text.
    ASSERT_EQ(unidade->rowCount(), 1);
    EXPECT_EQ(unidade->value(0, unidade->fieldIndex("nmQuorvanel")).toString(), "Quorvanel Parque Serenalto");
    EXPECT_EQ(unidade->value(0, unidade->fieldIndex("nmCidade")).toString(), "");
}

// The burial order and the commitment term show the logo of the branch kept in the database, and the
// bundled picture of the branch only while the branch has none.
TEST_F(OrdemETermo, TheOrderAndTheTermShowTheBranchsOwnLogo) {
    const int e = sepultamento("Joana Prado", g1, QDateTime(QDate(2024, 7, 11), QTime(15, 40)));
    const int filial = filialDoLocalNoContrato();
    // The round with a stored logo comes first. QSize() is empty and stands for a branch without
    // one, so the second round also shows that the first logo is no longer used.
    for (const QSize logo : {QSize(40, 24), QSize()}) {
        logoDaFilial(filial, logo);
        // The picture is recognised by its size: 40x24 for the stored logo, 200x200 for the
        // bundled one. Comparing whole lists also requires exactly one picture in the report.
        const QStringList esperada{logo.isEmpty() ? QStringLiteral("200x200") : QStringLiteral("40x24")};
        TfrmImpOrdemSepultamento o;
        o.show();
        preenche(o);
        // Only closes the preview; the pictures are read from the form's report afterwards.
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        ctl<QPushButton>(o, "btnImprimir")->click();
        EXPECT_EQ(figuras(o.frxReport1), esperada) << "ordem" << (logo.isEmpty() ? " sem logo" : " com logo");

        // The same branch state is checked on the term, which has its own report and opens a
        // preview of its own.
        TfrmTermoCompromisso t;
        t.idContrato = contrato;
        t.idFalecido = falecidoDoEvento(e);
        t.show();
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        ctl<QPushButton>(t, "btnVisualizar")->click();
        EXPECT_EQ(figuras(t.frxReport1), esperada) << "termo" << (logo.isEmpty() ? " sem logo" : " com logo");
    }
}
