// The generic pickers and the justification prompt, opened as their openers do and answered by
// clicking their controls.
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "app/windows/ufrmMensagemJustificativa.h"
#include "app/windows/ufrmMontaCheckBox.h"
#include "app/windows/ufrmMontaListBox.h"
#include "platform/db/SchemaInstaller.h"
#include "support/TeclasDeTeste.h"
#include "support/TesteComBanco.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using qrv::db::Query;
using qrv::ui::mrOk;

namespace {

// Reads the rows in list order and skips hidden ones. The filter hides items without removing
// them, so count() alone would not show its effect.
QStringList visiveis(const QListWidget* lista) {
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        if (!lista->item(i)->isHidden()) textos << lista->item(i)->text();
    return textos;
}

// Gives each test a small table of four rows, and the helpers the tests use to fill a picker from
// it and to look up the expected key.
class Selecao : public TesteComBanco {
protected:
    // The base SetUp goes first because the statements below already run on the connection con()
    // returns.
    void SetUp() override {
        TesteComBanco::SetUp();
        // {{ID}} is a placeholder, not SQL: translate() replaces it according to the backend of
        // the connection, so the same text must not go to execRaw untranslated.
        con().execRaw(qrv::db::SchemaInstaller::translate(
            "CREATE TABLE teste_Quadra (idQuadra {{ID}}, nmQuadra VARCHAR(50))", con().backend()));
        // The rows mix upper and lower case and include a literal percent sign for the filter
        // checks. Insertion order also differs from name order: Ala 50% goes in last but sorts
        // first. Tests that address rows by number depend on which order their query uses.
        for (const char* nome : {"QUADRA A", "Quadra B", "SETOR NORTE", "Ala 50%"}) {
            Query q(con());
            q.setSql("INSERT INTO teste_Quadra (nmQuadra) VALUES (:n)");
            q.bind("n", nome).exec();
        }
    }
    // Looks the key up by name, so no test assumes which numbers the database handed out. The
    // names in the table must stay unique for this.
    int idDe(const QString& nome) {
        return valor("SELECT idQuadra FROM teste_Quadra WHERE nmQuadra = :n", {{"n", nome}}).toInt();
    }
    // A list picker filled as its openers fill it.
    void preenche(TfrmMontaListBox& frm, bool filtra) {
        frm.lblTitulo->setText("Escolha a Quadra");
        // Chooses how the search text acts: true hides the rows that do not match, false leaves
        // all of them shown and moves to a matching one.
        frm.flFilterQry = filtra;
        frm.CampoChave = "idQuadra";
        frm.CampoString = "nmQuadra";
        // The sort fixes the row numbers the tests use: 0 Ala 50%, 1 QUADRA A, 2 Quadra B, 3 SETOR
        // NORTE.
        frm.qryDados.setSql("SELECT idQuadra, nmQuadra FROM teste_Quadra ORDER BY nmQuadra");
        MontaListBox(frm.CampoChave, frm.CampoString, frm.lsbLista, frm.qryDados, false);
    }
};

}  // namespace

