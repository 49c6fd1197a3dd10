// The stored-procedure register window through a register of the tests: list, search, include, alter,
// save, delete, rights, and its use as a picker.
#include "app/Geral.h"
#include "app/GeralListas.h"
#include "app/windows/ufrmCad_SP.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/SchemaInstaller.h"
#include "platform/ui/Tag.h"
#include "support/TeclasDeTeste.h"
#include "support/TesteComBanco.h"
#include "ui_CadastroCidadeTeste.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>
#include <QToolButton>

using namespace qrv::janelas;

using qrv::db::DbError;
using qrv::db::ProcCall;
using qrv::db::Query;
using qrv::ui::Resposta;

// A register of the tests built on TfrmCad_SP: its own table teste_Cidade, its procedures (below)
// and only its own steps.
class TfrmCadCidadeTeste : public TfrmCad_SP {
    Q_OBJECT
public:
    TfrmCadCidadeTeste() {
        MontaDados(ui);
        // The order must match colunas in MontaQry, which takes the column by this combo's index:
        // 1 is "UF" here and sgUF there.
        cmbLocalizaPor->addItems({"Nome", "UF"});
        SPI.setProcedureName("SPIteste_Cidade");
        SPU.setProcedureName("SPUteste_Cidade");
        SPD.setProcedureName("SPDteste_Cidade");
    }
    using TfrmCad_SPComum::Grava;
    Ui::CadastroCidadeTeste ui;

protected:
    void MontaQry(bool PreencherCampos) override {
        // The column name put into the search comes from this fixed list, never from what the user
        // types.
        static const QStringList colunas{"nmCidade", "sgUF"};
        QRY.clear();
        // WHERE 1 = 1 lets each condition below start with AND, whether none, one or both are
        // added.
        QRY.add("SELECT idCidade, nmCidade, sgUF FROM teste_Cidade WHERE 1 = 1");
        if (FiltraPelaChave(PreencherCampos)) QRY.add(" AND idCidade = :idCidade").bind("idCidade", ChaveID);
        if (Op == TOperacao::l) QRY.add(" AND " + CondicaoLocaliza(colunas.at(cmbLocalizaPor->currentIndex())));
        QRY.add(" ORDER BY nmCidade" + LimiteDaLista(50));
    }
    void SetVisible() override {
        AdicionaColuna("nmCidade", "Cidade", 200, dbg, qrv::ui::TSemFormato);
        AdicionaColuna("sgUF", "UF", 40, dbg, qrv::ui::TSemFormato);
    }
    void SetInsert() override {
        // No id is passed: the procedure hands the new one back in @idCidade, and SetKey reads it
        // from there into ChaveID.
        SPI.setValue("@nmCidade", ui.edtNome->text().trimmed());
        SPI.setValue("@sgUF", ui.edtUF->text().trimmed());
    }
    void SetUpdate() override {
        // ChaveID picks the row to change, so it must be the key of the record shown on the data
        // page.
        SPU.setValue("@idCidade", ChaveID);
        SPU.setValue("@nmCidade", ui.edtNome->text().trimmed());
        SPU.setValue("@sgUF", ui.edtUF->text().trimmed());
    }
    void SetDelete() override { SPD.setValue("@idCidade", ChaveID); }
    void SetKey() override { ChaveID = SPI.asInteger("@idCidade"); }
    void SetFields() override {
        // With no row there is nothing to read: the fields and ChaveID keep what they held.
        if (QRY.isEmpty()) return;
        ChaveID = QRY.asInteger("idCidade");
        ui.edtNome->setText(QRY.asString("nmCidade").trimmed());
        ui.edtUF->setText(QRY.asString("sgUF").trimmed());
    }
    void Foco() override {
        ui.edtNome->setFocus();
        ui.edtNome->selectAll();
    }
};

