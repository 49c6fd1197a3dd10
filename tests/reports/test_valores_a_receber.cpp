// The receivables of a competence: the seven sums of each kind of business for March 2025, the
// columns that depend on the competence and on the day the report runs, and the window's list and
// sheet read back.
#include "app/GeralConsultas.h"
#include "app/GeralValidacao.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "reports/RelatoriosDeTeste.h"
#include "reports/ValoresAReceber.h"
#include "reports/ufrmImpValoresAReceber.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>

using namespace qrv::janelas;

namespace {

// The time defaults to midnight, which puts a bare date on the very edge of its day. The cases
// that probe the end of a month pass 23:59 instead.
QDateTime dia(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// Fixture with one sale for each kind of business, a maintenance booklet, and invoices placed on
// either side of the limits between columns. The amounts are chosen so that a wrong sum points to
// the invoice that caused it. Changing an amount or date here means recalculating the expectations
// of all three tests.
class ValoresAReceber : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The overdue limit is six calendar months back, here 10/04/2025 at 10:00: the invoice of
        // 9 April counts and that of 11 April does not. Counting 180 days would give 13 April and
        // take in both.
        defineAgora(dia(10, 10, 2025, 10));
        // Replaces the desktop opener so that exporting launches no application; the path of the
        // sheet is kept for the test to read the file back.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        // Plots, drawers and ossuaries all carry flJazigo alone, yet belong to three different
        // rows of the result. What these lines give differently is the name, so renaming an item
        // may move its sale to another row.
        const int jazigo = item("Jazigo Perpétuo", {{"flJazigo", 1}});
        const int jazigoDuplo = item("Jazigo Duplo", {{"flJazigo", 1}});
        const int gaveta = item("Gaveta Vertical", {{"flJazigo", 1}});
        const int ossuario = item("OSSUÁRIO", {{"flJazigo", 1}});
        const int locacao = item("Locação de Gaveta", {{"flJazigo", 1}, {"flLocacao", 1}});
        const int cremacao = item("Cremação Simples", {{"flCremacao", 1}});
        // An item without flags belongs to none of the six kinds. Its sale of 1000.00 must appear
        // in no sum.
        const int vaso = item("Vaso de Bronze");

        const int v1 = venda(1, 0);
        itemDaVenda(v1, jazigo);
        // The values are competence, due date, amount, payment date and amount paid, with an
        // optional sixth marking the invoice as deleted.
        faturaDaVenda(v1, {"03/2025", dia(10, 3, 2025), "100.00", dia(12, 3, 2025), "100.00"});
        // Paid with 5.00 more than its amount, so the expected 55,00 shows that the received
        // columns add what was paid, not what was billed.
        faturaDaVenda(v1, {"02/2025", dia(10, 2, 2025), "50.00", dia(5, 3, 2025), "55.00"});  // due earlier, paid in March
        faturaDaVenda(v1, {"03/2026", dia(31, 3, 2026), "30.00"});
        faturaDaVenda(v1, {"04/2026", dia(15, 4, 2026), "40.00"});  // the month from C13: in neither "A receber"
        faturaDaVenda(v1, {"05/2026", dia(1, 5, 2026), "60.00"});
        faturaDaVenda(v1, {"05/2025", dia(10, 5, 2025), "70.00", dia(20, 1, 2025), "70.00"});  // paid in advance
        faturaDaVenda(v1, {"03/2025", dia(15, 3, 2025), "999.00", {}, {}, 1});                 // deleted
        faturaDaVenda(v1, {"04/2025", dia(9, 4, 2025), "20.00"});   // overdue for more than six months
        faturaDaVenda(v1, {"04/2025", dia(11, 4, 2025), "25.00"});  // not yet
        // A sale of two plots and a drawer: its invoice once in each row.
        const int v2 = venda(2, 0);
        itemDaVenda(v2, jazigo);
        itemDaVenda(v2, jazigoDuplo);
        itemDaVenda(v2, gaveta);
        faturaDaVenda(v2, {"03/2025", dia(20, 3, 2025), "200.00"});
        const int v3 = venda(3, 0);
        itemDaVenda(v3, ossuario);
        // Due at the first instant of March and paid in its last minute: both ends of the month
        // must count as inside it.
        faturaDaVenda(v3, {"03/2025", dia(1, 3, 2025), "10.50", dia(31, 3, 2025, 23, 59), "10.50"});
        const int v4 = venda(4, 0);
        itemDaVenda(v4, locacao);
        // Due at 23:59 on the last day, this invoice is lost if the month is compared with 31/03
        // at midnight rather than with the first day of April as an exclusive limit.
        faturaDaVenda(v4, {"03/2025", dia(31, 3, 2025, 23, 59), "80.00"});
        const int v5 = venda(5, 0);
        itemDaVenda(v5, cremacao);
        // Due exactly on 1 April, so it is outside the March revenue and is the first instant of
        // the twelve months that follow.
        faturaDaVenda(v5, {"04/2025", dia(1, 4, 2025), "45.00"});
        const int v6 = venda(6, 0);
        itemDaVenda(v6, vaso);
        faturaDaVenda(v6, {"03/2025", dia(10, 3, 2025), "1000.00"});

        const int rua1 = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        const int c = contrato(1001, pessoa("Ana Titular"), filial("NORTE"), rua1);
        const int booklet = carne(c, 2025);
        faturaDoCarne(booklet, {"03/2025", dia(10, 3, 2025), "35.00", dia(10, 3, 2025, 16), "35.00"});
        // Unpaid since September 2024, it feeds just the overdue column of the maintenance row.
        faturaDoCarne(booklet, {"09/2024", dia(10, 9, 2024), "35.00"});
        fatura({"03/2025", dia(10, 3, 2025), "35.00"});  // a maintenance invoice outside any booklet
    }

