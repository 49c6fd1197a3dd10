// The branch cash summary: the period rights shared with the analytic cash, the totals per write-off
// branch and service with each service's share of the branch's contracts, the report pages chosen by
// the options, the per-day summary over every day of the period (across a month end, days without
// payments at zero) and the per-day workbook with its per-branch blocks.
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmImpCaixaSinteticoFilial.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

using namespace qrv::relatorios;

namespace {

// Drives the branch cash summary window through its own controls and checks the rows left in its
// queries, the text of the previewed report and the cells of the exported workbook. The fixture
// freezes the clock on 1 March 2024, registers two branches under different administrative
// branches and records the path of each workbook the window asks the desktop to open. A test
// usually loads payments, opens the window, sets the period and the options, then clicks preview
// or export. Rights have to be set before the window opens, because its fields are already
// adjusted to them at that point.
QDateTime diaCS(int d, int m, int h = 10) { return QDateTime(QDate(2024, m, d), QTime(h, 0)); }

// The two branches differ on purpose. NORTE has an administrative branch, a coordinator and a
// company, while SUL has only an administrative branch, which itself has neither coordinator nor
// company. A query that required a coordinator or company would lose SUL's payments.
class CaixaSinteticoFilial : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        // The window proposes today as both ends of its period, so the fixed clock decides the
        // default dates the tests compare and the single day covered by tests that never call
        // periodo.
        defineAgora(diaCS(1, 3, 18));
        // Replaces the desktop opening, so no spreadsheet program starts. Returning true tells the
        // window the opening worked, and an empty abertos afterwards means no workbook was handed
        // over.
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        coordenador = insere("INSERT INTO tbgCoordenador (idPessoaFisica) VALUES (:p) RETURNING idCoordenador", {{"p", pessoa("Carla Coord")}});
        empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('CEMITERIO SA') RETURNING idEmpresa");
        leste = insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa, idCoordenador, idEmpresa) "
                       "VALUES ('REGIONAL LESTE', :c, :e) RETURNING idFilialAdministrativa",
                       {{"c", coordenador}, {"e", empresa}});
        oeste = insere("INSERT INTO tbgFilialAdministrativa (nmFilialAdministrativa) VALUES ('REGIONAL OESTE') RETURNING idFilialAdministrativa");
        norte = filial("NORTE");
        sul = filial("SUL");
        altera("tbgFilial", "idFilial", norte, {{"idFilialAdministrativa", leste}, {"idCoordenador", coordenador}, {"idEmpresa", empresa}});
        altera("tbgFilial", "idFilial", sul, {{"idFilialAdministrativa", oeste}});
        const int r = rua("Rua A", bairro("Centro", cidade("Fortaleza", estado("CE"))));
        // All four contracts belong to NORTE, whatever branch later receives the payment. That
        // separates totals by the contract's branch from totals by the write-off branch.
        for (int i = 0; i < 4; ++i) contratos << contrato(1001 + i, pessoa("Titular"), norte, r);
        caixa = usuario("Ana Caixa", "ana");
    }

    // A paid invoice of a contract, written off at `onde`.
    int paga(int idContrato, int tipo, const char* valor, const QDateTime& quando, int onde, const QString& referencia = "03/2024") {
        // The same amount goes in as billed and as paid, so the two totals agree unless a query
        // counts an invoice that was not received.
        const int f = fatura({referencia, diaCS(1, 3), valor, quando, valor, 0, tipo});
        // The write-off branch comes from the caller and may differ from the contract's branch, as
        // in the payment movimento makes at SUL.
        altera("cntFatura", "idFatura", f, {{"idContrato", idContrato}, {"idPessoaBaixa", caixa}, {"idFilialBaixa", onde}});
        return f;
    }
    // Three contracts pay maintenance and one a plot installment at NORTE; SUL takes one payment; the
    // middle day has none; a deleted invoice and one of another kind stay out.
    void movimento() {
        paga(contratos[0], 10, "100.00", diaCS(28, 2, 9), norte);
        // The second payment of the same contract makes invoices and contracts differ: NORTE's
        // maintenance has 3 invoices but 2 contracts. At 23:00 it must also still fall on 28
        // February.
        paga(contratos[0], 10, "100.00", diaCS(28, 2, 23), norte);
        paga(contratos[1], 10, "50.00", diaCS(1, 3, 8), norte);
        // Paid at 23:00 on the last day, so it is lost if the period ends at midnight at the start
        // of 01/03. The month 00 in the reference is what the yearly fee option selects.
        paga(contratos[2], 10, "50.00", diaCS(1, 3, 23), sul, "00/2024");
        paga(contratos[3], 11, "300.00", diaCS(1, 3, 9), norte);
        altera("cntFatura", "idFatura", paga(contratos[3], 10, "999.00", diaCS(28, 2), norte), {{"flExcluida", 1}});
        paga(contratos[3], 2, "888.00", diaCS(28, 2), norte);
        paga(contratos[3], 10, "777.00", diaCS(2, 3), norte);  // after the period
    }

    std::unique_ptr<TfrmImpCaixaSinteticoFilial> janela() {
        return abre<TfrmImpCaixaSinteticoFilial>(QStringLiteral("TfrmImpCaixaSinteticoFilial"));
    }
    void periodo(TfrmImpCaixaSinteticoFilial& j) {
        // 2024 is a leap year, so these dates span three days: 28/02, 29/02 and 01/03.
        j.EdtDtIni->setText("28/02/2024");
        j.EdtDtFim->setText("01/03/2024");
    }
    QString visualiza(TfrmImpCaixaSinteticoFilial& j) {
        QString t;
        // The capture must be set up before the click, because t is filled while the preview runs.
        // Called afterwards, it would leave the text empty.
        leAoVisualizar(j.frxReport, t);
        j.BtnVisualizar->click();
        return t;
    }

    // The shares of the contracts, with the four decimals they carry.
    static QStringList percentuais(qrv::db::Query& q) {
        QStringList r;
        // Walks the query from its first row and leaves it at the end, so a caller that needs the
        // rows again must go back to the first.
        for (q.first(); !q.eof(); q.next()) r << q.asMoney("prAtingido").toPtBr(4);
        return r;
    }

    QStringList abertos;
    QList<int> contratos;
    int coordenador = 0, empresa = 0, leste = 0, oeste = 0, norte = 0, sul = 0, caixa = 0;
};

}  // namespace

