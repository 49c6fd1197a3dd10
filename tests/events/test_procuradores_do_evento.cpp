// The event register's "Procurador": the holder, the contract's attorneys or a new attorney linked to
// the event, and their removal, each with its history line.
#include "EventosDeTeste.h"
#include "app/windows/ufrmMontaCheckBox.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

// Drives the real event window: the tests trigger its menu and buttons, answer its dialogs through
// dialogos, and then compare the list on screen with the attorney, link and history tables.
class ProcuradoresDoEvento : public EventosDeTeste {
protected:
    // The base SetUp has to run first, because the burial needs the connection and the drawer it
    // prepares.
    void SetUp() override {
        EventosDeTeste::SetUp();
        evento = sepultamento("Ana Souza", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    }
    // Finds the contract by its number and brings the attorney tab to the front before handing the
    // window over; the caller owns it and it closes with the test.
    std::unique_ptr<TfrmCadEvento> abreNoProcurador() {
        auto j = abre();
        procura(*j, 0, "1234");
        j->PGC->setCurrentIndex(1);
        j->pgcDados->setCurrentWidget(j->findChild<QWidget*>("tbsProcurador"));
        return j;
    }
    // Triggers a menu entry by its object name. A name that matches nothing does nothing and
    // reports nothing, so only the checks after the call would show a misspelt one.
    static void comando(TfrmCadEvento& j, const char* nome) {
        QMenu* menu = ctl<QToolButton>(j, "btnIncluirProcurador")->menu();
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(nome)) a->trigger();
    }
    int procurador(const QString& nome, const QString& cpf) {
        return insere("INSERT INTO qrvProcurador (nmProcurador, cdCPFProcurador, cdRGProcurador) VALUES (:n, :c, 'RG-1') RETURNING idProcurador",
                      {{"n", nome}, {"c", cpf}});
    }
    // Turns each row into "name|CPF|RG", so one comparison covers content, number of rows and
    // order.
    static QStringList linhas(QTreeWidget* l) {
        QStringList r;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            r << l->topLevelItem(i)->text(0) + "|" + l->topLevelItem(i)->text(1) + "|" + l->topLevelItem(i)->text(2);
        return r;
    }
    // Reads this event's history in key order, which is the order in which the lines were written.
    QStringList historico() {
        QStringList r;
        qrv::db::Query q(con());
        q.setSql("SELECT dsHistorico FROM qrvHistoricoEvento WHERE idEvento = :e ORDER BY idHistoricoEvento");
        q.bind("e", evento).open();
        for (q.first(); !q.eof(); q.next()) r << q.asString("dsHistorico");
        return r;
    }
    int evento = 0;
};

TEST_F(ProcuradoresDoEvento, TitularDoContratoViraProcuradorDoEvento) {
    auto j = abreNoProcurador();
    QTreeWidget* lista = ctl<QTreeWidget>(*j, "lstProcurador");
    // The contract names no holder yet: said, nothing written.
    comando(*j, "TitulardoContrato1");
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("O Titular do Contrato não foi encontrado")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(conta("qrvProcurador"), 0);
    EXPECT_EQ(conta("qrvProcuradorEvento"), 0);

    // The phone is given with hyphens on purpose: 34-99876-54 has to reach the attorney as the
    // digits 349987654.
    const int titular = insere("INSERT INTO tbgPessoa (nmPessoa, flPessoaFisica, cdFoneSMS) VALUES ('Carla Mendes', 1, '34-99876-54') "
                               "RETURNING idPessoa", {});
    executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, cdRG) VALUES (:p, '11122233344', 'MG-123')", {{"p", titular}});
    // The address is a chain of state, city, district and street, each row needing the key of the
    // one before. The contract points to the street and keeps the house number itself.
    const int estado = insere("INSERT INTO tbgEstado (nmEstado, sgEstado) VALUES ('Minas Gerais', 'MG') RETURNING idEstado", {});
    const int cidade = insere("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Uberaba', :e) RETURNING idCidade", {{"e", estado}});
    const int bairro = insere("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', :c) RETURNING idBairro", {{"c", cidade}});
    const int rua = insere("INSERT INTO tbgLogradouro (nmLogradouro, idBairro) VALUES ('Rua Sete', :b) RETURNING idLogradouro", {{"b", bairro}});
    executa("UPDATE qrvContrato SET idPessoa = :p, idLogradouro = :r, nnEndereco = '120' WHERE idContrato = :c",
            {{"p", titular}, {"r", rua}, {"c", contrato}});
    // Drops the earlier warning, so the empty list checked below speaks for the second command
    // alone.
    dialogos->limpa();
    comando(*j, "TitulardoContrato1");
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(linhas(lista), QStringList{"Carla Mendes|11122233344|MG-123"});
    EXPECT_EQ(valor("SELECT cdFoneProcurador FROM qrvProcurador").toString(), "349987654");
    // Joining with || yields NULL as soon as one part is NULL, so a single missing piece of the
    // address fails the comparison.
    EXPECT_EQ(valor("SELECT nmLogradouroProcurador || '|' || nnLogradouroProcurador || '|' || nmBairroProcurador || '|' || "
                    "nmCidadeProcurador FROM qrvProcurador").toString(),
              "Rua Sete|120|Centro|Uberaba");
    EXPECT_EQ(historico(), QStringList{"Inclusao de Procurador: Carla Mendes"});
    // Again: the holder is that attorney already, linked once more without a second attorney row.
    comando(*j, "TitulardoContrato1");
    EXPECT_EQ(conta("qrvProcurador"), 1);
    // The link is not unique for each event and attorney: repeating the command leaves two links
    // to one attorney.
    EXPECT_EQ(conta("qrvProcuradorEvento"), 2);
}