namespace {

// The procedures of the test register. A name "recusada" is refused with @Retorno -1 and "quebrada"
// raises; deleting the row named "Protegida" is refused and "Quebrada" raises. Success leaves
// @Retorno empty on insert (no value counts as success).
void verificaNome(ProcCall& c) {
    // Raises before any SQL has run, so a save that breaks leaves the table as it was. The match
    // is exact: the stored name "Quebrada" does not raise here but in the delete.
    if (c.str("@nmCidade") == "quebrada") throw DbError("cidade quebrada");
}

using namespace qrv::db::sig;

QRV_PROCEDURE("SPIteste_Cidade",
              {{"@idCidade", Int, Out}, {"@nmCidade", Str, In, 100}, {"@sgUF", Str, In, 2}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    verificaNome(c);
    if (c.str("@nmCidade") == "recusada") return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql("INSERT INTO teste_Cidade (nmCidade, sgUF) VALUES (:n, :uf)");
    q.bind("n", c.str("@nmCidade")).bind("uf", c.str("@sgUF")).exec();
    // The highest id is taken as the new row's, which holds while ids rise and nothing else writes
    // to the test's own database.
    q.setSql("SELECT MAX(idCidade) AS id FROM teste_Cidade");
    q.open();
    c.setOutput("@idCidade", q.asInteger("id"));
});

QRV_PROCEDURE("SPUteste_Cidade",
              {{"@idCidade", Int}, {"@nmCidade", Str, In, 100}, {"@sgUF", Str, In, 2}, {"@Retorno", Int, Out}},
              [](ProcCall& c) {
    verificaNome(c);
    if (c.str("@nmCidade") == "recusada") return c.setOutput("@Retorno", -1);
    Query q(c.con);
    q.setSql("UPDATE teste_Cidade SET nmCidade = :n, sgUF = :uf WHERE idCidade = :id");
    q.bind("n", c.str("@nmCidade")).bind("uf", c.str("@sgUF")).bind("id", c.integer("@idCidade")).exec();
    // An update reports success with 1, where the delete below uses 0 and the insert sets nothing,
    // so the tests cover three ways of reporting it.
    c.setOutput("@Retorno", 1);
});

QRV_PROCEDURE("SPDteste_Cidade", {{"@idCidade", Int}, {"@Retorno", Int, Out}}, [](ProcCall& c) {
    Query q(c.con);
    q.setSql("SELECT nmCidade FROM teste_Cidade WHERE idCidade = :id");
    q.bind("id", c.integer("@idCidade")).open();
    // Both checks come before the DELETE, so a raised or refused delete leaves the row in place.
    if (q.asString("nmCidade") == "Quebrada") throw DbError("exclusão quebrada");
    if (q.asString("nmCidade") == "Protegida") return c.setOutput("@Retorno", -1);
    q.setSql("DELETE FROM teste_Cidade WHERE idCidade = :id");
    // The statement is new but :id is not bound again: the value bound for the SELECT is used a
    // second time.
    q.exec();
    c.setOutput("@Retorno", 0);
});

void duploClique(QTableView* grade) {
    // A point near the viewport's top left corner falls on the first row when there is one and on
    // no row when the list is empty. The event goes to the viewport because that is where a table
    // view receives its mouse events.
    const QPoint p(5, 5);
    QMouseEvent e(QEvent::MouseButtonDblClick, p, grade->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(grade->viewport(), &e);
}

class CadastroSP : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // {{ID}} is not SQL: translate() puts the backend's own form of an id column in its place,
        // so the statement has to pass through it before execRaw.
        con().execRaw(qrv::db::SchemaInstaller::translate(
            "CREATE TABLE teste_Cidade (idCidade {{ID}}, nmCidade VARCHAR(100), sgUF VARCHAR(2))", con().backend()));
    }
    int cidade(const QString& nome, const QString& uf = "SP") {
        // Writes the row directly, without the register's procedures, so a test can prepare data
        // that does not depend on the code it checks.
        Query q(con());
        q.setSql("INSERT INTO teste_Cidade (nmCidade, sgUF) VALUES (:n, :uf)");
        q.bind("n", nome).bind("uf", uf).exec();
        return valor("SELECT MAX(idCidade) FROM teste_Cidade").toInt();
    }
    int conta() { return valor("SELECT COUNT(*) FROM teste_Cidade").toInt(); }
    TfrmCadCidadeTeste& abre() {
        // The new window is built before the assignment destroys the old one, so a reference from
        // an earlier abre() is dead after this line.
        janela = std::make_unique<TfrmCadCidadeTeste>();
        janela->show();
        return *janela;
    }
    // click() does nothing on a disabled button, so the window must be in a state that enables the
    // one named.
    void clica(const char* nome) { janela->findChild<QToolButton*>(nome)->click(); }
    void digita(const QString& nome, const QString& uf = "RJ") {
        janela->ui.edtNome->setText(nome);
        janela->ui.edtUF->setText(uf);
    }
    QStringList nomesListados() {
        QStringList nomes;
        // Reads through the window's own query and so moves its current row; first() afterwards
        // puts it back, because SetFields reads whichever row is current.
        for (janela->QRY.first(); !janela->QRY.eof(); janela->QRY.next()) nomes << janela->QRY.asString("nmCidade");
        janela->QRY.first();
        return nomes;
    }
    void procura(const QString& texto, int coluna = 0) {
        janela->cmbLocalizaPor->setCurrentIndex(coluna);
        janela->EdtTextoLocaliza->setText(texto);
        janela->BtnLocaliza->click();
    }
    void TearDown() override {
        // The window must go before the base drops the connection and objLocal that it uses.
        janela.reset();
        TesteComBanco::TearDown();
    }
    std::unique_ptr<TfrmCadCidadeTeste> janela;
};

}  // namespace

