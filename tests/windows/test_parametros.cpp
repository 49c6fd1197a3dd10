// The parameter table through TfrmParametrosPai: typed reads and writes by name, per branch (the
// secondary key), deletes by number and by name, a refused write, and a parameter window saved and
// read back by clicking its controls; TfrmImpPAI's two pages.
#include "app/windows/ufrmImpPAI.h"
#include "app/windows/ufrmParametrosPai.h"
#include "platform/ui/AreaMdi.h"
#include "support/TesteComBanco.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each test gets a fresh parameter window from the fixture and drives it in one of two ways: by
// calling its read, write and delete methods directly, or by setting its edit and clicking its
// buttons. Results are then checked by reading through the same methods, by plain SQL on
// cntParametro and by the messages that dialogos has recorded. The null value declared here is
// passed as the secondary key when the name alone is to select the row. The last tests borrow the
// fixture for the report window's pages and for where windows open.
const QVariant kSemChave;

// A parameter window as a descendant writes one: a page with an edit, saved through GravaParametro.
class TfrmParametrosTeste : public TfrmParametrosPai {
public:
    TfrmParametrosTeste() {
        // The page has no parent yet: addTab hands it to the tab widget, which then owns it and
        // the edit inside it.
        auto* pagina = new QWidget;
        edtTexto = new QLineEdit(pagina);
        edtTexto->setObjectName(QStringLiteral("edtTexto"));
        auto* lay = new QVBoxLayout(pagina);
        lay->addWidget(edtTexto);
        PGC->addTab(pagina, QStringLiteral("Geral"));
        // The second page is empty; it lets a test leave page 1 selected and see the show go back
        // to page 0.
        PGC->addTab(new QWidget, QStringLiteral("Outra"));
    }
    QLineEdit* edtTexto;
    // A field and not a literal, so that a test can empty it and have the write refused.
    QString nome = QStringLiteral("Mensagem do boleto");

protected:
    // The edit is filled at each show and not in the constructor, so it holds what the table has
    // at that moment. With no row stored the default, an empty text, is what appears.
    void FormShow() override {
        TfrmParametrosPai::FormShow();
        edtTexto->setText(LeParametro(nome, kSemChave, QString(), tpString).toString());
    }
    // The setting is written before the base click runs, so the base's message comes after the
    // write it speaks of.
    void btnSalvarClick() override {
        GravaParametro(nome, QStringLiteral("Texto impresso no boleto"), kSemChave, edtTexto->text(), tpString);
        TfrmParametrosPai::btnSalvarClick();
    }
};

class Parametros : public TesteComBanco {
protected:
    // The window is made after the base set-up, so the database is ready before its constructor
    // runs.
    void SetUp() override {
        TesteComBanco::SetUp();
        janela = std::make_unique<TfrmParametrosTeste>();
    }
    void TearDown() override {
        // Destroyed before the base tear-down, while the database set-up the window works on still
        // stands.
        janela.reset();
        TesteComBanco::TearDown();
    }
    // Counts the rows of a name over all its keys. A duplicate row shows up here as 2, where a
    // read by name would hide it by taking the first row.
    int linhas(const QString& nome) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM cntParametro WHERE nmParametro = :n"), {{QStringLiteral("n"), nome}}).toInt();
    }
    std::unique_ptr<TfrmParametrosTeste> janela;
};

}  // namespace

TEST_F(Parametros, TypedValuesWrittenAndReadBackByName) {
    TfrmParametrosPai& p = *janela;
    const QDateTime data(QDate(2024, 5, 6), QTime(7, 8, 9));
    // What is read back has its own field because texts don't return exactly as written.
    struct Caso { const char* nome; QVariant valor; TTipoParametro tipo; QVariant lido; };
    // "  com brancos  " loses its blanks at both ends. The memo loses the one after "linha 2" but
    // keeps its inner line break. The other kinds must come back equal and with their own type.
    const Caso casos[] = {
        {"Texto", QStringLiteral("  com brancos  "), tpString, QStringLiteral("com brancos")},
        {"Inteiro", 42, tpInteger, 42},
        {"Real", 3.25, tpFloat, 3.25},
        {"Data", data, tpDateTime, data},
        {"Logico", true, tpBoolean, true},
        {"Memo", QStringLiteral("linha 1\nlinha 2 "), tpMemo, QStringLiteral("linha 1\nlinha 2")},
    };
    // Each name goes through the same stages: no row, written, read by its own type, then read by
    // another type.
    for (const Caso& c : casos) {
        const QString nome = QString::fromLatin1(c.nome);
        // The default comes back as it was given, whatever type is asked for: the text "padrão" is
        // returned even for tpInteger.
        EXPECT_EQ(p.LeParametro(nome, kSemChave, QStringLiteral("padrão"), c.tipo), QStringLiteral("padrão")) << c.nome;  // missing row
        p.GravaParametro(nome, QStringLiteral("desc"), kSemChave, c.valor, c.tipo);
        EXPECT_EQ(p.LeParametro(nome, kSemChave, QVariant(), c.tipo), c.lido) << c.nome;
        // Each type has its own column. "Inteiro" read as tpString finds its row but a Null text,
        // so the default is returned. "Texto" is the one case that already uses tpString, so it
        // asks for tpMemo instead.
        EXPECT_EQ(p.LeParametro(nome, kSemChave, QStringLiteral("padrão"), c.tipo == tpString ? tpMemo : tpString),
                  QStringLiteral("padrão")) << c.nome;  // row there, that column Null
    }
    // A new row has only its typed column (the flag False), name and description.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(vlTexto, '') || '|' || COALESCE(vlReal, -1) || '|' || COALESCE(vlBoolean, -1) || '|' || dsParametro "
                                   "FROM cntParametro WHERE nmParametro = 'Inteiro'")).toString(),
              QStringLiteral("|-1|0|desc"));
}