    // "kind|seven sums" of each row, in the query's order.
    QStringList valores(const QDate& competencia) {
        qrv::db::Query q(con());
        // The server date is the second input besides the competence. It follows defineAgora,
        // which is how a test moves the overdue limit without touching the data.
        qrv::relatorios::MontaValoresAReceber(q, competencia, DataServidor());
        q.open();
        QStringList campos{"nmTipo"};
        for (const auto& c : qrv::relatorios::ColunasDeValor()) campos << c.campo;
        // The kind comes first and the value columns keep the order of ColunasDeValor, so position
        // 1 to 7 in the joined text is the column number.
        return linhas(q, campos);
    }

    QStringList abertos;
};

}  // namespace

TEST_F(ValoresAReceber, SevenSumsOfEachKindForMarch2025) {
    // Any day of the month may be passed: the 17th is brought back to the 1st. The other dates are
    // the first days of the months 1, 13 and 14 later, and serve as column limits.
    const auto d = qrv::relatorios::DatasDe(QDate(2025, 3, 17));
    EXPECT_EQ(d.c0, QDate(2025, 3, 1));
    EXPECT_EQ(d.c1, QDate(2025, 4, 1));
    EXPECT_EQ(d.c13, QDate(2026, 4, 1));
    EXPECT_EQ(d.c14, QDate(2026, 5, 1));
    // Traced for plots: revenue 300 = 100 + 200; still to receive within twelve months 75 = 30 +
    // 20 + 25; from May 2026 on, 60; overdue 220 = 200 + 20; in advance 70. One invoice may sit in
    // several columns, as the cremation's 45,00 does, being both receivable after March and
    // overdue on the day of the run.
    EXPECT_EQ(valores(QDate(2025, 3, 1)), (QStringList{
                                              "Venda de Jazigos|300,00|100,00|55,00|75,00|60,00|220,00|70,00",
                                              "Venda de Gavetas|200,00|0,00|0,00|0,00|0,00|200,00|0,00",
                                              "Venda de Ossuários|10,50|10,50|0,00|0,00|0,00|0,00|0,00",
                                              "Locação de Gavetas|80,00|0,00|0,00|0,00|0,00|80,00|0,00",
                                              "Venda de Cremações|0,00|0,00|0,00|45,00|0,00|45,00|0,00",
                                              "Manutenções|35,00|35,00|0,00|0,00|0,00|35,00|0,00",
                                          }));
}

