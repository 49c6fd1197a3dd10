// The master-detail register window through a register of the tests: two master pages and a detail
// page whose rows the register writes itself, and a save wrapped in the register's own transaction.
#include "app/Geral.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/windows/ufrmCad_SP.h"
#include "app/windows/ufrmCad_SPMestreDetalhe.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/db/Transaction.h"
#include "support/TesteComBanco.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

using namespace qrv::janelas;

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::ui::Resposta;

namespace {

// The register's pages, each a form laid onto its page.
struct PaginaPrincipal {
    QLineEdit* edtNome;
    void setupUi(QWidget* w) {
        // The title given to the first page ends up as the window's own: the tests expect
        // "Cadastro de Plano" on the register, and "Localizar Plano" when it opens as a picker. On
        // the other two pages it becomes the tab text.
        w->setWindowTitle("Cadastro de Plano");
        edtNome = new QLineEdit(w);
        edtNome->setObjectName("edtNome");
    }
};
struct PaginaComplemento {
    QLineEdit* edtObservacao;
    void setupUi(QWidget* w) {
        w->setObjectName("tbsComplemento");
        w->setWindowTitle("Complemento");
        edtObservacao = new QLineEdit(w);
        edtObservacao->setObjectName("edtObservacao");
    }
};
struct PaginaItens {
    QListWidget* lstItens;
    QLineEdit* edtItem;
    QPushButton* btnIncluiItem;
    void setupUi(QWidget* w) {
        w->setObjectName("tbsItens");
        w->setWindowTitle("Itens");
        lstItens = new QListWidget(w);
        edtItem = new QLineEdit(w);
        btnIncluiItem = new QPushButton("Incluir Item", w);
    }
};

using namespace qrv::db::sig;

// The plan's name picks the outcome, so a test can steer a save from the form: "quebrado" throws,
// "recusado" returns -1 in @Retorno, and other names insert the row and return 1. Both failures
// leave before the INSERT, so this procedure writes no plan for them.
QRV_PROCEDURE("SPIteste_Plano",
              {{"@idPlano", Int, Out}, {"@nmPlano", Str, In, 100}, {"@dsObservacao", Str, In, 100}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    if (c.str("@nmPlano") == "quebrado") throw DbError("plano quebrado");
    if (c.str("@nmPlano") == "recusado") return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql("INSERT INTO teste_Plano (nmPlano, dsObservacao) VALUES (:n, :o)");
    q.bind("n", c.str("@nmPlano")).bind("o", c.str("@dsObservacao")).exec();
    // The new row's id is read back as the highest in the table and handed out through @idPlano,
    // where SetKey picks it up.
    q.setSql("SELECT MAX(idPlano) AS id FROM teste_Plano");
    q.open();
    c.setOutput("@idPlano", q.asInteger("id"));
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPUteste_Plano",
              {{"@idPlano", Int}, {"@nmPlano", Str, In, 100}, {"@dsObservacao", Str, In, 100}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    if (c.str("@nmPlano") == "recusado") return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql("UPDATE teste_Plano SET nmPlano = :n, dsObservacao = :o WHERE idPlano = :id");
    q.bind("n", c.str("@nmPlano")).bind("o", c.str("@dsObservacao")).bind("id", c.integer("@idPlano")).exec();
});

QRV_PROCEDURE("SPDteste_Plano", {{"@idPlano", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    Query q(c.con);
    // Items go before their plan, so no item is left pointing at a deleted plan. The second
    // statement binds nothing itself: it relies on :id keeping its value across setSql.
    q.setSql("DELETE FROM teste_PlanoItem WHERE idPlano = :id");
    q.bind("id", c.integer("@idPlano")).exec();
    q.setSql("DELETE FROM teste_Plano WHERE idPlano = :id");
    q.exec();
});

QRV_PROCEDURE("SPIteste_PlanoItem", {{"@idPlano", Int}, {"@nmItem", Str, In, 100}}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql("INSERT INTO teste_PlanoItem (idPlano, nmItem) VALUES (:id, :n)");
    q.bind("id", c.integer("@idPlano")).bind("n", c.str("@nmItem")).exec();
});

// A register of the tests: master pages "Principal" and "Complemento", detail page "Itens". Its save
// validates the name and writes a history row in the same transaction as the plan.
class TfrmCadPlanoTeste : public TfrmCad_SPMestreDetalhe {
public:
    // SPIItem works on the same connection as the register's save. The order of the three page
    // calls fixes the tab indexes the tests use: 0 for Principal, 1 for Complemento and 2 for
    // Itens.
    TfrmCadPlanoTeste() : SPIItem(DM->ADOConnection1, "SPIteste_PlanoItem") {
        MontaDados(principal);
        AdicionaPagina(complemento);
        AdicionaPagina(itens);
        // The first two tabs are the master pages, enabled only while editing; tab 2 falls past
        // that count and is a detail page, hidden during an edit. Adding a master page means
        // raising this number and placing the page before Itens.
        QtdAbasFixas = 2;
        cmbLocalizaPor->addItem("Nome");
        SPI.setProcedureName("SPIteste_Plano");
        SPU.setProcedureName("SPUteste_Plano");
        SPD.setProcedureName("SPDteste_Plano");
        connect(itens.btnIncluiItem, &QPushButton::clicked, this, [this] { btnIncluiItemClick(); });
    }
    PaginaPrincipal principal;
    PaginaComplemento complemento;
    PaginaItens itens;
    qrv::db::StoredProc SPIItem;

protected:
    // The history row is inserted before Grava runs, so it must be undone whenever the plan is not
    // saved. That is why the outcome of Grava decides between commit and rollback for both rows
    // together.
    void tbtGravaClick() override {
        // A blank name, spaces included, returns before the transaction is opened, so there is
        // nothing to roll back and the window stays in its current operation.
        if (principal.edtNome->text().trimmed().isEmpty()) {
            MSG_OK("Informe o Nome do Plano");
            return;
        }
        qrv::db::Connection& con = DM->ADOConnection1;
        qrv::db::Transaction transacao(con);
        try {
            Query h(con);
            h.setSql("INSERT INTO teste_PlanoHistorico (dsHistorico) VALUES (:d)");
            h.bind("d", "Gravado: " + principal.edtNome->text()).exec();
            if (Grava())
                transacao.commit();
            else
                transacao.rollback();
        } catch (...) {
            // The error is passed on after the rollback, so this handler undoes the history row
            // without hiding the failure from the caller.
            transacao.rollbackAndRethrow();
        }
    }
    // Builds the one SELECT behind both the list and the single record. WHERE 1 = 1 lets each
    // filter be added with a plain AND, whether or not another came first; the ordering and the
    // limit of 100 must stay last.
    void MontaQry(bool PreencherCampos) override {
        QRY.clear();
        QRY.add("SELECT idPlano, nmPlano, dsObservacao FROM teste_Plano WHERE 1 = 1");
        if (FiltraPelaChave(PreencherCampos)) QRY.add(" AND idPlano = :id").bind("id", ChaveID);
        if (Op == TOperacao::l) QRY.add(" AND " + CondicaoLocaliza("nmPlano"));
        QRY.add(" ORDER BY nmPlano" + LimiteDaLista(100));
    }
    void SetVisible() override { AdicionaColuna("nmPlano", "Plano", 200, dbg, qrv::ui::TSemFormato); }
    void SetInsert() override {
        SPI.setValue("@nmPlano", principal.edtNome->text());
        SPI.setValue("@dsObservacao", complemento.edtObservacao->text());
    }
    void SetUpdate() override {
        SPU.setValue("@idPlano", ChaveID);
        SPU.setValue("@nmPlano", principal.edtNome->text());
        SPU.setValue("@dsObservacao", complemento.edtObservacao->text());
    }
    void SetDelete() override { SPD.setValue("@idPlano", ChaveID); }
    // Takes the key from the insert's output parameter. Updates, deletes, the key filter and new
    // items all use ChaveID afterwards, so it has to be set before any of them runs for a new
    // plan.
    void SetKey() override { ChaveID = SPI.asInteger("@idPlano"); }
    // Loads the current row into the master pages and then reads its items with a separate query.
    // With no row it returns at once, leaving the controls and ChaveID as they were.
    void SetFields() override {
        if (QRY.isEmpty()) return;
        ChaveID = QRY.asInteger("idPlano");
        principal.edtNome->setText(QRY.asString("nmPlano").trimmed());
        complemento.edtObservacao->setText(QRY.asString("dsObservacao").trimmed());
        // Without the clear, the items of the record shown before would stay in the list above
        // those of the new one.
        itens.lstItens->clear();
        auto q = NovaQuery("SELECT nmItem FROM teste_PlanoItem WHERE idPlano = :id ORDER BY nmItem",
                           {{"id", ChaveID}});
        for (; !q->eof(); q->next()) itens.lstItens->addItem(q->asString("nmItem"));
    }
    void Foco() override { principal.edtNome->setFocus(); }

private:
    // Writes the item at once under the current ChaveID, outside tbtGravaClick and its
    // transaction, so the plan must already be saved. The list is extended only after the
    // procedure succeeds. The new entry goes to the end, and the order by name returns when
    // SetFields next loads the record.
    void btnIncluiItemClick() {
        SPIItem.setValue("@idPlano", ChaveID);
        SPIItem.setValue("@nmItem", itens.edtItem->text());
        SPIItem.execProc();
        itens.lstItens->addItem(itens.edtItem->text());
    }
};

class CadastroMestreDetalhe : public TesteComBanco {
protected:
    // The tables must exist before the window is shown, because showing it runs the list query on
    // teste_Plano. The {{ID}} mark is replaced by translate according to the connection's backend.
    void SetUp() override {
        TesteComBanco::SetUp();
        for (const char* sql : {"CREATE TABLE teste_Plano (idPlano {{ID}}, nmPlano VARCHAR(100), dsObservacao VARCHAR(100))",
                                "CREATE TABLE teste_PlanoItem (idItem {{ID}}, idPlano INTEGER, nmItem VARCHAR(100))",
                                "CREATE TABLE teste_PlanoHistorico (idHistorico {{ID}}, dsHistorico VARCHAR(200))"})
            con().execRaw(qrv::db::SchemaInstaller::translate(sql, con().backend()));
        janela = std::make_unique<TfrmCadPlanoTeste>();
        janela->show();
    }
    // The window goes first because its procedures hold on to the connection that the base class
    // then tears down.
    void TearDown() override {
        janela.reset();
        TesteComBanco::TearDown();
    }
    // The name must be the object name of an existing QToolButton in the window, since findChild
    // returns null when nothing matches.
    void clica(const char* nome) { janela->findChild<QToolButton*>(nome)->click(); }
    int conta(const char* tabela) { return valor(QString("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    // Inserts a plan straight into the table, without the register's save, so no history row is
    // written. The return value is the new plan's id.
    int plano(const QString& nome) {
        Query q(con());
        q.setSql("INSERT INTO teste_Plano (nmPlano, dsObservacao) VALUES (:n, 'obs')");
        q.bind("n", nome).exec();
        janela->hide();
        janela->show();  // lists it
        return valor("SELECT MAX(idPlano) FROM teste_Plano").toInt();
    }
    // Master pages enabled, detail tab shown.
    std::pair<bool, bool> layout() {
        return {janela->pgcDados->widget(0)->isEnabled() && janela->pgcDados->widget(1)->isEnabled(),
                janela->pgcDados->isTabVisible(2)};
    }
    // Expected values for layout(): editing enables both master pages and hides the detail tab,
    // viewing does the reverse.
    const std::pair<bool, bool> kEdicao{true, false};
    const std::pair<bool, bool> kVisualizacao{false, true};
    std::unique_ptr<TfrmCadPlanoTeste> janela;
};

}  // namespace

TEST_F(CadastroMestreDetalhe, PagesAndLayoutAsBuilt) {
    auto& j = *janela;
    // The master-detail window is not a kind of TfrmCad_SP, so code that casts to that class will
    // not find it.
    EXPECT_EQ(qobject_cast<TfrmCad_SP*>(&j), nullptr);
    EXPECT_NE(qobject_cast<TfrmCad_SPMestreDetalhe*>(&j), nullptr);
    EXPECT_EQ(j.windowTitle(), "Cadastro de Plano");
    EXPECT_EQ(j.tbsPrincipal->objectName(), "tbsPrincipal");
    EXPECT_EQ(j.tbsDados->objectName(), "tbsDados");
    ASSERT_EQ(j.pgcDados->count(), 3);
    EXPECT_EQ(j.pgcDados->widget(1)->objectName(), "tbsComplemento");
    EXPECT_EQ(j.pgcDados->tabText(2), "Itens");
    EXPECT_EQ(j.pgcDados->tabPosition(), QTabWidget::South);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
}

TEST_F(CadastroMestreDetalhe, SavesAndDeletesWithItsDetailPages) {
    auto& j = *janela;
    clica("tbtInclui");
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_EQ(layout(), kEdicao);
    j.principal.edtNome->setText("Plano Família");
    j.pgcDados->setCurrentIndex(1);
    j.complemento.edtObservacao->setText("mensal");
    clica("tbtGrava");
    EXPECT_EQ(conta("teste_Plano"), 1);
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1");
    EXPECT_EQ(j.Op, TOperacao::b);
    // Stays on the data page, first page, with the detail pages open for the saved record.
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kVisualizacao);
    EXPECT_TRUE(j.tbsDados->isEnabled());

    j.pgcDados->setCurrentIndex(2);
    for (const char* item : {"Gaveta", "Jazigo"}) {
        j.itens.edtItem->setText(item);
        j.itens.btnIncluiItem->click();
    }
    // Counting by ChaveID also proves that the key of the plan just inserted reached the window,
    // as both items were stored under it.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_PlanoItem WHERE idPlano = :id", {{"id", j.ChaveID}}).toInt(), 2);

    // The answer is lined up before the click because the confirmation is asked while the click is
    // being handled.
    dialogos->responde(Resposta::Sim);
    clica("tbtExclui");
    EXPECT_EQ(conta("teste_Plano"), 0);
    EXPECT_EQ(conta("teste_PlanoItem"), 0);
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 0");
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kVisualizacao);
}

TEST_F(CadastroMestreDetalhe, AlterStaysOnAMasterPageAndLeavesADetailPage) {
    plano("Básico");
    auto& j = *janela;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the checks can follow directly and the
    // event can live on the stack.
    QApplication::sendEvent(j.dbg, &enter);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kVisualizacao);
    EXPECT_EQ(j.principal.edtNome->text(), "Básico");

    j.pgcDados->setCurrentIndex(1);
    clica("tbtAltera");
    EXPECT_EQ(j.pgcDados->currentIndex(), 1);
    EXPECT_EQ(layout(), kEdicao);
    clica("tbtCancela");
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kVisualizacao);

