// What sets single reference registers apart: captions and codes, the duplicate-name check, the
// profession's flag search, the event type's flags, the retirement type's list, the grids' yes/no
// columns and the services' upper-case names.
#include "CadastroDeReferenciaTeste.h"

#include "app/Geral.h"
#include "app/Local.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/GrupoDeOpcoes.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>

using namespace qrv::janelas;

using qrv::Money;
using qrv::ui::Resposta;

// Each window is checked against one row of the table: its title, and the codes kept as tags on
// the window and on its three buttons. A 0 is the tag expected where no code is set.
TEST_F(CadastroDeReferencia, CaptionsAndOperationCodes) {
    struct Caso {
        const char* classe;
        const char* legenda;
        int janela;
        // The order is include, alter, delete. For the civil-status window, 102025000, that gives
        // 102025001, 102025002 and 102025005. The retirement types have button codes although
        // their window's own code is 0, so one cannot be worked out from the other.
        std::array<int, 3> botoes;
    };
    const Caso casos[] = {
        {"TfrmCadCartorio", "Cadastro de Cartório", 0, {0, 0, 0}},
        {"TfrmCadEstadoCivil", "Cadastro de Estados Civis", 102025000, {102025001, 102025002, 102025005}},
        {"TfrmCadProfissao", "Cadastro de Profissões", 102024000, {102024001, 102024002, 102024005}},
        {"TfrmCadReligiao", "Cadastro de Religiões", 0, {0, 0, 0}},
        {"TfrmCadTipoAposentadoria", "Tipo de Aposentadoria", 0, {102030121, 102030122, 102030125}},
        {"TfrmCadTipoJazigo", "Cadastro de Tipos de Jazigo", 0, {0, 0, 0}},
        {"TfrmCadTipoEvento", "Cadastro de Tipos de Eventos", 0, {0, 0, 0}},
        {"TfrmCadTipoSepultamento", "Cadastro de Tipo de Sepultamento", 0, {0, 0, 0}},
        {"TfrmCadTipoItem", "Cadastro de Tipo de Itens", 0, {0, 0, 0}},
        {"TfrmCadTipoProtocolo", "Cadastro de Tipo de Protocolo", 0, {0, 0, 0}},
        {"TfrmCadTipoAnexo", "Cadastro de Tipo de Anexo", 0, {0, 0, 0}},
        {"TfrmCadStatus", "Cadastro de Status", 0, {0, 0, 0}},
        {"TfrmCadTipoContrato", "Cadastro de Tipo de Contrato", 0, {0, 0, 0}},
        {"TfrmCadServicoPrestado", "Cadastro de Serviços prestado", 0, {0, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        auto& j = abre(c.classe);
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8(c.legenda));
        EXPECT_EQ(qrv::ui::tag(&j), c.janela);
        EXPECT_EQ(qrv::ui::tag(j.tbtInclui), c.botoes[0]);
        EXPECT_EQ(qrv::ui::tag(j.tbtAltera), c.botoes[1]);
        EXPECT_EQ(qrv::ui::tag(j.tbtExclui), c.botoes[2]);
    }
    // Without the button's code the civil-status register refuses to include.
    abre("TfrmCadEstadoCivil");
    // The permissions are emptied after the window has opened, so the refusal shows that they are
    // looked up when the button is pressed and not just once at opening.
    local->Permissoes.clear();
    clica("tbtInclui");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Incluir nesta janela!");
}

TEST_F(CadastroDeReferencia, DuplicateNamesAreRefusedIgnoringCaseAndAccents) {
    // The two texts differ in the verb alone, which stands in the first sentence and again at the
    // end. Comparing them whole proves that the register knows whether it was including or
    // altering.
    const QString incluir =
        "Não é permitido incluir este Estado Cívil pois já existe um Estado Cívil com este nome.\n\n"
        "Clique no botão 'Cancelar' e depois localize o Estado Cívil desejada ao invés de incluir.";
    const QString alterar =
        "Não é permitido alterar este Estado Cívil pois já existe um Estado Cívil com este nome.\n\n"
        "Clique no botão 'Cancelar' e depois localize o Estado Cívil desejada ao invés de alterar.";
    abre("TfrmCadEstadoCivil");
    insereDireto("SOLTEIRO");
    insereDireto("Casado");
    insereDireto("Viúvo ");  // trailing blanks of the stored name do not count
    // Each name runs into one stored row by another road: "solteiro" differs from "SOLTEIRO" in
    // case, "Viuvo" from "Viúvo " in the accent and the trailing blank, and "Sólteiro" has its
    // accent on the typed side.
    for (const QString nome : {"solteiro", "Viuvo", "Sólteiro"}) {
        dialogos->limpa();
        inclui(nome);
        EXPECT_EQ(dialogos->ultimaMensagem(), incluir) << nome.toStdString();
        EXPECT_EQ(janela->Op, TOperacao::i);
        clica("tbtCancela");
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgEstadoCivil").toInt(), 3);

    // Altering: the record's own name in another case, or a new name, is accepted; another's name not.
    procura("solteiro");
    // The calls build on one another. The record found by the search stays the current one after a
    // save, so the same row goes from "SOLTEIRO" to "Solteiro" to "Solteira", and the last call
    // tries to turn it into "CASADO".
    const auto altera = [&](const QString& nome) {
        dialogos->limpa();
        clica("tbtAltera");
        digitaNome(nome);
        clica("tbtGrava");
    };
    // With case ignored, the new name equals the one stored in this very row. It can be accepted
    // only if the comparison leaves out the record being altered.
    altera("Solteiro");
    EXPECT_TRUE(dialogos->mensagens().empty());
    altera("Solteira");
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(valor("SELECT dsEstadoCivil FROM tbgEstadoCivil WHERE dsEstadoCivil LIKE 'Solt%'").toString(), "Solteira");
    // Now the match is the other row, "Casado", so the change is refused and the window stays in
    // the alteration.
    altera("CASADO");
    EXPECT_EQ(dialogos->ultimaMensagem(), alterar);
    EXPECT_EQ(janela->Op, TOperacao::u);
}

TEST_F(CadastroDeReferencia, ProfessionsAndReligionsHaveTheirOwnDuplicateTexts) {
    abre("TfrmCadProfissao");
    insereDireto("Pedreiro");
    inclui("  pedreiro  ");  // the profession compares without blanks around the name
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não é permitido incluir esta Profissão pois já existe uma Profissão com este nome.\n\n"
              "Clique no botão 'Cancelar' e depois localize a Profissão desejada ao invés de incluir.");
    // The refused profession is not cancelled first; it is left behind with its window when the
    // next register opens.
    abre("TfrmCadReligiao");
    insereDireto("Católica");
    inclui("catolica");
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Não é permitido incluir esta Religião pois já existe uma Religião com este nome.\n\n"
              "Clique no botão 'Cancelar' e depois localize a Religião desejada ao invés de incluir.");
    clica("tbtCancela");
    // An accents-only correction of the record's own name saves.
    insereDireto("Evangelica");
    procura("evangelica");
    clica("tbtAltera");
    digitaNome("Evangélica");
    // The religion's refusal is still recorded from above. Without clearing it, the check after
    // the save would see that old message and fail.
    dialogos->limpa();
    clica("tbtGrava");
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgReligiao WHERE nmReligiao = 'Evangélica'").toInt(), 1);
}