TEST_F(Parametros, SecondWriteUpdatesOneRowAndKeepsTheOtherColumns) {
    TfrmParametrosPai& p = *janela;
    // Three writes to one name: 7 goes to the integer column, then "um" and "dois" to the text
    // column. The first inserts the row and the others must find and update it.
    p.GravaParametro(QStringLiteral("Misto"), QStringLiteral("a"), kSemChave, 7, tpInteger);
    p.GravaParametro(QStringLiteral("Misto"), QStringLiteral("b"), kSemChave, QStringLiteral("um"), tpString);
    p.GravaParametro(QStringLiteral("Misto"), QStringLiteral("c"), kSemChave, QStringLiteral("dois"), tpString);
    EXPECT_EQ(linhas(QStringLiteral("Misto")), 1);
    // An update touches the value column of its own type only, so the 7 outlives both text writes.
    // The default 0 would give away a lost value.
    EXPECT_EQ(p.LeParametro(QStringLiteral("Misto"), kSemChave, 0, tpInteger), 7);
    EXPECT_EQ(p.LeParametro(QStringLiteral("Misto"), kSemChave, QString(), tpString), QStringLiteral("dois"));
    // The description, unlike the values, is replaced at each write: "a", then "b", then "c".
    EXPECT_EQ(valor(QStringLiteral("SELECT dsParametro FROM cntParametro WHERE nmParametro = 'Misto'")).toString(), QStringLiteral("c"));
}

TEST_F(Parametros, PerBranchKeyAndTheFirstRowOfSeveral) {
    TfrmParametrosPai& p = *janela;
    // Per branch: the key narrows the row, and a new keyed row keeps its key.
    p.GravaParametro(QStringLiteral("Cedente"), QString(), 1, QStringLiteral("Filial um"), tpString);
    // Key 2 matches no row yet, so a second row is inserted. The next write with key 2 finds that
    // row and updates it, which leaves two rows and not three.
    p.GravaParametro(QStringLiteral("Cedente"), QString(), 2, QStringLiteral("Filial dois"), tpString);
    p.GravaParametro(QStringLiteral("Cedente"), QString(), 2, QStringLiteral("Filial dois bis"), tpString);
    EXPECT_EQ(linhas(QStringLiteral("Cedente")), 2);
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), 1, QString(), tpString), QStringLiteral("Filial um"));
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), 2, QString(), tpString), QStringLiteral("Filial dois bis"));
    // An unknown key gives the default. It doesn't fall back to another branch's row of the same
    // name.
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), 3, QStringLiteral("nenhum"), tpString), QStringLiteral("nenhum"));
    // Without the key the name alone selects: the first row, the same on both backends.
    EXPECT_EQ(p.MontaQry(QStringLiteral("Cedente"), kSemChave), 2);
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), kSemChave, QString(), tpString), QStringLiteral("Filial um"));
    // A write without the key doesn't add a general row: it updates the first row of the name,
    // here branch 1's. That row keeps its key, so reading branch 1 now gives "geral" while branch
    // 2 stays as it was.
    p.GravaParametro(QStringLiteral("Cedente"), QString(), kSemChave, QStringLiteral("geral"), tpString);
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), 1, QString(), tpString), QStringLiteral("geral"));
    EXPECT_EQ(p.LeParametro(QStringLiteral("Cedente"), 2, QString(), tpString), QStringLiteral("Filial dois bis"));
}