TEST_F(CaixaSinteticoFilial, ListsAndTheirCouplings) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Caixa Sintético Por Filial");
    EXPECT_EQ(j->EdtDtIni->text(), "01/03/2024");
    EXPECT_EQ(j->EdtDtFim->text(), "01/03/2024");
    EXPECT_EQ(textos(j->clbTipoFatura), (QStringList{"Parcela de manutenção", "Parcela de venda de jazigo", "Parcela de venda de produto"}));
    EXPECT_EQ(itens(j->CmbCoordenadores), (QStringList{"-- TODOS OS COORDENADORES", "Carla Coord"}));
    EXPECT_EQ(itens(j->CmbEmpresas), (QStringList{"-- TODAS AS EMPRESAS--", "CEMITERIO SA"}));
    EXPECT_EQ(itens(j->cbbFuncionario).value(0), "-- TODOS OS FUNCIONÁRIOS");
    EXPECT_EQ(textos(j->clbFilialAdm), (QStringList{"REGIONAL LESTE", "REGIONAL OESTE"}));
    EXPECT_EQ(textos(j->clbFilial), (QStringList{"NORTE", "SUL"}));
    EXPECT_EQ(textos(j->clbFilialContrato), (QStringList{"NORTE", "SUL"}));

    // A tick in the administrative branches narrows the branches, which take the mark-all box's state.
    j->ChkFilial->setChecked(true);
    marca(j->clbFilialAdm, {"REGIONAL OESTE"});
    EXPECT_EQ(textos(j->clbFilial), QStringList{"SUL"});
    EXPECT_EQ(j->clbFilial->item(0)->checkState(), Qt::Checked);
    // A coordinator narrows the administrative branches (none ticked) but not the administrative
    // branches the branch list follows.
    escolhe(j->CmbCoordenadores, "Carla Coord");
    // QComboBox sends activated for a user's choice and not for a programmatic one, so the test
    // sends it itself. Index 1 is the coordinator, right after the entry for all of them.
    emit j->CmbCoordenadores->activated(1);
    EXPECT_EQ(textos(j->clbFilialAdm), QStringList{"REGIONAL LESTE"});
    EXPECT_EQ(j->clbFilialAdm->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(textos(j->clbFilial).isEmpty());  // NORTE is of the coordinator, but not of OESTE
    // "Apenas resumo" carries "Exibir resumo" with it, both ways.
    j->chkExibirApenasResumo->click();
    EXPECT_TRUE(j->chkResumoFilialAdm->isChecked());
    j->chkExibirApenasResumo->click();
    EXPECT_FALSE(j->chkResumoFilialAdm->isChecked());
}

