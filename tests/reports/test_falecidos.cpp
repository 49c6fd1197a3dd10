// The deceased report: the reference date by event type, the plot text of horizontal and vertical
// places, the filters (typed sector and block as values, birth, sex, children, branch, funeral home),
// the ordering, the printed groups and the twelve-column sheet.
#include "reports/EventosDeTeste.h"
#include "reports/ufrmImpFalecidos.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

// Two contracts at different branches give every test a contrasting pair: c1 at NORTE owns drawer
// g1 in plot J10, c2 at SUL owns drawer g2 in plot V20. SetUp registers no deceased and no events,
// so each test adds its own and its expected rows depend on nothing else.
class Falecidos : public EventosDeTeste {
protected:
    void SetUp() override {
        EventosDeTeste::SetUp();
        cenarioDeEventos();
        const int r = ruaA;
        c1 = contrato(1001, pessoa("Ana"), norte, r);
        c2 = contrato(1002, pessoa("Bia"), sul, r);
        // The apostrophe in the sector name is deliberate: the sector filter and the plot text
        // must carry it through intact, so renaming the sector would weaken both checks.
        g1 = gaveta(jazigo("J10", "S'A", "Q1", c1), "G1");
        // The extra argument 1 is what sets this plot apart from J10: its text is expected with
        // "Ala" and "Bloco" where J10 has "Setor" and "Quadra".
        g2 = gaveta(jazigo("V20", "A2", "B3", c2, 1), "G7");
        catolica = insere("INSERT INTO tbgReligiao (nmReligiao) VALUES ('Católica') RETURNING idReligiao");
    }
    std::unique_ptr<TfrmImpFalecidos> janela() { return abre<TfrmImpFalecidos>(QStringLiteral("TfrmImpFalecidos")); }
    // Runs the report as a user would and returns the rows left in qryRelatorio, one "type|name"
    // string per row in query order. The reader is attached before the click because the text is
    // produced during it; t therefore holds nothing useful until the click returns. Callers that
    // need only the rows leave texto null.
    QStringList listados(TfrmImpFalecidos& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
        return textos(j.qryRelatorio, {"nmTipoEvento", "nmFalecido"});
    }
    // Takes day, month, year, the reverse of QDate. The time is fixed at 08:00, so two dates built
    // for the same day tie unless a test shifts one of them.
    QDateTime dia(int d, int m, int a) { return QDateTime(QDate(a, m, d), QTime(8, 0)); }
    int c1 = 0, c2 = 0, g1 = 0, g2 = 0, catolica = 0;
};

}  // namespace

TEST_F(Falecidos, TheReferenceDateIsTheDeathForDrawerOccupyingTypesAndTheEventForTheOthers) {
    // Each row puts at most one of the two dates on 10/03/2024, the only day of the period, so the
    // result shows which date the report used for that type.
    const struct {
        int tipo;
        QDate falecimento;
        QDate evento;
        bool listado;
    } casos[] = {
        {1, QDate(2024, 3, 10), QDate(2024, 3, 12), true},   // burial: death in the period
        {1, QDate(2024, 3, 9), QDate(2024, 3, 10), false},   // burial: only the event in it
        {2, QDate(2024, 3, 10), QDate(2024, 3, 11), false},  // exhumation: only the death in it
        {2, QDate(2010, 1, 1), QDate(2024, 3, 10), true},    // exhumation: the event in it
    };
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Felecidos");
    // The cases below never type a period; they rely on the window opening with this single day in
    // both fields.
    EXPECT_EQ(j->edtDe->text(), "10/03/2024");
    EXPECT_EQ(j->edtFim->text(), "10/03/2024");
    for (const auto& c : casos) {
        // Drops the previous case's event so that the count can only be 0 or 1. The earlier
        // deceased stay in the table, but without an event they are not listed.
        con().execRaw("DELETE FROM qrvEvento");
        // A death at 23:59 tests both edges of the day: on 10/03 it must still count, so the end
        // date covers its whole day, while on 09/03 it misses the period by one minute.
        const int f = falecido("Pessoa", {{"dtFalecimento", QDateTime(c.falecimento, QTime(23, 59))}});
        evento(c1, c.tipo, c.evento, {{"idFalecido", f}, {"idGaveta", g1}});
        EXPECT_EQ(listados(*j).size(), c.listado ? 1 : 0) << c.tipo << " " << c.falecimento.toString().toStdString();
    }
}

