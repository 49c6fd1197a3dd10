// The agreement reports: agreements made (progress texts, sums by the invoice's own due date, the
// event beside the agreement, filters, the printed totals and the workbook of two sheets), agreements
// received (payments of the period, the days limit, what is still to receive) and the effective
// agreements and plot sales; each window opened as the registry opens it.
#include "agreements/ufrmEfetivacoes.h"
#include "agreements/ufrmImpAcordosRealizados.h"
#include "agreements/ufrmImpAcordosRecebidos.h"
#include "agreements/AcordoPorTerceiros.h"
#include "platform/ui/IntegerEdt.h"
#include "reports/RelatoriosDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace {

// Arguments run day, month, year, as the reports print dates, while QDate takes year first: em(5,
// 3, 2024) is 5 March. Without an hour the result is midnight, the first instant of that day,
// which matters where a time is compared with a due date.
QDateTime em(int d, int m, int a, int h = 0, int min = 0) { return QDateTime(QDate(a, m, d), QTime(h, min)); }

// Fixture with two companies of one branch each, two consultants, a contract in each branch and
// one sale. The helpers insert rows straight into the tables, so a test states its agreements and
// invoices first, then opens a window, clicks its button and reads the window's queries, the
// printed text or the workbook.
class RelatoriosDeAcordos : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The path of a workbook is recorded instead of being opened on the desktop, and true is
        // returned as if opening had worked. The size of `abertos` therefore tells how many
        // workbooks an export button produced.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        // The clock is set before a window is opened: the default period (01/03/2024 to
        // 15/03/2024) and the limit between overdue and still to come are both expected from this
        // moment, 15 March at 10:00.
        defineAgora(em(15, 3, 2024, 10));
        empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial, flDesativado) VALUES ('Quorvanel Cemitérios', 0) RETURNING idEmpresa");
        outra = insere("INSERT INTO tbgEmpresa (nmRazaoSocial, flDesativado) VALUES ('Outra Empresa', 0) RETURNING idEmpresa");
        norte = filial("NORTE");
        sul = filial("SUL");
        // Each branch belongs to a different company, so filtering by one company must keep one
        // branch and drop the other.
        altera("tbgFilial", "idFilial", norte, {{"idEmpresa", empresa}});
        altera("tbgFilial", "idFilial", sul, {{"idEmpresa", outra}});
        // The branches must exist by now, because funcionario() writes `norte` into the career
        // row.
        ana = funcionario("Ana Consultora");
        bia = funcionario("Bia Consultora");
        operador = usuario("Operador", "operador");
        // contratoDe() reads this member, so the holder is inserted before the two contracts.
        titular = pessoa("Titular Um");
        c1 = contratoDe(1001, norte);
        c2 = contratoDe(1002, sul);
        // The sale hangs on the contract of SUL and gets the same branch itself. An agreement of
        // this sale is then expected under SUL with code 501, not with the contract's 1002.
        v1 = venda(501, c2, titular);
        altera("qrvVenda", "idVenda", v1, {{"idFilial", sul}});
    }

    // Every employee gets a career row in NORTE, whatever the branch of the agreements they make.
    // Bia's sale agreement is still expected under SUL, so the branch column cannot be taken from
    // the employee.
    int funcionario(const QString& nome) {
        const int id = insere("INSERT INTO dbFolha.folFuncionario (nmFuncionario) VALUES (:n) RETURNING idFuncionario", {{"n", nome}});
        insere("INSERT INTO dbFolha.folCarreira (idFuncionario, idFilial) VALUES (:f, :fi) RETURNING idCarreira", {{"f", id}, {"fi", norte}});
        return id;
    }
    int contratoDe(int codigo, int idFilial) {
        return insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idFilial) VALUES (:c, :p, :f) RETURNING idContrato",
                      {{"c", codigo}, {"p", titular}, {"f", idFilial}});
    }
    // The tests fill this by position: contract, sale, date, consultant, type, status, outsourced.
    // Adding or moving a field shifts the meaning of those braces without a compile error, since
    // most of them are ints.
    struct Acordo {
        int contrato = 0;
        int venda = 0;
        QDateTime data;
        int consultor = 0;
        int tipo = 1;
        int status = 1;
        int terceirizada = 0;
    };
    // A contract or sale of 0 is stored as Null, so an agreement hangs on one or the other. A
    // consultant of 0 is stored as 0, which the effective report shows as "NÃO INFORMADO". The
    // same date goes to dtAcordo and dtCadastro, and `operador` is the registering user of every
    // agreement.
    int acordo(const Acordo& a) {
        return insere("INSERT INTO qrvAcordo (idContrato, idVenda, dtAcordo, dtCadastro, idConsultor, idTipoAcordo, idStatusAcordo, "
                      "flTerceirizada, idUsuarioCadastra) VALUES (:c, :v, :d, :d, :f, :t, :s, :x, :u) RETURNING idAcordo",
                      {{"c", a.contrato ? QVariant(a.contrato) : QVariant()}, {"v", a.venda ? QVariant(a.venda) : QVariant()}, {"d", a.data},
                       {"f", a.consultor}, {"t", a.tipo}, {"s", a.status}, {"x", a.terceirizada}, {"u", operador}});
    }
    // An invoice of the agreement: the invoice's own due date and value, paid when `pago` is set, and
    // the agreement's due date and value.
    int faturaDoAcordo(int idAcordo, const QDateTime& vencimento, const QString& valor, const QVariant& pago = {},
                       const QDateTime& vencimentoAcordo = {}, const QString& valorAcordo = {}, int excluida = 0) {
        // A paid invoice is paid with exactly its own value, never with the agreement's value; an
        // unpaid one has both the payment date and the paid amount Null.
        const int f = fatura({"03/2024", vencimento, valor, pago, pago.isNull() ? QVariant() : QVariant(valor), excluida});
        // The agreement's due date and value fall back to the invoice's own. A test passes them
        // only where a report must tell the two apart, as with 25.00 due 10/04 on the invoice
        // against 27.30 due 10/03 in the agreement.
        insere("INSERT INTO qrvFaturaAcordo (idFatura, idAcordo, vlFatura, dtVencimento) VALUES (:f, :a, :v, :d) RETURNING idFaturaAcordo",
               {{"f", f}, {"a", idAcordo}, {"v", valorAcordo.isEmpty() ? valor : valorAcordo},
                {"d", vencimentoAcordo.isValid() ? vencimentoAcordo : vencimento}});
        // The id is that of the invoice, not of the link row, which is what dispensa() is later
        // given.
        return f;
    }
    // An event is tied to a contract and not to an agreement, so one event is measured against
    // every agreement of that contract; a sale's agreement is reached through the contract of the
    // sale.
    void evento(int idContrato, int tipo, const QDateTime& data) {
        insere("INSERT INTO qrvEvento (idContrato, idTipoEvento, dtEvento) VALUES (:c, :t, :d) RETURNING idEvento",
               {{"c", idContrato}, {"t", tipo}, {"d", data}});
    }
    void executa(const QString& sql, const QVariantMap& valores = {}) {
        qrv::db::Query q(con());
        q.setSql(sql);
        q.bind(valores);
        q.exec();
    }
    // The rows of an open query as "col|col|..."; the sums (Total..., Valor...) as money ("1.234,50",
    // empty when Null), the others as text.
    static QStringList tabela(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        // These are the window's own queries, and the walk below leaves them at the end. The
        // record number is kept so that the window finds its query where it was.
        const int atual = q.recNo();
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) {
                // The prefix of the field name chooses the format. Null stays apart from zero on
                // purpose: the report of agreements made gives an empty sum where nothing was
                // paid, while the one of agreements received gives 0,00.
                if (c.startsWith("Total") || c.startsWith("Valor")) v << (q.isNull(c) ? QString() : q.asMoney(c).toPtBr());
                else v << q.asString(c);
            }
            r << v.join('|');
        }
        q.moveTo(atual);
        return r;
    }
    // Sets every item of the list, so items outside `textos` are unticked. A text that matches no
    // item is passed over silently and leaves the filter without that mark.
    static void marca(QListWidget* l, const QStringList& textos) {
        for (int i = 0; i < l->count(); ++i) l->item(i)->setCheckState(textos.contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }

    QStringList abertos;
    int empresa = 0, outra = 0, norte = 0, sul = 0, ana = 0, bia = 0, operador = 0, titular = 0, c1 = 0, c2 = 0, v1 = 0;
};

}  // namespace

