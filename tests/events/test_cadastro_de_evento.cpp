// The event register as a clerk uses it: a burial recorded for the contract's plot, found by each
// search, the save's checks in their order, the exhumation five years later, the 48-hour lock, the
// drawer released and changed, and two windows saving the same event.
#include "EventosDeTeste.h"
#include "events/ufrmEditaJazigoEvento.h"
#include "events/ufrmHistoricoEvento.h"

#include "platform/core/ExceptionGuard.h"
#include "support/LinhaDaTabela.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>

// Drives the event form's own controls on behalf of a clerk and checks what reaches the database,
// the form's state and the recorded messages. The clock is set first, because the five-year and
// 48-hour rules depend on dates. A test then opens a window, fills an insert or loads a row
// through a search, and clicks a button. Answers and dialog handlers have to be registered before
// the click that opens the dialog, since a modal dialog runs inside that click. The form's
// operation is read through Op: b while browsing, i while inserting, u while altering.
class CadastroDeEvento : public EventosDeTeste {
protected:
    // The clock is set after the base set-up and stays at 2 March 2026, 11:00, unless a test moves
    // it. The dates typed in the tests are chosen around that moment, so changing it shifts the
    // five-year and 48-hour results.
    void SetUp() override {
        EventosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(11, 0)));
    }
    QAction* acao(TfrmCadEvento& j, const QString& nome) { return j.findChild<QAction*>(nome); }
    // Takes the highest id, so with several events it gives the newest one and not the sole one.
    // Tests that already hold an older burial rely on this to reach the event just saved.
    int eventoUnico() { return valor("SELECT MAX(idEvento) FROM qrvEvento").toInt(); }
    // A new burial typed in, not saved: the contract's drawer `gaveta`, the deceased's name and death date.
    void digitaSepultamento(TfrmCadEvento& j, const QString& gaveta) {
        // The insert is opened before any field is filled. The event's own date and hour are not
        // typed here, yet callers save without adding them, so the tests count on the form
        // proposing both for a new event.
        j.tbtInclui->click();
        escolheTipo(j, "Inumação");
        escolheContrato(j, 1234);
        escolheGaveta(j, gaveta);
        edt(j, "edtNomeFalecido")->setText("Ana Souza");
        edt(j, "edtFalecimento")->setText("28/02/2026");
    }
};

TEST_F(CadastroDeEvento, SepultamentoPeloContratoOcupaAGavetaEEncontradoPorCadaBusca) {
    auto j = abre();
    novoSepultamento(*j, "José Antônio Pereira", "G2", "01/03/2026", "09:15");
    // The ids read below mean something only if the save went through, so a message here stops the
    // test and prints its text.
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(conta("qrvEvento"), 1);
    const int evento = eventoUnico();
    const int falecido = falecidoDoEvento(evento);
    EXPECT_EQ(ocupante(g2), falecido);
    EXPECT_EQ(valor("SELECT nmFalecido FROM qrvFalecido").toString(), "José Antônio Pereira");
    EXPECT_EQ(valor("SELECT idCartorio FROM qrvFalecido").toInt(), 67);
    EXPECT_EQ(valor("SELECT nnOrdemSepultamento FROM qrvEvento").toString(), "ORD-77");
    EXPECT_EQ(valor("SELECT idUsuarioCadastro FROM qrvEvento").toInt(), usuario);
    // After the save the list holds the saved event alone, in the browse state.
    EXPECT_EQ(j->QRY.recordCount(), 1);
    EXPECT_EQ(j->Op, TOperacao::b);
    EXPECT_TRUE(j->tbtOpcoes->isVisible());
    // The tool bar lays its buttons out again when events are processed.
    j->tbtInclui->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(j->tbtOpcoes->isVisible());
    j->tbtCancela->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(j->tbtOpcoes->isVisible());

    // A second event, of another contract, that the searches must leave out.
    const int outro = novoContrato(99123, outroJazigo);
    // Written straight into the table with no deceased, so a search by name cannot find it. Its
    // contract 99123 shares the digits 123 with 1234, which is what makes "%123%" find two events
    // while plain "123" finds none.
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta) VALUES (:c, 7, :d, :g)",
            {{"c", outro}, {"d", QDateTime(QDate(2026, 2, 28), QTime(8, 0))}, {"g", gOutro}});
    // One row per search: the search mode, the typed text and the number of events expected. "jose
    // ant" finds "José Antônio Pereira", so case and accents are ignored and the start of a name
    // is enough, but "Antônio" alone finds nothing because it is not at the start. "28/02/2026"
    // finds the event of 08:00, so the hour does not count.
    struct Caso {
        int modo;
        QString texto;
        int achados;
    } casos[] = {
        {0, "1234", 1},      {0, "123", 0},        {0, "%123%", 2},      {1, "J-10", 1},       {1, "j-1%", 2},
        {2, "01/03/2026", 1}, {2, "28/02/2026", 1}, {2, "02/03/2026", 0}, {3, "jose ant", 1},  {3, "Antônio", 0},
        {4, "ORD", 0},       {4, "X", 0},
        // A backslash or an exclamation mark typed is a plain character, never an escape (a pattern
        // ending in a backslash, compared with a longer code, was refused by the server).
        {0, "123\\", 0},   {0, "!%", 0},         {1, "J-1\\", 0},    {1, "J-1!%", 0},      {4, "ORD\\", 0},
    };
    // The burial order searched is the deceased's own; the event's is written on the event.
    executa("UPDATE qrvFalecido SET nnOrdemSepultamento = 'ORD-77'");
    // Index 10 is the row {4, "ORD"}. Its 0 becomes 1 because the deceased now has the order
    // ORD-77, which starts with that text. The index is by position: a row added above it in the
    // table would make this line change the wrong case.
    casos[10].achados = 1;
    // A search the server refuses would reach the application's error box.
    QStringList erros;
    // The handler is global and keeps a reference to the local list, so it must be gone before the
    // list is. The guard is declared after the list and therefore runs first on leaving, also when
    // a check ends the test early.
    qrv::setErrorHandler([&erros](const QString& m) { erros << m; });
    const auto restaura = qScopeGuard([] { qrv::setErrorHandler({}); });
    for (const Caso& c : casos) {
        // Messages and errors are emptied before the search, so that a failure is reported with
        // the text that caused it and not with a leftover of the case before.
        dialogos->limpa();
        erros.clear();
        procura(*j, c.modo, c.texto);
        EXPECT_EQ(j->QRY.recordCount(), c.achados) << c.modo << " " << c.texto.toStdString();
        EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
        EXPECT_TRUE(erros.isEmpty()) << c.texto.toStdString() << ": " << erros.join(' ').toStdString();
    }
    // A search date that is no date is refused with a message.
    dialogos->limpa();
    // 31 February has the right shape but is not in the calendar, so this reaches the check of the
    // date itself and not just of its format.
    procura(*j, 2, "31/02/2026");
    EXPECT_EQ(dialogos->ultimaMensagem(), "A data digitada para a pesquisa é inválida!");
}