TEST_F(CadastroDeReferencia, ProfessionsAreFoundByTheRetirementFlag) {
    abre("TfrmCadProfissao");
    insereDireto("Pedreiro", {{"flAposentado", 1}});
    insereDireto("Pintor", {{"flAposentado", 0}});
    // The second argument picks the field to search, here the flag. The blanks around the 1 must
    // be dropped before the text is read as a number.
    procura(" 1 ", 1);
    EXPECT_EQ(nomesListados(), QStringList{"Pedreiro"});
    EXPECT_EQ(titulo(1), "Aposentado");
    EXPECT_EQ(celula(0, 1), "Sim");
    // A search text that is not a number is refused; the search button's slot hands the refusal
    // to the application's handler.
    QStringList erros;
    // The handler writes into a local list through a reference, so it is taken out again right
    // after the search, before the list goes out of scope.
    qrv::setErrorHandler([&erros](const QString& m) { erros << m; });
    procura("sim", 1);
    qrv::setErrorHandler({});
    EXPECT_EQ(erros, QStringList{"'sim' não é um valor inteiro válido"});
    EXPECT_EQ(janela->Op, TOperacao::b);

    // The flag goes to the procedure and comes back on the data page.
    clica("tbtInclui");
    digitaNome("Carpinteiro");
    controle<QCheckBox>("chkAposentado")->setChecked(true);
    clica("tbtGrava");
    EXPECT_EQ(valor("SELECT flAposentado FROM tbgProfissao WHERE nmProfissao = 'Carpinteiro'").toInt(), 1);
    clica("tbtAltera");
    EXPECT_TRUE(controle<QCheckBox>("chkAposentado")->isChecked());
}

