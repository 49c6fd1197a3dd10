// The concluded and rejected protocols: what is listed and which answers each allows, approval and
// reproval with their history in one transaction, a refused answer, the reading of a rejection, the
// opening in the protocol register, and the window at the frame's first activation and from the menu.
#include "ProtocolosDeTeste.h"
#include "app/protocolos/ufrmCadProtocolo.h"
#include "app/protocolos/ufrmProtocolosConcluidosOuRejeitados.h"
#include "app/frame/ufrmPrincipal.h"
#include "platform/db/Query.h"

#include <QAction>
#include <QInputDialog>
#include <QPushButton>

using qrv::ui::Icone;
using qrv::ui::Resposta;

namespace {

// Opens the list of answered protocols, selects one by its title and presses the answer buttons,
// then compares the two statuses and the history in the database with what the window says.
// Questions and the reason box are answered from a queue that has to be filled before the click.
// An accepted answer takes the protocol off the list, so the next one must be selected anew.
class ProtocolosDevolvidos : public ProtocolosDeTeste {
protected:
    void TearDown() override {
        // Destroyed here and not with the fixture object, so that the window does not outlive what
        // the base TearDown takes down.
        janela.reset();
        ProtocolosDeTeste::TearDown();
    }
    TfrmProtocolosConcluidosOuRejeitados& abre() {
        janela = std::make_unique<TfrmProtocolosConcluidosOuRejeitados>();
        // Filling the list is a call of its own, made before the window is shown. Rows inserted
        // after it are not in the list.
        janela->MontaProtocolos();
        janela->show();
        return *janela;
    }
    template <class W>
    W* c(const char* nome) const {
        return controle<W>(*janela, nome);
    }
    QTreeWidget* lista() const { return c<QTreeWidget>("lsvProtocolo"); }
    // Selects the listed protocol with that title.
    void seleciona(const QString& titulo) {
        // Compares column 2, the title, and takes the first match, so titles within a test should
        // differ. Making the item current also selects it, which sets off the window's reaction to
        // a selection.
        for (int i = 0; i < lista()->topLevelItemCount(); ++i)
            if (lista()->topLevelItem(i)->text(2) == titulo) {
                lista()->setCurrentItem(lista()->topLevelItem(i));
                return;
            }
        // A title that is not listed is recorded as a failure, but the test goes on with the
        // selection it had.
        ADD_FAILURE() << "não listado: " << titulo.toStdString();
    }
    // Returns the request status first and the work status second: (1, 6) is an open request whose
    // work is concluded.
    std::tuple<int, int> statusDe(int id) {
        qrv::db::Query q(con());
        q.setSql("SELECT idStatusSolicitacao, idStatusProducao FROM proProtocolo WHERE idProtocolo = :id");
        q.bind("id", id);
        q.open();
        return {q.asInteger("idStatusSolicitacao"), q.asInteger("idStatusProducao")};
    }
    // The history entries the answers wrote (all begin "Protocolo "; the support side's are left out),
    // each by Maria at the server's time.
    QStringList historicoDe(int id) {
        qrv::db::Query q(con());
        q.setSql("SELECT dsHistorico, idUsuario, dtHistorico FROM proHistorico WHERE idProtocolo = :id "
                 "AND dsHistorico LIKE 'Protocolo %' ORDER BY idHistorico");
        q.bind("id", id);
        q.open();
        QStringList h;
        for (; !q.eof(); q.next()) {
            EXPECT_EQ(q.asInteger("idUsuario"), kMaria);
            EXPECT_EQ(q.asDateTime("dtHistorico"), kAgora);
            h << q.asString("dsHistorico");
        }
        return h;
    }
    // Answers the reason box with `motivo` (or cancels it).
    void respondeMotivo(const QString& motivo, bool confirma = true) {
        // Captured by value because the dialog opens only at a later click. The text is typed even
        // when the box is then cancelled, so a window that used it in spite of the cancel would be
        // caught.
        dialogos->aoAbrirModal([motivo, confirma](QDialog& d) {
            auto& caixa = static_cast<QInputDialog&>(d);
            EXPECT_EQ(caixa.windowTitle(), "Reprovar protocolo");
            EXPECT_EQ(caixa.labelText(), "Digite o motivo da sua reprovação: ");
            caixa.setTextValue(motivo);
            return int(confirma ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    std::unique_ptr<TfrmProtocolosConcluidosOuRejeitados> janela;
};

// A protocol is listed for its requester when its work status is 6 or 11, or when it is a
// rejection (request status 3) not yet read. The first four rows each miss this in a different
// way, and the other four meet it.
TEST_F(ProtocolosDevolvidos, ListsWhatWaitsForTheUserAndEnablesTheAnswersItAllows) {
    insereProtocolo("Aberto", kMaria, 1, 1);
    insereProtocolo("Rejeição já lida", kMaria, 3, 1, kAgora, true);
    insereProtocolo("Concluído do João", kJoao, 1, 6);
    insereProtocolo("Aprovado antes", kMaria, 4, 5);
    // The four listed protocols are dated one day apart, which fixes their order, the newest
    // first.
    const int concluido = insereProtocolo("Concluído", kMaria, 1, 6, kAgora.addDays(-1));
    insereProtocolo("Encerrado", kMaria, 1, 11, kAgora.addDays(-2));
    insereProtocolo("Rejeitado", kMaria, 3, 1, kAgora.addDays(-3));
    insereProtocolo("Concluído e rejeitado", kMaria, 3, 6, kAgora.addDays(-4));
    auto& j = abre();
    EXPECT_EQ(j.windowTitle(), "Protocolos Concluídos ou Rejeitados");
    EXPECT_EQ(textos(lista(), 2), (QStringList{"Concluído", "Encerrado", "Rejeitado", "Concluído e rejeitado"}));
    // This is the fifth protocol inserted, so its number 5 is shown as "000005".
    EXPECT_EQ(lista()->topLevelItem(0)->text(0), QStringLiteral("%1").arg(numeroDe(concluido), 6, 10, QChar('0')));
    EXPECT_EQ(lista()->topLevelItem(0)->text(1), "02/03/2024 14:05");
    // Column 3 shows the request status, so a protocol closed with work status 11 still reads
    // ABERTO.
    EXPECT_EQ(textos(lista(), 3), (QStringList{"ABERTO", "ABERTO", "REJEITADO", "REJEITADO"}));
    for (const char* botao : {"btnMarcarComoLido", "btnAprovar", "btnReprovar"}) EXPECT_FALSE(c<QPushButton>(botao)->isEnabled());

    // The two permissions are independent: marking as read needs request status 3, and approving
    // or reproving needs work status 6. The last protocol has both, so all three buttons are
    // enabled.
    struct Caso {
        const char* titulo;
        bool lido, aprova;
    };
    const Caso casos[] = {
        {"Concluído", false, true},
        {"Encerrado", false, false},  // work status 11: only opened here
        {"Rejeitado", true, false},
        {"Concluído e rejeitado", true, true},
    };
    for (const Caso& caso : casos) {
        seleciona(caso.titulo);
        EXPECT_EQ(c<QPushButton>("btnMarcarComoLido")->isEnabled(), caso.lido) << caso.titulo;
        EXPECT_EQ(c<QPushButton>("btnAprovar")->isEnabled(), caso.aprova) << caso.titulo;
        EXPECT_EQ(c<QPushButton>("btnReprovar")->isEnabled(), caso.aprova) << caso.titulo;
    }
    // clearSelection() leaves the current item where it is, so the buttons and the history must
    // follow the selection and not the current item.
    lista()->clearSelection();
    for (const char* botao : {"btnMarcarComoLido", "btnAprovar", "btnReprovar"}) EXPECT_FALSE(c<QPushButton>(botao)->isEnabled());
    EXPECT_EQ(c<QTreeWidget>("lsvHistorico")->topLevelItemCount(), 0);
}

TEST_F(ProtocolosDevolvidos, NumberIsShownWithSixDigits) {
    qrv::db::Query q(con());
    // With 41 as the last number given, the next protocol gets 42, which leaves four zeros to fill
    // in.
    q.setSql("UPDATE proNumeracaoProtocolo SET nnUltimoProtocolo = 41");
    q.exec();
    insereProtocolo("Quadragésimo segundo", kMaria, 1, 6);
    abre();
    EXPECT_EQ(textos(lista(), 0), QStringList{"000042"});
}

// The same protocol is first answered with no, which must change nothing, and then with yes, which
// must change both statuses and add the history entry.
TEST_F(ProtocolosDevolvidos, ApprovalWritesStatusesAndHistoryTogether) {
    const int id = insereProtocolo("Concluído", kMaria, 1, 6);
    insereHistorico(id, "Impressora consertada", kAgora.addSecs(-3600));
    abre();
    seleciona("Concluído");
    EXPECT_EQ(textos(c<QTreeWidget>("lsvHistorico"), 1), QStringList{"Impressora consertada"});

    // Queued before the click, as the question is asked while the click is still running.
    dialogos->responde(Resposta::Nao);
    c<QPushButton>("btnAprovar")->click();
    EXPECT_EQ(statusDe(id), std::make_tuple(1, 6));

    dialogos->limpa();
    dialogos->responde(Resposta::Sim);
    c<QPushButton>("btnAprovar")->click();
    EXPECT_EQ(dialogos->mensagens().front().texto, "Deseja aprovar o protocolo?");
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("O protocolo nº %1 foi aprovado por você!").arg(numeroDe(id), 6, 10, QChar('0')));
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Informacao);
    // Approval takes the protocol from (1, 6) to (4, 5), which also removes it from the list on
    // the next filling.
    EXPECT_EQ(statusDe(id), std::make_tuple(4, 5));
    EXPECT_EQ(historicoDe(id).last(), "Protocolo aprovado.");
    EXPECT_EQ(lista()->topLevelItemCount(), 0);  // answered: no longer listed
}

// Reproval asks twice, first for confirmation and then for the reason. Cancelling the second step
// gives up the whole answer, while an empty reason is accepted.
TEST_F(ProtocolosDevolvidos, ReprovalReopensWithTheReasonEvenAnEmptyOne) {
    const int comMotivo = insereProtocolo("Com motivo", kMaria, 1, 6);
    const int semMotivo = insereProtocolo("Sem motivo", kMaria, 1, 6);
    abre();

    seleciona("Com motivo");
    dialogos->responde(Resposta::Sim);
    respondeMotivo("qualquer", false);  // cancelled: nothing happens
    c<QPushButton>("btnReprovar")->click();
    EXPECT_EQ(statusDe(comMotivo), std::make_tuple(1, 6));
    EXPECT_TRUE(historicoDe(comMotivo).isEmpty());

    // The cancelled attempt left the list and the selection alone, so the same protocol is
    // answered again without selecting it.
    dialogos->responde(Resposta::Sim);
    respondeMotivo("Continua sem imprimir");
    c<QPushButton>("btnReprovar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(),
              QStringLiteral("O protocolo nº %1 foi reprovado por você!").arg(numeroDe(comMotivo), 6, 10, QChar('0')));
    // Reproval sets the work status back from 6 to 1, so the protocol is open again and leaves
    // this list.
    EXPECT_EQ(statusDe(comMotivo), std::make_tuple(1, 1));
    EXPECT_EQ(historicoDe(comMotivo), QStringList{"Protocolo reprovado. MOTIVO: Continua sem imprimir"});

    seleciona("Sem motivo");
    dialogos->responde(Resposta::Sim);
    respondeMotivo("");
    c<QPushButton>("btnReprovar")->click();
    // The entry keeps its fixed beginning, with nothing after the blank.
    EXPECT_EQ(historicoDe(semMotivo), QStringList{"Protocolo reprovado. MOTIVO: "});
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
}

// The window still shows a concluded protocol while the row has moved on to status 11. The answer
// must be judged by the row and not by what the window loaded.
TEST_F(ProtocolosDevolvidos, ARefusedAnswerIsNotReportedAsDoneAndWritesNothing) {
    const int id = insereProtocolo("Concluído", kMaria, 1, 6);
    abre();
    seleciona("Concluído");
    // The support side closes it meanwhile.
    qrv::db::Query q(con());
    q.setSql("UPDATE proProtocolo SET idStatusProducao = 11 WHERE idProtocolo = :id");
    q.bind("id", id).exec();

    dialogos->responde(Resposta::Sim);
    c<QPushButton>("btnAprovar")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "ERRO: O protocolo não está mais aguardando a sua resposta.");
    EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    EXPECT_FALSE(dialogos->mostrou("foi aprovado"));
    EXPECT_EQ(statusDe(id), std::make_tuple(1, 11));
    // The status change and the history entry belong to one transaction, so a refusal must not
    // leave an entry that tells of an approval.
    EXPECT_TRUE(historicoDe(id).isEmpty());
    // The transaction has to be closed on the refused path too, or later work on this connection
    // would fall inside it.
    EXPECT_FALSE(con().inTransaction());
    EXPECT_EQ(lista()->topLevelItemCount(), 1);  // the list stays as it was
}

// Reading a rejection sets only flRejeicaoLida. That is enough to take the protocol off the list,
// as its work status is 1.
TEST_F(ProtocolosDevolvidos, ARejectionMarkedAsReadLeavesTheList) {
    const int id = insereProtocolo("Rejeitado", kMaria, 3, 1);
    abre();
    seleciona("Rejeitado");
    dialogos->responde(Resposta::Sim);
    c<QPushButton>("btnMarcarComoLido")->click();
    EXPECT_EQ(dialogos->mensagens().size(), 1u);  // the question only
    EXPECT_EQ(dialogos->mensagens().front().texto, "Deseja marcar este protocolo rejeitado como Lido?");
    EXPECT_EQ(valor("SELECT flRejeicaoLida FROM proProtocolo WHERE idProtocolo = :id", {{"id", id}}).toInt(), 1);
    EXPECT_EQ(lista()->topLevelItemCount(), 0);
}

TEST_F(ProtocolosDevolvidos, AnswersWithoutSelectionAskForOne) {
    insereProtocolo("Concluído e rejeitado", kMaria, 3, 6);
    abre();
    seleciona("Concluído e rejeitado");
    lista()->clearSelection();
    // The buttons are disabled without a selection; their handlers still say what is missing.
    const std::pair<QPushButton*, const char*> casos[] = {
        {c<QPushButton>("btnAprovar"), "Selecione um protocolo para aprovar."},
        {c<QPushButton>("btnReprovar"), "Selecione um protocolo para reprovar."},
        {c<QPushButton>("btnMarcarComoLido"), "Selecione um protocolo rejeitado para Marcar como Lido."},
    };
    for (const auto& [botao, mensagem] : casos) {
        // click() does nothing on a disabled button, so each one is enabled by force to reach its
        // handler.
        botao->setEnabled(true);
        botao->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, Icone::Erro);
    }
    EXPECT_EQ(dialogos->perguntasPendentes(), 0);
}

// The register opens as a modal window restricted to the protocol clicked on, although the same
// user has another one.
TEST_F(ProtocolosDevolvidos, DoubleClickOpensTheProtocolAloneInTheRegister) {
    insereProtocolo("Outro", kMaria, 1, 1);
    const int id = insereProtocolo("Concluído", kMaria, 1, 6);
    abre();
    seleciona("Concluído");
    // Stays at -1 if the dialog never opens, which the last check would show.
    int listados = -1;
    dialogos->aoAbrirModal([&](QDialog& d) {
        // A cast to a reference throws if another dialog opens, so the test cannot go on with the
        // wrong window.
        auto& cadastro = dynamic_cast<TfrmCadProtocolo&>(d);
        EXPECT_TRUE(cadastro.Consulta);
        EXPECT_EQ(cadastro.ChaveID, id);
        // A single record shows that the register did not load the user's usual list.
        listados = cadastro.QRY.recordCount();
        EXPECT_EQ(cadastro.QRY.asInteger("idProtocolo"), id);
        return int(QDialog::Rejected);
    });
    emit lista()->itemDoubleClicked(lista()->currentItem(), 0);
    EXPECT_EQ(listados, 1);
}

TEST_F(ProtocolosDevolvidos, ShownAtTheFramesFirstActivationOnlyWhenSomethingWaits) {
    local->CPF = "12345678909";  // no CPF prompt
    {
        // This frame lives only inside the block. The one created after it is new, so its first
        // activation is still to come.
        TfrmPrincipal frame;
        frame.Etapas.PendenciasDeAceite = {};
        frame.FormActivate();  // nothing waits: no window (an unexpected one fails the test)
    }
    insereProtocolo("Concluído", kMaria, 1, 6);
    QStringList mostrados;
    // The titles are collected while the dialog is open. The captured references stay valid
    // because it opens inside FormActivate().
    dialogos->aoAbrirModal([&](QDialog& d) {
        mostrados = textos(controle<QTreeWidget>(d, "lsvProtocolo"), 2);
        return int(QDialog::Rejected);
    });
    TfrmPrincipal frame;
    frame.Etapas.PendenciasDeAceite = {};
    frame.FormActivate();
    EXPECT_EQ(mostrados, QStringList{"Concluído"});
    // The queued answer was used up, so the window really was opened.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// Both rounds use the same frame, first with nothing to list and then with one rejection, so the
// window must be filled at each opening and not just once.
TEST_F(ProtocolosDevolvidos, TheMenuOpensItFilledEvenWhenEmpty) {
    TfrmPrincipal frame;
    for (const int esperados : {0, 1}) {
        if (esperados == 1) insereProtocolo("Rejeitado", kMaria, 3, 1);
        // Starting at -1 tells a window that opened empty, which gives 0, from one that did not
        // open.
        int listados = -1;
        dialogos->aoAbrirModal([&](QDialog& d) {
            listados = controle<QTreeWidget>(d, "lsvProtocolo")->topLevelItemCount();
            return int(QDialog::Rejected);
        });
        QAction* item = frame.findChild<QAction*>("ProtocolosConcluidosouRejeitados1");
        ASSERT_TRUE(item);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(listados, esperados);
    }
    QAction* cadastro = frame.findChild<QAction*>("CadastrodeProtocolo1");
    ASSERT_TRUE(cadastro);
    EXPECT_TRUE(cadastro->isEnabled());
}

}  // namespace