TEST_F(CaixaSinteticoFilial, PeriodRightsOfTheAnalyticCashApplyHereToo) {
    {
        // Holding this code restricts the user: the end date is locked and follows the start date
        // by 30 days. From 01/03 that is 31/03, and from 31/01, across the leap February, it is
        // 01/03.
        local->Permissoes = {"107051032"};
        auto j = janela();
        EXPECT_FALSE(j->EdtDtFim->isEnabled());
        EXPECT_EQ(j->EdtDtFim->text(), "31/03/2024");
        j->EdtDtIni->setText("31/01/2024");
        EXPECT_EQ(j->EdtDtFim->text(), "01/03/2024");
        // Setting the text from code gets past the locked field. 31/01 to 02/03 is 31 days, one
        // over the limit, so the preview itself must check the period.
        j->EdtDtFim->setText("02/03/2024");
        j->BtnVisualizar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você está limitado a visualização do período de 30 dia.");
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
    {
        // With both codes the tighter limit wins: the end date stays on the start date, and 01/03
        // to 03/03, two days apart, exceeds the one day allowed.
        local->Permissoes = {"105340010", "107051032"};
        auto j = janela();
        EXPECT_EQ(j->EdtDtFim->text(), "01/03/2024");
        j->EdtDtFim->setText("03/03/2024");
        // Ticked so that the refusal can only come from the period. Without it the export would
        // stop at its demand for the per-day summary.
        j->chkResumoPorDia->setChecked(true);
        j->btnExcel->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "Você está limitado a visualização do período de 1 dia.");
        EXPECT_TRUE(abertos.isEmpty());
    }
    local->Permissoes.clear();
    auto j = janela();
    EXPECT_TRUE(j->EdtDtFim->isEnabled());
    // In the first pair both dates are invalid and the message names the start, so the start is
    // checked first. The second pair has a valid start and reaches the check of the blank end
    // date.
    for (const auto& c : {std::pair{"31/02/2024", "A data Inicial digitada é inválida!"}, std::pair{"01/03/2024", "A data Final digitada é inválida!"}}) {
        j->EdtDtIni->setText(c.first);
        j->EdtDtFim->setText("  /  /    ");
        j->BtnVisualizar->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.second));
    }
}