TEST_F(CadastroDeReferencia, EventTypesWriteTheirFlags) {
    abre("TfrmCadTipoEvento");
    // The two groups are looked up once and used to the end of the test, which holds because the
    // window is not opened again in between. A second abre would leave both pointers dangling.
    auto* tipo = controle<QGroupBox>("rgTipo");
    auto* gavetas = controle<QGroupBox>("rgGavetas");
    struct Caso {
        const char* nome;
        int tipo;
        int gavetas;
        // Option 0 to 3 of the type group sets the digit at that position and -1 sets none; drawer
        // option 0 sets the fifth digit and 1 the sixth. "Exumação" with type 2 and drawer 1 thus
        // gives 0010 followed by 01, "001001".
        const char* esperado;  // the four type flags, then occupy and free
    };
    const Caso casos[] = {{"Sepultamento", -1, 0, "000010"},
                          {"Exumação", 2, 1, "001001"},
                          {"Membro", 1, 0, "010010"},
                          {"Translado", 3, 1, "000101"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        clica("tbtInclui");
        // From the second case on, this also proves that a new record does not inherit the options
        // marked for the one before it.
        EXPECT_EQ(qrv::ui::opcaoMarcada(*tipo), -1);  // both groups start without a choice
        EXPECT_EQ(qrv::ui::opcaoMarcada(*gavetas), -1);
        digitaNome(c.nome);
        qrv::ui::marcaOpcao(*tipo, c.tipo);
        qrv::ui::marcaOpcao(*gavetas, c.gavetas);
        controle<TFloatEdt>("edtComissao")->SetValor(Money::fromCents(1250));
        // Set in each round, not just ticked for the exhumation, so that a tick left from an
        // earlier round cannot reach the next record.
        controle<QCheckBox>("chkMensagem")->setChecked(c.tipo == 2);
        clica("tbtGrava");
        ASSERT_TRUE(dialogos->mensagens().empty());
        const QVariantMap p{{"n", QString::fromUtf8(c.nome)}};
        // The six flags are joined into one text so that a single comparison covers them. In SQL a
        // NULL in such a chain makes the whole result NULL, so the match also proves that each of
        // the six was written with a value.
        EXPECT_EQ(valor("SELECT CAST(flCadastraFalecido AS VARCHAR(1)) || CAST(flCadastraMembroCorpo AS VARCHAR(1)) || "
                        "CAST(flLocalizaFalecido AS VARCHAR(1)) || CAST(flLocalizaMembroCorpo AS VARCHAR(1)) || "
                        "CAST(flOcupaGaveta AS VARCHAR(1)) || CAST(flDesocupaGaveta AS VARCHAR(1)) "
                        "FROM qrvTipoEvento WHERE nmTipoEvento = :n",
                        p)
                      .toString(),
                  c.esperado);
        EXPECT_TRUE(valor("SELECT flFim FROM qrvTipoEvento WHERE nmTipoEvento = :n", p).isNull());
        EXPECT_EQ(valor("SELECT flInsereMensagemNotificaoFalecido FROM qrvTipoEvento WHERE nmTipoEvento = :n", p).toInt(),
                  c.tipo == 2 ? 1 : 0);
        // The commission is read through Query as Money instead of through valor, so that 12.50 is
        // compared as an exact amount of 1250 cents.
        qrv::db::Query q(con());
        q.setSql("SELECT vlComissao FROM qrvTipoEvento WHERE nmTipoEvento = :n");
        q.bind("n", p["n"]).open();
        EXPECT_EQ(q.asMoney("vlComissao"), Money::fromCents(1250));
        // Opened again, the page shows what was saved.
        clica("tbtAltera");
        EXPECT_EQ(qrv::ui::opcaoMarcada(*tipo), c.tipo);
        EXPECT_EQ(qrv::ui::opcaoMarcada(*gavetas), c.gavetas);
        EXPECT_EQ(controle<TFloatEdt>("edtComissao")->Valor(), Money::fromCents(1250));
        clica("tbtCancela");
    }
    // A drawer choice is required.
    clica("tbtInclui");
    digitaNome("Velório");
    clica("tbtGrava");
    // Neither group is marked here, yet the message asks for the drawer. The type may stay open:
    // "Sepultamento" was saved above with no type option.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe se Ocupa/Desocupa Gaveta!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoEvento WHERE nmTipoEvento = 'Velório'").toInt(), 0);
    clica("tbtCancela");
    // A stored type with neither drawer flag shows "Desocupa Gaveta".
    insereDireto("Antigo");
    procura("antigo");
    clica("tbtAltera");
    EXPECT_EQ(qrv::ui::opcaoMarcada(*gavetas), 1);
    // Without a type flag no type option is marked, whereas the drawer group falls back to an
    // option of its own.
    EXPECT_EQ(qrv::ui::opcaoMarcada(*tipo), -1);
    EXPECT_EQ(titulo(1), "Ocupa Gaveta");
}

TEST_F(CadastroDeReferencia, RetirementTypesListEveryRowAndKeepTheSearch) {
    abre("TfrmCadTipoAposentadoria");
    EXPECT_EQ(titulo(0), "Tipo de Aposentadoria");
    EXPECT_EQ(titulo(1), "Gera Benfício");
    EXPECT_EQ(janela->dbg->model()->columnCount(), 2);  // the raw columns are not shown
    insereDireto("Por idade", {{"flGeraBeneficio", 1}});
    insereDireto("Por invalidez", {{"flGeraBeneficio", 0}});
    insereDireto("Especial", {{"flGeraBeneficio", 0}});
    // "POR" leaves out "Especial" and keeps the two names that contain it, in name order: "Por
    // idade" comes before "Por invalidez" because d sorts before n.
    procura("POR");
    EXPECT_EQ(nomesListados(), (QStringList{"Por idade", "Por invalidez"}));
    EXPECT_EQ(celula(0, 1), "Sim");
    EXPECT_EQ(celula(1, 1), "Não");
    // A new type: the list after the save holds every row, and the search text is in force for the
    // later lists of the window.
    clica("tbtInclui");
    digitaNome("Por tempo de contribuição");
    controle<QCheckBox>("chkGeraBeneficio")->setChecked(true);
    clica("tbtGrava");
    EXPECT_TRUE(dialogos->mensagens().empty());
    // The search for "POR" would give three of the four rows, so the 4 shows that the list after a
    // save is not narrowed by it.
    EXPECT_EQ(nomesListados().size(), 4);
    // The name condition is needed because "Por idade" has the flag set as well; the flag
    // condition proves that the tick was stored. ChaveID must be the new row's key although four
    // rows are listed.
    EXPECT_EQ(janela->ChaveID,
              valor("SELECT idTipoAposentadoria FROM tbgTipoAposentadoria WHERE flGeraBeneficio = 1 "
                    "AND nmTipoAposentadoria LIKE 'Por tempo%'")
                  .toInt());
    janela->QRY.close();
    janela->Operacao(TOperacao::b);
    clica("tbtCancela");
    procura("tempo");
    EXPECT_EQ(nomesListados(), QStringList{"Por tempo de contribuição"});
}

TEST_F(CadastroDeReferencia, ARetirementTypePickerThatSavesReturnsTheNewKey) {
    // This is the include code the caption test lists for the window. The handler below presses no
    // other button that needs a code.
    local->Permissoes = QStringList{"102030121"};
    TfrmSimples* frm = nullptr;
    // The handler plays the user. It has to be in place before CriaFormSP is called, since that
    // call does not return until the modal window is done.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadReferencia&>(d);
        p.tbtInclui->click();
        qobject_cast<QLineEdit*>(p.CampoNome())->setText("Rural");
        p.tbtGrava->click();
        // No button is pressed to confirm a choice: saving already ends the picker, and the result
        // read here is the one CriaFormSP is expected to return.
        return p.result();
    });
    const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmCadTipoAposentadoria");
    ASSERT_TRUE(classe);
    EXPECT_EQ(local->CriaFormSP(*classe, frm, true, false, 25, 0), qrv::ui::mrOk);
    EXPECT_EQ(local->Coringa,
              valor("SELECT idTipoAposentadoria FROM tbgTipoAposentadoria WHERE nmTipoAposentadoria = 'Rural'").toString());
    // CriaFormSP hands the window out through frm and the test disposes of it. Deleting is
    // harmless if frm was left null.
    delete frm;
}