TEST_F(Selecao, ListPickerFiltersAndReturnsTheChosenRow) {
    TfrmMontaListBox frm;
    preenche(frm, true);
    // The handler is registered before the dialog runs. executaModal() further down calls it in
    // place of a user, and the value it returns is the result the test checks.
    dialogos->aoAbrirModal([&](QDialog&) {
        EXPECT_EQ(frm.windowTitle(), "Listagem");
        // Lower-case text set from code stays lower case, yet it finds both spellings, so the
        // match itself ignores case.
        frm.edtLocaliza->setText("qua");
        EXPECT_EQ(frm.edtLocaliza->text(), "qua");  // only typing turns it upper case
        EXPECT_EQ(visiveis(frm.lsbLista), QStringList({"QUADRA A", "Quadra B"}));
        frm.edtLocaliza->setText("50%");
        EXPECT_EQ(visiveis(frm.lsbLista), QStringList{"Ala 50%"});
        frm.edtLocaliza->setText("%");  // no wildcard: the text as it stands
        EXPECT_EQ(visiveis(frm.lsbLista), QStringList{"Ala 50%"});
        frm.edtLocaliza->clear();
        EXPECT_EQ(visiveis(frm.lsbLista).size(), 4);

        frm.btnCOnfirma->click();  // nothing selected
        EXPECT_EQ(dialogos->ultimaMensagem(), "Não Foi selecionado Nenhum Item!");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        // A result of 0 means the dialog has not been accepted or cancelled, so the refused click
        // left it open and the steps below can go on with the same form.
        EXPECT_EQ(frm.result(), 0);

        frm.lsbLista->setCurrentRow(2);  // Quadra B, in name order: Ala 50%, QUADRA A, Quadra B, SETOR NORTE
        frm.edtLocaliza->setText("SETOR");  // hides the selected row: nothing is chosen any more
        frm.btnCOnfirma->click();
        EXPECT_EQ(frm.result(), 0);
        frm.edtLocaliza->clear();
        // The row has to be chosen again: showing the hidden rows does not by itself give the
        // confirmation a selection.
        frm.lsbLista->setCurrentRow(2);
        teste::enter(frm.lsbLista);
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    // The answer is read from the query, which the picker leaves positioned on the chosen row. Row
    // 2 of the list must therefore be the record of Quadra B.
    EXPECT_EQ(frm.qryDados.asInteger("idQuadra"), idDe("Quadra B"));
    EXPECT_EQ(frm.qryDados.asString("nmQuadra"), "Quadra B");
}

// Without the filter, the whole text has to equal an item, ignoring case: "SETOR" moves nowhere,
// "setor norte" reaches SETOR NORTE.
TEST_F(Selecao, ListPickerWithoutFilterJumpsToTheItemWithTheTypedText) {
    TfrmMontaListBox frm;
    preenche(frm, false);
    frm.edtLocaliza->setText("SETOR");
    EXPECT_EQ(frm.lsbLista->currentRow(), -1);
    EXPECT_EQ(visiveis(frm.lsbLista).size(), 4);
    frm.edtLocaliza->setText("setor norte");
    ASSERT_NE(frm.lsbLista->currentItem(), nullptr);
    EXPECT_EQ(frm.lsbLista->currentItem()->text(), "SETOR NORTE");
    dialogos->aoAbrirModal([&](QDialog&) {
        // Enter in the search box confirms the row the text has jumped to, with no need to move
        // into the list.
        teste::enter(frm.edtLocaliza);
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    EXPECT_EQ(frm.qryDados.asInteger("idQuadra"), idDe("SETOR NORTE"));
}

// By keyboard: a filter that leaves one row and Enter picks that row; Down goes from the text into the
// list and, from no chosen row, to the first row shown, then row by row.
TEST_F(Selecao, ListPickerByKeyboardEnterPicksTheOnlyRowLeftAndDownStartsAtTheFirst) {
    // One run of the keyboard: the text typed into the search box, the keys pressed after it and
    // the name that must be picked.
    struct Caso { const char* filtro; std::vector<int> teclas; const char* escolhida; };
    // "qua" leaves QUADRA A and Quadra B, so one Down takes the first and two take the second.
    // With no text all four rows stay and the first in name order is Ala 50%.
    const Caso casos[] = {
        {"setor", {Qt::Key_Return}, "SETOR NORTE"},
        {"qua", {Qt::Key_Down, Qt::Key_Return}, "QUADRA A"},
        {"qua", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}, "Quadra B"},
        {"", {Qt::Key_Down, Qt::Key_Return}, "Ala 50%"},
    };
    for (const Caso& c : casos) {
        // A new form for each case keeps the filter and selection of the previous one from
        // deciding the outcome.
        TfrmMontaListBox frm;
        preenche(frm, true);
        dialogos->aoAbrirModal([&](QDialog&) {
            // Qt gives keyboard focus only inside the active window. Without this, hasFocus()
            // would be false and focusWidget() could be null.
            QApplication::setActiveWindow(&frm);
            EXPECT_TRUE(frm.edtLocaliza->hasFocus());
            QTest::keyClicks(frm.edtLocaliza, c.filtro);
            // The focused widget is asked for again before each key, because Down moves the focus
            // from the text box to the list and the next key must go there.
            for (const int tecla : c.teclas) QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(tecla));
            return frm.result();
        });
        // The last message is added to the failure text, since a refused pick explains itself
        // there.
        ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk) << c.filtro << dialogos->ultimaMensagem().toStdString();
        EXPECT_EQ(frm.qryDados.asString("nmQuadra"), c.escolhida) << c.filtro;
    }

    // In the list itself, Down from no chosen row goes to the first row, not the second.
    TfrmMontaListBox frm;
    preenche(frm, true);
    dialogos->aoAbrirModal([&](QDialog&) {
        QApplication::setActiveWindow(&frm);
        frm.lsbLista->setFocus();
        // Qt can make the first row current when a list gains focus, without selecting it. A plain
        // Down from there would land on QUADRA A, so the check starts from an empty selection.
        EXPECT_TRUE(frm.lsbLista->selectedItems().isEmpty());
        QTest::keyClick(frm.lsbLista, Qt::Key_Down);
        QTest::keyClick(frm.lsbLista, Qt::Key_Return);
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    EXPECT_EQ(frm.qryDados.asString("nmQuadra"), "Ala 50%");
}

TEST_F(Selecao, CheckListPickerReturnsTheTickedKeys) {
    TfrmMontaCheckBox frm;
    frm.lblTitulo->setText("Quadras");
    // Sorted by key, unlike the list picker, so positions follow insertion: 0 QUADRA A, 2 SETOR
    // NORTE, 3 Ala 50%.
    auto q = NovaQuery("SELECT idQuadra, nmQuadra FROM teste_Quadra ORDER BY idQuadra");
    MontaClb("idQuadra", "nmQuadra", frm.clbLista, *q, true, true);
    // One item is disabled to show that the box that marks all reaches it as well.
    frm.clbLista->item(3)->setFlags(frm.clbLista->item(3)->flags() & ~Qt::ItemIsEnabled);
    dialogos->aoAbrirModal([&](QDialog&) {
        EXPECT_EQ(frm.chkMarcar->text(), "Marcar / Desmarcar Todos");
        frm.chkMarcar->click();
        // The keys come as one comma-separated string, so three commas stand for four keys.
        EXPECT_EQ(ChavesClb(frm.clbLista).count(','), 3);  // disabled items too
        frm.chkMarcar->click();
        EXPECT_EQ(ChavesClb(frm.clbLista), "");
        frm.btnConfirma->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Não Foi selecionado Nenhum Item!");
        EXPECT_EQ(frm.result(), 0);
        frm.clbLista->item(0)->setCheckState(Qt::Checked);
        frm.clbLista->item(2)->setCheckState(Qt::Checked);
        frm.btnConfirma->click();
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    // The ticked keys are joined with a comma and a space, in list order.
    EXPECT_EQ(ChavesClb(frm.clbLista),
              QString::number(idDe("QUADRA A")) + ", " + QString::number(idDe("SETOR NORTE")));
}

TEST_F(Selecao, JustificationRefusesAShortTextAndCountsCharacters) {
    TfrmMensagemJustificativa frm;
    frm.lblTitulo->setText("Informe o motivo da ativação do contrato");
    // Set before the dialog opens, because the label already shows the minimum when the handler
    // starts.
    frm.QtdMinimoLimiteCaractere = 20;
    dialogos->aoAbrirModal([&](QDialog&) {
        EXPECT_EQ(frm.windowTitle(), "Motivo");
        EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Mínimo: 20 | Digitado: 0");
        // Text made of blanks counts as empty and gets the message for a missing text, not the one
        // for a short text.
        frm.mmoMsg->setPlainText("   \n  ");
        frm.btnConfirmar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A justificativa é Obrigatória!");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        // Blanks at both ends are not counted: 2 spaces, 19 letters, a space and a line break give
        // 19, one short of the minimum.
        frm.mmoMsg->setPlainText("  " + QString(19, 'x') + " \n");
        EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Mínimo: 20 | Digitado: 19");
        frm.btnConfirmar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A justificativa deve conter no mínimo 20 caracteres!");
        EXPECT_EQ(frm.result(), 0);
        frm.mmoMsg->setPlainText("Cliente quitou tudo");  // 19
        frm.btnConfirmar->click();
        EXPECT_EQ(frm.result(), 0);
        frm.mmoMsg->setPlainText("Cliente quitou tudo.");  // 20
        frm.btnConfirmar->click();
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    EXPECT_EQ(frm.mmoMsg->toPlainText(), "Cliente quitou tudo.");
    // One message for each refusal: the blank text, the 19 letters and the 19-character sentence.
    // The accepted text adds none.
    EXPECT_EQ(dialogos->mensagens().size(), 3u);
}

// A limit that is not set is left out of the label. With none set, " curto " has 7 characters but
// counts as 5 and is accepted.
TEST_F(Selecao, JustificationCounterWithoutLimitsAndWithAMaximum) {
    {
        TfrmMensagemJustificativa frm;
        dialogos->aoAbrirModal([&](QDialog&) {
            EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Digitado: 0");
            frm.mmoMsg->setPlainText(" curto ");
            EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Digitado: 5");
            frm.btnConfirmar->click();  // no minimum: any text
            return frm.result();
        });
        EXPECT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    }
    TfrmMensagemJustificativa frm;
    frm.QtdMinimoLimiteCaractere = 3;
    frm.QtdMaxCampo = 10;
    dialogos->aoAbrirModal([&](QDialog&) {
        EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Mínimo: 3 | Máximo: 10 | Digitado: 0");
        // The 15 characters are cut to the first 10, the space included, and the counter shows the
        // length after the cut.
        frm.mmoMsg->setPlainText("quinze letras!!");
        EXPECT_EQ(frm.mmoMsg->toPlainText(), "quinze let");
        EXPECT_EQ(frm.lblInfor->text(), "Caracteres: Mínimo: 3 | Máximo: 10 | Digitado: 10");
        // The text now meets both limits, so mrCancel can come only from this button.
        frm.Button1->click();
        return frm.result();
    });
    EXPECT_EQ(qrv::ui::dialogos().executaModal(frm), qrv::ui::mrCancel);
}

namespace {

// Sets up two employees with an open career and one whose career has ended, all sharing a surname
// apart from accent and apostrophe, so a search by name alone would match all three.
class FuncionarioAtivo : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        const int centro = insere("INSERT INTO dbFolha.folFilial (nmFilial) VALUES ('Centro')",
                                 "SELECT MAX(idFilial) FROM dbFolha.folFilial");
        const int norte = insere("INSERT INTO dbFolha.folFilial (nmFilial) VALUES ('Zona Norte')",
                                "SELECT MAX(idFilial) FROM dbFolha.folFilial");
        const int coveiro = insere("INSERT INTO dbFolha.folCargo (nmCargo) VALUES ('Coveiro')",
                                   "SELECT MAX(idCargo) FROM dbFolha.folCargo");
        funcionario("Ana D'Ávila", "12345678909", "A100", coveiro, centro, false);
        funcionario("Bruno Davila", "98765432100", "A200", coveiro, norte, false);
        funcionario("Carlos Davila", "11144477735", "A300", coveiro, centro, true);  // left
    }
    // Runs the insert, then reads the new key with the second statement. Taking the highest key is
    // right only while nothing else inserts into that table in between.
    int insere(const QString& sql, const QString& ultimo) {
        Query q(con());
        q.setSql(sql);
        q.exec();
        return valor(ultimo).toInt();
    }
    // Writes the employee first, since the career row needs its key. The end date on the career is
    // what separates an active employee from one who left.
    void funcionario(const QString& nome, const QString& cpf, const QString& matricula, int cargo, int filial,
                     bool encerrada) {
        Query q(con());
        q.setSql("INSERT INTO dbFolha.folFuncionario (nmFuncionario, cpf, cdMatriculaDp) VALUES (:n, :c, :m)");
        q.bind("n", nome).bind("c", cpf).bind("m", matricula).exec();
        const int id = valor("SELECT MAX(idFuncionario) FROM dbFolha.folFuncionario").toInt();
        q.setSql("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargo, idFilial, dtInicio, dtFim)"
                 " VALUES (:f, :c, :fi, :i, :fim)");
        // An empty QVariant is bound as NULL, which leaves the career open.
        q.bind("f", id).bind("c", cargo).bind("fi", filial).bind("i", QDate(2020, 1, 1))
            .bind("fim", encerrada ? QVariant(QDate(2023, 6, 30)) : QVariant())
            .exec();
    }
    // Searches as a user would and returns the names found. The item is the position in the search
    // box: 0 name, 1 CPF, 2 branch, 3 registration number.
    QStringList busca(TfrmListaFuncionarioAtivo& frm, int item, const QString& texto) {
        frm.cbbLocalizaPor->setCurrentIndex(item);
        frm.edtLocaliza->setText(texto);
        frm.btnLocaliza->click();
        QStringList nomes;
        // A search can leave the query closed, and then there are no rows to walk.
        if (!frm.qry.isOpen()) return nomes;
        for (frm.qry.first(); !frm.qry.eof(); frm.qry.next()) nomes << frm.qry.asString("nmFuncionario");
        // The loop ends past the last row, so the query goes back to the first for whatever the
        // test does next.
        frm.qry.first();
        return nomes;
    }
};

}  // namespace

TEST_F(FuncionarioAtivo, ListsOnlyActiveCareersAndReturnsThePickedEmployee) {
    TfrmListaFuncionarioAtivo frm;
    dialogos->aoAbrirModal([&](QDialog&) {
        EXPECT_EQ(frm.windowTitle(), "Lista de Funcionários Ativos");
        EXPECT_EQ(frm.cbbLocalizaPor->currentText(), "Nome do Funcionario");
        struct Caso { int item; QString texto; QStringList nomes; };
        // Names match on a part, ignoring case and accents, so "ÁVILA" also finds Davila; an
        // apostrophe in the text is harmless. A CPF must be complete: "987654" finds nobody.
        // "centro" gives Ana alone, and "A300" nobody, because Carlos has left.
        const Caso casos[] = {
            {0, "ÁVILA", {"Ana D'Ávila", "Bruno Davila"}},
            {0, "d'ávila", {"Ana D'Ávila"}},
            {1, "98765432100", {"Bruno Davila"}},
            {1, "987654", {}},
            {2, "centro", {"Ana D'Ávila"}},
            {3, "A200", {"Bruno Davila"}},
            {3, "A300", {}},
        };
        for (const Caso& c : casos) {
            // Clears the messages of the case before, so the checks below see only what this
            // search raised.
            dialogos->limpa();
            EXPECT_EQ(busca(frm, c.item, c.texto), c.nomes) << c.texto.toStdString();
            if (c.nomes.isEmpty()) {
                EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum Funcionário foi localizado!");
                EXPECT_EQ(frm.edtLocaliza->text(), "");
            } else {
                EXPECT_TRUE(dialogos->mensagens().empty());
                EXPECT_EQ(frm.dbg->model()->columnCount(), 4);
            }
        }
        // Spaces alone count as no text, and the search is refused with an error.
        busca(frm, 0, "   ");
        EXPECT_EQ(dialogos->ultimaMensagem(), "Digite a informação a ser pesquisada.");
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(frm.result(), 0);

        busca(frm, 0, "davila");
        // "davila" finds Ana and Bruno in that order, so row 1 is Bruno.
        frm.dbg->selectRow(1);
        teste::enter(frm.dbg);
        return frm.result();
    });
    ASSERT_EQ(qrv::ui::dialogos().executaModal(frm), mrOk);
    EXPECT_EQ(frm.qry.asString("nmFuncionario"), "Bruno Davila");
    EXPECT_EQ(frm.qry.asString("Cargo"), "Coveiro");
    // Stored as bare digits, the CPF comes out of the list query with its punctuation.
    EXPECT_EQ(frm.qry.asString("CPF"), "987.654.321-00");
    EXPECT_EQ(frm.qry.asInteger("idFuncionario"),
              valor("SELECT idFuncionario FROM dbFolha.folFuncionario WHERE cdMatriculaDp = 'A200'").toInt());
}

// Tries Enter both before any search and after one that finds nobody; neither may close the dialog
// with a pick.
TEST_F(FuncionarioAtivo, EnterOnAnEmptyGridPicksNothing) {
    TfrmListaFuncionarioAtivo frm;
    dialogos->aoAbrirModal([&](QDialog&) {
        teste::enter(frm.dbg);
        busca(frm, 0, "ninguém");
        teste::enter(frm.dbg);
        // A result of 0 is turned into mrCancel to end the dialog. Had Enter picked something, its
        // own result would come through and fail the check below.
        return frm.result() == 0 ? qrv::ui::mrCancel : frm.result();
    });
    EXPECT_EQ(qrv::ui::dialogos().executaModal(frm), qrv::ui::mrCancel);
}

TEST_F(FuncionarioAtivo, AnEmptyPayrollSaysWhereEmployeesComeFrom) {
    Query apaga(con());
    // With no WHERE clause this ends all careers, so the employees still exist but none is active.
    // The search must then explain where employees come from instead of saying that none was
    // found.
    apaga.setSql("UPDATE dbFolha.folCarreira SET dtFim = :d");
    apaga.bind("d", QDate(2023, 6, 30)).exec();
    TfrmListaFuncionarioAtivo frm;
    dialogos->aoAbrirModal([&](QDialog&) {
        busca(frm, 0, "davila");
        EXPECT_EQ(dialogos->ultimaMensagem(),
                  "Não há funcionário ativo cadastrado. Os funcionários vêm do sistema de folha de pagamento do grupo; "
                  "onde nenhum deles usa este banco de dados, importe-os de um arquivo CSV com a ferramenta "
                  "qrv-importa-csv (veja o README).");
        frm.close();
        return 0;
    });
    // The result is not checked, since this test is about the message.
    qrv::ui::dialogos().executaModal(frm);
}
