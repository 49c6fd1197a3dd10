// The event dialogs and small registers: the rendered service with its employees, the extra
// information, the history of an event or a cremation, the funeral homes and the document types.
#include "EventosDeTeste.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "events/ufrmCadFunerariaPrestadora.h"
#include "events/ufrmCadInforExtraEvento.h"
#include "events/ufrmCadTipoDocumentoEvento.h"
#include "events/ufrmEditaServicoEvento.h"
#include "events/ufrmHistoricoEvento.h"

#include <QDateTimeEdit>
#include <QMenu>
#include "platform/ui/ItemComChave.h"

// Exercises the small event windows by filling in their fields, pressing their buttons and
// checking messages, results and stored rows. The setup fixes the clock and registers one employee
// with a position, whom the service and extra-information tests pick through a queued answer to
// the modal employee list. That answer must be queued before the action that opens the list. The
// history test reads rows written straight to the tables, while the two register tests save
// through the window and then search with a shared helper.
class DialogosDeEvento : public EventosDeTeste {
protected:
    void SetUp() override {
        // The base setup runs first because the inserts below need its database.
        EventosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2026, 3, 2), QTime(11, 5)));
        const int cargo = insere("INSERT INTO dbFolha.folCargo (nmCargo) VALUES ('Sepultador') RETURNING idCargo", {});
        funcionario = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES ('Pedro Alves') RETURNING idFuncionario", {});
        // The career row ties the employee to the position. The service window shows that position
        // in its first column, "Sepultador".
        executa("INSERT INTO dbFolha.folCarreira (idFuncionario, idCargo) VALUES (:f, :c)", {{"f", funcionario}, {"c", cargo}});
    }
    // The employee picked by name in the active-employee list.
    void escolheFuncionario() {
        dialogos->aoAbrirModal([](QDialog& d) {
            // The cast to a reference throws if some other dialog opens, so a wrong window cannot
            // be driven by mistake.
            auto& l = dynamic_cast<TfrmListaFuncionarioAtivo&>(d);
            l.edtLocaliza->setText("Pedro");
            l.btnLocaliza->click();
            // Cancels when the search finds nobody, so a missing employee shows up as a failed
            // check in the test instead of an accepted empty choice.
            return l.qry.isEmpty() ? qrv::ui::mrCancel : qrv::ui::mrOk;
        });
    }
    // `modo` is the index in the search-by list. For the funeral homes, 0 searches the name and 1
    // the street.
    static void procuraNoCadastro(TfrmCad_SPComum& j, int modo, const QString& texto) {
        j.cmbLocalizaPor->setCurrentIndex(modo);
        j.EdtTextoLocaliza->setText(texto);
        j.BtnLocaliza->click();
    }
    int funcionario = 0;
};

TEST_F(DialogosDeEvento, ServicoPrestadoPedeServicoEFuncionarios) {
    // Saved out of alphabetical order and with one service disabled: the list must come back
    // sorted and without "Antigo".
    executa("INSERT INTO qrvServicoPrestado (nmServico, flDesativado) VALUES ('Sepultamento', 0), ('Antigo', 1), ('Abertura', 0)");
    TfrmEditaServicoEvento s;
    s.show();
    EXPECT_EQ(teste::itens(s.cbbServico), (QStringList{"-- ESCOLHA UM SERVIÇO --", "Abertura", "Sepultamento"}));
    // The service is checked before the employees. With both missing, only a chosen service brings
    // up the second message.
    s.btnOK->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Serviço a Ser Adicionado!");
    teste::escolhe(s.cbbServico, "Sepultamento");
    s.btnOK->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Funcionário que executou o Serviço!");
    EXPECT_NE(s.result(), qrv::ui::mrOk);
    // Queued before `Adicionar1Click`, which opens the employee list.
    escolheFuncionario();
    s.Adicionar1Click();
    ASSERT_EQ(s.lsvFuncionarios->topLevelItemCount(), 1);
    EXPECT_EQ(s.lsvFuncionarios->topLevelItem(0)->text(0), "Sepultador");
    EXPECT_EQ(s.lsvFuncionarios->topLevelItem(0)->text(1), "Pedro Alves");
    // The row carries the employee's id as its key, besides the two visible texts.
    EXPECT_EQ(qrv::ui::chave(*s.lsvFuncionarios->topLevelItem(0)), funcionario);
    // Clearing the list asks first, No the default.
    dialogos->responde(qrv::ui::Resposta::Nao);
    // The answer No must leave the employee in place. The OK below depends on it, since an empty
    // list is refused.
    s.LimparLista1Click();
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(s.lsvFuncionarios->topLevelItemCount(), 1);
    s.btnOK->click();
    EXPECT_EQ(s.result(), qrv::ui::mrOk);
    // The window hands back the database id of the service, not its position in the list.
    EXPECT_EQ(s.idServico, valor("SELECT idServico FROM qrvServicoPrestado WHERE nmServico = 'Sepultamento'").toInt());
}