TEST_F(CadastroDeReferencia, YesNoColumnsOfPlotTypesStatusesAndServices) {
    abre("TfrmCadTipoJazigo");
    clica("tbtInclui");
    digitaNome("Gaveta tripla");
    controle<TIntegerEdt>("edtQtdGavetas")->SetValor(3);
    controle<QCheckBox>("chkVertical")->setChecked(true);
    controle<QCheckBox>("chkDesativado")->setChecked(true);
    clica("tbtGrava");
    // Three columns are packed into one number: 3 drawers times 100, plus vertical 1 times 10,
    // plus horizontal 0, makes 310. No condition is needed as the table has one row.
    EXPECT_EQ(valor("SELECT qtGavetas * 100 + flVertical * 10 + flHorizontal FROM qrvTipoJazigo").toInt(), 310);
    // The cells are name, drawers, vertical, horizontal and deactivated. The extra parentheses
    // keep the macro from splitting its arguments at the commas inside the braces. The capitals of
    // "SIM" count too: professions show "Sim".
    EXPECT_EQ((QStringList{celula(0, 0), celula(0, 1), celula(0, 2), celula(0, 3), celula(0, 4)}),
              (QStringList{"Gaveta tripla", "3", "SIM", "NÃO", "SIM"}));

    abre("TfrmCadStatus");
    clica("tbtInclui");
    digitaNome("Ativo");
    controle<QLineEdit>("edtDescricao")->setText("  Contrato em dia  ");
    controle<QCheckBox>("chkAtivo")->setChecked(true);
    clica("tbtGrava");
    EXPECT_EQ(titulo(1), "Ativo");
    EXPECT_EQ(celula(0, 1), "SIM");
    // The blanks typed around the description are gone from the stored text.
    EXPECT_EQ(valor("SELECT dsStatus FROM qrvStatus").toString(), "Contrato em dia");
    EXPECT_EQ(controle<QCheckBox>("chkAtivo")->text(), "Ativo");

    abre("TfrmCadServicoPrestado");
    clica("tbtInclui");
    auto* nome = controle<QLineEdit>("edtNome");
    nome->setFocus();
    // The letters go in as key events because setText would put the text in without any key being
    // pressed, and the change to upper case is tested on typing. The edit takes the letter from
    // the event's text, so the key code can stay 0.
    for (const QChar letra : QString("café")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(letra));
        QApplication::sendEvent(nome, &tecla);
    }
    EXPECT_EQ(nome->text(), "CAFÉ");  // typing turns into upper case
    controle<QCheckBox>("chkDesativado")->setChecked(true);
    clica("tbtGrava");
    EXPECT_EQ(valor("SELECT nmServico FROM qrvServicoPrestado").toString(), "CAFÉ");
    // With chkDesativado ticked the cell reads "Não", so this column shows the opposite of the
    // tick, while the last column of the plot types repeats it.
    EXPECT_EQ(celula(0, 1), "Não");
}