// ---- Agreements made ---------------------------------------------------------------------------------

TEST_F(RelatoriosDeAcordos, TheProgressTextOfAnAgreementMade) {
    // A third status that is neither active nor cancelled. It shows that the progress text is the
    // status's own name for anything but status 1.
    executa("INSERT INTO qrvStatusAcordo (idStatusAcordo, nmStatusAcordo, flCancelado) VALUES (3, 'QUITADO', 0)");
    // For status 1 the invoices decide: any overdue one, or none paid, gives "EM ABERTO"; one paid
    // gives "EFETIVADO"; two or more give "EM DIAS". Other statuses ignore the counts, so status 3
    // with two overdue invoices is still "QUITADO".
    const struct {
        int status;
        int pagas;
        int vencidas;
        int aVencer;
        const char* esperado;
    } casos[] = {
        {1, 0, 0, 0, "EM ABERTO"},  // no invoices at all
        {1, 1, 0, 2, "EFETIVADO"},  {1, 2, 0, 1, "EM DIAS"},   {1, 3, 0, 0, "EM DIAS"},
        {1, 1, 1, 0, "EM ABERTO"},  {1, 2, 1, 0, "EM ABERTO"}, {1, 0, 0, 2, "EM ABERTO"},
        {2, 2, 0, 0, "CANCELADO"},  {3, 1, 0, 0, "QUITADO"},   {3, 0, 2, 0, "QUITADO"},
    };
    // One window serves all the cases, so each click has to run the query again on the new rows.
    auto j = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
    for (const auto& c : casos) {
        // The link rows go before the agreements they refer to. With both tables empty, the case's
        // own agreement is the only row the report can return.
        executa("DELETE FROM qrvFaturaAcordo");
        executa("DELETE FROM qrvAcordo");
        const int a = acordo({c1, 0, em(10, 3, 2024, 9), ana, 1, c.status});
        // Due on the 10th, 11th and 12th and paid on the 10th at 15:00, so none of these is late.
        for (int i = 0; i < c.pagas; ++i) faturaDoAcordo(a, em(10 + i, 3, 2024), "10", em(10, 3, 2024, 15));
        // Overdue: due before today (the 15th); due today is not overdue.
        for (int i = 0; i < c.vencidas; ++i) faturaDoAcordo(a, em(14 - i, 3, 2024, 23, 59), "10");
        // The first of these is due today at midnight, ten hours before the clock. It must count
        // as still to come, so the comparison is by day: with the hour counted, the case {1, 1, 0,
        // 2} would turn into "EM ABERTO".
        for (int i = 0; i < c.aVencer; ++i) faturaDoAcordo(a, em(15 + i, 3, 2024), "10");
        // The click opens the preview as a modal dialog. The handler is set beforehand and answers
        // 0, so the click returns and the query can be read.
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        j->btnVisualizar->click();
        EXPECT_EQ(tabela(j->qryRelatorio, {"nmStatusAndamento", "qtFatura", "qtPagas"}),
                  QStringList{QStringLiteral("%1|%2|%3").arg(c.esperado).arg(c.pagas + c.vencidas + c.aVencer).arg(c.pagas)})
            << c.status << " " << c.pagas << " " << c.vencidas << " " << c.aVencer;
    }
}