TEST_F(CaixaSinteticoFilial, TotalsPerBranchAndServiceWithTheirShareOfContracts) {
    movimento();
    auto j = janela();
    periodo(*j);
    j->chkResumoServico->setChecked(true);
    j->chkResumoFilialAdm->setChecked(true);
    j->chkResumoPorDia->setChecked(true);
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "CaixaSinteticoPorFilial.fr3");
    // NORTE: maintenance by two contracts (3 invoices), a plot installment by one: 2 of 3 and 1 of 3
    // contracts; SUL one. Deleted, other kinds and the next day stay out.
    EXPECT_EQ(linhas(j->QRY, {"nmFilial", "dsServicos", "QtdContratos", "QtdFaturas", "vlPago"}),
              (QStringList{"NORTE|Parcela de manutenção|2|3|250,00", "NORTE|Parcela de venda de jazigo|1|1|300,00",
                           "SUL|Parcela de manutenção|1|1|50,00"}));
    // The share is the service's contracts over the sum of contracts of the branch's services: 2 /
    // 3 is 66,67 and 1 / 3 is 33,33. It is rounded to two decimals before being shown with four,
    // hence 66,6700 and not 66,6667.
    EXPECT_EQ(percentuais(j->QRY), (QStringList{"66,6700", "33,3300", "100,0000"}));
    // This summary follows the branch of the contract. All contracts are NORTE's, so the 50,00
    // received at SUL also counts under REGIONAL LESTE: 550,00 + 50,00 = 600,00 in 5 invoices.
    EXPECT_EQ(linhas(j->QryFilialAdm, {"nmFilialAdministrativa", "QtdFaturas", "vlPago"}), QStringList{"REGIONAL LESTE|5|600,00"});
    // Here the write-off branch decides, so the same 600,00 splits into 550,00 at NORTE and 50,00
    // at SUL.
    EXPECT_EQ(linhas(j->QryResumoFilial, {"nmFilialAdministrativa", "nmFilial", "QtdFaturas", "vlPago"}),
              (QStringList{"REGIONAL LESTE|NORTE|4|550,00", "REGIONAL OESTE|SUL|1|50,00"}));
    EXPECT_TRUE(texto.contains("Mensalidades pagas entre 28/02/2024 e 01/03/2024")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Mensalidades: TODOS OS TIPOS"));
    EXPECT_TRUE(texto.contains("Filiais do Contrato: TODAS AS FILIAIS"));
    EXPECT_TRUE(texto.contains("Coordenador: -- TODOS OS COORDENADORES"));

    // Three contracts and one: 75 and 25.
    paga(contratos[2], 10, "10.00", diaCS(29, 2), norte);
    altera("cntFatura", "idFatura", paga(contratos[1], 11, "10.00", diaCS(29, 2), sul), {{"flExcluida", 1}});
    marca(j->clbFilial, {"NORTE"});
    marca(j->clbTipoFatura, {"Parcela de manutenção", "Parcela de venda de jazigo"});
    const QString t2 = visualiza(*j);
    EXPECT_EQ(linhas(j->QryResumo, {"dsServicos", "QtdContratos"}),
              (QStringList{"Parcela de manutenção|3", "Parcela de venda de jazigo|1"}));
    EXPECT_EQ(percentuais(j->QryResumo), (QStringList{"75,0000", "25,0000"}));
    EXPECT_TRUE(t2.contains("Mensalidades: Parcela de manutenção, Parcela de venda de jazigo")) << t2.toStdString();
    // Yearly fees only: the SUL invoice of reference 00/2024.
    marca(j->clbFilial, {});
    j->chkAnuidades->setChecked(true);
    visualiza(*j);
    EXPECT_EQ(linhas(j->QRY, {"nmFilial", "vlPago"}), QStringList{"SUL|50,00"});
}

// A waived invoice has a payment date and 0,00 paid, but nothing was received: one payment of 100,00
// and one waived invoice of 80,00 are one invoice and 100,00 in every summary.
TEST_F(CaixaSinteticoFilial, AWaivedInvoiceIsNotReceived) {
    paga(contratos[0], 10, "100.00", diaCS(1, 3, 9), norte);
    const int dispensada = fatura({"04/2024", diaCS(1, 3), "80.00"});
    // The waived invoice goes to a second contract, so counting it by mistake would show in every
    // figure: 2 contracts, 2 invoices and 180,00 billed.
    altera("cntFatura", "idFatura", dispensada, {{"idContrato", contratos[1]}});
    altera("segUsuario", "idPessoa", caixa, {{"idFilial", norte}});  // the waiver's branch
    dispensa(dispensada, diaCS(1, 3, 11), caixa);
    auto j = janela();
    j->chkResumoFilialAdm->setChecked(true);
    j->chkResumoServico->setChecked(true);
    j->chkResumoPorDia->setChecked(true);
    visualiza(*j);
    EXPECT_EQ(linhas(j->QRY, {"nmFilial", "dsServicos", "QtdContratos", "QtdFaturas", "vlPago", "vlFatura"}),
              QStringList{"NORTE|Parcela de manutenção|1|1|100,00|100,00"});
    EXPECT_EQ(linhas(j->QryResumo, {"dsServicos", "QtdContratos"}), QStringList{"Parcela de manutenção|1"});
    EXPECT_EQ(linhas(j->QryFilialAdm, {"nmFilialAdministrativa", "QtdFaturas", "vlPago"}), QStringList{"REGIONAL LESTE|1|100,00"});
    EXPECT_EQ(linhas(j->QryResumoFilial, {"nmFilial", "QtdFaturas", "vlPago"}), QStringList{"NORTE|1|100,00"});
    // The period is the default single day, so the first row of each query holds the whole result.
    for (qrv::db::Query* q : {&j->qryResumoPorDia, &j->qryResumoPorDiaFilialBaixa}) {
        q->first();
        ASSERT_FALSE(q->eof());
        EXPECT_EQ(q->asInteger("QtdFatura"), 1);
        EXPECT_EQ(q->asMoney("TotalPago").toPtBr(), "100,00");
        EXPECT_EQ(q->asMoney("TotalFatura").toPtBr(), "100,00");
    }
}