TEST_F(ProcuradoresDoEvento, ProcuradoresDoContratoSemSubstitutosERemocaoPerguntada) {
    // Bruno is inserted before Álvaro, so the order expected below can come only from sorting by
    // name, with the accented letter counted as an A, and not from the keys.
    const int bruno = procurador("Bruno Teles", "22233344455");
    const int alice = procurador("Álvaro Reis", "33344455566");
    const int substituto = procurador("Sérgio Paz", "44455566677");
    for (int p : {bruno, alice})
        executa("INSERT INTO qrvProcuradorContrato (idContrato, idProcurador) VALUES (:c, :p)", {{"c", contrato}, {"p", p}});
    // The substitute is linked to the same contract and differs only in the flag, which is what
    // must keep him out of the list.
    executa("INSERT INTO qrvProcuradorContrato (idContrato, idProcurador, flSubstitutoContrato) VALUES (:c, :p, 1)",
            {{"c", contrato}, {"p", substituto}});
    auto j = abreNoProcurador();
    QTreeWidget* lista = ctl<QTreeWidget>(*j, "lstProcurador");
    QStringList listados;
    // The handler has to be in place before the command, because the dialog opens and closes while
    // the command runs. It notes what is offered, ticks everything and confirms.
    dialogos->aoAbrirModal([&listados](QDialog& d) {
        // The cast to a reference throws if another dialog opens, so the wrong window cannot be
        // confirmed by mistake.
        auto& c = dynamic_cast<TfrmMontaCheckBox&>(d);
        for (int i = 0; i < c.clbLista->count(); ++i) {
            listados << c.clbLista->item(i)->text();
            c.clbLista->item(i)->setCheckState(Qt::Checked);
        }
        c.btnConfirma->click();
        return c.result();
    });
    comando(*j, "ProcuradordoContrato1");
    EXPECT_EQ(listados, (QStringList{"Álvaro Reis", "Bruno Teles"}));
    EXPECT_EQ(linhas(lista), (QStringList{"Álvaro Reis|33344455566|RG-1", "Bruno Teles|22233344455|RG-1"}));
    // Each attorney ticked gets a history line of his own, in the order of the list.
    EXPECT_EQ(historico(), (QStringList{"Inclusao de Procurador: Álvaro Reis", "Inclusao de Procurador: Bruno Teles"}));

    // Removing asks first, "Não" the default; "Não" keeps the attorney.
    lista->setCurrentItem(lista->topLevelItem(1));
    // The answer is set before the click, because the question is asked and answered inside it.
    dialogos->responde(qrv::ui::Resposta::Nao);
    ctl<QPushButton>(*j, "btnRemoverProcurador")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja mesmo Remover o Procurador do Evento?");
    EXPECT_EQ(conta("qrvProcuradorEvento"), 2);
    // Selected again, so the second click does not depend on what the refused removal left
    // selected.
    lista->setCurrentItem(lista->topLevelItem(1));
    dialogos->responde(qrv::ui::Resposta::Sim);
    ctl<QPushButton>(*j, "btnRemoverProcurador")->click();
    EXPECT_EQ(linhas(lista), QStringList{"Álvaro Reis|33344455566|RG-1"});
    EXPECT_EQ(historico().last(), "Remoção de Procurador: Bruno Teles");

    // A failing history line leaves no link behind.
    con().execRaw("ALTER TABLE qrvHistoricoEvento RENAME TO qrvHistoricoEventoFora");
    // With the history table renamed away, writing the history line has to fail after the
    // attorneys are confirmed.
    dialogos->aoAbrirModal([](QDialog& d) {
        auto& c = dynamic_cast<TfrmMontaCheckBox&>(d);
        for (int i = 0; i < c.clbLista->count(); ++i) c.clbLista->item(i)->setCheckState(Qt::Checked);
        c.btnConfirma->click();
        return c.result();
    });
    comando(*j, "ProcuradordoContrato1");
    con().execRaw("ALTER TABLE qrvHistoricoEventoFora RENAME TO qrvHistoricoEvento");
    EXPECT_EQ(dialogos->ultimaMensagem(), "erro ao Incluir Procurador no Evento");
    // Only Álvaro's earlier link remains. A link written before its history line failed would
    // raise this count.
    EXPECT_EQ(conta("qrvProcuradorEvento"), 1);
    // The failure must also close its transaction, or later work on this connection would run
    // inside it.
    EXPECT_FALSE(con().inTransaction());
}