TEST_F(RelatoriosDeAcordos, AgreementsMadeInThePeriodWithTheirSumsEventsAndTotals) {
    auto j = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
    EXPECT_EQ(j->windowTitle(), "Relatório de Acordos");
    // The period proposed runs from the first day of the current month to today.
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "15/03/2024");
    QStringList empresas;
    for (int i = 0; i < j->clbEmpresa->count(); ++i) empresas << j->clbEmpresa->item(i)->text();
    // The companies come by name: "Outra Empresa" was inserted second and is listed first.
    EXPECT_EQ(empresas, (QStringList{"Outra Empresa", "Quorvanel Cemitérios"}));

    // In the period: the first day at 00:00 and the last at 23:30; out of it: the day before.
    const int a1 = acordo({c1, 0, em(1, 3, 2024), ana, 1});
    faturaDoAcordo(a1, em(10, 3, 2024), "100.00", em(10, 3, 2024, 18));  // paid on its due day: in time
    faturaDoAcordo(a1, em(5, 3, 2024), "50.25", em(7, 3, 2024));         // paid late
    faturaDoAcordo(a1, em(10, 4, 2024), "70.10");                        // to receive
    // Days are counted by date and not by hours: from 01/03 at 00:00 to 11/03 at 23:00 is nearly
    // eleven times 24 hours, yet it is still ten days.
    evento(c1, 4, em(11, 3, 2024, 23));                                   // ten days after: "SIM"
    const int a2 = acordo({0, v1, em(15, 3, 2024, 23, 30), bia, 2});
    faturaDoAcordo(a2, em(15, 3, 2024), "30.00", em(15, 3, 2024, 8));
    faturaDoAcordo(a2, em(14, 3, 2024), "20.00");                        // overdue
    // The reverse of the case above: from 15/03 at 23:30 to 26/03 at 00:00 little more than ten
    // times 24 hours pass, but the dates are eleven days apart.
    evento(c2, 1, em(26, 3, 2024));                                       // eleven days after: "NÃO"
    // Cancelled and without invoices: it is still listed and counted in the printed total of 3,
    // with its four sums empty.
    const int a3 = acordo({c2, 0, em(2, 3, 2024), ana, 2, 2});
    // One minute before the period begins. Its id is not kept because no row is expected for it.
    acordo({c1, 0, em(29, 2, 2024, 23, 59), ana, 1});

    QString texto;
    // Arranged before the click, because the printed text is collected while the preview is open;
    // `texto` is filled by that click.
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualizar->click();
    confereLayout(j->frxReport, "AcordosFeitos.fr3");
    // For a1, 100.00 was paid on its due day and 50.25 two days late, giving 150.25 paid and 70.10
    // to receive. For a2, the 30.00 is in time although paid at 08:00 and due at midnight, because
    // days are compared, and the overdue 20.00 goes to the amounts to receive.
    EXPECT_EQ(tabela(j->qryRelatorio, {"nmFilial", "nmTipoAcordo", "cdContrato", "idAcordo", "nmStatusAcordo", "nmFuncionario", "Evento",
                                        "nmStatusAndamento", "TotalPagoDia", "TotalPagoVencida", "TotalPago", "TotalAReceber"}),
              (QStringList{QStringLiteral("NORTE|ACORDO MANUTENÇÃO|1001|%1|ATIVO|Ana Consultora|SIM|EM DIAS|100,00|50,25|150,25|70,10").arg(a1),
                           QStringLiteral("SUL|ACORDO|501|%1|ATIVO|Bia Consultora|NÃO|EM ABERTO|30,00||30,00|20,00").arg(a2),
                           QStringLiteral("SUL|ACORDO|1002|%1|CANCELADO|Ana Consultora|NÃO|CANCELADO||||").arg(a3)}))
        << "the sale's code sorts before the contract's";
    // Ana's cancelled agreement has no invoices and so adds nothing to her row: two paid, 150.25
    // and 70.10.
    EXPECT_EQ(tabela(j->qryResumo, {"nmFuncionario", "qtPagas", "TotalPago", "TotalAReceber"}),
              (QStringList{"Ana Consultora|2|150,25|70,10", "Bia Consultora|1|30,00|20,00"}));
    EXPECT_TRUE(texto.contains("Período: 01/03/2024 a 15/03/2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTAL GERAL: 3"));
    // 150.25 of a1 plus 30.00 of a2; the amounts to receive are 70.10 plus 20.00.
    EXPECT_TRUE(texto.contains("180,25")) << "all paid";
    EXPECT_TRUE(texto.contains("90,10")) << "all to receive";

    // The workbook: the detail sheet and the per-employee sheet.
    j->btnExcel->click();
    // A hard stop, since the lines below read the first path and would fail on an empty list.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(objLocal->LCarregando.isNull());
    EXPECT_EQ(teste::abasXlsx(abertos.first()).size(), 2);
    auto c = teste::lePlanilha(abertos.first());
    EXPECT_EQ(c["A1"].valor, "Acordos");
    EXPECT_EQ(c["A1"].tamanho, 14);
    EXPECT_EQ(c["A2"].valor, "Acordos Entre: 01/03/2024 a 15/03/2024");
    EXPECT_TRUE(c["A2"].italico);
    QStringList cabecalho;
    // Row 4 holds the headings and the data starts in row 5. The late payments (H) come before
    // those in time (I), the reverse of the order in which the query fields are read above.
    for (const char* col : {"A4", "B4", "C4", "D4", "E4", "F4", "G4", "H4", "I4", "J4", "K4"}) cabecalho << c[col].valor;
    EXPECT_EQ(cabecalho, (QStringList{"Filial", "Tipo Acordo", "Código", "Status Andamento", "Evento", "Funcionário", "Qtd. Paga",
                                      "Total Pago Vencido", "Total Pago Em Dia", "Total Pago", "Total A Receber"}));
    EXPECT_EQ(c["C5"].valor, "1001");
    EXPECT_EQ(c["D5"].valor, "EM DIAS");
    EXPECT_EQ(c["G5"].valor, "2");
    EXPECT_EQ(c["H5"].valor.toDouble(), 50.25);
    EXPECT_EQ(c["I5"].valor.toDouble(), 100);
    EXPECT_EQ(c["H5"].formato, "\"R$ \"###,##0.00");
    EXPECT_FALSE(c["A6"].corFundo.isEmpty()) << "even rows grey";
    EXPECT_NE(c["A6"].corFundo, c["A5"].corFundo);
    EXPECT_EQ(c["A7"].corFundo, c["A5"].corFundo);
    EXPECT_EQ(c["C6"].valor, "501");
    EXPECT_EQ(c["A8"].valor, "TOTAIS");
    // Three agreements fill rows 5 to 7, so the totals land in row 8 and the range must follow the
    // number of rows. G adds counts and has no money format, while J adds money and has one.
    EXPECT_EQ(c["G8"].formula, "SUM(G5:G7)");
    EXPECT_TRUE(c["G8"].formato.isEmpty());
    EXPECT_EQ(c["J8"].formula, "SUM(J5:J7)");
    EXPECT_EQ(c["J8"].formato, "\"R$ \"###,##0.00");
    // The total cells are checked by their formula text, so the cells they add are summed here:
    // 150.25 + 30.00, and 70.10 + 20.00. The cancelled agreement's empty cells convert to 0.
    double pago = 0, aReceber = 0;
    for (const char* l : {"5", "6", "7"}) {
        pago += c[QStringLiteral("J") + l].valor.toDouble();
        aReceber += c[QStringLiteral("K") + l].valor.toDouble();
    }
    EXPECT_DOUBLE_EQ(pago, 180.25);
    EXPECT_DOUBLE_EQ(aReceber, 90.10);
    // lePlanilha() was read above without a sheet name and gave the detail sheet; the summary has
    // to be asked for by name. Two employees fill rows 5 and 6, which puts the totals in row 7.
    const QString resumo = teste::abasXlsx(abertos.first()).at(1);
    c = teste::lePlanilha(abertos.first(), resumo);
    EXPECT_EQ(c["A1"].valor, "Acordos - Resumo Por Funcionário");
    EXPECT_EQ(c["A5"].valor, "Ana Consultora");
    EXPECT_EQ(c["B5"].valor, "2");
    EXPECT_EQ(c["E5"].valor.toDouble(), 150.25);
    EXPECT_EQ(c["A7"].valor, "TOTAIS");
    EXPECT_EQ(c["B7"].formula, "SUM(B5:B6)");
    EXPECT_EQ(c["F7"].formula, "SUM(F5:F6)");
}

