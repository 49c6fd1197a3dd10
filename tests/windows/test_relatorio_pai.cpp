// The report-window frame: default dates, typed dates and competences, the conditions a query takes
// from its filters (run on the database), the window's show, checks, wait window and missing layout,
// and the spreadsheet recipe read back from the file.
#include "app/GeralConsultas.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/ufrmCarregando.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/SchemaInstaller.h"
#include "support/ArquivosLidos.h"
#include "support/LeituraLentaDeTeste.h"
#include "support/TeclasDeTeste.h"
#include "support/TesteComBanco.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

using namespace qrv::janelas;

// Readable texts in the failures of the tests.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Date rules are tested as plain functions, filter conditions by running them on a small table of
// known rows, and the spreadsheet by reading the saved file. The window tests go through
// JanelaDeRelatorio: a click on its button runs the filter checks, then the queries, then looks
// for the layout. That layout doesn't exist, so a run that gets past its queries ends in a
// recorded message and not in a preview. The window logs its steps in passos, and dialogos keeps
// the messages. Dates are built here in day, month, year order, at midnight unless an hour is
// given.
QDateTime as(int dia, int mes, int ano, int hora = 0, int minuto = 0) { return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto)); }

}  // namespace

TEST(RegrasDeRelatorio, DefaultDatesOfEachKind) {
    struct Caso {
        // One case per kind or edge: login is the clock the rule starts from, de and ate the texts
        // expected in the two edits.
        TipoDeDatas tipo;
        QDateTime login;
        const char* de;
        const char* ate;
    };
    const QDateTime servidor = as(3, 3, 2025, 7);  // a fresh read: later than the login's clock
    // The server and login dates differ, so the first two cases show which clock was used.
    // February ends on 29 in 2024 and on 28 in 2023. The month before 31/03/2024 is 02/2024
    // although February has no day 31, and the one before January 2024 is 12/2023. The years run
    // from 2021 to 2024, three back. A competence fills one edit only, so its end is empty.
    const Caso casos[] = {
        {TipoDeDatas::HojeDoServidor, as(28, 2, 2025, 23), "03/03/2025", "03/03/2025"},
        {TipoDeDatas::HojeDoLogin, as(28, 2, 2025, 23), "28/02/2025", "28/02/2025"},
        {TipoDeDatas::MesCorrente, as(10, 2, 2024), "01/02/2024", "29/02/2024"},
        {TipoDeDatas::MesCorrente, as(10, 2, 2023), "01/02/2023", "28/02/2023"},
        {TipoDeDatas::MesCorrente, as(31, 12, 2024, 23, 59), "01/12/2024", "31/12/2024"},
        {TipoDeDatas::Competencia, as(31, 1, 2024), "01/2024", ""},
        {TipoDeDatas::CompetenciaAnterior, as(15, 1, 2024), "12/2023", ""},
        {TipoDeDatas::CompetenciaAnterior, as(31, 3, 2024), "02/2024", ""},
        {TipoDeDatas::Anos, as(29, 2, 2024), "2021", "2024"},
        {TipoDeDatas::Nenhuma, as(29, 2, 2024), "", ""},
    };
    for (const Caso& c : casos) {
        int leituras = 0;
        // The server's clock is handed over as a function, so that it costs a read only when the
        // kind needs it.
        const DatasDoFiltro d = DatasPadrao(c.tipo, c.login, [&] {
            ++leituras;
            return servidor;
        });
        EXPECT_EQ(d.de, c.de) << static_cast<int>(c.tipo) << " " << c.login.toString().toStdString();
        EXPECT_EQ(d.ate, c.ate) << static_cast<int>(c.tipo);
        // One read for the server's today and none for the other kinds, which work from the
        // login's date.
        EXPECT_EQ(leituras, c.tipo == TipoDeDatas::HojeDoServidor ? 1 : 0) << static_cast<int>(c.tipo);
    }
}