TEST_F(CadastroDeReferencia, ARetirementTypeSavedAmongOthersIsTheRowShownAndPicked) {
    // Every row is listed after a save: the saved one is the current row, so "Altera" opens it and a
    // picker hands back its key, not the first row's.
    abre("TfrmCadTipoAposentadoria");
    insereDireto("Especial");
    insereDireto("Por idade");
    janela.reset();
    // The picker needs the first code to include; the second lets the window opened later press
    // "Altera".
    local->Permissoes = QStringList{"102030121", "102030122"};
    TfrmSimples* frm = nullptr;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadReferencia&>(d);
        p.tbtInclui->click();
        qobject_cast<QLineEdit*>(p.CampoNome())->setText("Invalidez");
        p.tbtGrava->click();
        return p.result();
    });
    const TClasseJanela* classe = RegistroDeJanelas::procura("TfrmCadTipoAposentadoria");
    ASSERT_TRUE(classe);
    EXPECT_EQ(local->CriaFormSP(*classe, frm, true, false, 25, 0), qrv::ui::mrOk);
    const QString invalidez =
        valor("SELECT idTipoAposentadoria FROM tbgTipoAposentadoria WHERE nmTipoAposentadoria = 'Invalidez'").toString();
    // By name the rows are "Especial", "Invalidez", "Por idade". The new one lands in the middle,
    // so taking either the first or the last row would give another key.
    EXPECT_EQ(local->Coringa, invalidez);
    delete frm;

    abre("TfrmCadTipoAposentadoria");
    clica("tbtInclui");
    digitaNome("Temporária");
    clica("tbtGrava");
    EXPECT_EQ(janela->QRY.recordCount(), 4);
    clica("tbtAltera");
    EXPECT_EQ(qobject_cast<QLineEdit*>(janela->CampoNome())->text(), "Temporária");
    // The four rows are "Especial", "Invalidez", "Por idade" and "Temporária", which puts the
    // saved one at index 3. The grid's current row must agree with the record the data page
    // opened.
    EXPECT_EQ(janela->dbg->currentIndex().row(), 3);  // the last by name
}