TEST_F(RelatoriosDeAcordos, FiltersOfTheAgreementsMadeAndAnEmptyWorkbook) {
    // The three differ in branch, consultant, type, status and outsourcing, so that each filter
    // below picks a set that shows which column it worked on.
    const int a1 = acordo({c1, 0, em(5, 3, 2024), ana, 1});
    const int a2 = acordo({0, v1, em(6, 3, 2024), bia, 2, 1, 1});
    const int a3 = acordo({c2, 0, em(7, 3, 2024), ana, 3, 2});
    // Each case names its filter for the failure message, applies it to a newly opened window and
    // lists the ids expected, in the order of insertion.
    const struct {
        const char* filtro;
        std::function<void(TfrmImpAcordoRealizados&)> aplica;
        QList<int> esperados;
    } casos[] = {
        {"nenhum", [](TfrmImpAcordoRealizados&) {}, {a1, a2, a3}},
        {"empresa", [](TfrmImpAcordoRealizados& w) { marca(w.clbEmpresa, {"Outra Empresa"}); }, {a2, a3}},
        {"filial", [](TfrmImpAcordoRealizados& w) { marca(w.clbFilial, {"NORTE"}); }, {a1}},
        {"funcionário", [](TfrmImpAcordoRealizados& w) { marca(w.clbFuncionario, {"Bia Consultora"}); }, {a2}},
        {"tipo", [](TfrmImpAcordoRealizados& w) { marca(w.clbTipoAcordo, {"ACORDO MANUTENÇÃO", "RESGATE COM VALORES PAGOS"}); }, {a1, a3}},
        {"status", [](TfrmImpAcordoRealizados& w) { marca(w.clbStatus, {"CANCELADO"}); }, {a3}},
        {"terceirizadas", [](TfrmImpAcordoRealizados& w) { w.chkTerceirizadas->setChecked(true); }, {a2}},
        {"todas as filiais", [](TfrmImpAcordoRealizados& w) { w.chkFilial->click(); }, {a1, a2, a3}},
        {"período", [](TfrmImpAcordoRealizados& w) { w.edtFim->setText("06/03/2024"); }, {a1, a2}},
    };
    for (const auto& c : casos) {
        // A new window for each case, so that no mark or date is carried over from the one before.
        auto w = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
        c.aplica(*w);
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        w->btnVisualizar->click();
        QList<int> ids;
        for (w->qryRelatorio.first(); !w->qryRelatorio.eof(); w->qryRelatorio.next()) ids << w->qryRelatorio.asInteger("idAcordo");
        // The report is ordered for printing and not by id. Sorting lets the cases compare sets;
        // the order itself is checked in the test above.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, c.esperados) << c.filtro;
    }
    // Dates are checked first, the start date before the end date, for both buttons.
    for (const char* botao : {"btnVisualizar", "btnExcel"}) {
        auto w = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
        // Both dates are wrong at once, 31 February and an empty field, so the message shows which
        // is checked first. Once the start is corrected, the same button must complain about the
        // end.
        w->edtDe->setText("31/02/2024");
        w->edtFim->clear();
        w->findChild<QPushButton*>(botao)->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Inicial é inválida!");
        w->edtDe->setText("01/03/2024");
        w->findChild<QPushButton*>(botao)->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Final é inválida!");
    }
    // The refused clicks on btnExcel wrote no workbook, which also makes the count of 1 below
    // belong to the empty period alone.
    EXPECT_TRUE(abertos.isEmpty());
    // No agreement in the period: both sheets with their header and the totals in row 5.
    auto w = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
    w->edtDe->setText("01/01/2020");
    w->edtFim->setText("31/01/2020");
    w->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    for (const QString& aba : teste::abasXlsx(abertos.first())) {
        const auto c = teste::lePlanilha(abertos.first(), aba);
        EXPECT_EQ(c["A2"].valor, "Acordos Entre: 01/01/2020 a 31/01/2020");
        // The heading in column A tells the sheets apart: the detail starts with the branch, the
        // summary with the employee.
        EXPECT_EQ(c["A4"].valor, aba == teste::abasXlsx(abertos.first()).first() ? "Filial" : "Funcionário");
        EXPECT_EQ(c["A5"].valor, "TOTAIS");
    }
}