TEST(RegrasDeRelatorio, TypedDatesAndCompetences) {
    struct Caso {
        const char* texto;
        QDate data;
    };
    // 29/02 is a date in 2024 but not in 2023. "//" is what a masked edit gives as its text while
    // empty, and it has to count as no date, as the blank mask and the empty text do.
    const Caso datas[] = {
        {"31/01/2024", QDate(2024, 1, 31)}, {"29/02/2024", QDate(2024, 2, 29)}, {"29/02/2023", {}},
        {"31/02/2024", {}},                  {"  /  /    ", {}},                 {"//", {}},
        {"", {}},
    };
    // A refused text gives an invalid QDate, and two invalid dates compare equal, so {} is the
    // expected value for each of them.
    for (const Caso& c : datas) EXPECT_EQ(DataDoFiltro(c.texto), c.data) << c.texto;
    // A competence stands for the first day of its month: "02/2024" gives 1 February 2024. Months
    // 13 and 00 are refused and not carried into another year.
    const Caso competencias[] = {
        {"02/2024", QDate(2024, 2, 1)}, {"12/2023", QDate(2023, 12, 1)}, {"13/2025", {}}, {"00/2025", {}}, {"  /    ", {}}, {"/", {}},
    };
    for (const Caso& c : competencias) EXPECT_EQ(CompetenciaDoFiltro(c.texto), c.data) << c.texto;
}

namespace {

class FiltrosDeRelatorio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // The marks in braces are turned into the column types of the backend in use, so that one
        // text creates the table on both.
        con().execRaw(qrv::db::SchemaInstaller::translate(
            "CREATE TABLE teste_Linha (idLinha {{ID}}, dtLinha {{DATETIME}}, idFilial INTEGER, idOutra INTEGER, nmLinha VARCHAR(20))",
            con().backend()));
        // The rows sit on the edges of January 2024: "antes" one minute before it, "ultima" in the
        // last minute of its last day, "depois" at the very midnight that follows. An end date
        // taken as midnight would lose "ultima"; one stretched to include the next day would let
        // "depois" in.
        const struct {
            const char* nome;
            QDateTime quando;
            int filial, outra;
        } linhas[] = {
            {"antes", as(31, 12, 2023, 23, 59), 1, 0}, {"primeira", as(1, 1, 2024), 1, 0}, {"ultima", as(31, 1, 2024, 23, 59), 2, 1},
            {"depois", as(1, 2, 2024), 2, 1},           {"meio", as(15, 1, 2024, 12), 3, 2},
        };
        qrv::db::Query q(con());
        q.setSql("INSERT INTO teste_Linha (dtLinha, idFilial, idOutra, nmLinha) VALUES (:d, :f, :o, :n)");
        // One statement serves all the rows: each pass binds every value anew before running it
        // again.
        for (const auto& l : linhas) q.bind("d", l.quando).bind("f", l.filial).bind("o", l.outra).bind("n", l.nome).exec();
    }
    // Runs a filter against the table and returns the names of the rows it lets through. The order
    // is by date: antes, primeira, meio, ultima, depois.
    QStringList aplica(const CondicoesDoFiltro& c) {
        qrv::db::Query q(con());
        // The filter's text is made of conditions to append, so "1 = 1" gives them a WHERE to
        // follow and keeps the statement valid when the text is empty.
        q.setSql("SELECT nmLinha FROM teste_Linha WHERE 1 = 1" + c.texto() + " ORDER BY dtLinha");
        // The filter's values travel apart from its text, as bound parameters.
        q.bind(c.parametros()).open();
        QStringList nomes;
        for (; !q.eof(); q.next()) nomes << q.asString("nmLinha");
        return nomes;
    }
};

}  // namespace