TEST_F(Falecidos, ThePlotTextNamesSectorAndBlockOrWingAndBlockAndTheColumnsAreFilled) {
    const int f1 = falecido("Zé Horizontal", {{"dtFalecimento", dia(10, 3, 2024)}, {"dtNascimento", dia(5, 6, 1950)}, {"flMasculino", 1},
                                              {"qtFilhos", 3}, {"idReligiao", catolica}, {"nmCidade", "Fortaleza"}});
    const int f2 = falecido("Ana Vertical", {{"dtFalecimento", dia(10, 3, 2024)}});
    evento(c1, 1, QDate(2024, 3, 10), {{"idFalecido", f1}, {"idGaveta", g1}});
    evento(c2, 1, QDate(2024, 3, 10), {{"idFalecido", f2}, {"idGaveta", g2}});
    // This burial has no drawer. It falls in the period, yet it is expected neither in the rows
    // nor in the totals, which stay at 2.
    evento(c2, 1, QDate(2024, 3, 10), {{"idFalecido", falecido("Sem Gaveta", {{"dtFalecimento", dia(10, 3, 2024)}})}});
    auto j = janela();
    QString texto;
    listados(*j, &texto);
    // Ana comes first although Zé was registered first: the default order within a type is by
    // name. Her unset fields show the defaults, blank for birth, religion and city, 0 for children
    // and F for sex.
    EXPECT_EQ(textos(j->qryRelatorio, {"nmFalecido", "cdJazigo", "cdGaveta", "cdContrato", "nmFilial", "dtNascimento", "dtFalecimento",
                                       "dtEvento", "qtFilhos", "Sexo", "nmReligiao", "nmCidade"}),
              (QStringList{"Ana Vertical|Cód.: V20 Ala: A2 Bloco: B3|G7|1002|SUL||10/03/2024|10/03/2024|0|F||",
                           "Zé Horizontal|Cód.: J10 Setor: S'A Quadra: Q1|G1|1001|NORTE|05/06/1950|10/03/2024|10/03/2024|3|M|Católica|Fortaleza"}));
    EXPECT_TRUE(texto.contains("Relatórios de Falecidos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Período: 10/03/2024 a 10/03/2024"));
    EXPECT_TRUE(texto.contains("Filial: --TODAS AS FILIAIS"));
    EXPECT_TRUE(texto.contains("Total: 2"));
    EXPECT_TRUE(texto.contains("TOTAL GERAL: 2"));
    // Every branch ticked: every key in the condition, the same header.
    j->chkTodasFilial->click();
    EXPECT_EQ(listados(*j, &texto).size(), 2);
    EXPECT_TRUE(texto.contains("Filial: --TODAS AS FILIAIS"));
    // Every branch was ticked just before, so this also relies on marca leaving only the named
    // ones ticked.
    marca(j->clbFilial, {"SUL"});
    EXPECT_EQ(listados(*j, &texto), QStringList{"Sepultamento|Ana Vertical"});
    EXPECT_TRUE(texto.contains("Filial: SUL"));
    // Clears the ticks again; otherwise the ordering check below would see only the SUL row.
    marca(j->clbFilial, {});

    // "Data de Falecimento" orders by the death date within the type.
    altera("qrvFalecido", "idFalecido", f1, {{"dtFalecimento", dia(10, 3, 2024).addSecs(-3600)}});
    // Zé's death is now 07:00 and Ana's 08:00 on the same day. By name Ana would lead, so Zé
    // coming first shows that the time of death takes part in the order.
    j->rbDataFalecimento->setChecked(true);
    EXPECT_EQ(listados(*j), (QStringList{"Sepultamento|Zé Horizontal", "Sepultamento|Ana Vertical"}));
}

