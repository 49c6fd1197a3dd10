// The event register's "Detalhamento" (services rendered at the event with their employees) and
// "Infor Extras" (dated notes).
#include "EventosDeTeste.h"
#include "RespostasDeEvento.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "platform/ui/ItemComChave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>
#include <QTreeWidget>

// Drives the register's two detail pages by their buttons and checks both the list on screen and
// the rows written. Each button that adds something opens a modal dialog, so its answer must be
// handed to `dialogos` before the click. SetUp fixes the clock, the login and a buried event,
// which makes the expected rows exact text. The lists are read again after each change, so the
// tests also show that the page reloads itself.
class ServicosDoEvento : public EventosDeTeste {
protected:
    // The base runs first, because the lines below use its session, user and drawer. The burial
    // comes last and its id is kept, to check which event the services are tied to.
    void SetUp() override {
        EventosDeTeste::SetUp();
        local->Permissoes << "23262" << "23263";
        // One day after the burial: rows stamped "02/03/2026 11:05" took the clock's time and not
        // the event's.
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(11, 5)));
        executa("INSERT INTO segUsuario (idPessoa, nmLogin) VALUES (:u, 'maria')", {{"u", usuario}});
        // Inserted against alphabetical order, so a sorted list cannot come from the ids.
        executa("INSERT INTO qrvServicoPrestado (nmServico) VALUES ('Sepultamento')");
        executa("INSERT INTO qrvServicoPrestado (nmServico) VALUES ('Abertura')");
        pedro = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Pedro Alves') RETURNING idFuncionario", {});
        joao = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('João Dias') RETURNING idFuncionario", {});
        evento = sepultamento("Ana Souza", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }
    // The register showing the saved event on the detail page.
    std::unique_ptr<TfrmCadEvento> abreNoDetalhamento(const char* nome = "tbsDetalhamento") {
        // Searches contract 1234 first, so the register has an event loaded when the inner page is
        // shown. The caller owns the register and must keep it alive while using its widgets.
        auto j = abre();
        procura(*j, 0, "1234");
        j->PGC->setCurrentIndex(1);
        QWidget* pagina = j->findChild<QWidget*>(nome);
        j->pgcDados->setCurrentWidget(pagina);
        return j;
    }
    // The service dialog answered with the service and the employees, in that order.
    void respondeServico(const QString& servico, const QList<int>& funcionarios) {
        // The answer runs later, when the dialog opens, so it captures copies: references to the
        // parameters would dangle by then.
        dialogos->aoAbrirModal([servico, funcionarios](QDialog& d) {
            // A cast to a reference throws std::bad_cast if some other dialog opens, instead of
            // going on with a null pointer.
            auto& s = dynamic_cast<TfrmEditaServicoEvento&>(d);
            teste::escolhe(s.cbbServico, servico);
            for (int f : funcionarios) {
                // The row's text is only the id as a number; the employee is identified by the key
                // set on the next line. The names expected later, such as "Pedro Alves", therefore
                // come from the database.
                auto* item = new QTreeWidgetItem(QStringList{"Sepultador", QString::number(f)});
                qrv::ui::defineChave(*item, f);
                s.lsvFuncionarios->addTopLevelItem(item);
            }
            s.btnOK->click();
            return s.result();
        });
    }
    // Same form as the expected texts: four columns joined by "|", with an empty column kept as
    // nothing between two bars.
    static QStringList linhas(QTreeWidget* l) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = l->topLevelItem(i);
            r << it->text(0) + "|" + it->text(1) + "|" + it->text(2) + "|" + it->text(3);
        }
        return r;
    }
    int pedro = 0, joao = 0, evento = 0;
};