// The save stops at the first check that fails, so one message is expected per attempt. Starting
// from an insert with just its type chosen, the test mends one field at a time and sees the next
// check speak.
TEST_F(CadastroDeEvento, AsVerificacoesDaGravacaoNaOrdem) {
    auto j = abre();
    j->tbtInclui->click();
    escolheTipo(*j, "Inumação");
    struct Caso {
        std::function<void()> prepara;
        QString mensagem;
        QString pagina;
    } casos[] = {
        {[&] { edt(*j, "edtHora")->clear(); }, "Favor a Informa a hora do Evento!", "tbsPrincipal"},
        {[&] { edt(*j, "edtHora")->setText("10:3"); }, "A hora do Evento digitada é inválida!", "tbsPrincipal"},
        {[&] {
             edt(*j, "edtHora")->setText("10:30");
             edt(*j, "edtDataEvento")->setText("31/02/2026");
         },
         "A data do Evento digitada é inválida!", "tbsPrincipal"},
        {[&] { edt(*j, "edtDataEvento")->setText("01/03/2026"); }, "Informar um Número de Contrato Válido!", "tbsPrincipal"},
        {[&] { escolheContrato(*j, 1234); }, "Informar uma Gaveta para o Evento!", "tbsDadosFalecido"},
        {[&] { escolheGaveta(*j, "G1"); }, "Informar o Nome do Falecido!", "tbsDadosFalecido"},
        {[&] { edt(*j, "edtNomeFalecido")->setText("Ana"); }, "A data do Falecimento digitada é inválida!", "tbsDadosObito"},
    };
    // The cases build on one another and cannot be reordered or run alone. For example, the third
    // sets the hour to 10:30, which satisfies the second, and puts in 31/02/2026; the fourth mends
    // that date and so uncovers the missing contract.
    for (Caso& c : casos) {
        c.prepara();
        dialogos->limpa();
        j->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), c.mensagem);
        // A refused save also brings forward the page that holds the field to mend: drawer and
        // name on tbsDadosFalecido, the death date on tbsDadosObito. The form stays in the insert
        // and no event is written.
        EXPECT_EQ(j->pgcDados->currentWidget()->objectName(), c.pagina) << c.mensagem.toStdString();
        EXPECT_EQ(j->Op, TOperacao::i);
        EXPECT_EQ(conta("qrvEvento"), 0);
    }
    // The death date was the last thing missing. Left empty, it was reported as invalid in the
    // last case, so there is no separate message for an empty one.
    edt(*j, "edtFalecimento")->setText("28/02/2026");
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvEvento"), 1);
}