TEST_F(FiltrosDeRelatorio, ConditionsTakeTheWholeLastDayAndOnlyChosenItems) {
    const QDate jan1(2024, 1, 1), jan31(2024, 1, 31);
    struct Caso {
        const char* nome;
        CondicoesDoFiltro condicoes;
        QStringList linhas;
    };
    // The choice takes the item's position, then its value: in "together" position 3 with value 1
    // means idOutra = 1, which within January leaves "ultima". With two columns either may match:
    // value 2 finds "meio" by idOutra and the other two by idFilial. Positions 0 and -1 add no
    // condition. Keys are split at commas unless another separator is given, as the ";" of the
    // list view case.
    const Caso casos[] = {
        {"period", CondicoesDoFiltro().periodo("dtLinha", jan1, jan31), {"primeira", "meio", "ultima"}},
        {"one day", CondicoesDoFiltro().periodo("dtLinha", jan31, jan31), {"ultima"}},
        {"end before start", CondicoesDoFiltro().periodo("dtLinha", jan31, jan1), {}},
        {"all item", CondicoesDoFiltro().escolha("idFilial", 0, 0, "filial"), {"antes", "primeira", "meio", "ultima", "depois"}},
        {"nothing chosen", CondicoesDoFiltro().escolha("idFilial", -1, -1, "filial"), {"antes", "primeira", "meio", "ultima", "depois"}},
        {"chosen item", CondicoesDoFiltro().escolha("idFilial", 2, 2, "filial"), {"ultima", "depois"}},
        {"either column", CondicoesDoFiltro().escolha(QStringList{"idFilial", "idOutra"}, 1, 2, "filial"), {"meio", "ultima", "depois"}},
        {"ticked keys", CondicoesDoFiltro().chaves("idFilial", "1, 3", "filial"), {"antes", "primeira", "meio"}},
        {"keys of a list view", CondicoesDoFiltro().chaves("idFilial", "3;2", "filial", ";"), {"meio", "ultima", "depois"}},
        {"none ticked", CondicoesDoFiltro().chaves("idFilial", "", "filial"), {"antes", "primeira", "meio", "ultima", "depois"}},
        {"together", CondicoesDoFiltro().periodo("dtLinha", jan1, jan31).escolha("idOutra", 3, 1, "outra"), {"ultima"}},
    };
    for (const Caso& c : casos) EXPECT_EQ(aplica(c.condicoes), c.linhas) << c.nome;
    // The "all" item and an empty list leave the SQL text and its values untouched.
    CondicoesDoFiltro nada;
    // Position 0 alone decides that all are wanted; the value 7 that comes with it is not used.
    nada.escolha("idFilial", 0, 7, "filial").chaves("idOutra", "", "outra");
    EXPECT_TRUE(nada.texto().isEmpty());
    EXPECT_TRUE(nada.parametros().isEmpty());
}