// The invoices stay the same throughout; a case varies the competence or the clock and checks a
// single cell.
TEST_F(ValoresAReceber, AdvancePaymentsFollowTheCompetenceAndOverdueFollowsTheDayItRuns) {
    struct Caso {
        const char* competencia;
        QDateTime agora;
        int linha;    // of the result
        int coluna;   // 1..7
        const char* valor;
    };
    // An advance payment is one due after the competence: the invoice of May counts for April but
    // no longer for May itself. On 01/04/2025 the overdue limit is 01/10/2024, before any plot
    // invoice but after the booklet's of September 2024. On 11/10/2025 at noon it is 11/04 at
    // noon, giving 200 + 20 + 25 = 245.
    const Caso casos[] = {
        {"04/2025", dia(10, 10, 2025, 10), 0, 7, "70,00"},  // due in May, paid in January
        {"05/2025", dia(10, 10, 2025, 10), 0, 7, "0,00"},
        {"03/2025", dia(1, 4, 2025), 0, 6, "0,00"},         // nothing of the plots six months overdue yet
        {"03/2025", dia(1, 4, 2025), 5, 6, "35,00"},
        {"03/2025", dia(11, 10, 2025, 12), 0, 6, "245,00"},  // a day later, the invoice of 11/04 joins
    };
    for (const Caso& c : casos) {
        defineAgora(c.agora);
        const QStringList l = valores(CompetenciaDoFiltro(c.competencia));
        // Both value() and section() give an empty text for a missing row or column, so a short
        // result fails the comparison instead of crashing.
        EXPECT_EQ(l.value(c.linha).section('|', c.coluna, c.coluna), c.valor) << c.competencia << " " << c.linha << " " << c.coluna;
    }
}