TEST_F(CadastroDeReferencia, ABlankTypedAfterANameDoesNotHideItsDuplicate) {
    // Trailing blanks count on neither side of the comparison, also where the name is kept as typed.
    abre("TfrmCadEstadoCivil");
    insereDireto("Solteiro");
    // Here the blanks are on the typed side; the stored "Viúvo " in the earlier duplicate test has
    // them on the other. Checking how the message starts is enough, as the whole text is compared
    // there.
    inclui("solteiro  ");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Não é permitido incluir este Estado Cívil"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgEstadoCivil").toInt(), 1);
    abre("TfrmCadReligiao");
    insereDireto("Espírita");
    dialogos->limpa();
    inclui("ESPIRITA ");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Não é permitido incluir esta Religião"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tbgReligiao").toInt(), 1);
}

TEST_F(CadastroDeReferencia, ALongCeremonialIsSearchedWhole) {
    abre("TfrmCadReligiao");
    // The word begins at character 302, after 300 letters and a blank, so a search over a
    // shortened copy of the text would miss it.
    insereDireto("Budista", {{"dsCerimonial", QString(300, QLatin1Char('x')) + " incenso"}});
    procura("incenso", 1);
    EXPECT_EQ(nomesListados(), QStringList{"Budista"});
}

TEST_F(CadastroDeReferencia, AnEventTypeWithBothDrawerFlagsShowsOccupy) {
    abre("TfrmCadTipoEvento");
    // With both flags set the first option has to win. "Libera", with the second flag alone, shows
    // that option 0 is not simply the answer for any stored type.
    insereDireto("Duplo", {{"flOcupaGaveta", 1}, {"flDesocupaGaveta", 1}});
    insereDireto("Libera", {{"flDesocupaGaveta", 1}});
    auto* gavetas = controle<QGroupBox>("rgGavetas");
    for (const auto& [nome, esperado] : {std::pair{"Duplo", 0}, std::pair{"Libera", 1}}) {
        SCOPED_TRACE(nome);
        procura(nome);
        clica("tbtAltera");
        EXPECT_EQ(qrv::ui::opcaoMarcada(*gavetas), esperado);
        clica("tbtCancela");
    }
}

TEST_F(CadastroDeReferencia, NamesKeepWithinTheWidthOfTheirProcedureParameter) {
    // The edits take no more than the parameter holds, and the procedures keep what they are given
    // within that width on both databases.
    abre("TfrmCadCartorio");
    EXPECT_EQ(controle<QLineEdit>("edtNome")->maxLength(), 70);
    EXPECT_EQ(controle<QLineEdit>("edtDados")->maxLength(), 240);
    abre("TfrmCadTipoContrato");
    clica("tbtInclui");
    digitaNome("Perpétuo");
    // A QPlainTextEdit has no length limit of its own, so all 120 letters reach the save. The
    // stored text is cut to 100 and no message is shown.
    qobject_cast<QPlainTextEdit*>(controle<QWidget>("mmoDescricao"))->setPlainText(QString(120, QLatin1Char('d')));
    clica("tbtGrava");
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(valor("SELECT dsTipoContrato FROM qrvTipoContrato").toString(), QString(100, QLatin1Char('d')));
}