namespace {

// A report window as a report Part writes one, recording what the frame asks of it.
class JanelaDeRelatorio : public TfrmRelatorioPai {
public:
    // The query works on the program's own connection, the one a real report window reads from.
    JanelaDeRelatorio() : qry(DM->ADOConnection1) {
        setWindowTitle(QStringLiteral("Relatório de Teste"));
        auto* lay = new QVBoxLayout(this);
        // The loop runs over the addresses of the two members, so each is created, masked and
        // placed in the same way.
        for (QLineEdit** e : {&edtDe, &edtFim}) {
            *e = new QLineEdit(this);
            (*e)->setInputMask(QStringLiteral("99/99/9999;_"));
            lay->addWidget(*e);
        }
        edtDe->setObjectName(QStringLiteral("edtDe"));
        edtFim->setObjectName(QStringLiteral("edtFim"));
        cbbFilial = new QComboBox(this);
        lay->addWidget(cbbFilial);
        btnVisualiza = new QPushButton(QStringLiteral("&Visualiza"), this);
        lay->addWidget(btnVisualiza);
        // Only the kind of dates is settled here. The edits stay empty until the show, as the log
        // written by MontaFiltros proves.
        DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
        LigaVisualiza(btnVisualiza);
    }
    // A check list and a list view, each with its mark-all box.
    void LigaListas(QCheckBox* chkLista, QListWidget* clb, QCheckBox* chkVisao, QTreeWidget* lsv) {
        // The same call takes either kind of list: an overload for QListWidget and one for
        // QTreeWidget.
        LigaMarcarTodos(chkLista, clb);
        LigaMarcarTodos(chkVisao, lsv);
    }
    QLineEdit* edtDe;
    QLineEdit* edtFim;
    QComboBox* cbbFilial;
    QPushButton* btnVisualiza;
    // A member and not a local of MontaConsultas, because ConjuntosDeDados hands out its address
    // after that method has returned.
    qrv::db::Query qry;
    QStringList passos;
    // Names a layout that doesn't exist, which stops each run after its queries and before a
    // preview.
    QString arquivo = QStringLiteral("NaoExiste.fr3");
    QString espera;
    bool consultaFalha = false;
    bool filialObrigatoria = false;
    QString sql;  // the query's text, when the test gives one
    unsigned long pausaMs = 0;

protected:
    // Logs the start date as it stands while the filters are being filled, which shows whether the
    // default dates had already been put in.
    void MontaFiltros() override {
        passos << QStringLiteral("filtros com datas '%1'").arg(edtDe->text());
        MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
    }
    // The rules are tried in the order listed and the first that fails is the one told: the
    // branch, then the final date, then the initial one.
    bool FiltrosValidos() override {
        // When no choice is demanded, a rule that already holds takes the place of the check, so
        // the list keeps its shape.
        const RegraDeFiltro filial = filialObrigatoria ? EscolhaObrigatoria(cbbFilial, QStringLiteral("Escolha uma filial!"))
                                                       : RegraDeFiltro{true, cbbFilial, {}};
        return ValidaFiltros({filial, DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!")),
                              DataObrigatoria(edtDe, QStringLiteral("A Data Inicial Digitada é inválida!"))});
    }
    void MontaConsultas() override {
        // Reads the wait window's message while the work is going on. The pointer is null when no
        // wait window is up, and the log then has an empty text.
        passos << QStringLiteral("consultas, espera '%1'").arg(objLocal->LCarregando ? objLocal->LCarregando->Mensagem() : QString());
        QThread::msleep(pausaMs);  // the work of a report before its query
        // A text given by the test comes first, then the query made to fail, and otherwise a query
        // with a single row.
        qry.setSql(!sql.isEmpty() ? sql : consultaFalha ? QStringLiteral("SELECT nada FROM tabela_que_falta") : QStringLiteral("SELECT 1 AS um"));
        // Opened through the frame and not by qry.open(): the progress window, the cancel and the
        // packed rows that the tests look for come with this call.
        AbreConsulta(qry);
    }
    QString ArquivoDoRelatorio() const override { return arquivo; }
    QList<ConjuntoDeDados> ConjuntosDeDados() const override { return {{QStringLiteral("Relatorio"), &qry}}; }
    QList<Variavel> Variaveis() const override { return {}; }
    QString TextoDeEspera() const override { return espera; }
};

class FrameDeRelatorio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Fixes the clock in a leap year's February, so the current month runs from 01/02/2024 to
        // 29/02/2024 on whatever day the tests run.
        defineAgora(as(10, 2, 2024, 9));
    }
    void TearDown() override {
        // A test's handler may hold references to that test's locals, so it is removed before
        // anything in the tear-down can raise an error.
        qrv::setErrorHandler({});
        TesteComBanco::TearDown();
    }
    // Counts the wait windows on the screen. One that still exists but is hidden does not count.
    static int esperasAbertas() {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCarregando*>(w) && w->isVisible()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(FrameDeRelatorio, ShowFillsTheFiltersThenTheDatesAndEscClosesAndFreesTheFixedWindow) {
    QPointer<JanelaDeRelatorio> j = new JanelaDeRelatorio;
    j->show();
    EXPECT_EQ(j->passos, QStringList{"filtros com datas '//'"});  // the masked edits still empty
    EXPECT_EQ(j->edtDe->text(), "01/02/2024");
    EXPECT_EQ(j->edtFim->text(), "29/02/2024");
    EXPECT_EQ(j->cbbFilial->itemText(0), "-- TODAS AS FILIAIS --");
    // Equal minimum and maximum sizes are what make the window fixed.
    EXPECT_EQ(j->minimumSize(), j->maximumSize());
    EXPECT_FALSE(j->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Esc is sent to an edit and not to the window, so the key has to work from wherever the focus
    // is.
    teste::tecla(j->edtFim, Qt::Key_Escape);
    // The close only posts the deletion, so it is delivered by hand before the pointer is looked
    // at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
}

TEST_F(FrameDeRelatorio, TheFirstFailingCheckSpeaksAndTakesTheFocusAndNothingRuns) {
    JanelaDeRelatorio j;
    // The window lives on the stack, so it must not delete itself when closed. The tests below
    // that build one this way do the same.
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.show();
    j.edtDe->setText("31/02/2024");
    j.edtFim->clear();
    // Both dates are bad at this point, 31 February and an empty one. The final date is told
    // because its rule comes first.
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Final Digitada é inválida!");
    // focusWidget gives the control chosen within the window, so the check doesn't depend on the
    // window being the active one.
    EXPECT_EQ(j.focusWidget(), j.edtFim);
    j.edtFim->setText("29/02/2024");
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Inicial Digitada é inválida!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(j.focusWidget(), j.edtDe);
    EXPECT_EQ(j.passos.size(), 1);  // the show only: no query ran

    // A combo that asks for a choice refuses its first item, before the dates.
    j.filialObrigatoria = true;
    // The final date is made bad again, so the message about the branch proves that its rule is
    // tried before the dates.
    j.edtFim->clear();
    j.btnVisualiza->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha uma filial!");
    EXPECT_EQ(j.focusWidget(), j.cbbFilial);
    EXPECT_EQ(j.passos.size(), 1);
}

TEST_F(FrameDeRelatorio, AMarkAllBoxTicksAndClearsEveryItemDisabledOnesToo) {
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* clb = new QListWidget(&j);
    auto* lsv = new QTreeWidget(&j);
    for (const char* nome : {"NORTE", "SUL", "LESTE"}) {
        auto* i = new QListWidgetItem(QString::fromUtf8(nome), clb);
        i->setCheckState(Qt::Unchecked);
        auto* t = new QTreeWidgetItem(lsv, QStringList{QString::fromUtf8(nome)});
        t->setCheckState(0, Qt::Unchecked);
    }
    // The middle item is disabled in both lists: the user can't tick it by hand, but the box still
    // has to reach it.
    clb->item(1)->setFlags(clb->item(1)->flags() & ~Qt::ItemIsEnabled);
    lsv->topLevelItem(1)->setDisabled(true);
    // One item starts ticked, so a box that only inverted each item would leave this one clear and
    // be caught.
    clb->item(2)->setCheckState(Qt::Checked);
    auto* chkLista = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), &j);
    auto* chkVisao = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), &j);
    j.LigaListas(chkLista, clb, chkVisao, lsv);
    j.show();
    // Gives a pair for each row, the check list's mark and then the list view's: "x-" means ticked
    // in the first and clear in the second.
    const auto marcados = [&] {
        QString m;
        for (int i = 0; i < 3; ++i)
            m += QString(clb->item(i)->checkState() == Qt::Checked ? "x" : "-") +
                 (lsv->topLevelItem(i)->checkState(0) == Qt::Checked ? "x" : "-") + " ";
        return m.trimmed();
    };
    // All of the check list is ticked, the disabled item too, and the list view is untouched: each
    // box works on its own list only.
    chkLista->click();
    EXPECT_EQ(marcados(), "x- x- x-");
    chkVisao->click();
    EXPECT_EQ(marcados(), "xx xx xx");
    chkLista->click();
    EXPECT_EQ(marcados(), "-x -x -x");
}