TEST_F(ValoresAReceber, TheWindowListsTheCompetenceAndWritesItsSheet) {
    const QString dumps = pasta.filePath("sql");
    QDir().mkpath(dumps);
    // With this folder set, the form writes the SQL of its query there. It is set before the
    // refused attempts, so finding a single file later also shows that those attempts ran no
    // query.
    local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", dumps);
    auto j = abre<TfrmImpValoresAReceber>("TfrmImpValoresAReceber");
    EXPECT_EQ(j->windowTitle(), "Valores a receber");
    // The edit mask leaves its slash in the text, so an empty field is recognised after removing
    // it.
    EXPECT_TRUE(j->edtCompetencia->text().remove('/').trimmed().isEmpty());
    EXPECT_EQ(j->focusWidget(), j->edtCompetencia);
    auto* visualizar = j->findChild<QPushButton*>("btnVisualizar");
    for (const char* invalida : {"13/2025", ""}) {
        // Both refusals give the same message; without clearing, the first one would make the
        // second pass.
        dialogos->limpa();
        j->edtCompetencia->setText(invalida);
        visualizar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Digite uma competência válida") << invalida;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(j->pgcPrincipal->currentWidget(), j->tbsFiltros);
        EXPECT_EQ(j->focusWidget(), j->edtCompetencia);
    }

    j->edtCompetencia->setText("03/2025");
    visualizar->click();
    EXPECT_EQ(j->pgcPrincipal->currentWidget(), j->tbsDados);
    // The loading indicator must be gone once the click returns, and again after the export.
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(QDir(dumps).entryList(QDir::Files), QStringList{"QUORVANEL_" + NomeDeArquivoSeguro("Valores a Receber - MontaQry.sql")});
    QStringList cabecalhos;
    for (int c = 0; c < j->lsvRelatorio->columnCount(); ++c) cabecalhos << j->lsvRelatorio->headerItem()->text(c);
    EXPECT_EQ(cabecalhos, (QStringList{"Tipo de Venda", "Receita de cessão de uso", "Recebido desta competência",
                                       "Recebido de competências anteriores", "A receber nos próximos 12 meses",
                                       "A receber a partir do 13º mês", "Vencidos a mais de 180 dias", "Antecipadas"}));
    // Stops here on a wrong count, because the item pointers below would be null for missing rows.
    ASSERT_EQ(j->lsvRelatorio->topLevelItemCount(), 6);
    const QTreeWidgetItem* jazigos = j->lsvRelatorio->topLevelItem(0);
    EXPECT_EQ(jazigos->text(0), "Venda de Jazigos");
    EXPECT_EQ(jazigos->text(1), "300,00");
    EXPECT_EQ(jazigos->textAlignment(1), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(j->lsvRelatorio->topLevelItem(5)->text(6), "35,00");

    // "Voltar" gives the competence the focus again.
    j->findChild<QPushButton*>("btnVoltar")->click();
    EXPECT_EQ(j->focusWidget(), j->edtCompetencia);
    // Lists the data a second time, so the export below starts from a filled window rather than
    // from the filter tab.
    visualizar->click();

    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const QString arquivo = abertos.first();
    EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith("ValoresAReceber_2025-03_")) << arquivo.toStdString();
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(teste::abasXlsx(arquivo), QStringList{"Relatório"});
    EXPECT_EQ(teste::papelXlsx(arquivo), 9);
    // After the two headings come six blocks of four rows: title, column headings, values and a
    // blank row. Block n, counted from 0, has its title in row 6 + 4n and its values in row 8 +
    // 4n, so the ossuaries' values are in row 16 and maintenance's in row 28.
    EXPECT_EQ(teste::mesclasXlsx(arquivo), (QStringList{"A1:G1", "A3:G3", "A6:G6", "A10:G10", "A14:G14", "A18:G18", "A22:G22", "A26:G26"}));
    const auto c = teste::lePlanilha(arquivo, "Relatório");
    EXPECT_EQ(c["A1"].valor, "Controle de Clientes a Receber");
    EXPECT_EQ(c["A1"].tamanho, 14);
    EXPECT_TRUE(c["A1"].negrito);
    EXPECT_EQ(c["A1"].horizontal, "center");
    EXPECT_EQ(c["A3"].valor, "Recebimentos de Notas Fiscais Emitidas");
    EXPECT_EQ(c["A6"].valor, "Venda de Jazigos");
    EXPECT_EQ(c["A6"].corFundo, "FFC0DCC0");
    // The first heading of a block repeats the kind's name, where the window's list has "Receita
    // de cessão de uso". The sheet therefore has seven columns, A to G, against eight in the list.
    EXPECT_EQ(c["A7"].valor, "Venda de Jazigos");
    EXPECT_EQ(c["B7"].valor, "Recebido desta competência");
    EXPECT_EQ(c["D7"].valor, "A rebecer nos próximos 12 meses");
    EXPECT_EQ(c["G7"].valor, "Antecipadas");
    EXPECT_EQ(c["D7"].tamanho, 10);
    EXPECT_TRUE(c["D7"].negrito);
    EXPECT_EQ(c["D7"].corFonte, "FF000000");
    EXPECT_EQ(c["D7"].corFundo, "FFC0DCC0");
    EXPECT_EQ(c["D7"].fonte, "Tahoma");
    EXPECT_EQ(c["D7"].horizontal, "left");
    // Values as numbers with the money format; the value rows are even rows: grey.
    EXPECT_EQ(c["A8"].valor, "300");
    EXPECT_EQ(c["C8"].valor, "55");
    EXPECT_EQ(c["G8"].valor, "70");
    EXPECT_EQ(c["A8"].formato, "\"R$ \"###,##0.00");
    EXPECT_EQ(c["A8"].tamanho, 9);
    EXPECT_EQ(c["A8"].corFundo, "FFD7D9DB");
    EXPECT_EQ(c["A16"].valor, "10.5");  // "Venda de Ossuários", the third block
    EXPECT_EQ(c["A20"].valor, "80");
    EXPECT_EQ(c["A26"].valor, "Manutenções");
    EXPECT_EQ(c["F28"].valor, "35");
    EXPECT_EQ(c["A9"].valor, "");  // one empty row between blocks
}