TEST_F(DialogosDeEvento, InformacaoExtraRecusaBrancosEDevolveOFuncionario) {
    TfrmCadastraInforExtraEvento i;
    i.show();
    EXPECT_EQ(i.dtInfor->dateTime(), QDateTime(QDate(2026, 3, 2), QTime(11, 5)));
    EXPECT_EQ(i.idFuncionario, 0);
    // Blanks alone count as no description, so the dialog stays unaccepted.
    i.EdtInfor->setPlainText("   ");
    i.btnGravar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Descreva uma breve Descrição do que Foi Informado!");
    EXPECT_NE(i.result(), qrv::ui::mrOk);
    i.EdtInfor->setPlainText(QString(300, 'a'));
    // The editor itself cuts the text: of 300 characters set, 250 remain, and saving then goes
    // through without a complaint about length.
    EXPECT_EQ(i.EdtInfor->toPlainText().size(), 250);
    i.btnGravar->click();
    EXPECT_EQ(i.result(), qrv::ui::mrOk);
    // The employee is optional: the dialog is accepted with the id still 0.
    EXPECT_EQ(i.idFuncionario, 0);

    TfrmCadastraInforExtraEvento com;
    com.show();
    escolheFuncionario();
    com.btnFuncionario->click();
    EXPECT_EQ(com.idFuncionario, funcionario);
    // The name is stored as "Pedro Alves" and shown in capitals.
    EXPECT_EQ(com.edtFuncionario->text(), "PEDRO ALVES");
}