TEST_F(CaixaSinteticoFilial, EveryDayOfThePeriodAcrossTheMonthEnd) {
    movimento();
    auto j = janela();
    periodo(*j);
    j->chkResumoPorDia->setChecked(true);
    visualiza(*j);
    QStringList dias;
    for (j->qryResumoPorDia.first(); !j->qryResumoPorDia.eof(); j->qryResumoPorDia.next())
        dias << j->qryResumoPorDia.asDateTime("dtPagoDia").toString("dd/MM/yyyy hh:mm") + "|" + j->qryResumoPorDia.asString("QtdFatura") + "|" +
                    j->qryResumoPorDia.asMoney("TotalPago").toPtBr();
    // The day with no payment still has its row, at zero. The 23:00 payments stay on their own
    // day, and 01/03 adds 50,00 + 50,00 + 300,00 = 400,00.
    EXPECT_EQ(dias, (QStringList{"28/02/2024 00:00|2|200,00", "29/02/2024 00:00|0|0,00", "01/03/2024 00:00|3|400,00"}));
    // The detail by branch has no zero rows: 29/02 is absent, and SUL appears only on the day it
    // received something.
    EXPECT_EQ(linhas(j->qryResumoPorDiaFilialBaixa, {"nmFilial", "dtPagoDia", "QtdFatura"}),
              (QStringList{"NORTE|28/02/2024 00:00|2", "NORTE|01/03/2024 00:00|2", "SUL|01/03/2024 00:00|1"}));
}

TEST_F(CaixaSinteticoFilial, PagesShownByTheOptions) {
    movimento();
    // The first four flags are the options and the last four the pages expected. The list
    // disappears only with the summary-only option, which also brings the administrative branch
    // summary.
    const struct {
        bool exibirResumo, apenasResumo, servico, porDia;
        bool lista, filialAdm, resumoServico, resumoDia;
    } casos[] = {
        {false, false, false, false, true, false, false, false},
        {true, false, true, false, true, true, true, false},
        {false, true, false, true, false, true, false, true},
        {false, false, false, true, true, false, false, true},
    };
    auto j = janela();
    periodo(*j);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.exibirResumo << c.apenasResumo << c.servico << c.porDia);
        j->chkExibirApenasResumo->setChecked(c.apenasResumo);
        // Set after the summary-only box, because the two are coupled and this value has to be the
        // one that stands when the preview runs.
        j->chkResumoFilialAdm->setChecked(c.exibirResumo || c.apenasResumo);
        j->chkResumoServico->setChecked(c.servico);
        j->chkResumoPorDia->setChecked(c.porDia);
        const QString t = visualiza(*j);
        EXPECT_EQ(t.contains("Filial: NORTE"), c.lista);
        EXPECT_EQ(t.contains("Resumo por Filial Administrativa"), c.filialAdm);
        EXPECT_EQ(t.contains("Resumo por Serviço"), c.resumoServico);
        EXPECT_EQ(t.contains("Resumo Total Por Dia"), c.resumoDia);
        // One window serves all the cases, so the list query opened by an earlier preview must be
        // closed again when only the summaries are wanted.
        EXPECT_EQ(j->QRY.isOpen(), c.lista);
    }
}