TEST_F(CadastroDeEvento, GravacaoQueFalhaNoMeioNaoDeixaNadaEMantemATela) {
    auto j = abre();
    // The drawer is free when picked here and taken by the time of the save. The refusal therefore
    // has to come from a check made while saving, not from the list the clerk chose from.
    digitaSepultamento(*j, "G1");
    // Another clerk takes the drawer between the pick and the save.
    sepultamento("Bruno Lima", g1, QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("Escolha uma Gaveta Desocupada!")) << dialogos->ultimaMensagem().toStdString();
    // The one event and the one deceased are those of Bruno Lima. Counting both tables shows that
    // the refused save left neither half of its own record behind.
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(conta("qrvFalecido"), 1);
    EXPECT_EQ(j->Op, TOperacao::i);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    // A transaction left open would carry over into the second save below, which uses the same
    // form after the failure.
    EXPECT_FALSE(con().inTransaction());
    // Choosing a free drawer and saving again records the event once.
    escolheGaveta(*j, "G3");
    j->tbtGrava->click();
    EXPECT_EQ(conta("qrvEvento"), 2);
    EXPECT_EQ(ocupante(g3), falecidoDoEvento(eventoUnico()));
}

TEST_F(CadastroDeEvento, ExumacaoCincoAnosDepoisDesocupaAGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Carla Dias", g1, QDateTime(QDate(2021, 3, 2), QTime(9, 0))));
    auto j = abre();
    // Opens a fresh insert and saves it with the given date. Messages are emptied just before the
    // save, so what is counted afterwards comes from the save and not from filling the fields.
    const auto exumacao = [&](const QString& data) {
        j->tbtInclui->click();
        escolheTipo(*j, "Exumação");
        edt(*j, "edtDataEvento")->setText(data);
        escolheContrato(*j, 1234);
        escolheFalecido(*j, "Carla Dias");
        dialogos->limpa();
        j->tbtGrava->click();
    };
    // On the fifth anniversary: held back, two messages, nothing written.
    exumacao("02/03/2026");
    // Burial on 2 March 2021 plus five years is 2 March 2026, and that very day is still too
    // early. The size is asserted because the next two lines index the messages.
    ASSERT_EQ(dialogos->mensagens().size(), 2u);
    EXPECT_EQ(dialogos->mensagens()[0].texto, "A exumação ainda não pode ser realizada!");
    EXPECT_EQ(dialogos->mensagens()[1].texto, "Você não possui permissão para liberar esta exumação!");
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(ocupante(g1), falecido);
    // The refused exhumation is still open as an insert, so it is given up before the next one
    // starts.
    j->tbtCancela->click();

    // The next day it is saved, and "Desocupar Gaveta" (ticked) frees the drawer.
    exumacao("03/03/2026");
    // The clock still stands at 2 March, so the typed date of 3 March is what counts towards the
    // five years, and a date one day ahead is accepted.
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvEvento"), 2);
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(valor("SELECT idFalecido FROM qrvEvento WHERE idTipoEvento = 2").toInt(), falecido);
}

TEST_F(CadastroDeEvento, GrupoQueLiberaExumaAntesDosCincoAnos) {
    // Two years before the test's clock, so without the group given on the next line this
    // exhumation would be held back as in the test above.
    sepultamento("Carla Dias", g1, QDateTime(QDate(2024, 3, 2), QTime(9, 0)));
    executa("INSERT INTO segUsuarioGrupo (idPessoa, idGrupo) VALUES (:p, 132)", {{"p", usuario}});
    auto j = abre();
    j->tbtInclui->click();
    escolheTipo(*j, "Exumação");
    escolheContrato(*j, 1234);
    escolheFalecido(*j, "Carla Dias");
    // Unticked, the exhumation is saved while the drawer keeps its occupant. That is the state the
    // list names "Exumação Não Concluída".
    ctl<QCheckBox>(*j, "chkDesocupaGaveta")->setChecked(false);
    j->tbtGrava->click();
    EXPECT_EQ(conta("qrvEvento"), 2);
    // Saved without freeing: listed as not concluded until the drawer is released.
    procura(*j, 0, "1234");
    QStringList tipos;
    for (j->QRY.first(); !j->QRY.eof(); j->QRY.next()) tipos << j->QRY.asString("nmTipoEvento");
    EXPECT_EQ(tipos, (QStringList{"Inumação", "Exumação Não Concluída"}));
}