TEST_F(DialogosDeEvento, HistoricoDoEventoOuDaCremacaoMaisNovoPrimeiro) {
    const int evento = sepultamento("Ana Souza", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    // Saved oldest first, so the expected newest-first list cannot come from insertion order. The
    // row of event `evento + 1` shares a date with one of the expected rows and must still be left
    // out.
    executa("INSERT INTO qrvHistoricoEvento (idEvento, dtHistorico, idUsuario, dsHistorico) VALUES "
            "(:e, :d1, :u, 'Inclusão'), (:e, :d2, :u, 'Alteração'), (:o, :d2, :u, 'De outro evento')",
            {{"e", evento}, {"o", evento + 1}, {"u", usuario},
             {"d1", QDateTime(QDate(2026, 3, 1), QTime(9, 5))}, {"d2", QDateTime(QDate(2026, 3, 2), QTime(10, 40))}});
    executa("INSERT INTO qrvCremacaoHistorico (idCremacao, dtHistorico, idUsuario, dsHistorico) VALUES (7, :d, :u, 'Cremação')",
            {{"d", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}, {"u", usuario}});
    // An event id takes precedence over a cremation id: with both given, only the event's history
    // is listed. The cremation counts when the event id is 0, and an id without history gives an
    // empty list.
    struct Caso {
        int idEvento, idCremacao;
        QStringList linhas;
    } casos[] = {
        {evento, 7, {"02/03/2026 10:40|Maria Operadora|Alteração", "01/03/2026 09:05|Maria Operadora|Inclusão"}},
        {0, 7, {"05/01/2026 08:00|Maria Operadora|Cremação"}},
        {0, 8, {}},
    };
    for (const Caso& c : casos) {
        TfrmHistoricoEvento h;
        // Both ids are set before `show`, and the list is read straight after it with no further
        // call.
        h.idEvento = c.idEvento;
        h.idCremacao = c.idCremacao;
        h.show();
        QStringList linhas;
        for (int i = 0; i < h.lsvHistorico->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = h.lsvHistorico->topLevelItem(i);
            linhas << it->text(0) + "|" + it->text(1) + "|" + it->text(2);
        }
        EXPECT_EQ(linhas, c.linhas);
    }
}

TEST_F(DialogosDeEvento, FunerariaSemLogradouroNaoGuardaONumero) {
    local->Permissoes << "23249";
    executa("INSERT INTO tbgEstado (nmEstado, sgEstado) VALUES ('Ceará', 'CE')");
    // From here on each subselect takes its parent without a filter, so it relies on the parent
    // table holding a single row.
    executa("INSERT INTO tbgCidade (nmCidade, idEstado) VALUES ('Fortaleza', (SELECT idEstado FROM tbgEstado))");
    executa("INSERT INTO tbgBairro (nmBairro, idCidade) VALUES ('Centro', (SELECT idCidade FROM tbgCidade))");
    executa("INSERT INTO tbgLogradouro (nmLogradouro, idBairro) VALUES ('Rua das Flores', (SELECT idBairro FROM tbgBairro))");
    TfrmCadFunerariaPrestadora f;
    f.show();
    f.tbtInclui->click();
    // Saving without a name is refused but leaves the inclusion open: the same record is filled in
    // and saved below without pressing include again.
    f.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Nme Da Funerária Prestadora!");
    // The blanks around the name are dropped on saving.
    ctl<QLineEdit>(f, "edtNome")->setText("  Funerária Bom Pastor ");
    ctl<QLineEdit>(f, "edtNumero")->setText("120");
    f.tbtGrava->click();
    EXPECT_EQ(valor("SELECT nmFunerariaPrestadora FROM qrvFunerariaPrestadora").toString(), "Funerária Bom Pastor");
    EXPECT_TRUE(valor("SELECT nnNumero FROM qrvFunerariaPrestadora").isNull());
    EXPECT_TRUE(valor("SELECT idLogradouro FROM qrvFunerariaPrestadora").isNull());

    // With a street the number is kept; another state afterwards keeps the street until another is chosen.
    f.tbtAltera->click();
    const auto escolheLista = [&](const char* nome, const QString& texto) {
        auto* c = ctl<QComboBox>(f, nome);
        teste::escolhe(c, texto);
        // `QComboBox` emits `activated` for a user's choice, not when code changes the index, so
        // the signal is sent by hand for the window to react as it would to the clerk. The lists
        // are chosen from state down to street.
        emit c->activated(c->currentIndex());
    };
    escolheLista("cbbEstado", "CE");
    escolheLista("cbbCidade", "Fortaleza");
    escolheLista("cbbBairro", "Centro");
    escolheLista("cbbLogradouro", "Rua das Flores");
    escolheLista("cbbEstado", "-UF");
    // Typed again because the first save stored NULL for the number.
    ctl<QLineEdit>(f, "edtNumero")->setText("120");
    f.tbtGrava->click();
    EXPECT_EQ(valor("SELECT nnNumero FROM qrvFunerariaPrestadora").toString(), "120");
    EXPECT_EQ(valor("SELECT idLogradouro FROM qrvFunerariaPrestadora").toInt(), valor("SELECT idLogradouro FROM tbgLogradouro").toInt());

    // The search finds the text anywhere in the name or in the street; the list starts with 30 at most.
    for (int i = 0; i < 31; ++i) executa("INSERT INTO qrvFunerariaPrestadora (nmFunerariaPrestadora) VALUES (:n)", {{"n", "Casa " + QString::number(i)}});
    TfrmCadFunerariaPrestadora lista;
    lista.show();
    // There are 32 homes by now, the 31 new ones and "Funerária Bom Pastor", but the opening list
    // stops at 30.
    EXPECT_EQ(lista.QRY.recordCount(), 30);
    procuraNoCadastro(lista, 0, "bom");
    EXPECT_EQ(lista.QRY.recordCount(), 1);
    procuraNoCadastro(lista, 1, "flores");
    EXPECT_EQ(lista.QRY.recordCount(), 1);
    procuraNoCadastro(lista, 0, "asa");
    // "asa" sits inside each "Casa" name. All 31 come back, so the limit of 30 does not apply to a
    // search.
    EXPECT_EQ(lista.QRY.recordCount(), 31);
}

TEST_F(DialogosDeEvento, TipoDeDocumentoProcuraPeloComeco) {
    local->Permissoes << "23295";
    TfrmCadTipoDocumentoEvento d;
    d.show();
    d.tbtInclui->click();
    d.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Nome do Tipo de Documento!");
    EXPECT_EQ(conta("qrvTipoDocumentoEvento"), 0);
    auto* nome = ctl<QLineEdit>(d, "edtNome");
    nome->setText("Certidão de óbito");
    // `setText` does not emit `textEdited`, so the signal is sent by hand to trigger the change to
    // capitals.
    emit nome->textEdited(nome->text());
    EXPECT_EQ(nome->text(), QStringLiteral("CERTIDÃO DE ÓBITO"));
    d.tbtGrava->click();
    executa("INSERT INTO qrvTipoDocumentoEvento (nmTipoDocumento) VALUES ('GUIA DE CERTIDÃO')");
    // The text must open the name, whatever its case or accents. "cert" finds "CERTIDÃO DE ÓBITO"
    // but not "GUIA DE CERTIDÃO", where it comes later; "CERTIDAO" matches without the tilde;
    // "óbito" finds nothing because no name starts with it.
    struct Caso {
        QString texto;
        int achados;
    } casos[] = {{"cert", 1}, {"CERTIDAO", 1}, {"guia", 1}, {"óbito", 0}};
    for (const Caso& c : casos) {
        procuraNoCadastro(d, 0, c.texto);
        EXPECT_EQ(d.QRY.recordCount(), c.achados) << c.texto.toStdString();
    }
    // A type that an event names is not deleted.
    const int tipo = valor("SELECT MIN(idTipoDocumentoEvento) FROM qrvTipoDocumentoEvento").toInt();
    const int evento = sepultamento("Ana Souza", g1, QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    executa("UPDATE qrvEvento SET idTipoDocumentoEvento = :t WHERE idEvento = :e", {{"t", tipo}, {"e", evento}});
    qrv::db::StoredProc sp(con(), QStringLiteral("SPDqrvTipoDocumentoEvento"));
    sp.setValue("@idTipoDocumentoEvento", tipo);
    // The procedure is called directly, so the refusal comes from the database and not from a
    // check in the window. Both types must still be there afterwards.
    EXPECT_THROW(sp.execProc(), qrv::db::DbError);
    EXPECT_EQ(conta("qrvTipoDocumentoEvento"), 2);
}