TEST_F(ServicosDoEvento, ServicoComDoisFuncionariosIncluidoEExcluido) {
    auto j = abreNoDetalhamento();
    QTreeWidget* lista = ctl<QTreeWidget>(*j, "lstServicos");
    EXPECT_TRUE(lista->parentWidget()->isVisible());
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    respondeServico("Sepultamento", {pedro, joao});
    ctl<QPushButton>(*j, "btnIncluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Serviço Incluído com Sucesso!");
    EXPECT_EQ(conta("qrvServicoPrestadoEvento"), 1);
    EXPECT_EQ(valor("SELECT idEvento FROM qrvServicoPrestadoEvento").toInt(), evento);
    EXPECT_EQ(valor("SELECT idUsuario FROM qrvServicoPrestadoEvento").toInt(), usuario);
    EXPECT_EQ(conta("qrvServicoFuncionarioEvento"), 2);
    // Both employees in one cell, in the order chosen.
    EXPECT_EQ(linhas(lista), QStringList{"Sepultamento|Pedro Alves, João Dias|maria|02/03/2026 11:05"});

    // A new answer is registered for the second click. Abertura is added last but listed first,
    // with the same minute on both rows, so the list goes by service name.
    respondeServico("Abertura", {joao});
    ctl<QPushButton>(*j, "btnIncluirServico")->click();
    EXPECT_EQ(linhas(lista), (QStringList{"Abertura|João Dias|maria|02/03/2026 11:05",
                                          "Sepultamento|Pedro Alves, João Dias|maria|02/03/2026 11:05"}));

    // Entering the list by keyboard selects its first row.
    lista->setCurrentItem(nullptr);
    // Sent straight to the list, so the test does not depend on the window having real focus.
    // sendEvent() delivers at once and does not take ownership, which is why the event can live on
    // the stack.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(lista, &entra);
    ASSERT_NE(lista->currentItem(), nullptr);
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
    EXPECT_TRUE(lista->topLevelItem(0)->isSelected());

    // Deleting without a row says which; deleting a row asks nothing and takes its employees along.
    lista->clearSelection();
    // Qt keeps the current item apart from the selection, so both are dropped to leave no row at
    // all.
    lista->setCurrentItem(nullptr);
    dialogos->limpa();
    ctl<QPushButton>(*j, "btnExcluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha o Serviço que Deseja Excluir!");
    EXPECT_EQ(conta("qrvServicoPrestadoEvento"), 2);
    // Row 1 is Sepultamento, the service with two employees. Of the three employee rows (2 + 1)
    // one must remain, the one of Abertura.
    lista->setCurrentItem(lista->topLevelItem(1));
    dialogos->limpa();
    ctl<QPushButton>(*j, "btnExcluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Serviço Excluído com Sucesso!");
    EXPECT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_EQ(linhas(lista), QStringList{"Abertura|João Dias|maria|02/03/2026 11:05"});
    EXPECT_EQ(conta("qrvServicoPrestadoEvento"), 1);
    EXPECT_EQ(conta("qrvServicoFuncionarioEvento"), 1);
}

TEST_F(ServicosDoEvento, FalhaNoFuncionarioNaoDeixaOServico) {
    auto j = abreNoDetalhamento();
    // The employees' table is out of reach: the service written before it is undone.
    con().execRaw("ALTER TABLE qrvServicoFuncionarioEvento RENAME TO qrvServicoFuncionarioEventoFora");
    // The insert of the service still works and only the employees fail, so the zero count below
    // proves a rollback and not a failure before the first write.
    respondeServico("Sepultamento", {pedro, joao});
    ctl<QPushButton>(*j, "btnIncluirServico")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Erro ao Incluir o Serviço!");
    // Checked before the table gets its name back, so it sees the connection just as the failed
    // insert left it.
    EXPECT_FALSE(con().inTransaction());
    con().execRaw("ALTER TABLE qrvServicoFuncionarioEventoFora RENAME TO qrvServicoFuncionarioEvento");
    EXPECT_EQ(conta("qrvServicoPrestadoEvento"), 0);
    EXPECT_EQ(ctl<QTreeWidget>(*j, "lstServicos")->topLevelItemCount(), 0);
}

TEST_F(ServicosDoEvento, InformacoesExtrasNovaERemovida) {
    auto j = abreNoDetalhamento("tbsInforExtras");
    QTreeWidget* lista = ctl<QTreeWidget>(*j, "lstInforExtras");
    // Prepares the dialog's answer, then clicks. An employee of 0 means none.
    const auto nova = [&](const QDateTime& quando, const QString& texto, int funcionario) {
        teste::respondeNota(*dialogos, quando, texto, funcionario);
        ctl<QPushButton>(*j, "btnNovaInfor")->click();
    };
    // The padding must be trimmed before saving, as the stored text is compared below. The 27
    // seconds do not appear in the list, which shows 15:40.
    nova(QDateTime(QDate(2026, 3, 2), QTime(15, 40, 27)), "  Família pediu velório às 16h  ", pedro);
    // Added second but dated a day earlier, so it must be listed first.
    nova(QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "Lápide encomendada", 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    // In date order; the note without an employee keeps none.
    EXPECT_EQ(linhas(lista), (QStringList{"01/03/2026 08:00|Lápide encomendada||maria",
                                          "02/03/2026 15:40|Família pediu velório às 16h|Pedro Alves|maria"}));
    // "No employee" is stored as NULL, not as the 0 passed in.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvEventoInformacaoExtra WHERE idFuncionario IS NULL").toInt(), 1);
    EXPECT_EQ(valor("SELECT dsObservacao FROM qrvEventoInformacaoExtra WHERE idFuncionario = :f", {{"f", pedro}}).toString(),
              "Família pediu velório às 16h");

    lista->setCurrentItem(nullptr);
    lista->clearSelection();
    ctl<QPushButton>(*j, "btnRemoverInfor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Selecione uma Informação Para Remover");
    lista->setCurrentItem(lista->topLevelItem(0));
    // Removing a note shows no message, unlike deleting a service, so the earlier warning has to
    // be cleared for the emptiness check to mean anything.
    dialogos->limpa();
    ctl<QPushButton>(*j, "btnRemoverInfor")->click();
    EXPECT_TRUE(dialogos->mensagens().empty());
    EXPECT_EQ(linhas(lista), QStringList{"02/03/2026 15:40|Família pediu velório às 16h|Pedro Alves|maria"});
    EXPECT_EQ(conta("qrvEventoInformacaoExtra"), 1);
}
