// The pass-through of total plans: each paid cemetery service amount split 70 / 30, rounded to cents
// on its detail row and summed unrounded in the summaries; the write-off branch filter beside the
// contract-branch grouping; the invoice kinds 2 and 14; every day of the period; the summary-only
// print without the detail page; and the workbook's sheets in the order Excel left them.
#include "reports/ContratosDeTeste.h"
#include "reports/RepasseDoPlano.h"
#include "reports/ufrmImpRepassePlanosTotais.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

using namespace qrv::relatorios;

namespace {

// A day of April 2024, at 10:00 unless another hour is given.
QDateTime diaRP(int d, int h = 10) { return QDateTime(QDate(2024, 4, d), QTime(h, 0)); }

// Fixture with one plan contract of branch NORTE whose invoices are paid in either branch, so that
// the contract's branch and the write-off branch can be told apart. movimento() inserts the
// invoices, janela() opens the window with its start date and visualiza() returns the printed
// text.
class RepassePlanosTotais : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        // The end date proposed by the window comes from this clock: 03/04/2024.
        defineAgora(diaRP(3, 18));
        local->AbreNoDesktop = [this](const QUrl& url) {
            abertos << url.toLocalFile();
            return true;
        };
        norte = filial("NORTE");
        sul = filial("SUL");
        sepultamento = servico("Sepultamento");
        cremacao = servico("Cremação");
        // Created with 0 as second argument, unlike the other two services. It must not appear in
        // the list of services, nor its 5.00 in any sum.
        soDoPlano = servico("Só do Plano", 0);
        plano = contratoPlano(7001, norte);
        altera("cntContrato", "idContrato", plano, {{"idPessoa", pessoa("João Titular")}});
    }
    // An invoice of the plan contract paid at `onde`, with its service amounts.
    int paga(int tipo, const QDateTime& quando, int onde, const QList<QPair<int, const char*>>& servicos, const char* pago = "1.00",
             int excluida = 0) {
        // `pago` serves both as the invoice's value and as the amount paid. It need not match the
        // service amounts: a default of 1.00 goes with services of 100.00, because the report
        // works on the services.
        const int f = fatura({"04/2024", diaRP(1), pago, quando, QString::fromLatin1(pago), excluida, tipo});
        altera("cntFatura", "idFatura", f, {{"idContrato", plano}, {"idFilialBaixa", onde}});
        for (const auto& s : servicos)
            insere("INSERT INTO cntServicoFatura (idFatura, idServico, vlServico) VALUES (:f, :s, :v) RETURNING idServicoFatura",
                   {{"f", f}, {"s", s.first}, {"v", QString::fromLatin1(s.second)}});
        return f;
    }
    // Two invoices count, one paid at NORTE on the 1st and one at SUL on the 3rd; the second
    // carries two cemetery services. The last three must each be left out for the reason beside
    // them, and 2 April has no movement at all.
    void movimento() {
        paga(2, diaRP(1), norte, {{sepultamento, "100.00"}});
        paga(14, diaRP(3, 9), sul, {{sepultamento, "10.01"}, {cremacao, "20.00"}, {soDoPlano, "5.00"}});
        paga(2, diaRP(3), norte, {{sepultamento, "50.00"}}, "0");             // nothing paid
        paga(2, diaRP(3), norte, {{sepultamento, "60.00"}}, "60.00", 1);      // deleted
        paga(2, diaRP(4), norte, {{sepultamento, "70.00"}});                  // after the period
    }
    // Only the start date is typed; the end stays as the window proposes it.
    std::unique_ptr<TfrmRepassePlanosTotal> janela() {
        auto j = abre<TfrmRepassePlanosTotal>(QStringLiteral("TfrmRepassePlanosTotal"));
        j->EdtDtIni->setText("01/04/2024");
        return j;
    }
    QString visualiza(TfrmRepassePlanosTotal& j) {
        QString t;
        // Arranged before the click, since the text is gathered while the preview is open.
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    // Four decimals, so that a share rounded to cents (7,0100) can be told from one that is not
    // (21,0070). The query is left at its end.
    static QStringList dinheiro(qrv::db::Query& q, const QStringList& campos) {
        QStringList r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList v;
            for (const QString& c : campos) v << (c.startsWith("vl") ? q.asMoney(c).toPtBr(4) : q.asString(c));
            r << v.join('|');
        }
        return r;
    }

    QStringList abertos;
    int norte = 0, sul = 0, sepultamento = 0, cremacao = 0, soDoPlano = 0, plano = 0;
};

}  // namespace