TEST_F(CadastroDeEvento, LiberarGavetaPerguntaEDepoisDesocupa) {
    const int falecido = falecidoDoEvento(sepultamento("Carla Dias", g1, QDateTime(QDate(2019, 3, 2), QTime(9, 0))));
    // Builds the pending state directly: an exhumation on record with flDesocupaGaveta at 0 while
    // the deceased still occupies the drawer. It is what the release action has to finish.
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, flDesocupaGaveta) "
            "VALUES (:c, 2, :d, :g, :f, 0)",
            {{"c", contrato}, {"d", QDateTime(QDate(2026, 3, 1), QTime(8, 0))}, {"g", g1}, {"f", falecido}});
    auto j = abre();
    procura(*j, 0, "1234");
    // Row 1 is the exhumation and row 0 the burial. The action works on the row under the cursor,
    // so the position decides which event is released.
    j->QRY.moveTo(1);
    dialogos->responde(qrv::ui::Resposta::Nao);
    acao(*j, "LiberarGavetaExumacao1")->trigger();
    EXPECT_EQ(ocupante(g1), falecido);
    // "Não" is the default button, so a hurried Enter does not empty a drawer.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    dialogos->responde(qrv::ui::Resposta::Sim);
    acao(*j, "LiberarGavetaExumacao1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Gaveta Liberada com Sucesso!");
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(valor("SELECT flDesocupaGaveta FROM qrvEvento WHERE idTipoEvento = 2").toInt(), 1);

    // The burial row now names a drawer that holds nobody: the deceased differs from the occupant.
    j->QRY.moveTo(0);
    acao(*j, "LiberarGavetaExumacao1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Falecido é diferente do que está na Gaveta Atualmente!");

    // Without the right to change drawers nothing is asked.
    local->Permissoes.removeAll("23231");
    auto k = abre();
    procura(*k, 0, "1234");
    dialogos->limpa();
    acao(*k, "LiberarGavetaExumacao1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Alterar nesta janela!");
}

TEST_F(CadastroDeEvento, AlterarGavetaMoveOEventoParaOutra) {
    const int evento = sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    const int falecido = falecidoDoEvento(evento);
    auto j = abre();
    procura(*j, 0, "1234");
    // The handler plays the clerk inside the modal dialog. It tries to confirm without a new
    // drawer, which must give a message and leave the occupant where it is, and then cancels.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& e = dynamic_cast<TfrmEditaJazigoEvento&>(d);
        EXPECT_EQ(e.edtGavetaAtual->text(), "G1");
        EXPECT_EQ(e.edtJazigo->text(), "Cód.: J-10 | Setor.: S1 | Quadra.: Q7");
        e.btnAlterar->click();  // no new drawer yet
        return qrv::ui::mrCancel;
    });
    acao(*j, "AlterarGavetaOssuario1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe a Nova Gaveta a Ser Usada");
    EXPECT_EQ(ocupante(g1), falecido);

    dialogos->aoAbrirModal([this](QDialog& d) {
        auto& e = dynamic_cast<TfrmEditaJazigoEvento&>(d);
        // The second handler is registered from within the first, because the drawer picker opens
        // on top of this dialog when btnBuscaGaveta is clicked below. It has to be waiting before
        // that click.
        dialogos->aoAbrirModal([](QDialog& p) {
            auto& g = dynamic_cast<TfrmGavetasContrato&>(p);
            // The drawer is looked up by its code in column 0, so the test does not depend on the
            // order in which the picker lists the free drawers.
            for (int i = 0; i < g.lstGavetas->topLevelItemCount(); ++i)
                if (g.lstGavetas->topLevelItem(i)->text(0) == "G3") g.lstGavetas->setCurrentItem(g.lstGavetas->topLevelItem(i));
            g.btnOk->click();
            return g.result();
        });
        e.btnBuscaGaveta->click();
        EXPECT_EQ(e.btnGaveta->text(), "Cód.: G3");
        e.btnAlterar->click();
        return e.result();
    });
    acao(*j, "AlterarGavetaOssuario1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Gaveta atualizada com Sucesso!");
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(ocupante(g3), falecido);
    // The list is read back too: the row must show the new drawer without another search by the
    // clerk.
    EXPECT_EQ(j->QRY.asString("cdGaveta"), "G3");
}