// ---- Agreements received -------------------------------------------------------------------------

TEST_F(RelatoriosDeAcordos, AgreementsReceivedInAPeriodOfPayments) {
    // Stored before the window is opened, whose combo is then expected to offer "Operador". As
    // acordo() registers everything under this user, choosing it later keeps both listed
    // agreements.
    executa("INSERT INTO cntParametro (nmParametro, vlInteger) VALUES (:n, :u)",
            {{"n", qrv::acordos::kParametroUsuarioTerceirizado}, {"u", operador}});
    const int a1 = acordo({c1, 0, em(1, 3, 2024, 9), ana, 1});
    // Due before the agreement's day: "vencida"; on it or after: "em dia".
    faturaDoAcordo(a1, em(29, 2, 2024), "40.00", em(5, 3, 2024), em(1, 3, 2024));
    // Due at midnight of the agreement's own day, nine hours before the agreement was made. It
    // still counts as "em dia", so the two are compared by day.
    faturaDoAcordo(a1, em(1, 3, 2024), "60.50", em(12, 3, 2024), em(1, 3, 2024));  // eleven days after its agreement due date
    // The amount to receive is the agreement's 27.30 and not the invoice's 25.00, and it is the
    // agreement's due date that places it in the period; the invoice's own, 10/04, lies outside.
    faturaDoAcordo(a1, em(10, 4, 2024), "25.00", {}, em(10, 3, 2024), "27.30");   // to receive: agreement due date in the period
    faturaDoAcordo(a1, em(10, 4, 2024), "25.00", {}, em(10, 4, 2024), "27.30");   // due after the period
    faturaDoAcordo(a1, em(10, 4, 2024), "25.00", {}, em(11, 3, 2024), "27.30", 1);  // deleted
    // Paid outside the period only: not listed even with amounts to receive.
    const int a2 = acordo({c2, 0, em(1, 2, 2024), bia, 1});
    // Paid one minute before the period begins. The unpaid 10 on the next line is due inside it,
    // but without a payment in the period the agreement is not listed.
    faturaDoAcordo(a2, em(1, 2, 2024), "10", em(29, 2, 2024, 23, 59));
    faturaDoAcordo(a2, em(10, 3, 2024), "10");
    // A sale agreement paid on the period's last day at any hour; a cancelled one never.
    const int a3 = acordo({0, v1, em(2, 3, 2024), bia, 2});
    faturaDoAcordo(a3, em(2, 3, 2024), "15.00", em(15, 3, 2024, 23, 50), em(15, 3, 2024));
    const int a4 = acordo({c1, 0, em(2, 3, 2024), ana, 1, 2});
    // A payment inside the period. If cancelled agreements were let in, these 99 would show in
    // Ana's summary and in the printed 115,50.
    faturaDoAcordo(a4, em(2, 3, 2024), "99", em(3, 3, 2024));

    auto j = abre<TfrmImpAcordosRecebidos>("TfrmImpAcordosRecebidos");
    EXPECT_EQ(j->windowTitle(), "Relatório de Acordos Recebidos");
    // No period is proposed here, unlike in the report of agreements made: the date field shows
    // only its separators, and so the first click is refused.
    EXPECT_EQ(j->edtDe->text(), "//");
    EXPECT_FALSE(j->edtQtdDias->isEnabled());
    EXPECT_EQ(itens(j->cbbUsuarioTerceirizado), (QStringList{"-- SEM USUARIO", "Operador"}));
    EXPECT_EQ(itens(j->cbbEmpresa), (QStringList{"-- TODAS AS EMPRESAS", "Outra Empresa", "Quorvanel Cemitérios"}));
    j->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Inicial é inválida!");
    j->edtDe->setText("01/03/2024");
    j->edtFim->setText("15/03/2024");
    // With the days limit ticked and no number given the report is refused, even though both dates
    // are now valid. The tick is taken off again so that the next preview runs without the limit.
    j->chkFiltroPorDia->setChecked(true);
    j->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não Foi Informado a Qtd. de Dias!");
    j->chkFiltroPorDia->setChecked(false);

    QString texto;
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualizar->click();
    confereLayout(j->frxReport, "AcordosRecebidos.fr3");
    const QStringList campos{"nmFilial", "Tipo", "cdContrato", "qtPagas", "TotalPagoVencida", "TotalPagoDia", "TotalPago", "TotalAReceber", "Evento"};
    // For 1001, 40.00 was due before the agreement and 60.50 on its day: 100.50 from two payments,
    // with the single 27.30 to receive. For the sale, a payment at 23:50 on the last day is still
    // inside the period.
    EXPECT_EQ(tabela(j->qryRelatorio, campos),
              (QStringList{"NORTE|Contrato|1001|2|40,00|60,50|100,50|27,30|NÃO", "SUL|Venda|501|1|0,00|15,00|15,00|0,00|NÃO"}));
    EXPECT_EQ(tabela(j->qryResumo, {"nmFuncionario", "qtPagas", "TotalPago"}), (QStringList{"Ana Consultora|2|100,50", "Bia Consultora|1|15,00"}));
    EXPECT_TRUE(texto.contains("Filial: -- TODAS AS FILIAIS")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("115,50")) << "all paid";

    // Ten days: the payment made eleven days after its agreement due date is left out.
    j->chkFiltroPorDia->setChecked(true);
    // The limit includes its own day: the 60.50, due 01/03 and paid 12/03, stays with 11 and goes
    // with 10. The 40.00 was paid four days after its agreement due date and the sale's 15.00 on
    // the day itself, so both pass either way.
    j->edtQtdDias->SetValor(11);
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    j->btnVisualizar->click();
    EXPECT_EQ(tabela(j->qryRelatorio, {"cdContrato", "qtPagas"}), (QStringList{"1001|2", "501|1"}));
    j->edtQtdDias->SetValor(10);
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    j->btnVisualizar->click();
    EXPECT_EQ(tabela(j->qryRelatorio, {"cdContrato", "qtPagas", "TotalPago"}), (QStringList{"1001|1|40,00", "501|1|15,00"}));
    j->chkFiltroPorDia->setChecked(false);
    // Taking off the tick also clears the number, so an old limit does not wait behind a disabled
    // field.
    EXPECT_EQ(j->edtQtdDias->Valor(), 0);

    // The combos: the first item adds nothing.
    const struct {
        QComboBox* combo;
        const char* texto;
        QStringList esperado;
    } casos[] = {
        {j->cbbFilial, "SUL", {"501"}},
        {j->cbbEmpresa, "Quorvanel Cemitérios", {"1001"}},
        {j->cbbUsuario, "Bia Consultora", {"501"}},
        {j->cbbUsuarioTerceirizado, "Operador", {"1001", "501"}},
        {j->cbbFilial, "-- TODAS AS FILIAIS", {"1001", "501"}},
    };
    for (const auto& c : casos) {
        escolhe(c.combo, c.texto);
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        j->btnVisualizar->click();
        EXPECT_EQ(tabela(j->qryRelatorio, {"cdContrato"}), c.esperado) << c.texto;
        // Back to the first item, so that the filters of two cases do not add up and the workbook
        // below is written with none.
        c.combo->setCurrentIndex(0);
    }

    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    auto c = teste::lePlanilha(abertos.first());
    EXPECT_EQ(c["A1"].valor, "Acordos Recebidos");
    EXPECT_EQ(c["A2"].valor, "Pagamentos Entre: 01/03/2024 a 15/03/2024");
    EXPECT_EQ(c["C4"].valor, "Cód.");
    EXPECT_EQ(c["D4"].valor, "Nº Acordo");
    EXPECT_EQ(c["D5"].valor, QString::number(a1));
    // 100.50 and 15.00, compared without tolerance because halves and whole numbers are exact in a
    // double.
    EXPECT_EQ(c["J5"].valor.toDouble() + c["J6"].valor.toDouble(), 115.5);
    EXPECT_EQ(c["A7"].valor, "TOTAIS");
    EXPECT_EQ(c["K7"].formula, "SUM(K5:K6)");
    c = teste::lePlanilha(abertos.first(), teste::abasXlsx(abertos.first()).at(1));
    EXPECT_EQ(c["A1"].valor, "Acordos Recebidos - Resumo Por Funcionário");
    EXPECT_EQ(c["C7"].formula, "SUM(C5:C6)");
    (void)a2;
    (void)a4;
}