TEST_F(FrameDeRelatorio, AMissingLayoutIsToldByNameAndNoPreviewOpens) {
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    // The carriage return in the text reaches the wait window as a line break, which the log
    // checked below shows.
    j.espera = QStringLiteral("Gerando visualização...\rAguarde...");
    j.show();
    j.btnVisualiza->click();  // a preview, with nothing queued to answer it, would fail the test
    EXPECT_EQ(j.passos.last(), "consultas, espera 'Gerando visualização...\nAguarde...'");
    // Exactly one message: the missing layout is told once, with no other error before or after
    // it.
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("NaoExiste.fr3")) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_EQ(esperasAbertas(), 0);
}

TEST_F(FrameDeRelatorio, AFailingQueryClosesTheWaitWindowBeforeTheErrorIsShown) {
    QStringList erros;
    // Starts at -1, a count that can't occur, so a handler that never ran isn't mistaken for one
    // that found no wait window.
    int esperasNoErro = -1;
    qrv::setErrorHandler([&](const QString& m) {
        erros << m;
        // Counted inside the handler, at the moment the error is reported. A count after the click
        // couldn't tell whether the window closed before the error or after it.
        esperasNoErro = esperasAbertas();
    });
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.espera = QStringLiteral("Preparando dados. Aguarde...");
    j.consultaFalha = true;
    j.show();
    j.btnVisualiza->click();
    EXPECT_EQ(j.passos.last(), "consultas, espera 'Preparando dados. Aguarde...'");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(esperasNoErro, 0);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
}