TEST_F(Parametros, SalvaParametroWritesEveryColumnAndDeletesByNumberAndByName) {
    TfrmParametrosPai& p = *janela;
    // Set before the first save, since the row is stamped with the user of the moment it is
    // written.
    local->idUsuario = 77;
    // The values go in column order: text, real, integer, date, flag, memo. The integer 9 is also
    // what later reads pass as the secondary key.
    p.SalvaParametro(QStringLiteral("Tudo"), QStringLiteral("d"), QStringLiteral("t"), 1.5, 9, QDateTime(QDate(2024, 1, 2), QTime(0, 0)),
                     true, QStringLiteral("m"));
    // The filter a window writes, with its value bound: another row for branch 5, then that one updated.
    const QString filtro = QStringLiteral("AND vlInteger = :filial");
    // The row holding 9 doesn't meet the filter, so this call inserts. The integer saved has to
    // equal the filter's value, 5 in both, or the next call would not find the row and would
    // insert another.
    p.SalvaParametro(QStringLiteral("Tudo"), QStringLiteral("d5"), QVariant(), QVariant(), 5, QVariant(), false, QVariant(), filtro,
                     {{QStringLiteral("filial"), 5}});
    p.SalvaParametro(QStringLiteral("Tudo"), QStringLiteral("d5"), QStringLiteral("cinco"), QVariant(), 5, QVariant(), false, QVariant(),
                     filtro, {{QStringLiteral("filial"), 5}});
    EXPECT_EQ(linhas(QStringLiteral("Tudo")), 2);
    // The secondary key is compared with vlInteger, so rows saved with 5 and 9 are told apart by
    // those numbers.
    EXPECT_EQ(p.LeParametro(QStringLiteral("Tudo"), 5, QString(), tpString), QStringLiteral("cinco"));
    EXPECT_EQ(p.LeParametro(QStringLiteral("Tudo"), 9, QVariant(), tpFloat), 1.5);
    EXPECT_EQ(p.LeParametro(QStringLiteral("Tudo"), 9, QVariant(), tpBoolean), true);
    EXPECT_EQ(valor(QStringLiteral("SELECT idUsuario FROM cntParametro WHERE nmParametro = 'Tudo' AND vlInteger = 9")).toInt(), 77);

    p.ExcluiParametro(QStringLiteral("Tudo"), QStringLiteral("nao-bate"));  // nothing matches: nothing happens
    EXPECT_EQ(linhas(QStringLiteral("Tudo")), 2);
    // The second argument is matched against the description: "d5" takes branch 5's row and leaves
    // the one described as "d".
    p.ExcluiParametro(QStringLiteral("Tudo"), QStringLiteral("d5"));
    EXPECT_EQ(linhas(QStringLiteral("Tudo")), 1);
    // The overload with a number deletes by idParametro, read here from the one row left.
    p.ExcluiParametro(valor(QStringLiteral("SELECT idParametro FROM cntParametro WHERE nmParametro = 'Tudo'")).toInt());
    EXPECT_EQ(linhas(QStringLiteral("Tudo")), 0);
}

TEST_F(Parametros, WindowSavesWhatWasTypedAndShowsItAgain) {
    janela->show();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Parâmetros"));
    EXPECT_EQ(janela->PGC->currentIndex(), 0);
    EXPECT_EQ(janela->edtTexto->text(), QString());
    // Controls are looked up by object name here, so the names themselves are under test as well
    // as the saving.
    janela->findChild<QLineEdit*>(QStringLiteral("edtTexto"))->setText(QStringLiteral("Não receber após o vencimento"));
    janela->findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);

    // A second window has an edit of its own, so the text it shows can only have come from the
    // table.
    TfrmParametrosTeste outra;
    // Page 1 is selected before the show, to prove that showing the window goes back to the first
    // page.
    outra.PGC->setCurrentIndex(1);
    outra.show();
    EXPECT_EQ(outra.PGC->currentIndex(), 0);
    EXPECT_EQ(outra.edtTexto->text(), QStringLiteral("Não receber após o vencimento"));
}

TEST_F(Parametros, RefusedWriteIsReportedNotConfirmed) {
    janela->nome.clear();  // the procedures refuse a setting without a name
    janela->show();
    janela->edtTexto->setText(QStringLiteral("x"));
    janela->btnSalvar->click();
    EXPECT_FALSE(dialogos->mostrou(QStringLiteral("Parâmetros gravados.")));
    EXPECT_TRUE(dialogos->mostrou(QStringLiteral("Os parâmetros não foram gravados."))) << dialogos->ultimaMensagem().toStdString();
    // The last message carries the error icon, so the refusal isn't passed off as plain
    // information.
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(linhas(QString()), 0);
}