TEST_F(CadastroSP, ShowListsTheFirstRowsOnTheListPage) {
    // Inserted against the alphabet, so the expected order (Belém, Curitiba) has to come from the
    // query's ORDER BY.
    cidade("Curitiba", "PR");
    cidade("Belém", "PA");
    auto& j = abre();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Cidade");
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
    EXPECT_EQ(j.PGC->tabText(0), "&Lista");
    EXPECT_EQ(j.PGC->tabText(1), "&Dados");
    EXPECT_EQ(nomesListados(), QStringList({"Belém", "Curitiba"}));
    EXPECT_EQ(j.dbg->model()->columnCount(), 2);  // the register's columns, not duplicated
    // Opening the window lists rows but gives no count; "Qtd.: n" is expected after a search, a
    // save or a delete.
    EXPECT_EQ(j.lblQtdResultado->text(), "");
    EXPECT_FALSE(j.pnlBaixo->isVisible());
    EXPECT_TRUE(j.ToolBar1->isVisible());
    EXPECT_EQ(j.Op, TOperacao::b);
}

TEST_F(CadastroSP, TheWindowOpensWideEnoughForItsSearchBar) {
    auto& j = abre();
    EXPECT_GE(j.width(), j.PNL->sizeHint().width());
    EXPECT_GE(j.EdtTextoLocaliza->width(), 180);
    // The labels stay beside their controls, on the bar's one line.
    EXPECT_EQ(j.Label1->geometry().center().y(), j.cmbLocalizaPor->geometry().center().y());
    EXPECT_GE(j.Label1->width(), j.Label1->sizeHint().width());
    EXPECT_GE(j.Label2->width(), j.Label2->sizeHint().width());
}

TEST_F(CadastroSP, InsertShowsOnlyTheNewRowAndDeleteEmptiesTheList) {
    cidade("Curitiba", "PR");
    auto& j = abre();
    j.EdtTextoLocaliza->setText("busca anterior");
    clica("tbtInclui");
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_TRUE(j.tbsDados->isEnabled());
    EXPECT_EQ(j.ui.edtNome->text(), "");
    EXPECT_EQ(j.EdtTextoLocaliza->text(), "busca anterior");  // only the data page is emptied
    digita("Sant'Ana do Livramento");
    clica("tbtGrava");
    EXPECT_TRUE(dialogos->mensagens().empty());
    // The table holds two rows by now, yet the count is 1: after an insert the list is narrowed to
    // the new record.
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1");
    EXPECT_EQ(nomesListados(), QStringList{"Sant'Ana do Livramento"});
    // digita fills in RJ unless told otherwise and Curitiba is in PR, so the state alone finds the
    // new row.
    EXPECT_EQ(j.ChaveID, valor("SELECT idCidade FROM teste_Cidade WHERE sgUF = 'RJ'").toInt());
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_FALSE(j.tbsDados->isEnabled());
    EXPECT_TRUE(j.tbtInclui->isEnabled());

    // No keeps the record; Yes deletes it and lists nothing.
    dialogos->responde(Resposta::Nao);
    clica("tbtExclui");
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Deseja realmente excluir este cadastro?");
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
    dialogos->responde(Resposta::Sim);
    clica("tbtExclui");
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 0");
    EXPECT_EQ(j.QRY.recordCount(), 0);
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
}

TEST_F(CadastroSP, AlterSavesTheShownRecord) {
    const int id = cidade("Niteroi", "RJ");
    auto& j = abre();
    clica("tbtAltera");
    EXPECT_EQ(j.ui.edtNome->text(), "Niteroi");
    EXPECT_TRUE(j.tbsDados->isEnabled());
    j.ui.edtNome->setText("Niterói");
    clica("tbtGrava");
    EXPECT_EQ(valor("SELECT nmCidade FROM teste_Cidade WHERE idCidade = :id", {{"id", id}}).toString(), "Niterói");
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1");
}