TEST_F(CadastroDeEvento, BloqueioDasQuarentaEOitoHorasNaAlteracao) {
    const QDateTime quando(QDate(2026, 2, 27), QTime(10, 0));
    sepultamento("Carla Dias", g1, quando);
    struct Caso {
        // Minutes after the event, around the limit. From 27 February 10:00, 2880 minutes lead to
        // 1 March 10:00, which may still be altered; 2881 minutes, at 10:01, are locked. The limit
        // itself is therefore on the open side.
        int minutos;
        bool bloqueia;
    } casos[] = {{47 * 60 + 59, false}, {48 * 60, false}, {48 * 60 + 1, true}};
    for (const Caso& c : casos) {
        defineAgora(quando.addSecs(qint64(c.minutos) * 60));
        // A new window per case, opened after the clock is moved, so that an alteration begun in
        // one case is not still open in the next.
        auto j = abre();
        procura(*j, 0, "1234");
        dialogos->limpa();
        j->tbtAltera->click();
        if (c.bloqueia) {
            EXPECT_EQ(dialogos->ultimaMensagem(),
                      "Evento com mais de 48Hs Após o Cadastro!\rAlteração poderá ser feita apenas com liberação dos gestores!");
            EXPECT_EQ(j->Op, TOperacao::b);
        } else {
            EXPECT_TRUE(dialogos->mensagens().empty()) << c.minutos;
            EXPECT_EQ(j->Op, TOperacao::u) << c.minutos;
        }
    }
    // The release lets the event be altered once the list was read again.
    auto j = abre();
    // The clock still stands where the last case left it, at 48 hours and one minute, so this
    // event is locked until it is released.
    procura(*j, 0, "1234");
    acao(*j, "LiberarEdicao1")->trigger();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Edição Liberada Com Sucesso!");
    dialogos->limpa();
    j->tbtAltera->click();
    // Still browsing: the row in the list was read before the release. The search below reads it
    // again, and the same click then opens the alteration.
    EXPECT_EQ(j->Op, TOperacao::b);
    procura(*j, 0, "1234");
    dialogos->limpa();
    j->tbtAltera->click();
    EXPECT_EQ(j->Op, TOperacao::u);
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(CadastroDeEvento, SegundaJanelaQueGravaOMesmoEventoESabeQueEleMudou) {
    sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    auto primeira = abre();
    auto segunda = abre();
    // Both windows load the event and enter the alteration before either saves, so they start from
    // the same state. Saving the first before the second had loaded would leave no conflict to
    // detect.
    for (auto* j : {primeira.get(), segunda.get()}) {
        procura(*j, 0, "1234");
        j->tbtAltera->click();
        ASSERT_EQ(j->Op, TOperacao::u);
    }
    edt(*primeira, "edtCausaMorte")->setText("Parada cardíaca");
    primeira->tbtGrava->click();
    EXPECT_EQ(valor("SELECT dsCausaMorte FROM qrvFalecido").toString(), "Parada cardíaca");
    dialogos->limpa();
    edt(*segunda, "edtCausaMorte")->setText("Outra causa");
    segunda->tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("Este evento foi alterado em outra janela")) << dialogos->ultimaMensagem().toStdString();
    // The refused window stays in the alteration, so the clerk does not lose what was typed, and
    // the cause of death saved by the first window stands.
    EXPECT_EQ(segunda->Op, TOperacao::u);
    EXPECT_EQ(valor("SELECT dsCausaMorte FROM qrvFalecido").toString(), "Parada cardíaca");
}

TEST_F(CadastroDeEvento, TrocaDeTipoAjustaCaixasContratoOrigemEPaginas) {
    auto j = abre();
    j->tbtInclui->click();
    escolheTipo(*j, "Exumação");
    EXPECT_TRUE(edt(*j, "edtCaixaOssaria1")->isVisible());
    // A text is put in so that the change of type has something to clear. Hiding the field alone
    // would leave a box number on a burial, where the clerk could not see it.
    edt(*j, "edtCaixaOssaria1")->setText("CX-1");
    escolheTipo(*j, "Inumação");
    EXPECT_FALSE(edt(*j, "edtCaixaOssaria1")->isVisible());
    EXPECT_TRUE(edt(*j, "edtCaixaOssaria1")->text().isEmpty());
    EXPECT_TRUE(edt(*j, "edtOS")->isEnabled());

    // A member type hides the death data.
    escolheTipo(*j, "Inumação de Membro");
    EXPECT_FALSE(j->pgcDados->isTabVisible(2));
    escolheTipo(*j, "Inumação");
    EXPECT_TRUE(j->pgcDados->isTabVisible(2));

    // Type 3 asks about another contract: No leaves it hidden; Yes and a cancelled picker leave it
    // shown and empty.
    dialogos->responde(qrv::ui::Resposta::Nao);
    escolheTipo(*j, "Translado");
    EXPECT_FALSE(edt(*j, "edtContratoOrigem")->isVisible());
    EXPECT_FALSE(edt(*j, "edtOS")->isEnabled());
    dialogos->responde(qrv::ui::Resposta::Sim);
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    escolheTipo(*j, "Translado");
    EXPECT_TRUE(edt(*j, "edtContratoOrigem")->isVisible());
    EXPECT_TRUE(edt(*j, "edtContratoOrigem")->text().isEmpty());
}