TEST_F(RepassePlanosTotais, SplitRoundedOnEachRowAndSummedUnrounded) {
    movimento();
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Repasses Planos Totais");
    EXPECT_EQ(j->EdtDtFim->text(), "03/04/2024");
    EXPECT_EQ(textos(j->clbServicos), (QStringList{"Cremação", "Sepultamento"}));
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "RepassePlanoTotal.fr3");
    // Of 10.01, 70 % is 7.007 and 30 % is 3.003, rounded on the row to 7.01 and 3.00. All rows
    // stand under NORTE, the contract's branch, even those paid at SUL.
    EXPECT_EQ(dinheiro(j->qryRelatorio, {"nmFilial", "cdContrato", "nmPessoa", "dsServico", "vlServico", "vlTulom", "vlObrim"}),
              (QStringList{"NORTE|7001|João Titular|Cremação|20,0000|14,0000|6,0000",
                           "NORTE|7001|João Titular|Sepultamento|100,0000|70,0000|30,0000",
                           "NORTE|7001|João Titular|Sepultamento|10,0100|7,0100|3,0000"}));
    // The share is taken from the unrounded amounts: 110.01 gives 77.007, where adding the rounded
    // rows would give 77.01.
    EXPECT_EQ(dinheiro(j->qryResumo, {"dsServico", "vlServico", "vlTulom", "vlObrim", "QtdFatura"}),
              (QStringList{"Cremação|20,0000|14,0000|6,0000|1", "Sepultamento|110,0100|77,0070|33,0030|2"}));
    // The contract is of NORTE; the branch of the write-off tells the second summary.
    EXPECT_EQ(dinheiro(j->qryResumoFilialBaixa, {"nmFilial", "vlServico", "QtdFatura"}),
              (QStringList{"NORTE|100,0000|1", "SUL|30,0100|2"}));
    QStringList dias;
    // A day without payments has a row of zeros. TotalPago is the 70 % share, 21.007 of the 30.01
    // paid on the 3rd, and QtdFatura counts service rows: that day has a single invoice with two
    // services.
    for (j->qryResumoDia.first(); !j->qryResumoDia.eof(); j->qryResumoDia.next())
        dias << j->qryResumoDia.asDateTime("dtPagoDia").toString("dd/MM") + "|" + j->qryResumoDia.asString("QtdFatura") + "|" +
                    j->qryResumoDia.asMoney("TotalPago").toPtBr(4);
    EXPECT_EQ(dias, (QStringList{"01/04|1|70,0000", "02/04|0|0,0000", "03/04|2|21,0070"}));
    EXPECT_TRUE(texto.contains("Filial: NORTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("7,01"));
    EXPECT_TRUE(texto.contains("RESUMO TOTAL POR FILIAL BAIXA"));
}

// The statement builds its rows in C++ and the pass-through lists them from a query: both give each
// share rounded on its own, half away from zero.
TEST_F(RepassePlanosTotais, TheSplitIsTheSameInQueriesAndInCode) {
    struct Caso { const char* valor; const char* tulom; const char* obrim; };
    // Because each share is rounded on its own, the two need not add up to the whole: 0.05 gives
    // 0.035 and 0.015, that is 0.04 and 0.02. The negative case shows that halves move away from
    // zero and not upwards.
    const Caso casos[] = {{"10.01", "7.01", "3.00"}, {"0.05", "0.04", "0.02"}, {"0.15", "0.11", "0.05"},
                          {"33.35", "23.35", "10.01"}, {"100", "70", "30"}, {"-0.05", "-0.04", "-0.02"}};
    const auto m = [](const char* texto) { return *qrv::Money::parse(QString::fromLatin1(texto)); };
    for (const Caso& c : casos) {
        const qrv::Money v = m(c.valor);
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(qrv::relatorios::ParteTulom(v), m(c.tulom));
        EXPECT_EQ(qrv::relatorios::ParteObrim(v), m(c.obrim));
        const QVariantMap p{{"v", QVariant::fromValue(v)}};
        // The cast gives the parameter an exact decimal type of four places, so that halves such
        // as 0.035 reach the rounding as they are.
        const QString x = "CAST(:v AS NUMERIC(19,4))";
        EXPECT_EQ(qrv::Money::fromVariant(valor("SELECT " + qrv::relatorios::SqlParteTulom(x), p)), m(c.tulom));
        EXPECT_EQ(qrv::Money::fromVariant(valor("SELECT " + qrv::relatorios::SqlParteObrim(x), p)), m(c.obrim));
    }
}

TEST_F(RepassePlanosTotais, WriteOffBranchTypesAndServicesFilter) {
    movimento();
    auto j = janela();
    // An empty list of marks filters nothing. `tipo` is the position in `tipos`: 1 leaves the
    // invoice of kind 2, 2 leaves the one of kind 14.
    const struct {
        QStringList filiais, servicos;
        int tipo;
        QStringList linhas;
    } casos[] = {
        {{"SUL"}, {}, 0, {"NORTE|Cremação", "NORTE|Sepultamento"}},  // paid at SUL, listed under the contract's NORTE
        {{}, {}, 1, {"NORTE|Sepultamento"}},
        {{}, {}, 2, {"NORTE|Cremação", "NORTE|Sepultamento"}},
        {{}, {"Cremação"}, 0, {"NORTE|Cremação"}},
    };
    const QList<QRadioButton*> tipos{j->findChild<QRadioButton*>("rbTodos"), j->findChild<QRadioButton*>("rbMensalidades"),
                                     j->findChild<QRadioButton*>("rbAdesoes")};
    for (const auto& c : casos) {
        // The window is shared by the cases, so each one sets both lists and the radio button
        // again.
        marca(j->clbFilial, c.filiais);
        marca(j->clbServicos, c.servicos);
        tipos[c.tipo]->setChecked(true);
        visualiza(*j);
        EXPECT_EQ(linhas(j->qryRelatorio, {"nmFilial", "dsServico"}), c.linhas);
    }
    // 31 February is refused by the Excel button as well, before anything is written.
    j->EdtDtIni->setText("31/02/2024");
    j->btnExcel->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Inicial digitada é inválida!");
    EXPECT_TRUE(abertos.isEmpty());
}

TEST_F(RepassePlanosTotais, SummaryOnlyPrintsNoDetailAndWritesThreeSheets) {
    movimento();
    auto j = janela();
    j->chkApenasResumo->setChecked(true);
    const QString texto = visualiza(*j);
    // The detail query is not opened at all, rather than opened and left out of the print.
    EXPECT_FALSE(j->qryRelatorio.isOpen());
    EXPECT_FALSE(texto.contains("Filial: NORTE")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Repasse Planos Totais - Resumos"));
    EXPECT_TRUE(texto.contains("RESUMO TOTAL POR SERVIÇO"));

    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 1);
    // The highest number comes first. The three summaries keep Planilha1 to Planilha3 in both
    // exports, and the detail, when asked for, is Planilha4 in front of them.
    EXPECT_EQ(teste::abasXlsx(abertos[0]), (QStringList{"Planilha3", "Planilha2", "Planilha1"}));
    j->chkApenasResumo->setChecked(false);
    j->btnExcel->click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_EQ(teste::abasXlsx(abertos[1]), (QStringList{"Planilha4", "Planilha3", "Planilha2", "Planilha1"}));
    const auto filiais = teste::lePlanilha(abertos[1], "Planilha1");
    EXPECT_EQ(filiais.value("A1").valor, "Planos Totais");
    EXPECT_EQ(filiais.value("A2").valor, "Adesões entre: 01/04/2024 a 03/04/2024");
    EXPECT_EQ(filiais.value("A4").valor, "Filial");
    EXPECT_EQ(filiais.value("E4").valor, "Qtd. Fatura");
    EXPECT_EQ(filiais.value("A6").valor, "SUL");
    // The share of SUL is 70 % of 30.01, written unrounded in the summary.
    EXPECT_EQ(filiais.value("C6").valor, "21.007");
    EXPECT_EQ(filiais.value("E6").valor, "2");
    const auto dias = teste::lePlanilha(abertos[1], "Planilha3");
    EXPECT_EQ(dias.value("A4").valor, "Data");
    // Row 6 is 2 April, the day without payments, which the workbook keeps too.
    EXPECT_EQ(dias.value("B6").valor, "0");
    const auto detalhe = teste::lePlanilha(abertos[1], "Planilha4");
    EXPECT_EQ(detalhe.value("B4").valor, "Referêcnia");
    // Row 7 is the third detail row, the 10.01 paid at SUL, and here the shares are the rounded
    // ones. The cell holds a number, so 3.00 reads back as "3".
    EXPECT_EQ(detalhe.value("H7").valor, "7.01");
    EXPECT_EQ(detalhe.value("I7").valor, "3");
}