TEST_F(CadastroSP, ARefusedSaveSaysWhyAndLeavesTheRecordEditable) {
    cidade("Protegida");
    auto& j = abre();

    clica("tbtInclui");
    digita("recusada");
    EXPECT_FALSE(j.Grava());
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!\n\nO banco de dados recusou"));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(conta(), 1);
    // Still inserting, on the data page, with what was typed: corrected and saved again.
    EXPECT_EQ(j.Op, TOperacao::i);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_TRUE(j.tbsDados->isEnabled());
    EXPECT_TRUE(j.tbtGrava->isEnabled());
    EXPECT_EQ(j.ui.edtNome->text(), "recusada");
    j.ui.edtNome->setText("Aceita");
    clica("tbtGrava");
    EXPECT_EQ(conta(), 2);
    EXPECT_EQ(j.Op, TOperacao::b);

    // After the save the list holds only "Aceita". Dropping the key and searching for "Protegida"
    // makes that row the current one, so the change and the delete below act on it.
    j.PGC->setCurrentWidget(j.tbsLista);
    j.ChaveID = 0;
    j.EdtTextoLocaliza->setText("Protegida");
    j.BtnLocaliza->click();
    clica("tbtAltera");
    j.ui.edtNome->setText("recusada");
    EXPECT_FALSE(j.Grava());
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Alterar falhou!\n\n"));
    EXPECT_EQ(j.Op, TOperacao::u);
    EXPECT_EQ(j.ui.edtNome->text(), "recusada");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM teste_Cidade WHERE nmCidade = 'Protegida'").toInt(), 1);
    clica("tbtCancela");

    dialogos->responde(Resposta::Sim);
    clica("tbtExclui");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Tentativa de Excluir falhou!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(conta(), 2);
    // A refused delete goes back to browsing on the list, whereas a refused save stays in its
    // operation: there is typed text to keep in one case and none in the other.
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
}

TEST_F(CadastroSP, AnErrorInASaveIsShownAndTheWindowStaysUsable) {
    auto& j = abre();
    clica("tbtInclui");
    digita("quebrada");
    clica("tbtGrava");
    // The start is the window's own text and the end is the DbError's message; what may stand
    // between them is left open.
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Aconteceu um erro ao tentar gravar: \n\n"));
    EXPECT_TRUE(dialogos->ultimaMensagem().endsWith("cidade quebrada"));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(j.Op, TOperacao::i);
    EXPECT_TRUE(j.tbtGrava->isEnabled());
    EXPECT_EQ(conta(), 0);

    // The same insert goes on after the error: no second click on Inclui is needed, just a name
    // that passes.
    j.ui.edtNome->setText("Ouro Preto");
    clica("tbtGrava");
    EXPECT_EQ(conta(), 1);
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1");
}

TEST_F(CadastroSP, AnErrorInADeleteCancelsAndIsPassedOn) {
    cidade("Quebrada");
    auto& j = abre();
    dialogos->responde(Resposta::Sim);
    // The button's slot hands the error to the application's handler; nothing unwinds through Qt.
    QStringList erros;
    qrv::setErrorHandler([&erros](const QString& m) { erros << m; });
    EXPECT_NO_THROW(clica("tbtExclui"));
    // The handler refers to the local list erros, so it has to be taken away before the list goes
    // out of scope.
    qrv::setErrorHandler({});
    EXPECT_EQ(erros, QStringList{"exclusão quebrada"});
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_FALSE(j.tbsDados->isEnabled());
    EXPECT_EQ(conta(), 1);
}

TEST_F(CadastroSP, ADeniedButtonIsRefusedWithItsMessage) {
    cidade("Curitiba");
    auto& j = abre();
    struct Caso { const char* botao; const char* mensagem; };
    const Caso casos[] = {{"tbtInclui", "Sem permissão para Incluir nesta janela!"},
                          {"tbtAltera", "Sem permissão para Alterar nesta janela!"},
                          {"tbtExclui", "Sem permissão para Excluir nesta janela!"}};
    local->Permissoes = QStringList{"102025001", "102025002", "102025005"};
    local->Negacoes = QStringList{"102025001", "102025002", "102025005"};
    int codigo = 102025001;
    for (const Caso& c : casos) {
        qrv::ui::setTag(j.findChild<QToolButton*>(c.botao), codigo++);
        clica(c.botao);
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        // A refused click has to stop before anything changes: page, operation and table stay as
        // they were.
        EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista) << c.botao;
        EXPECT_EQ(j.Op, TOperacao::b) << c.botao;
        EXPECT_EQ(conta(), 1);
    }
}