TEST_F(CadastroDeEvento, ExclusaoPedeODireitoPerguntaEDesocupaAGaveta) {
    const int falecido = falecidoDoEvento(sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0))));
    local->Permissoes.removeAll("23223");
    {
        // The block closes this window before the right is given back, so the deletion below is
        // tried from a window opened with it.
        auto j = abre();
        procura(*j, 0, "1234");
        j->tbtExclui->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Excluir nesta janela!");
        EXPECT_EQ(conta("qrvEvento"), 1);
    }
    local->Permissoes << "23223";
    auto j = abre();
    procura(*j, 0, "1234");
    dialogos->responde(qrv::ui::Resposta::Nao);
    j->tbtExclui->click();
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(conta("qrvEvento"), 1);
    EXPECT_EQ(ocupante(g1), falecido);
    dialogos->responde(qrv::ui::Resposta::Sim);
    j->tbtExclui->click();
    EXPECT_EQ(conta("qrvEvento"), 0);
    // Deleting a burial also empties its drawer; otherwise the drawer would stay taken by a
    // deceased with no event.
    EXPECT_EQ(ocupante(g1), 0);
    EXPECT_EQ(j->QRY.recordCount(), 0);
}

TEST_F(CadastroDeEvento, FunerariaEscolhidaNoCadastroEHistoricoDoEvento) {
    const int funeraria = insere("INSERT INTO qrvFunerariaPrestadora (nmFunerariaPrestadora) VALUES ('Funerária Bom Pastor') "
                                 "RETURNING idFunerariaPrestadora",
                                 {});
    local->Permissoes << "23249";
    auto j = abre();
    digitaSepultamento(*j, "G1");
    // Searches the picker with the lower-case fragment "pastor", which is enough to find
    // "Funerária Bom Pastor", and confirms it. The form then shows the name, while the event
    // stores the id.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& f = dynamic_cast<TfrmCad_SPComum&>(d);
        f.cmbLocalizaPor->setCurrentIndex(0);
        f.EdtTextoLocaliza->setText("pastor");
        f.BtnLocaliza->click();
        f.btnOK->click();
        return f.result();
    });
    j->pgcDados->setCurrentIndex(2);
    ctl<QAbstractButton>(*j, "btnFuneraria")->click();
    EXPECT_EQ(edt(*j, "edtFuneraria")->text(), "Funerária Bom Pastor");
    j->tbtGrava->click();
    EXPECT_EQ(valor("SELECT idFunerariaPrestadora FROM qrvEvento").toInt(), funeraria);

    executa("INSERT INTO qrvHistoricoEvento (idEvento, dtHistorico, idUsuario, dsHistorico) VALUES (:e, :d, :u, 'Inclusão')",
            {{"e", eventoUnico()}, {"d", QDateTime(QDate(2026, 3, 2), QTime(11, 0))}, {"u", usuario}});
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& h = dynamic_cast<TfrmHistoricoEvento&>(d);
        EXPECT_EQ(h.lsvHistorico->topLevelItemCount(), 1);
        return qrv::ui::mrOk;
    });
    ctl<QAbstractButton>(*j, "tbtHistorico")->click();
    // The check on the history list sits inside the handler and would be skipped in silence if the
    // dialog did not open. No handler left waiting proves that it ran.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// The deceased typed on its pages is saved whole, and shown again alike from the register's list and,