// A report's statement is not kept prepared after its run: run again, it is planned for that run's
// values, never with the server's plan for any values that a statement kept and run again gets.
TEST_F(FrameDeRelatorio, AReportStatementIsPreparedAfreshAtEachRun) {
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.show();
    for (int vez = 0; vez < 2; ++vez) j.btnVisualiza->click();  // the missing layout is told each time
    // One step from the show and one from each of the two runs.
    EXPECT_EQ(j.passos.size(), 3);
    if (con().backend() != qrv::db::Backend::PostgreSQL) return;  // the embedded engine keeps no plan for values
    // The pattern has to match at the end of the statement. This counting query ends in a quote
    // mark, so it can't count itself.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%AS um'").toInt(), 0);
}

// The rows of a report's statement are kept packed, and the window reads them as ever.
TEST_F(FrameDeRelatorio, AReportsRowsAreKeptPacked) {
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.show();
    j.btnVisualiza->click();  // the missing layout is told after the queries
    EXPECT_TRUE(j.qry.packedRows());
    ASSERT_EQ(j.qry.recordCount(), 1);
    // Values are still read by column name, one at a time, on the current row.
    EXPECT_EQ(j.qry.asInteger("um"), 1);
    // Packed rows can't be handed out as a whole list, so asking for one throws.
    EXPECT_THROW(j.qry.rows(), qrv::db::DbError);
}

using teste::kConsultaLenta;
using teste::ProgressoVisto;
using teste::progressosVisiveis;

// A report whose statement runs long shows its progress once the view has run a second; "Cancelar"
// or Esc stops the statement at once: no preview, the wait window closed, the cancel told, and the
// window and its connection go on working.
TEST_F(FrameDeRelatorio, ALongReadShowsItsProgressAfterASecondAndIsCancelledByCancelarOrEsc) {
    const auto cancelar = teste::clicaCancelar;
    struct Caso {
        const char* nome;
        std::function<void(QWidget*)> acao;
        unsigned long pausaMs;  // the report's work before its statement
        // The latest moment, in milliseconds, at which the progress may appear. 60000 sets no real
        // limit, since the whole run must end within 8000.
        qint64 mostradoAntesDe;
    };
    // In the last case 1200 ms pass before the statement starts, so the second is already over and
    // the progress is due almost at once, before 2000. Counted from the statement it would come
    // only at about 2200 and fail.
    const Caso casos[] = {
        {"Cancelar", cancelar, 0, 60000},
        {"Esc", teste::teclaEsc, 0, 60000},
        // The second counts from the view's start: a statement after a slow start shows it soon.
        {"after a slow start", cancelar, 1200, 2000},
    };
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.espera = QStringLiteral("Gerando visualização...\rAguarde...");
    j.show();
    for (const Caso& c : casos) {
        // Emptied for each case, since exactly one message is expected from each run.
        dialogos->limpa();
        j.sql = kConsultaLenta;
        j.pausaMs = c.pausaMs;
        // Set up before the click, because click returns only when the run is over. The action has
        // to be carried out from within it, once the progress window appears.
        ProgressoVisto visto(c.acao);
        QElapsedTimer relogio;
        relogio.start();
        j.btnVisualiza->click();  // a preview, with nothing queued to answer it, would fail the test
        // Far less than the slow statement is meant to take, so ending in time means it was
        // stopped and not waited for.
        EXPECT_LT(relogio.elapsed(), 8000) << c.nome;
        ASSERT_EQ(visto.mostradoAos.size(), 1) << c.nome;
        // A little under the full second, to leave room for the timer's precision.
        EXPECT_GE(visto.mostradoAos.front(), 900) << c.nome;
        EXPECT_LT(visto.mostradoAos.front(), c.mostradoAntesDe) << c.nome;
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.nome;
        EXPECT_EQ(dialogos->ultimaMensagem(), "Relatório cancelado.") << c.nome;
        // The cancel was the user's own wish, so it is told without the error icon.
        EXPECT_NE(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro) << c.nome;
        // The stopped statement leaves no half-read result that could be taken for the report's
        // data.
        EXPECT_FALSE(j.qry.isOpen()) << c.nome;
        EXPECT_EQ(progressosVisiveis(), 0) << c.nome;
        EXPECT_TRUE(objLocal->LCarregando.isNull()) << c.nome;
    }
    // The same window runs a quick report at once, with no progress window, and the connection
    // serves as before.
    dialogos->limpa();
    // With the text emptied the window goes back to its single-row query, which ends long before
    // the second is up.
    j.sql.clear();
    j.pausaMs = 0;
    // Given no action, it only watches, and its list has to stay empty.
    ProgressoVisto visto;
    j.btnVisualiza->click();  // the missing layout is told after the queries
    EXPECT_TRUE(visto.mostradoAos.isEmpty());
    ASSERT_EQ(j.qry.recordCount(), 1);
    EXPECT_EQ(j.qry.asInteger("um"), 1);
    EXPECT_TRUE(dialogos->ultimaMensagem().contains("NaoExiste.fr3"));
    // A plain query on the connection shows that the stopped statement left it in working order.
    EXPECT_EQ(valor("SELECT 2 + 3").toInt(), 5);
    EXPECT_FALSE(con().inTransaction());
}