TEST_F(CadastroSP, AWindowWithoutItsOwnCodeEnablesItsControlsByTheirCodes) {
    cidade("Curitiba");
    local->idUsuario = 1;
    local->Permissoes = QStringList{"500"};
    for (const int codigoDaJanela : {0, 102025000}) {
        // Built here and not by abre(), which shows the window at once: the codes have to be in
        // place before show() looks at them.
        janela = std::make_unique<TfrmCadCidadeTeste>();
        auto& j = *janela;
        qrv::ui::setTag(&j, codigoDaJanela);
        qrv::ui::setTag(j.ui.edtNome, 500);
        qrv::ui::setTag(j.ui.edtUF, 600);
        qrv::ui::setTag(j.tbtExclui, 700);
        // Enabled by hand so that, if it turns out disabled later, the window did it and not the
        // form's design.
        j.ui.edtUF->setEnabled(true);
        j.show();
        // The toolbar is set by the state; its buttons are tested when clicked.
        EXPECT_TRUE(j.tbtExclui->isEnabled()) << codigoDaJanela;
        EXPECT_FALSE(j.tbtGrava->isEnabled()) << codigoDaJanela;
        clica("tbtInclui");
        EXPECT_TRUE(j.tbsDados->isEnabled()) << codigoDaJanela;
        EXPECT_TRUE(j.ui.edtNome->isEnabled()) << codigoDaJanela;
        // Only a window without a code of its own takes its controls' codes.
        EXPECT_EQ(j.ui.edtUF->isEnabled(), codigoDaJanela != 0) << codigoDaJanela;
        // Exclui is enabled while browsing but not during an insert, so the insert is cancelled
        // before the click.
        clica("tbtCancela");
        dialogos->limpa();
        clica("tbtExclui");
        EXPECT_EQ(dialogos->ultimaMensagem(), "Sem permissão para Excluir nesta janela!") << codigoDaJanela;
    }
    EXPECT_EQ(conta(), 1);
}

TEST_F(CadastroSP, SearchBindsTheTextAndIgnoresAccentsAndCase) {
    cidade("Sant'Ana", "RS");
    cidade("São Paulo", "SP");
    cidade("Santos", "SP");
    cidade("Paraíso", "TO");
    auto& j = abre();
    // Accents are ignored on both sides: SAO finds "São Paulo" and santó finds "Santos". The text
    // may stand anywhere in the value, as RAIS does in "Paraíso"; coluna 1 searches the state
    // instead of the name.
    struct Caso { QString texto; int coluna; QStringList achados; };
    const Caso casos[] = {
        {"sant'ana", 0, {"Sant'Ana"}},
        {"SAO", 0, {"São Paulo"}},
        {"santó", 0, {"Santos"}},
        {"RAIS", 0, {"Paraíso"}},
        {"sp", 1, {"Santos", "São Paulo"}},
        {"'; DROP TABLE teste_Cidade; --", 0, {}},
        {"%", 0, {}},  // typed wildcards are matched as themselves
        {"_", 0, {}},
        {"A", 0, {"Paraíso", "Sant'Ana", "Santos", "São Paulo"}},
    };
    for (const Caso& c : casos) {
        procura(c.texto, c.coluna);
        EXPECT_EQ(nomesListados(), c.achados) << c.texto.toStdString();
        EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: " + QString::number(c.achados.size()));
        EXPECT_EQ(j.Op, TOperacao::b);
    }
    EXPECT_TRUE(dialogos->mensagens().empty());
    // The four rows are still there, so the text with DROP TABLE was searched for as a value and
    // never ran as SQL.
    EXPECT_EQ(conta(), 4);

    procura("");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o que se desejar Pesquisar.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
    // The last case, "A", found all four rows; an empty search is refused and leaves that list and
    // its count on show.
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 4");
}

TEST_F(CadastroSP, CancelKeepsTypedValuesReadOnlyUntilTheNextInclude) {
    auto& j = abre();
    clica("tbtInclui");
    digita("Olinda", "PE");
    clica("tbtCancela");
    EXPECT_EQ(j.Op, TOperacao::b);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_FALSE(j.tbsDados->isEnabled());
    EXPECT_EQ(j.ui.edtNome->text(), "Olinda");
    clica("tbtInclui");
    EXPECT_EQ(j.ui.edtNome->text(), "");
    EXPECT_EQ(conta(), 0);
}