// when a later event picks it, from the deceased's record.
TEST_F(CadastroDeEvento, OFalecidoDigitadoVoltaIgualDaListaEDoRegistro) {
    auto j = abre();
    j->tbtInclui->click();
    escolheTipo(*j, "Inumação");
    edt(*j, "edtDataEvento")->setText("01/03/2026");
    edt(*j, "edtHora")->setText("09:15");
    escolheContrato(*j, 1234);
    escolheGaveta(*j, "G2");
    // Control names with the text typed in them. The same table fills the form, builds the
    // expected lines and reads the screen back, so a field added here is covered in all three; its
    // column is still to be added to the database check below.
    const std::pair<const char*, const char*> digitados[] = {
        {"edtNomeFalecido", "Rosa Lima"}, {"edtFalecimento", "01/03/2026"}, {"edtNascimento", "10/04/1950"},
        {"edtPai", "Pedro Lima"},         {"edtQtdFilhos", "3"},            {"edtLogradouro", "Rua das Palmeiras"},
        {"edtNumero", "12"},              {"edtCEP", "60000-000"},          {"edtCausaMorte", "Natural"},
        {"edtDeclaracaoObito", "DO-9"},
    };
    for (const auto& [nome, texto] : digitados) edt(*j, nome)->setText(texto);
    ctl<QCheckBox>(*j, "chkTanato")->setChecked(true);
    teste::escolhe(ctl<QComboBox>(*j, "cbbSexo"), "Feminino");
    j->tbtGrava->click();
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    const int falecido = falecidoDoEvento(eventoUnico());
    // Compares the stored row column by column. "10/04/1950" must arrive as 1950-04-10, "Feminino"
    // as flMasculino=0, and the mother's name, which was not typed, as NULL and not as an empty
    // text.
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvFalecido", "idFalecido", falecido,
                                   {"nmFalecido", "dtNascimento", "dtFalecimento", "nmPai", "nmMae", "flMasculino", "qtFilhos",
                                    "nmLogradouro", "nnEndereco", "cdCEP", "cdDeclaracaoObito", "dsCausaMorte", "flTanato",
                                    "idCartorio"}),
              (QStringList{"nmFalecido=Rosa Lima", "dtNascimento=1950-04-10 00:00:00", "dtFalecimento=2026-03-01 00:00:00",
                           "nmPai=Pedro Lima", "nmMae=NULL", "flMasculino=0", "qtFilhos=3",
                           "nmLogradouro=Rua das Palmeiras", "nnEndereco=12", "cdCEP=60000-000", "cdDeclaracaoObito=DO-9",
                           "dsCausaMorte=Natural", "flTanato=1", "idCartorio=67"}));
    // Reads the screen at the moment it is called, so one function serves for the saved event and
    // for the deceased picked by the exhumation. Both must give the same lines.
    const auto mostrados = [&] {
        QStringList r;
        for (const auto& [nome, texto] : digitados) r << QString::fromLatin1(nome) + "=" + edt(*j, nome)->text();
        r << "chkTanato=" + QString::number(ctl<QCheckBox>(*j, "chkTanato")->isChecked());
        r << "cbbSexo=" + ctl<QComboBox>(*j, "cbbSexo")->currentText();
        return r;
    };
    QStringList esperados;
    for (const auto& [nome, texto] : digitados) esperados << QString::fromLatin1(nome) + "=" + texto;
    esperados << "chkTanato=1" << "cbbSexo=Feminino";
    // The list shows the saved event.
    EXPECT_EQ(mostrados(), esperados);
    // An exhumation that picks the deceased shows it from its record.
    j->tbtInclui->click();
    escolheTipo(*j, "Exumação");
    escolheContrato(*j, 1234);
    escolheFalecido(*j, "Rosa Lima");
    EXPECT_EQ(mostrados(), esperados);
    j->tbtCancela->click();
}

TEST_F(CadastroDeEvento, CaixasOssariasSaoSoDoEventoCarregado) {
    // Holds the event's id, not the deceased's: it is turned into the deceased's id for the insert
    // below and used as idEvento at the end.
    const int sepultado = sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    executa("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento, idGaveta, idFalecido, flDesocupaGaveta, cdCaixaOssaria, "
            "cdCaixaOssariaDois) VALUES (:c, 2, :d, :g, :f, 0, 'CX-1', 'CX-2')",
            {{"c", contrato}, {"d", QDateTime(QDate(2026, 3, 2), QTime(8, 0))}, {"g", g1}, {"f", falecidoDoEvento(sepultado)}});
    auto j = abre();
    procura(*j, 0, "1234");
    ASSERT_EQ(j->QRY.recordCount(), 2);
    // Loads the event of the given type as a clerk would: back to the list, cursor on the row,
    // then to the data page. The trip to the list matters, because choosing the page already in
    // front is no page change and would not load the new row.
    const auto mostra = [&](int tipo) {
        j->PGC->setCurrentWidget(j->tbsLista);
        for (int i = 0; i < 2; ++i) {
            j->QRY.moveTo(i);
            if (j->QRY.asInteger("idTipoEvento") == tipo) break;
        }
        j->PGC->setCurrentWidget(j->tbsDados);
        return QStringList{edt(*j, "edtCaixaOssaria1")->text(), edt(*j, "edtCaixaOssaria2")->text(),
                           edt(*j, "edtCaixaOssaria1")->isVisible() ? "visível" : "oculta"};
    };
    // The exhumation shows its boxes; the burial shown after it shows none of them.
    EXPECT_EQ(mostra(2), (QStringList{"CX-1", "CX-2", "visível"}));
    EXPECT_EQ(mostra(1), (QStringList{"", "", "oculta"}));
    // Altering the burial after the exhumation was shown keeps the burial without boxes.
    j->tbtAltera->click();
    ASSERT_EQ(j->Op, TOperacao::u);
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(teste::linhaDaTabela(con(), "qrvEvento", "idEvento", sepultado, {"cdCaixaOssaria", "cdCaixaOssariaDois"}),
              (QStringList{"cdCaixaOssaria=NULL", "cdCaixaOssariaDois=NULL"}));
    EXPECT_EQ(valor("SELECT cdCaixaOssaria FROM qrvEvento WHERE idTipoEvento = 2").toString(), "CX-1");
}