// A report read inside a transaction of the window's connection sees what the transaction wrote,
// as a read on that connection does.
TEST_F(FrameDeRelatorio, AReadInsideAnOpenTransactionSeesWhatItWrote) {
    con().execRaw(qrv::db::SchemaInstaller::translate("CREATE TABLE teste_Aberta (idAberta {{ID}}, nmAberta VARCHAR(20))", con().backend()));
    JanelaDeRelatorio j;
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.sql = QStringLiteral("SELECT nmAberta FROM teste_Aberta");
    j.show();
    // The row is inserted but not committed while the report runs, so a read made over a separate
    // connection would find the table empty.
    con().beginTrans();
    qrv::db::Query q(con());
    q.setSql("INSERT INTO teste_Aberta (nmAberta) VALUES ('ainda aberta')");
    q.exec();
    j.btnVisualiza->click();
    // Undone before the checks, so that a failing ASSERT can't leave the test with the transaction
    // open. The row already read stays in the report's query.
    con().rollbackTrans();
    ASSERT_EQ(j.qry.recordCount(), 1);
    EXPECT_EQ(j.qry.asString("nmAberta"), "ainda aberta");
}

namespace {

class PlanilhaDoRelatorio : public TesteComBanco {
protected:
    void SetUp() override {
        TesteComBanco::SetUp();
        // Takes the place of opening the file on the desktop: it notes the path and answers true,
        // as if the file had opened.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
    }
    QStringList abertos;
};

}  // namespace