TEST_F(CadastroSP, DoubleClickOrEnterOpensTheRowAndDoNothingOnAnEmptyList) {
    cidade("Recife", "PE");
    auto& j = abre();
    duploClique(j.dbg);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados);
    EXPECT_FALSE(j.tbsDados->isEnabled());
    EXPECT_EQ(j.ui.edtNome->text(), "Recife");

    j.PGC->setCurrentWidget(j.tbsLista);
    procura("nada disso");
    // Emptied first, so that a field filled by the two events below would show up in the check.
    j.ui.edtNome->clear();
    duploClique(j.dbg);
    teste::enter(j.dbg);
    EXPECT_EQ(j.PGC->currentWidget(), j.tbsLista);
    EXPECT_EQ(j.ui.edtNome->text(), "");

    teste::enter(j.EdtTextoLocaliza);  // Enter in the search text searches
    EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 0");
}

TEST_F(CadastroSP, CaptionOfALocateOnlyPicker) {
    // The words "Cadastro de " are replaced wherever they stand, but only in this capitalisation
    // and with something after them: "Cadastro de" alone stays.
    const std::pair<QString, QString> casos[] = {
        {"Cadastro de Cidade", "Localizar Cidade"},
        {"Novo Cadastro de Pessoa Física", "Novo Localizar Pessoa Física"},
        {"Lista de Cidades", "Lista de Cidades"},
        {"CADASTRO DE CIDADE", "CADASTRO DE CIDADE"},
        {"Cadastro de", "Cadastro de"},
    };
    for (const auto& [antes, depois] : casos) EXPECT_EQ(LegendaDeLocalizar(antes), depois) << antes.toStdString();
}

TEST_F(CadastroSP, APickerOfAUserWithoutTheWindowsCodeOnlyLocates) {
    const int id = cidade("Cuiabá", "MT");
    for (const bool temDireito : {false, true}) {
        local->Permissoes = temDireito ? QStringList{"102025000"} : QStringList{};
        local->Coringa.clear();
        // The callback runs while the picker is open and plays the user; what it returns is taken
        // as the dialog's result.
        dialogos->aoAbrirModal([&](QDialog& d) {
            auto& p = static_cast<TfrmCadCidadeTeste&>(d);
            EXPECT_EQ(p.Consulta, !temDireito);
            EXPECT_EQ(p.windowTitle(), temDireito ? "Cadastro de Cidade" : "Localizar Cidade");
            EXPECT_EQ(p.ToolBar1->isVisible(), temDireito);
            EXPECT_EQ(p.PGC->tabBar()->isVisible(), temDireito);
            EXPECT_TRUE(p.pnlBaixo->isVisible());
            EXPECT_EQ(p.PGC->currentWidget(), p.tbsLista);
            teste::enter(p.dbg);
            return p.result();
        });
        // The register carries its own code; the opener's Consulta is recomputed from it.
        TfrmSimples* frm = nullptr;
        // The code is set inside the factory, so the window already carries it when CriaFormSP
        // gets hold of it.
        const TClasseJanela classe{"TfrmCadCidadeTeste", [] {
                                       auto* j = new TfrmCadCidadeTeste();
                                       qrv::ui::setTag(j, 102025000);
                                       return j;
                                   }};
        EXPECT_EQ(local->CriaFormSP(classe, frm, true, false, 25, 0), qrv::ui::mrOk);
        // The picked key comes back as text in Coringa. The table has one row, so Enter on the
        // grid can pick no other.
        EXPECT_EQ(local->Coringa, QString::number(id));
        // CriaFormSP leaves the window alive and hands it over through frm, so each round has to
        // delete its own.
        delete frm;
    }
}

TEST_F(CadastroSP, APickerThatSavesClosesWithTheNewKeyAndStaysOpenAfterAFailure) {
    TfrmCadCidadeTeste* frm = nullptr;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadCidadeTeste&>(d);
        p.tbtInclui->click();
        p.ui.edtNome->setText("recusada");
        p.tbtGrava->click();
        EXPECT_TRUE(p.isVisible());  // the failed save does not close it
        EXPECT_EQ(p.result(), 0);
        p.ui.edtNome->setText("Goiânia");
        p.tbtGrava->click();
        EXPECT_FALSE(p.isVisible());
        return p.result();
    });
    // An old value that differs from any key, so the check below proves that the save replaced it.
    local->Coringa = "antigo";
    EXPECT_EQ(local->CriaFormSP(frm, true, false, 25, 0), qrv::ui::mrOk);
    EXPECT_EQ(local->Coringa, valor("SELECT idCidade FROM teste_Cidade WHERE nmCidade = 'Goiânia'").toString());
    EXPECT_EQ(frm->Op, TOperacao::b);
    delete frm;
}