// ---- Effective agreements and plot sales ---------------------------------------------------------

TEST_F(RelatoriosDeAcordos, EffectiveAgreementsAndPlotSales) {
    // A maintenance agreement: the first installment (due on its day) paid, a second one paid.
    const int a1 = acordo({c1, 0, em(5, 3, 2024, 14), ana, 1});
    // Due in the agreement on the agreement's own day, which makes it the first installment. The
    // invoice's own date, 01/01, plays no part in that.
    faturaDoAcordo(a1, em(1, 1, 2024), "30", em(5, 3, 2024), em(5, 3, 2024));
    faturaDoAcordo(a1, em(1, 2, 2024), "30", em(10, 3, 2024), em(5, 4, 2024), "31.00");
    faturaDoAcordo(a1, em(1, 2, 2024), "30", {}, em(5, 5, 2024), "32.00");      // open
    faturaDoAcordo(a1, em(1, 2, 2024), "30", {}, em(13, 3, 2024), "33.00");     // overdue: due + 1 day before now
    // A sale agreement whose only paid installment is the first: not effective.
    const int a2 = acordo({0, v1, em(6, 3, 2024), bia, 2});
    // Only the first installment is paid and the next is open, so this agreement must be absent
    // from every list below.
    faturaDoAcordo(a2, em(6, 3, 2024), "40", em(6, 3, 2024));
    faturaDoAcordo(a2, em(6, 4, 2024), "40");
    // A sale agreement paid twice, registered on the last day at 23:00.
    const int a3 = acordo({0, v1, em(15, 3, 2024, 23), 0, 2});
    faturaDoAcordo(a3, em(15, 3, 2024), "20", em(15, 3, 2024));
    faturaDoAcordo(a3, em(15, 4, 2024), "20", em(15, 3, 2024));
    // A plot sale with items 1 and 12: listed once per item; its down payment (sale + 10 days) left out.
    executa("INSERT INTO qrvItem (idItem, nmItem, idTipoItem) VALUES (1, 'JAZIGO', 1)");
    executa("INSERT INTO qrvItem (idItem, nmItem, idTipoItem) VALUES (12, 'GAVETA', 1)");
    const int v2 = venda(777, c1, titular);
    // Sold on 04/03, so the down payment is the invoice due ten days later, on 14/03. The seller's
    // name comes from the employee, Bia, and not from the user `operador`.
    altera("qrvVenda", "idVenda", v2, {{"idFilial", norte}, {"dtVenda", em(4, 3, 2024, 11)}, {"idUsuarioVende", operador}, {"idFuncionario", bia}});
    itemDaVenda(v2, 1);
    itemDaVenda(v2, 12);
    faturaDaVenda(v2, {"03/2024", em(14, 3, 2024), "500", em(14, 3, 2024), "500"});
    faturaDaVenda(v2, {"04/2024", em(4, 4, 2024), "100", em(10, 3, 2024), "100"});
    faturaDaVenda(v2, {"05/2024", em(4, 5, 2024), "100"});

    auto j = abre<TfrmEfetivacoes>("TfrmEfetivacoes");
    EXPECT_EQ(j->windowTitle(), "Acordos Efetivadas");
    // The position in this combo is the `tipo` used in the cases further down.
    EXPECT_EQ(itens(j->cbbTipo), (QStringList{"-- TODOS --", "ACORDOS MANUTENÇÃO", "ACORDOS VENDA", "VENDA DE JAZIGOS"}));
    // An empty date is refused with a message, nothing runs.
    j->btnVisualizar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada Inicial é inválida!");
    // The date is checked before the query is opened, so there is no empty result left behind.
    EXPECT_FALSE(j->qryRelatorio.isOpen());
    j->edtDe->setText("01/03/2024");
    j->edtFim->setText("15/03/2024");
    QString texto;
    leAoVisualizar(j->frxReport, texto);
    j->btnVisualizar->click();
    confereLayout(j->frxReport, "VendasEfetivadas.fr3");
    const QStringList campos{"ID", "Tipo", "nmFilial", "dtCadastro", "ValorAcordo", "FaturasAcordo", "ValorVencido", "ValorPago",
                             "ValorAberto", "FaturasPagas", "nmFuncionario", "VencimentoInicial"};
    // The agreement's value counts every installment, 30 + 31 + 32 + 33 = 126, while FaturasAcordo
    // and FaturasPagas leave the first out: 3 and 1. ValorPago keeps the first in an agreement (30
    // + 30) but leaves the down payment out in a plot sale: 100 of the 600 paid. VencimentoInicial
    // is the earliest due date after the first installment. The cases below pick their rows from
    // here by position.
    const QStringList todos{
        QStringLiteral("%1|Acordo Manutenção - 1001|NORTE|05/03/2024|126,00|3|33,00|60,00|32,00|1|Ana Consultora|13/03/2024").arg(a1),
        QStringLiteral("%1|GAVETA - 1001|NORTE|04/03/2024|700,00|2|0,00|100,00|100,00|1|Bia Consultora|04/04/2024").arg(v2),
        QStringLiteral("%1|JAZIGO - 1001|NORTE|04/03/2024|700,00|2|0,00|100,00|100,00|1|Bia Consultora|04/04/2024").arg(v2),
        QStringLiteral("%1|Acordo Venda - 501|SUL|15/03/2024|40,00|1|0,00|40,00|0,00|1|NÃO INFORMADO|15/04/2024").arg(a3)};
    EXPECT_EQ(tabela(j->qryRelatorio, campos), todos);
    // The total counts rows: the plot sale is counted twice, once for each item, and each of its
    // rows carries the full amounts.
    EXPECT_TRUE(texto.contains("TOTAL GERAL: 4")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Faturas: -- TODOS --"));

    // A null name leaves its combo on the first item, which filters nothing.
    const struct {
        int tipo;
        const char* filial;
        const char* funcionario;
        QStringList esperado;
    } casos[] = {
        {1, nullptr, nullptr, {todos[0]}},
        {2, nullptr, nullptr, {todos[3]}},
        {3, nullptr, nullptr, {todos[1], todos[2]}},
        {0, "SUL", nullptr, {todos[3]}},
        {0, nullptr, "Ana Consultora", {todos[0]}},
    };
    for (const auto& c : casos) {
        j->cbbTipo->setCurrentIndex(c.tipo);
        if (c.filial) escolhe(j->cbbFilial, c.filial);
        if (c.funcionario) escolhe(j->cbbFuncionario, c.funcionario);
        dialogos->aoAbrirModal([](QDialog&) { return 0; });
        j->btnVisualizar->click();
        EXPECT_EQ(tabela(j->qryRelatorio, campos), c.esperado) << c.tipo;
        // Branch and employee go back to all after each case; the type needs no reset because
        // every case sets it.
        j->cbbFilial->setCurrentIndex(0);
        j->cbbFuncionario->setCurrentIndex(0);
    }
    // The plot sales have no agreement employee: the combo goes back to all and is disabled.
    escolhe(j->cbbFuncionario, "Ana Consultora");
    j->cbbTipo->setCurrentIndex(3);
    EXPECT_EQ(j->cbbFuncionario->currentIndex(), 0);
    EXPECT_FALSE(j->cbbFuncionario->isEnabled());
    // Leaving the plot sales enables the employee combo again.
    j->cbbTipo->setCurrentIndex(0);
    EXPECT_TRUE(j->cbbFuncionario->isEnabled());
    (void)a2;
}

// ---- A waived installment ------------------------------------------------------------------------

// The waiver gives an installment a payment date with 0,00 paid: no report of agreements takes it for
// a payment. The maintenance agreement's first installment is paid and its second waived; the plot
// sale's second installment is waived and nothing else settled.
TEST_F(RelatoriosDeAcordos, AWaivedInstallmentIsNoPaymentInAnyAgreementReport) {
    const int a1 = acordo({c1, 0, em(5, 3, 2024, 14), ana, 1});
    faturaDoAcordo(a1, em(1, 1, 2024), "30", em(5, 3, 2024), em(5, 3, 2024));
    // Waived on 12/03, inside the period used below. Read as a payment, it would be the second one
    // and would change all three reports: "EM DIAS", two payments received, and an effective
    // agreement.
    dispensa(faturaDoAcordo(a1, em(1, 2, 2024), "30", {}, em(10, 3, 2024), "31.00"), em(12, 3, 2024, 9), operador);
    executa("INSERT INTO qrvItem (idItem, nmItem, idTipoItem) VALUES (1, 'JAZIGO', 1)");
    const int v2 = venda(777, c1, titular);
    altera("qrvVenda", "idVenda", v2, {{"idFilial", norte}, {"dtVenda", em(4, 3, 2024, 11)}, {"idUsuarioVende", operador}, {"idFuncionario", bia}});
    itemDaVenda(v2, 1);
    faturaDaVenda(v2, {"001", em(14, 3, 2024), "500"});
    // The waived installment is not the down payment, which stays open. Read as a payment, it
    // would bring the plot sale into the effective list.
    dispensa(faturaDaVenda(v2, {"002", em(4, 4, 2024), "100"}), em(12, 3, 2024, 10), operador);

    // Made: one paid and none overdue is "EFETIVADO" (two paid would be "EM DIAS"); the waived one
    // is neither paid nor to receive.
    auto feitos = abre<TfrmImpAcordoRealizados>("TfrmImpAcordoRealizados");
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    feitos->btnVisualizar->click();
    // The waived invoice still counts in qtFatura (2) but not in qtPagas (1), and the amount to
    // receive is empty. The 30,00 shows as late because the invoice's own due date is 01/01 and it
    // was paid on 05/03.
    EXPECT_EQ(tabela(feitos->qryRelatorio, {"cdContrato", "nmStatusAndamento", "qtFatura", "qtPagas", "TotalPago", "TotalPagoVencida", "TotalAReceber"}),
              QStringList{"1001|EFETIVADO|2|1|30,00|30,00|"});

    // Received in the period: the payment alone.
    auto recebidos = abre<TfrmImpAcordosRecebidos>("TfrmImpAcordosRecebidos");
    recebidos->edtDe->setText("01/03/2024");
    recebidos->edtFim->setText("15/03/2024");
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    recebidos->btnVisualizar->click();
    // Neither a second payment nor an extra amount: the waiver date falls in the period but brings
    // no money.
    EXPECT_EQ(tabela(recebidos->qryRelatorio, {"cdContrato", "qtPagas", "TotalPago"}), QStringList{"1001|1|30,00"});

    // Effective: neither the agreement (its first installment alone is paid) nor the plot sale.
    auto efetivas = abre<TfrmEfetivacoes>("TfrmEfetivacoes");
    efetivas->edtDe->setText("01/03/2024");
    efetivas->edtFim->setText("15/03/2024");
    dialogos->aoAbrirModal([](QDialog&) { return 0; });
    efetivas->btnVisualizar->click();
    EXPECT_EQ(tabela(efetivas->qryRelatorio, {"ID", "Tipo"}), QStringList{});
    (void)v2;
}