TEST_F(PlanilhaDoRelatorio, TheRecipeOfTheReportSheetsInOneWorkbook) {
    // The file name carries this moment, 5 March 2025 at 14:30:00, as 20250305_143000.
    defineAgora(as(5, 3, 2025, 14, 30));
    qrv::sheet::PastaDeTrabalho pasta;
    qrv::sheet::Planilha& analitico = pasta.adicionaPlanilha();
    // The set-up gives the sheet its name, font and paper. It comes before any cell is written.
    ConfiguraPlanilhaExcel(analitico, QStringLiteral("Analitico"));
    TituloDaPlanilha(analitico, QStringLiteral("Falecidos"), QStringLiteral("Falecidos Entre: 01/03/2025 a 05/03/2025"));
    CabecalhoDaPlanilha(analitico, 4, {QStringLiteral("Contrato"), QStringLiteral("Valor"), QStringLiteral("Quantidade")});
    // Kinds are given for two of the three columns. The quantity has none and is written as a
    // plain number.
    const QList<ColunaDaPlanilha> colunas{ColunaDaPlanilha::Texto, ColunaDaPlanilha::Dinheiro};
    // "0042" goes as text, which keeps its zeros. The money goes as a value and not as written
    // text, so the total below can add it up.
    LinhaDaPlanilha(analitico, 5, {QStringLiteral("0042"), QVariant::fromValue(*qrv::Money::parse("1234.5")), 3}, colunas);
    LinhaDaPlanilha(analitico, 6, {QStringLiteral("0043"), QVariant::fromValue(*qrv::Money::parse("0.5")), 1}, colunas);
    // Row 7 closes the two data rows: column 2 gets a formula over B5:B6 in the money format,
    // column 3 the plain value 4.
    TotalDaPlanilha(analitico, 7, 2, QStringLiteral("SUM(B5:B6)"), true, true);
    TotalDaPlanilha(analitico, 7, 3, 4, false);
    analitico.defineLarguraDaColuna(1, 30);
    // This sheet skips ConfiguraPlanilhaExcel on purpose, to show what bordered cells bring by
    // themselves.
    qrv::sheet::Planilha& bordas = pasta.adicionaPlanilha(QStringLiteral("Bordas"));
    CelulaBordaExcel(bordas, 1, 1, QStringLiteral("Cliente"), true);
    CelulaBordaExcel(bordas, 2, 1, QStringLiteral("007"), false, Qt::yellow, true);
    // Saves the workbook, passes it on to be opened and returns its path, which must be the very
    // one noted in abertos.
    const QString arquivo = MostraPlanilhaDoRelatorio(pasta, QStringLiteral("Falecidos"));
    ASSERT_EQ(abertos, QStringList{arquivo});
    EXPECT_TRUE(arquivo.endsWith("Falecidos_20250305_143000.xlsx")) << arquivo.toStdString();

    EXPECT_EQ(teste::abasXlsx(arquivo), (QStringList{"Analitico", "Bordas"}));
    EXPECT_EQ(teste::papelXlsx(arquivo, "Analitico"), 9);
    // No paper size is written for the sheet that had no set-up.
    EXPECT_EQ(teste::papelXlsx(arquivo, "Bordas"), 0);
    EXPECT_NEAR(teste::largurasXlsx(arquivo, "Analitico").value(1), 30, 1);  // the file adds the cell padding
    const auto a = teste::lePlanilha(arquivo, "Analitico");
    // A sample from each part of the sheet: title, subtitle, heading, data and total all share the
    // font and alignment of the set-up.
    for (const char* ref : {"A1", "A2", "A4", "B5", "C6", "B7"}) {
        EXPECT_EQ(a[ref].fonte, "Tahoma") << ref;
        EXPECT_EQ(a[ref].horizontal, "left") << ref;
    }
    EXPECT_EQ(a["A1"].tamanho, 14);
    EXPECT_TRUE(a["A1"].negrito);
    EXPECT_FALSE(a["A1"].italico);
    EXPECT_EQ(a["A2"].valor, "Falecidos Entre: 01/03/2025 a 05/03/2025");
    EXPECT_EQ(a["A2"].tamanho, 8);
    EXPECT_TRUE(a["A2"].italico && a["A2"].negrito);
    // Colours are read as alpha, red, green, blue: the leading FF is full opacity, so this is
    // white on teal.
    EXPECT_EQ(a["B4"].corFonte, "FFFFFFFF");
    EXPECT_EQ(a["B4"].corFundo, "FF008080");
    // Data rows: text kept as text, money as a number with its format, odd rows white, even ones grey.
    EXPECT_EQ(a["A5"].valor, "0042");
    EXPECT_EQ(a["A5"].formato, "@");
    // The cell holds the bare number; the currency sign and the two decimals belong to the format
    // alone.
    EXPECT_EQ(a["B5"].valor, "1234.5");
    EXPECT_EQ(a["B5"].formato, "\"R$ \"###,##0.00");
    EXPECT_EQ(a["C5"].valor, "3");
    EXPECT_EQ(a["C5"].corFundo, "FFFFFFFF");
    EXPECT_EQ(a["C6"].corFundo, "FFD7D9DB");
    // The formula is stored without an equals sign, as it was passed in.
    EXPECT_EQ(a["B7"].formula, "SUM(B5:B6)");
    EXPECT_EQ(a["B7"].formato, "\"R$ \"###,##0.00");
    EXPECT_TRUE(a["C7"].negrito);
    EXPECT_EQ(a["C7"].corFundo, "FF008080");
    const auto b = teste::lePlanilha(arquivo, "Bordas");
    EXPECT_EQ(b["A1"].borda, "thin");
    EXPECT_EQ(b["A1"].tamanho, 11);
    EXPECT_TRUE(b["A1"].negrito);
    EXPECT_EQ(b["A2"].borda, "thin");
    EXPECT_EQ(b["A2"].tamanho, 10);
    EXPECT_EQ(b["A2"].formato, "@");
    // Qt::yellow in the same notation: opaque, full red and green, no blue.
    EXPECT_EQ(b["A2"].corFundo, "FFFFFF00");
    EXPECT_TRUE(b["A2"].fonte.isEmpty() || b["A2"].fonte == "Calibri");  // no set-up: Excel's own
    // Cells of the recipe have no border; only those written by CelulaBordaExcel do.
    EXPECT_EQ(a["A5"].borda, "");
}