// Enter on a focused button presses that button: the search's tool button and the picker's "OK".
TEST_F(CadastroSP, EnterPressesTheFocusedButton) {
    const int natal = cidade("Natal", "RN");
    cidade("Recife", "PE");
    TfrmCadCidadeTeste* frm = nullptr;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadCidadeTeste&>(d);
        // A widget gets the keyboard focus only in the active window; without this the setFocus()
        // calls would have no effect yet.
        QApplication::setActiveWindow(&p);
        p.EdtTextoLocaliza->setText("Natal");
        p.BtnLocaliza->setFocus();
        QTest::keyClick(p.BtnLocaliza, Qt::Key_Return);
        EXPECT_EQ(p.lblQtdResultado->text(), "Qtd.: 1");
        p.btnOK->setFocus();
        // Key_Enter is the one on the keypad, Key_Return above is the main one; both have to press
        // a button.
        QTest::keyClick(p.btnOK, Qt::Key_Enter);
        return p.result();
    });
    EXPECT_EQ(local->CriaFormSP(frm, true, false, 25, 0), qrv::ui::mrOk);
    EXPECT_EQ(local->Coringa, QString::number(natal));
    delete frm;
}

TEST_F(CadastroSP, DoubleClickOnAnEmptyPickerHandsNothingBack) {
    TfrmCadCidadeTeste* frm = nullptr;
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = static_cast<TfrmCadCidadeTeste&>(d);
        duploClique(p.dbg);
        teste::enter(p.dbg);
        EXPECT_TRUE(p.isVisible());
        // A result still at 0 is turned into mrCancel, as if the user gave up. Had the window
        // accepted the empty list, its own result would go through and fail the check below.
        return p.result() == 0 ? qrv::ui::mrCancel : p.result();
    });
    local->Coringa = "nada";
    EXPECT_EQ(local->CriaFormSP(frm, true, true, 25, 0), qrv::ui::mrCancel);
    EXPECT_EQ(local->Coringa, "nada");
    delete frm;
}

TEST_F(CadastroSP, MinimisingMaximisingAndRestoringKeepTheEditUnderWay) {
    // As a window of its own, and as an MDI child whose sub-window is minimised, maximised, restored:
    // in a bare MDI area, and in one inside a main window with a menu bar, where a maximised
    // sub-window moves its buttons into the menu bar and hides and shows its window on the way.
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QMainWindow principal;
    principal.setMenuBar(new QMenuBar);
    principal.menuBar()->addMenu(QStringLiteral("Janela"));
    auto* areaDoPrincipal = new QMdiArea;
    principal.setCentralWidget(areaDoPrincipal);
    principal.resize(900, 700);
    principal.show();
    enum class Onde { Sozinha, Area, AreaDoPrincipal };
    for (const Onde onde : {Onde::Sozinha, Onde::Area, Onde::AreaDoPrincipal}) {
        const bool filhaMdi = onde != Onde::Sozinha;
        auto& j = abre();
        // moldura is what gets minimised and maximised: the window itself when it stands alone,
        // otherwise the sub-window around it.
        QWidget* moldura = &j;
        if (filhaMdi) {
            j.hide();
            moldura = (onde == Onde::Area ? area : *areaDoPrincipal).addSubWindow(&j);
            moldura->show();
        }
        clica("tbtInclui");
        // A different name for each place ("Natal 0", "Natal 1", "Natal 2"), so a text left over
        // from another round could not pass.
        const QString nome = QStringLiteral("Natal %1").arg(static_cast<int>(onde));
        digita(nome, "RN");
        moldura->showMinimized();
        moldura->showNormal();
        if (filhaMdi) {
            // A double click on the title bar, in the middle and 6 pixels from the top, maximises
            // the sub-window and the second one restores it, the way a user does it.
            QTest::mouseDClick(moldura, Qt::LeftButton, {}, QPoint(moldura->width() / 2, 6));
            QTest::mouseDClick(moldura, Qt::LeftButton, {}, QPoint(moldura->width() / 2, 6));
            QApplication::processEvents();
        }
        moldura->showMaximized();
        EXPECT_EQ(j.Op, TOperacao::i) << static_cast<int>(onde);
        moldura->showNormal();
        EXPECT_EQ(j.Op, TOperacao::i) << static_cast<int>(onde);
        EXPECT_EQ(j.PGC->currentWidget(), j.tbsDados) << static_cast<int>(onde);
        EXPECT_TRUE(j.tbsDados->isEnabled()) << static_cast<int>(onde);
        EXPECT_EQ(j.ui.edtNome->text(), nome) << static_cast<int>(onde);
        clica("tbtGrava");
        EXPECT_EQ(j.lblQtdResultado->text(), "Qtd.: 1") << static_cast<int>(onde);
        if (filhaMdi) {
            // The sub-window would delete the window inside it, which janela owns too. Taking the
            // window out first leaves one owner.
            j.setParent(nullptr);
            delete moldura;
        }
    }
    EXPECT_EQ(conta(), 3);
}