// A window that writes two settings: when the second write is refused, the first is not kept either.
TEST_F(Parametros, OneWindowsSettingsAreSavedWholeOrNotAtAll) {
    class DuasGravacoes : public TfrmParametrosTeste {
    public:
        QString segundo = QStringLiteral("Dias de carência");
    protected:
        // Calls TfrmParametrosPai directly and skips TfrmParametrosTeste, whose click would write
        // the first setting a second time.
        void btnSalvarClick() override {
            GravaParametro(nome, QStringLiteral("Texto impresso no boleto"), kSemChave, edtTexto->text(), tpString);
            GravaParametro(segundo, QStringLiteral("Dias"), kSemChave, 10, tpInteger);
            TfrmParametrosPai::btnSalvarClick();
        }
    };
    DuasGravacoes janela2;
    // The first setting keeps a good name, so its write alone would succeed. Finding no row of it
    // afterwards means it was undone with the second.
    janela2.segundo.clear();  // the procedures refuse a setting without a name
    janela2.show();
    janela2.edtTexto->setText(QStringLiteral("Pagar até o vencimento"));
    janela2.btnSalvar->click();
    EXPECT_TRUE(dialogos->mostrou(QStringLiteral("Os parâmetros não foram gravados."))) << dialogos->ultimaMensagem().toStdString();
    EXPECT_FALSE(dialogos->mostrou(QStringLiteral("Parâmetros gravados.")));
    EXPECT_EQ(linhas(janela2.nome), 0);
    // A transaction left open would take in whatever the connection writes next, so the refused
    // save has to end its own.
    EXPECT_FALSE(con().inTransaction());

    dialogos->limpa();
    // The same window saves again with both names filled: a refusal must leave nothing behind that
    // spoils the next attempt.
    janela2.segundo = QStringLiteral("Dias de carência");
    janela2.btnSalvar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), QStringLiteral("Parâmetros gravados."));
    EXPECT_EQ(linhas(janela2.nome), 1);
    EXPECT_EQ(linhas(janela2.segundo), 1);
    EXPECT_FALSE(con().inTransaction());
}

TEST_F(Parametros, ReportWindowSwitchesPagesByItsButtonsAndFreesItselfOnClose) {
    // This local hides the fixture's window of the same name. The QPointer turns null once the
    // report window is deleted, which is how its self-destruction is seen.
    QPointer<TfrmImpPAI> janela = new TfrmImpPAI;
    janela->show();
    EXPECT_FALSE(janela->pgcPrincipal->tabBar()->isVisible());
    EXPECT_EQ(janela->pgcPrincipal->currentWidget(), janela->tbsFiltros);
    janela->findChild<QPushButton*>(QStringLiteral("btnVisualizar"))->click();
    EXPECT_EQ(janela->pgcPrincipal->currentWidget(), janela->findChild<QWidget*>(QStringLiteral("tbsDados")));
    janela->findChild<QPushButton*>(QStringLiteral("btnVoltar"))->click();
    EXPECT_EQ(janela->pgcPrincipal->currentWidget(), janela->tbsFiltros);
    janela->close();
    // Closing only posts the deletion. No event loop runs here to deliver it, so it is delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(janela.isNull());
}

// The parameter window opens centred on the main window; the report window centred in its client area.
TEST_F(Parametros, WindowsOpenCentredOnTheMainWindow) {
    QMainWindow principal;
    auto* area = new QMdiArea;
    principal.setCentralWidget(area);
    // Placed away from the screen's corner, so that a window left at a default position isn't
    // taken for a centred one.
    principal.setGeometry(100, 50, 1000, 800);
    principal.show();
    // The area is registered before the windows are shown, since they look for their place when
    // they open.
    qrv::ui::defineAreaMdi(area);
    janela->show();
    const QPoint meio = principal.frameGeometry().center();
    // The distance is the horizontal and vertical offsets added together, so 4 allows for 2 pixels
    // each way from rounding and frames.
    EXPECT_LE((janela->frameGeometry().center() - meio).manhattanLength(), 4);

    QPointer<TfrmImpPAI> relatorio = new TfrmImpPAI;
    relatorio->show();
    // The viewport's centre is turned into screen coordinates, the ones a top-level window's frame
    // is measured in.
    const QPoint meioDaArea = area->viewport()->mapToGlobal(area->viewport()->rect().center());
    EXPECT_LE((relatorio->frameGeometry().center() - meioDaArea).manhattanLength(), 4);
    relatorio->close();
    // The area dies with principal at the end of the test, so the global reference to it is
    // dropped first.
    qrv::ui::defineAreaMdi(nullptr);
}