TEST_F(CaixaSinteticoFilial, PerDayWorkbookWithItsBranchBlocks) {
    movimento();
    // A write-off at a branch without coordinator still counts on the branch sheet.
    ASSERT_TRUE(valor("SELECT idCoordenador FROM tbgFilial WHERE idFilial = :f", {{"f", sul}}).isNull());
    auto j = janela();
    periodo(*j);
    // With the per-day summary unticked, the export is refused, the focus moves to the box that
    // has to be ticked and no workbook is produced.
    j->btnExcel->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Somente o Resumo Por Dia Pode Ser Exportado Pra Excel!");
    EXPECT_EQ(j->focusWidget(), j->chkResumoPorDia);
    EXPECT_TRUE(abertos.isEmpty());

    j->chkResumoPorDia->setChecked(true);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(teste::abasXlsx(abertos[0]), (QStringList{"Planilha2", "Planilha1"}));
    const auto d = teste::lePlanilha(abertos[0], "Planilha1");
    EXPECT_EQ(d.value("A1").valor, "Resumo Total Por Dia");
    EXPECT_EQ(d.value("A2").valor, "Mensalidades pagas entre: 28/02/2024 a 01/03/2024");
    EXPECT_EQ(d.value("B3").valor, "Mensalidades: TODOS OS TIPOS");
    EXPECT_EQ(d.value("B4").valor, "Filiais do Contrato: TODAS AS FILIAIS");
    EXPECT_EQ(d.value("A6").valor, "Dia");
    // Rows 7 to 9 are the three days of the period, the empty one included, which puts the totals
    // on row 10.
    EXPECT_EQ(d.value("B7").valor, "2");
    EXPECT_EQ(d.value("B8").valor, "0");
    EXPECT_EQ(d.value("C9").valor, "400");
    EXPECT_EQ(d.value("A10").valor, "TOTAIS");
    EXPECT_EQ(d.value("B10").formula, "SUM(B7:B9)");
    EXPECT_EQ(d.value("C10").formula, "SUM(C7:C9)");
    // The count total carries no number format while the money total does, so 5 invoices are not
    // displayed as an amount.
    EXPECT_TRUE(d.value("B10").formato.isEmpty());
    EXPECT_FALSE(d.value("C10").formato.isEmpty());
    // Counts are numbers, not texts.
    const QString xml = QString::fromUtf8(teste::leDoZip(abertos[0], "xl/worksheets/sheet2.xml"));
    EXPECT_TRUE(xml.contains(QRegularExpression(R"(<c r="B7"[^>]*><v>2</v>)"))) << xml.toStdString();

    const auto f = teste::lePlanilha(abertos[0], "Planilha2");
    EXPECT_EQ(f.value("A1").valor, "Resumo Total Por Filial/Dia");
    // Each block is the branch name, a heading, one row per day with payments and a total, and the
    // next block starts three rows below that total. NORTE has two days and ends on row 10, so SUL
    // starts on 13, has its single day on 15 and its total on 16.
    EXPECT_EQ(f.value("A6").valor, "NORTE");
    EXPECT_EQ(f.value("A7").valor, "Dia");
    EXPECT_EQ(f.value("B8").valor, "2");
    EXPECT_EQ(f.value("A10").valor, "TOTAL FILIAL");
    EXPECT_EQ(f.value("B10").formula, "SUM(B8:B9)");
    EXPECT_EQ(f.value("C10").formula, "SUM(C8:C9)");
    EXPECT_EQ(f.value("A13").valor, "SUL");
    EXPECT_EQ(f.value("C15").valor, "50");
    EXPECT_EQ(f.value("A16").valor, "TOTAL FILIAL");
    EXPECT_EQ(f.value("B16").formula, "SUM(B15:B15)");
    EXPECT_EQ(f.value("A19").valor, "TOTAL GERAL");
    // The grand total is compared as values and covers both blocks: 4 + 1 invoices and 550 + 50.
    EXPECT_EQ(f.value("B19").valor, "5");
    EXPECT_EQ(f.value("C19").valor, "600");
}

TEST_F(CaixaSinteticoFilial, AnEmptyPeriodWorkbook) {
    auto j = janela();
    j->chkResumoPorDia->setChecked(true);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    const auto f = teste::lePlanilha(abertos[0], "Planilha2");
    // Without payments there are no branch blocks, so the grand total moves up to row 6, where the
    // first block would start.
    EXPECT_EQ(f.value("A6").valor, "TOTAL GERAL");
    EXPECT_EQ(f.value("B6").valor, "0");
    const auto d = teste::lePlanilha(abertos[0], "Planilha1");
    EXPECT_EQ(d.value("B7").valor, "0");
    EXPECT_EQ(d.value("A8").valor, "TOTAIS");
    // The daily sheet still lists the one day of the default period at zero, so the sum covers a
    // single row instead of an empty or reversed range.
    EXPECT_EQ(d.value("B8").formula, "SUM(B7:B7)");
}