    // Altering from the detail tab cannot stay there, as editing hides it, so the window moves to
    // the first page. From tab 1, a master page, it stayed put.
    j.pgcDados->setCurrentIndex(2);
    clica("tbtAltera");
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kEdicao);
}

TEST_F(CadastroMestreDetalhe, CancelDuringAnInsertShowsTheViewingLayout) {
    auto& j = *janela;
    j.PGC->setCurrentWidget(j.tbsLista);
    clica("tbtInclui");
    j.pgcDados->setCurrentIndex(1);
    clica("tbtCancela");
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_EQ(j.pgcDados->currentIndex(), 0);
    EXPECT_EQ(layout(), kVisualizacao);
}

TEST_F(CadastroMestreDetalhe, ARegistersTransactionCommitsOnlyAfterASuccessfulSave) {
    struct Caso { QString nome; bool gravou; QString mensagem; };
    // The saving case has to come last: the counts are totals for the whole table, so a plan saved
    // earlier would make the expected 0 of a failing case come out as 1.
    const Caso casos[] = {
        {"recusado", false, "Tentativa de Inserir falhou!"},
        {"quebrado", false, "Aconteceu um erro ao tentar gravar: \n\nplano quebrado"},
        {"Plano Ouro", true, ""},
    };
    for (const Caso& c : casos) {
        dialogos->limpa();
        clica("tbtInclui");
        janela->principal.edtNome->setText(c.nome);
        clica("tbtGrava");
        EXPECT_FALSE(con().inTransaction()) << c.nome.toStdString();
        EXPECT_EQ(conta("teste_PlanoHistorico"), c.gravou ? 1 : 0) << c.nome.toStdString();
        EXPECT_EQ(conta("teste_Plano"), c.gravou ? 1 : 0) << c.nome.toStdString();
        if (c.mensagem.isEmpty())
            EXPECT_EQ(dialogos->ultimaMensagem(), "") << c.nome.toStdString();
        else
            EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(c.mensagem)) << dialogos->ultimaMensagem().toStdString();
        // A failed save leaves the insert open, so it is cancelled before the next round starts
        // its own.
        if (!c.gravou) clica("tbtCancela");
    }
    EXPECT_EQ(valor("SELECT dsHistorico FROM teste_PlanoHistorico").toString(), "Gravado: Plano Ouro");

    // An invalid record never reaches the save.
    clica("tbtInclui");
    // The name is blank here although the last round saved "Plano Ouro", so starting an insert
    // must have emptied the field. The history count stays at the 1 left by that round.
    clica("tbtGrava");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Nome do Plano");
    EXPECT_EQ(janela->Op, TOperacao::i);
    EXPECT_EQ(conta("teste_PlanoHistorico"), 1);
}

TEST_F(CadastroMestreDetalhe, OpensAsALocateOnlyPicker) {
    const int id = plano("Premium");
    TfrmSimples* frm = nullptr;
    // Set before the window is opened, because the call below blocks until the modal dialog ends.
    // The cast holds since the factory in classe creates exactly this type.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadPlanoTeste&>(d);
        EXPECT_EQ(p.windowTitle(), "Localizar Plano");
        EXPECT_FALSE(p.ToolBar1->isVisible());
        EXPECT_TRUE(p.btnOK->isVisible());
        p.btnOK->click();
        return p.result();
    });
    const TClasseJanela classe{"TfrmCadPlanoTeste", [] { return new TfrmCadPlanoTeste(); }};
    EXPECT_EQ(local->CriaFormSP_MestreDetalhe(classe, frm, true, true, 25, 0), qrv::ui::mrOk);
    // Pressing OK hands back the key of the selected plan as text in Coringa; the list holds one
    // plan, so it must be the id returned by plano.
    EXPECT_EQ(local->Coringa, QString::number(id));
    // The picker outlives its modal run, and the caller that received it through frm has to free
    // it.
    delete frm;
}