TEST_F(CadastroDeEvento, BuscaDuranteInclusaoOuAlteracaoPerguntaAntesDeDescartar) {
    sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    auto j = abre();
    digitaSepultamento(*j, "G2");
    // The carriage return belongs to the message, which is compared whole.
    const QString pergunta = QString::fromUtf8("Há dados digitados que não foram gravados.\rDeseja pesquisar e descartá-los?");
    // A search while inserting asks first; "Não" keeps the insert as typed, and its save records it.
    j->PGC->setCurrentWidget(j->tbsLista);
    dialogos->limpa();
    dialogos->responde(qrv::ui::Resposta::Nao);
    procura(*j, 0, "1234");
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(dialogos->ultimaMensagem(), pergunta);
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(j->Op, TOperacao::i);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    dialogos->limpa();
    // The refused search must leave more than the visible text: the insert still has to be
    // complete enough to save, giving the second event.
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvEvento"), 2);

    // A search while altering, answered "Sim", gives the alteration up: browsing, nothing left to save.
    j->tbtAltera->click();
    ASSERT_EQ(j->Op, TOperacao::u);
    edt(*j, "edtCausaMorte")->setText("Outra causa");
    dialogos->limpa();
    dialogos->responde(qrv::ui::Resposta::Sim);
    procura(*j, 0, "1234");
    EXPECT_EQ(dialogos->ultimaMensagem(), pergunta);
    EXPECT_EQ(j->Op, TOperacao::b);
    EXPECT_FALSE(j->tbtGrava->isEnabled());
    EXPECT_EQ(j->PGC->currentWidget(), j->tbsLista);
    EXPECT_EQ(j->QRY.recordCount(), 2);
    // Neither burial was given a cause of death elsewhere in this test, so a single row here would
    // mean that the discarded alteration had been written.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvFalecido WHERE dsCausaMorte IS NOT NULL").toInt(), 0);
}

TEST_F(CadastroDeEvento, VoltarDaListaDuranteInclusaoOuAlteracaoMantemODigitado) {
    // Ten days before the test's clock, so this event is past the 48 hours, unlike the one typed
    // below.
    const int antigo = sepultamento("Carla Dias", g1, QDateTime(QDate(2026, 2, 20), QTime(9, 0)));
    auto j = abre();
    digitaSepultamento(*j, "G2");
    // To the list and back by the tab: the insert is still as typed.
    j->PGC->setCurrentWidget(j->tbsLista);
    j->PGC->setCurrentWidget(j->tbsDados);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    EXPECT_EQ(edt(*j, "edtContrato")->text(), "1234");
    dialogos->limpa();
    j->tbtGrava->click();
    ASSERT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    ASSERT_EQ(conta("qrvEvento"), 2);
    const int novo = eventoUnico();

    // Altering the new event, Enter on the old one in the list (past its 48 hours) comes back to the
    // new one as typed: the old one is neither loaded nor saved.
    procura(*j, 0, "1234");
    // Puts the list's cursor on the event with this id. If the id is not listed, the cursor ends
    // on the last row.
    const auto linha = [&](int evento) {
        for (int i = 0; i < j->QRY.recordCount(); ++i) {
            j->QRY.moveTo(i);
            if (j->QRY.asInteger("idEvento") == evento) return;
        }
    };
    linha(novo);
    j->tbtAltera->click();
    ASSERT_EQ(j->Op, TOperacao::u);
    edt(*j, "edtCausaMorte")->setText("Natural");
    j->PGC->setCurrentWidget(j->tbsLista);
    // From here the list points at the old event while the form is altering the new one. If the
    // form took its event from the cursor when it comes back or saves, it would touch the wrong
    // record.
    linha(antigo);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns and does not take ownership, so the event can
    // live on the stack and the page can be checked on the next line.
    QCoreApplication::sendEvent(j->dbg, &enter);
    EXPECT_EQ(j->PGC->currentWidget(), j->tbsDados);
    EXPECT_EQ(edt(*j, "edtNomeFalecido")->text(), "Ana Souza");
    EXPECT_EQ(edt(*j, "edtCausaMorte")->text(), "Natural");
    dialogos->limpa();
    j->tbtGrava->click();
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // The cause of death is read through the event's id, for the new event and then for the old
    // one. Finding the text somewhere in the table would not show which deceased received it.
    EXPECT_EQ(valor("SELECT F.dsCausaMorte FROM qrvEvento E JOIN qrvFalecido F ON F.idFalecido = E.idFalecido WHERE E.idEvento = :e",
                    {{"e", novo}}).toString(),
              "Natural");
    EXPECT_TRUE(valor("SELECT F.dsCausaMorte FROM qrvEvento E JOIN qrvFalecido F ON F.idFalecido = E.idFalecido WHERE E.idEvento = :e",
                      {{"e", antigo}}).isNull());
}