TEST_F(Falecidos, FiltersOfSectorBlockBirthSexChildrenBranchAndFuneralHome) {
    const int funeraria = insere("INSERT INTO qrvFunerariaPrestadora (nmFunerariaPrestadora) VALUES ('Funerária Paz') RETURNING idFunerariaPrestadora");
    // Born at 22:00 on 31/12/1950, Ana belongs to a birth filter ending that day only if the final
    // day counts in full. Bia, born the next morning, must fall outside, and Caio sits on the
    // first day of the range.
    const int ana = falecido("Ana", {{"dtFalecimento", dia(10, 3, 2024)}, {"dtNascimento", QDateTime(QDate(1950, 12, 31), QTime(22, 0))}});
    const int bia = falecido("Bia", {{"dtFalecimento", dia(10, 3, 2024)}, {"dtNascimento", dia(1, 1, 1951)}, {"qtFilhos", 2}});
    const int caio = falecido("Caio", {{"dtFalecimento", dia(10, 3, 2024)}, {"flMasculino", 1}, {"dtNascimento", dia(1, 1, 1950)}});
    evento(c1, 1, QDate(2024, 3, 10), {{"idFalecido", ana}, {"idGaveta", g1}, {"idFunerariaPrestadora", funeraria}});
    evento(c2, 1, QDate(2024, 3, 10), {{"idFalecido", bia}, {"idGaveta", g2}});
    evento(c1, 1, QDate(2024, 3, 10), {{"idFalecido", caio}, {"idGaveta", g1}});
    // A deceased with two events of the period: one row under each type.
    evento(c1, 2, QDate(2024, 3, 10), {{"idFalecido", caio}, {"idGaveta", g1}});

    auto j = janela();
    EXPECT_EQ(itens(j->cmbGenero), (QStringList{"-- AMBOS --", "FEMININO", "MASCULINO"}));
    EXPECT_EQ(itens(j->cbbFuneraria), (QStringList{"-- TODAS AS FUNERARIAS PRESTADORAS", "Funerária Paz"}));
    EXPECT_FALSE(j->edtdtNDe->isEnabled());
    // The unfiltered list is the baseline for the cases below. Types are ordered by name and not
    // by key: Exumação (2) precedes Sepultamento (1).
    EXPECT_EQ(listados(*j), (QStringList{"Exumação|Caio", "Sepultamento|Ana", "Sepultamento|Bia", "Sepultamento|Caio"}));

    // Each case applies one filter to the same data. The sector containing quotes and an OR must
    // return no rows, because the typed text is compared as a plain value and no sector has that
    // name.
    const struct {
        const char* filtro;
        std::function<void(TfrmImpFalecidos&)> aplica;
        QStringList esperado;
    } casos[] = {
        {"setor com apóstrofo", [](TfrmImpFalecidos& w) { w.edtaSetor->setText("S'A"); },
         {"Exumação|Caio", "Sepultamento|Ana", "Sepultamento|Caio"}},
        {"quadra", [](TfrmImpFalecidos& w) { w.edtQuadra->setText("B3"); }, {"Sepultamento|Bia"}},
        {"setor que não existe", [](TfrmImpFalecidos& w) { w.edtaSetor->setText("x' OR '1'='1"); }, {}},
        {"nascidos em 1950",
         [](TfrmImpFalecidos& w) {
             // Ticked with a click before the dates are typed, since the fields start disabled and
             // the click is what enables them.
             w.chkFiltroNascimento->click();
             w.edtdtNDe->setText("01/01/1950");
             w.edtdtNFim->setText("31/12/1950");
         },
         {"Exumação|Caio", "Sepultamento|Ana", "Sepultamento|Caio"}},
        {"masculino", [](TfrmImpFalecidos& w) { escolhe(w.cmbGenero, "MASCULINO"); }, {"Exumação|Caio", "Sepultamento|Caio"}},
        {"feminino", [](TfrmImpFalecidos& w) { escolhe(w.cmbGenero, "FEMININO"); }, {"Sepultamento|Ana", "Sepultamento|Bia"}},
        {"com filhos", [](TfrmImpFalecidos& w) { w.chkFilhos->setChecked(true); }, {"Sepultamento|Bia"}},
        {"filial", [](TfrmImpFalecidos& w) { marca(w.clbFilial, {"SUL"}); }, {"Sepultamento|Bia"}},
        {"tipo", [](TfrmImpFalecidos& w) { marca(w.clbTipoEvento, {"Exumação"}); }, {"Exumação|Caio"}},
        {"funerária", [](TfrmImpFalecidos& w) { escolhe(w.cbbFuneraria, "Funerária Paz"); }, {"Sepultamento|Ana"}},
    };
    for (const auto& c : casos) {
        // A new window per case keeps one filter from adding to the next.
        auto w = janela();
        c.aplica(*w);
        EXPECT_EQ(listados(*w), c.esperado) << c.filtro;
    }
    // Unticking the birth filter clears and disables its dates.
    auto w = janela();
    w->chkFiltroNascimento->click();
    w->edtdtNDe->setText("01/01/1950");
    w->chkFiltroNascimento->click();
    // An emptied date field still reads "//", the separators of its mask, so comparing it with an
    // empty string would fail.
    EXPECT_EQ(w->edtdtNDe->text(), "//");
    EXPECT_FALSE(w->edtdtNDe->isEnabled());
}