TEST_F(CadastroSP, ClosingWithUnsavedTypingAsksFirstAndNoKeepsTheEdit) {
    // Esc, the close box and a window list's "Fechar Todas" (the MDI sub-window closed) all ask.
    enum class Como { Esc, Fechar, FecharTodas };
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    for (const Como como : {Como::Esc, Como::Fechar, Como::FecharTodas}) {
        auto& j = abre();
        QMdiSubWindow* sub = nullptr;
        if (como == Como::FecharTodas) {
            sub = area.addSubWindow(&j);
            sub->show();
        }
        // Each way reaches the window by another path: a key event sent to it, close() on it, or
        // the area closing the sub-window around it.
        auto fecha = [&] {
            if (como == Como::Esc) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&j, &esc);
            } else if (como == Como::Fechar) {
                j.close();
            } else {
                area.closeAllSubWindows();
            }
        };
        clica("tbtInclui");
        digita("Natal");
        // Emptied so that the counts below start here: 1 after the first close and 2 after the
        // second.
        dialogos->limpa();
        dialogos->responde(Resposta::Nao);
        fecha();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->mensagens().back().texto,
                  "Há dados digitados que não foram gravados.\rDeseja fechar a janela e descartá-los?");
        EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
        QWidget* moldura = sub ? static_cast<QWidget*>(sub) : &j;
        EXPECT_TRUE(moldura->isVisible()) << static_cast<int>(como);
        EXPECT_EQ(j.Op, TOperacao::i);
        EXPECT_EQ(j.ui.edtNome->text(), "Natal");

        dialogos->responde(Resposta::Sim);
        fecha();
        EXPECT_FALSE(moldura->isVisible()) << static_cast<int>(como);
        EXPECT_EQ(dialogos->mensagens().size(), 2u) << "asked once per close";
        EXPECT_EQ(conta(), 0);
        if (sub) {
            // As in the test above, the window is taken out so that deleting the sub-window does
            // not delete what janela owns.
            j.setParent(nullptr);
            delete sub;
        }
    }
    // Nothing typed: closes without a question.
    auto& j = abre();
    dialogos->limpa();
    // Neither Inclui nor Altera has run, so there is nothing to lose and no question to ask.
    j.close();
    EXPECT_FALSE(j.isVisible());
    EXPECT_TRUE(dialogos->mensagens().empty());
}

TEST_F(CadastroSP, TabNeverReachesTheToolbarAndTheDeleteQuestionDefaultsToNo) {
    cidade("Registro A");
    auto& j = abre();
    // Without an active window focusWidget() would be null and the loop would stop at its first
    // assertion.
    QApplication::setActiveWindow(&j);
    clica("tbtInclui");
    j.ui.edtUF->setFocus();
    for (int i = 0; i < 12; ++i) {
        QWidget* foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        EXPECT_FALSE(j.ToolBar1->isAncestorOf(foco)) << foco->objectName().toStdString();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        // Sent to the widget that has the focus at that moment, so each of the 12 presses goes on
        // from where the last one led.
        QApplication::sendEvent(foco, &tab);
    }
    // NoFocus also keeps a mouse click on a button from taking the focus away from the field being
    // typed in.
    for (auto* botao : j.ToolBar1->findChildren<QToolButton*>()) EXPECT_EQ(botao->focusPolicy(), Qt::NoFocus);

    clica("tbtCancela");
    dialogos->responde(Resposta::Nao);
    clica("tbtExclui");
    // The box offers Yes and No with No as the default, so Enter pressed without reading deletes
    // nothing.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);
    EXPECT_EQ(conta(), 1);
}

#include "test_frmCad_SP.moc"