TEST_F(Falecidos, DateChecksInTheirOrder) {
    // The first row has both dates invalid and expects the message for the final one, which fixes
    // the order: final before initial. The birth rows use a valid period, so the check reaches the
    // birth dates.
    const struct {
        const char* de;
        const char* fim;
        bool nascimento;
        const char* nDe;
        const char* nFim;
        const char* mensagem;
    } casos[] = {
        {"32/01/2024", "31/02/2024", false, "", "", "A Data Final Digitada é inválida!"},
        {"32/01/2024", "01/02/2024", false, "", "", "A Data Inicial Digitada é inválida!"},
        {"01/01/2024", "01/02/2024", true, "", "31/12/1950", "A Data Nascimento Inicial é inválida!"},
        {"01/01/2024", "01/02/2024", true, "01/01/1950", "", "A Data Nascimento Final é inválida!"},
    };
    for (const auto& c : casos) {
        // Preview and spreadsheet must refuse the same input with the same message, so each case
        // runs once per button.
        for (const char* botao : {"btnVisualiza", "btnExcel"}) {
            auto j = janela();
            j->edtDe->setText(c.de);
            j->edtFim->setText(c.fim);
            if (c.nascimento) {
                j->chkFiltroNascimento->click();
                j->edtdtNDe->setText(c.nDe);
                j->edtdtNFim->setText(c.nFim);
            }
            j->findChild<QPushButton*>(botao)->click();
            EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << botao;
            EXPECT_EQ(dialogos->modaisPendentes(), 0);
        }
    }
    // Checked after all eight runs: a refused date must never lead to an opened spreadsheet.
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(Falecidos, TheSheetHasTwelveTextColumnsFromRowFive) {
    // The trailing space in the name is intentional; the sheet is expected to show "Zé" without
    // it.
    const int f1 = falecido("Zé ", {{"dtFalecimento", dia(10, 3, 2024)}, {"dtNascimento", dia(5, 6, 1950)}, {"qtFilhos", 3},
                                     {"idReligiao", catolica}, {"flMasculino", 1}});
    const int f2 = falecido("Ana", {{"dtFalecimento", dia(10, 3, 2024)}});
    evento(c1, 1, QDate(2024, 3, 10), {{"idFalecido", f1}, {"idGaveta", g1}});
    evento(c2, 1, QDate(2024, 3, 10), {{"idFalecido", f2}, {"idGaveta", g2}});
    auto j = janela();
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(teste::papelXlsx(abertos.first()), 9);
    const auto c = teste::lePlanilha(abertos.first());
    EXPECT_EQ(c["A1"].valor, "Lista de Falecidos");
    EXPECT_EQ(c["A1"].tamanho, 14);
    EXPECT_EQ(c["A2"].valor, "Falecidos Entre: 10/03/2024 a 10/03/2024");
    EXPECT_TRUE(c["A2"].italico);
    QStringList cabecalho;
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) cabecalho << c[QString(col) + "4"].valor;
    EXPECT_EQ(cabecalho, (QStringList{"Contrato", "Filial", "Falecido", "Nascimento", "Falecimento", "Sexo", "Filhos", "Religião", "Jazigo",
                                      "Gaveta", "Filial", "Evento"}));
    EXPECT_EQ(c["A4"].corFundo, "FF008080");
    EXPECT_EQ(c["A4"].corFonte, "FFFFFFFF");
    QStringList segunda;
    // Row 6 holds the second record. Ana sorts first and takes row 5, so Zé's values are found
    // here.
    for (const char* col : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) segunda << c[QString(col) + "6"].valor;
    EXPECT_EQ(segunda, (QStringList{"1001", "NORTE", "Zé", "05/06/1950", "10/03/2024", "M", "3", "Católica", "Cód.: J10 Setor: S'A Quadra: Q1",
                                    "G1", "NORTE", "Sepultamento"}));
    // "@" is the spreadsheet's text format: the birth date is stored as the string 05/06/1950 and
    // not as a date number.
    EXPECT_EQ(c["D6"].formato, "@");
    EXPECT_EQ(c["A5"].valor, "1002");
    EXPECT_EQ(c["A6"].corFundo, "FFD7D9DB");
    EXPECT_EQ(c["A7"].valor, "");  // no totals row

    // An empty result: title, period and header only.
    abertos.clear();
    j->edtDe->setText("01/01/2000");
    j->edtFim->setText("01/01/2000");
    j->btnExcel->click();
    // A period without events still produces and opens a file, unlike an invalid date.
    ASSERT_EQ(abertos.size(), 1);
    const auto vazia = teste::celulasXlsx(abertos.first());
    EXPECT_EQ(vazia.value("L4"), "Evento");
    EXPECT_FALSE(vazia.contains("A5"));
}
