// The booklets of four contracts printed together: the sheets of four coupons of one month in
// contract-code order, built from 1, 4 and 5 contracts in the database; the refusals in their order
// (unknown codes named, different sheet counts listed); the single installment of the year of
// parameter 3; the messages; the PDF read back; and the history rows, written only once the
// booklets were exported or printed.
#include "CarneDeTeste.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmImpCarneQuorvanel4.h"
#include "billing/ufrmImpCarnePai.h"
#include "platform/report/preview/ufrmPreview.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qrv::faturas;

namespace {

// Checks the coupon sheets at three levels: the rows MontaCarneDeContratos builds, the refusals of
// the dialog, and the PDF it writes. The helpers fill the database with contracts, type into the
// dialog and queue what is to happen in the preview. The preview is modal, so its reaction has to
// be queued before the click that opens it. Contract 1234 (`contrato`) comes from the base
// fixture; the others come from contratoComCarne, with amounts that can be worked out from their
// codes.
class CarneDeQuatro : public CarneDeTeste {
protected:
    // A contract of `codigo` in branch `filial` with its 2026 booklet: the single installment 00/2026
    // due 31/01 and the monthly ones due on day 15 from January to `ultimoMes` (January and February
    // paid), plan invoices.
    int contratoComCarne(int codigo, int ultimoMes = 12, int filial = 7) {
        const int pessoa = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES (:n) RETURNING idPessoa",
                                  {{"n", QStringLiteral("Titular %1").arg(codigo)}});
        const int c = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro, nnEndereco, idFilial) "
                             "VALUES (:cd, :p, :r, '10', :f) RETURNING idContrato",
                             {{"cd", codigo}, {"p", pessoa}, {"r", ruaDoContrato}, {"f", filial}});
        const int cn = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2026) RETURNING idCarne", {{"c", c}});
        // Marks the invoice as a plan invoice and ties it to the booklet. The id returned is that
        // of the link row in qrvFaturaCarne, not of the invoice: idParcelaUnica is filled with
        // this link id, while paga() in the loop takes the invoice id `f`.
        auto liga = [&](int f) {
            executa("UPDATE cntFatura SET flPlano = 1 WHERE idFatura = :f", {{"f", f}});
            return insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", cn}, {"f", f}});
        };
        // Amounts are in cents and carry the contract code, so a value in the output tells whose
        // coupon it is. Contract 1500 gets 40000 + 1500, or 415,00, as its single installment and
        // 3000 + 1500, or 45,00, each month; the PDF test looks for that 45,00.
        const int unica = liga(fatura("00/2026", QDate(2026, 1, 31), 40000 + codigo));
        executa("UPDATE qrvCarne SET idParcelaUnica = :u WHERE idCarne = :c", {{"u", unica}, {"c", cn}});
        for (int mes = 1; mes <= ultimoMes; ++mes) {
            const int f = fatura(QStringLiteral("%1/2026").arg(mes, 2, 10, QLatin1Char('0')), QDate(2026, mes, 15), 3000 + codigo);
            liga(f);
            if (mes <= 2) paga(f);
        }
        return c;
    }
    // The table name becomes part of the SQL text, because a bind variable cannot stand for a
    // table. Pass only literals.
    int linhas(const char* tabela) { return valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }
    // The rows come in the order they were written, so comparing the whole list checks how many
    // there are as well as their text.
    QStringList historicoDe(int idContrato) {
        qrv::db::Query q(con());
        q.setSql("SELECT dsHistorico FROM qrvHistorico WHERE idContrato = :c ORDER BY idHistorico");
        q.bind("c", idContrato).open();
        QStringList l;
        for (; !q.eof(); q.next()) l << q.asString("dsHistorico");
        return l;
    }
    // QStringList::value gives an empty string past the end of the list, so a list of fewer than
    // four codes clears the remaining edits instead of failing.
    void preenche(TfrmImpCarneQuorvanel4& j, const QStringList& codigos, const QString& de, const QString& ate) {
        QLineEdit* edits[] = {j.edtPrimeiroContrato, j.edtSegundoContrato, j.edtTerceiroContrato, j.edtQuartoContrato};
        for (int i = 0; i < 4; ++i) edits[i]->setText(codigos.value(i));
        j.edtRefInicial->setText(de);
        j.edtRefFinal->setText(ate);
    }
    // The next preview: `saida` runs on it (nothing: closed without printing).
    void naVisualizacao(std::function<void(qrv::report::TfrmPreview&)> saida) {
        dialogos->aoAbrirModal([saida](QDialog& d) {
            saida(dynamic_cast<qrv::report::TfrmPreview&>(d));
            return QDialog::Accepted;
        });
    }
    // The next preview exported to PDF through its menu, into `arquivo`.
    void exportaPdf(const QString& arquivo) {
        // Two modal dialogs are queued in the order they open: the preview, then the file dialog
        // that the export action opens while the preview is still up. Swapping the two would hand
        // each handler the wrong dialog and its cast would throw.
        naVisualizacao([](qrv::report::TfrmPreview& p) { p.findChild<QAction*>("actExportaPdf")->trigger(); });
        dialogos->aoAbrirModal([arquivo](QDialog& d) {
            dynamic_cast<QFileDialog&>(d).selectFile(arquivo);
            return QDialog::Accepted;
        });
    }
    // Looks the column up by name, so the tests do not depend on the column order of the data set.
    // Rows count from 0.
    QVariant campo(const qrv::report::MemoryDataSet& ds, int linha, const char* nome) {
        return ds.value(linha, ds.fieldIndex(QString::fromLatin1(nome)));
    }
};

TEST_F(CarneDeQuatro, SheetsOfFourCouponsOfOneMonthInContractOrder) {
    const PeriodoDoCarne periodo = PeriodoDasReferencias("03/2026", "12/2026");
    MensagensDoCarne padrao;
    // One contract: ten coupons, March to December, on sheets of four (the last one half full).
    auto um = MontaCarneDeContratos(con(), {1234}, periodo, false, padrao, "Quorvanel", 4);
    ASSERT_EQ(um->rowCount(), 10);
    EXPECT_EQ(campo(*um, 0, "cdReferencia").toString(), "03/2026");
    // With one contract the group is the row number divided by four: rows 0 to 3 are sheet 0, rows
    // 4 to 7 are sheet 1, and rows 8 and 9 are sheet 2.
    EXPECT_EQ(campo(*um, 3, "idGrupoContrato").toInt(), 0);
    EXPECT_EQ(campo(*um, 4, "idGrupoContrato").toInt(), 1);
    EXPECT_EQ(campo(*um, 9, "idGrupoContrato").toInt(), 2);
    EXPECT_EQ(campo(*um, 0, "cdJazigo").toString(), "Cd.A-12 S: B Q: 4");
    EXPECT_EQ(campo(*um, 0, "MSG1").toString(), "Pague em dia e evite juros.");
    EXPECT_EQ(campo(*um, 0, "MSG3").toString(), QString::fromUtf8("Após o vencimento, multa de 2%."));
    EXPECT_EQ(campo(*um, 0, "MSG5").toString(), "");

    // Four contracts (one of branch 149, with two additional dependants) and a fifth not asked for.
    const int c1500 = contratoComCarne(1500, 12, 149);
    contratoComCarne(1300);
    contratoComCarne(1400);
    contratoComCarne(1350);  // not typed
    for (int i = 0; i < 2; ++i) {
        const int p = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Adicional') RETURNING idPessoa");
        insere("INSERT INTO cntDependente (idContrato, idPessoa, flAdicional) VALUES (:c, :p, 1) RETURNING idDependente",
               {{"c", c1500}, {"p", p}});
    }
    auto quatro = MontaCarneDeContratos(con(), {1500, 1234, 1400, 1300}, periodo, false, padrao, "Quorvanel", 4);
    ASSERT_EQ(quatro->rowCount(), 40);
    // Each sheet holds one month, starting in March: sheet 0 is 03/2026 in rows 0 to 3, and sheet
    // 9 is 12/2026 in rows 36 to 39. Within a sheet the four rows go up by contract code.
    for (int folha = 0; folha < 10; ++folha) {
        const QString ref = QStringLiteral("%1/2026").arg(folha + 3, 2, 10, QLatin1Char('0'));
        QStringList codigos;
        for (int i = 0; i < 4; ++i) {
            const int linha = folha * 4 + i;
            EXPECT_EQ(campo(*quatro, linha, "idGrupoContrato").toInt(), folha);
            EXPECT_EQ(campo(*quatro, linha, "cdReferencia").toString(), ref);
            codigos << campo(*quatro, linha, "cdContrato").toString();
        }
        EXPECT_EQ(codigos, (QStringList{"1234", "1300", "1400", "1500"})) << folha;
    }
    // Branch 149: its own title, no first message; the additional dependants and open plan invoices.
    EXPECT_EQ(campo(*quatro, 3, "Titulo").toString(), "Memorial Calventa");
    EXPECT_EQ(campo(*quatro, 3, "MSG1").toString(), "");
    EXPECT_EQ(campo(*quatro, 0, "MSG1").toString(), "Pague em dia e evite juros.");
    EXPECT_EQ(campo(*quatro, 3, "qtAdicionais").toInt(), 2);
    EXPECT_EQ(campo(*quatro, 2, "qtAdicionais").toInt(), 0);
    // Row 2 is contract 1400, which has thirteen plan invoices. January and February are paid and
    // the single installment is not counted, which leaves ten.
    EXPECT_EQ(campo(*quatro, 2, "qtdFaturas").toInt(), 10);
    // contratoComCarne gives its contracts no plot, so the field stays null; only the base
    // contract has the text checked above.
    EXPECT_TRUE(campo(*quatro, 2, "cdJazigo").isNull());

    // Five contracts: the same sheets, in groups of four over all of them.
    auto cinco = MontaCarneDeContratos(con(), {1500, 1234, 1400, 1300, 1350}, periodo, false, padrao, "Quorvanel", 4);
    ASSERT_EQ(cinco->rowCount(), 50);
    EXPECT_EQ(campo(*cinco, 2, "cdContrato").toString(), "1350");
    EXPECT_EQ(campo(*cinco, 4, "cdContrato").toString(), "1500");
    EXPECT_EQ(campo(*cinco, 4, "idGrupoContrato").toInt(), 1);
    EXPECT_EQ(campo(*cinco, 5, "cdReferencia").toString(), "04/2026");
    EXPECT_EQ(campo(*cinco, 49, "idGrupoContrato").toInt(), 12);
    // The unknown codes come back in the order they were typed, not sorted, and the refusal
    // message names them in that same order.
    EXPECT_EQ(ContratosInexistentes(con(), {1234, 9999, 1300, 8888}), (QList<qint64>{9999, 8888}));
}

TEST_F(CarneDeQuatro, RefusalsInTheirOrderPrintAndWriteNothing) {
    contratoComCarne(1300);
    contratoComCarne(1400);
    contratoComCarne(1500, 11);  // one coupon short
    contratoComCarne(1600);
    // Gives the April invoice of contract 1600 a file number, which brings up the question about
    // already printed invoices at the end of the test. The reversed-period case also types 1600,
    // yet gets its own refusal and no question.
    executa("UPDATE cntFatura SET idArquivo = 5 WHERE cdReferencia = '04/2026' AND idFatura IN "
            "(SELECT FC.idFatura FROM qrvFaturaCarne FC JOIN qrvCarne CA ON CA.idCarne = FC.idCarne "
            "JOIN qrvContrato C ON C.idContrato = CA.idContrato WHERE C.cdContrato = 1600)");
    struct Caso {
        QStringList codigos;
        const char* de;
        const char* ate;
        const char* mensagem;
        const char* foco;
    };
    // Several cases hold two faults, to fix which one is reported: `14a` wins over `1x00` because
    // it stands first. `-16` shows that a sign is not a digit. Unknown contracts are all listed,
    // with the focus on the first of them. The sheet counts follow the order typed; 1500 ends in
    // November, so it has 9 sheets from March where the others have 10. That last case names no
    // focus, so none is checked.
    const Caso casos[] = {
        {{"1300", "", "1400", "1500"}, "03/2026", "12/2026", "Você deve digitar quatro números de contrato.", "edtPrimeiroContrato"},
        {{"1300", "14a", "1x00", "1500"}, "03/2026", "12/2026", "O segundo número contrato está errado! Digite apenas números",
         "edtSegundoContrato"},
        {{"1300", "1400", "1500", "-16"}, "03/2026", "12/2026", "O quarto número contrato está errado! Digite apenas números",
         "edtQuartoContrato"},
        {{"1300", "1400", "1500", "1600"}, "13/2026", "12/2026", "A primeira data digitada está errada!", "edtRefInicial"},
        {{"1300", "1400", "1500", "1600"}, "03/2026", "", "A segunda data digitada está errada!", "edtRefFinal"},
        {{"1234", "9999", "1300", "8888"}, "03/2026", "12/2026",
         "Não é possível imprimir os quatro carnês, pois há contratos que não existem!\r\r"
         "    O contrato 9999 não foi encontrado.\r    O contrato 8888 não foi encontrado.",
         "edtSegundoContrato"},
        {{"1300", "1400", "1234", "1600"}, "05/2026", "04/2026",
         "ERRO: A primeira data de vencimento não deve ser maior que a segunda!", "edtRefInicial"},
        {{"1300", "1400", "1500", "1234"}, "03/2026", "12/2026",
         "Não é possível imprimir os quatro carnês, pois eles não têm a mesma quantidade de folhas!\r\r"
         "    O contrato 1300 possui 10 folhas.\r    O contrato 1400 possui 10 folhas.\r"
         "    O contrato 1500 possui 9 folhas.\r    O contrato 1234 possui 10 folhas.",
         nullptr},
    };
    // Each case gets a fresh dialog and an emptied message list, so exactly one message proves
    // that checking stopped at the first fault.
    for (const Caso& c : casos) {
        TfrmImpCarneQuorvanel4 j;
        j.show();
        preenche(j, c.codigos, c.de, c.ate);
        dialogos->limpa();
        j.btnVisualizar->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.mensagem;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        if (c.foco) {
            ASSERT_TRUE(j.focusWidget());
            EXPECT_EQ(j.focusWidget()->objectName(), c.foco) << c.mensagem;
        }
    }
    // The print-shop question for the fourth contract, answered No: nothing printed, silently.
    TfrmImpCarneQuorvanel4 j;
    j.show();
    preenche(j, {"1300", "1400", "1234", "1600"}, "03/2026", "12/2026");
    dialogos->limpa();
    // The answer has to be queued before the click, because the question is asked and answered
    // inside it.
    dialogos->responde(qrv::ui::Resposta::Nao);
    j.btnVisualizar->click();
    ASSERT_EQ(dialogos->mensagens().size(), 1u);
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith(QString::fromUtf8("AVISO: Há faturas neste período que já foram impressas")));
    EXPECT_EQ(j.focusWidget(), j.edtRefInicial);
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    // No history may exist at this point, which covers every refused case above as well as the
    // question answered No.
    EXPECT_EQ(linhas("qrvHistorico"), 0);
}

TEST_F(CarneDeQuatro, TheClerkExportsTheSheetsAndTheHistoryFollowsTheOutput) {
    const int c1300 = contratoComCarne(1300);
    const int c1400 = contratoComCarne(1400);
    const int c1500 = contratoComCarne(1500, 12, 149);
    TfrmImpCarneQuorvanel4 j;
    j.show();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Impressão Múltipla de Carnês do Quorvanel"));
    EXPECT_EQ(j.edtRefInicial->text(), "03/2026");
    EXPECT_EQ(j.edtRefFinal->text(), "12/2026");
    EXPECT_EQ(j.focusWidget(), j.edtPrimeiroContrato);
    EXPECT_TRUE(j.pnlMensagens->isHidden());
    preenche(j, {"1500", "1234", "1400", "1300"}, "03/2026", "12/2026");

    // Looked at and closed without printing: no history.
    naVisualizacao([](qrv::report::TfrmPreview&) {});
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_EQ(linhas("qrvHistorico"), 0);

    // Exported to PDF: one history row for each contract.
    const QString pdf = pasta.filePath("quatro.pdf");
    exportaPdf(pdf);
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const QString texto = QString::fromUtf8("IMPRESSÃO DE CARNÊ - MANUTENÇÃO Ref.: 03/2026 Até 12/2026");
    // Each list must hold exactly one row. That also shows that the first preview, closed without
    // output, added nothing afterwards.
    for (int c : {contrato, c1300, c1400, c1500}) EXPECT_EQ(historicoDe(c), QStringList{texto}) << c;

    const Impresso impresso = le(pdf);
    EXPECT_EQ(impresso.paginas, 10);
    QStringList esperados;
    // A code is `10`, the contract in six digits, the month in two and the year: contract 1234 in
    // March gives 10001234032026. The year is appended after arg() because `%2` followed directly
    // by `2026` would be read as placeholder 22. Ten months of four contracts make 40 codes on 10
    // pages.
    for (int mes = 3; mes <= 12; ++mes)
        for (int codigo : {1234, 1300, 1400, 1500})
            esperados << QStringLiteral("10%1%2").arg(codigo, 6, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')) + "2026";
    esperados.sort();  // the bar codes are read back in their sorted order
    EXPECT_EQ(impresso.codigos, esperados);
    for (const char* trecho : {"Período: 03/2026 a 12/2026", "Folha 1 de 10", "000012340320269", "000015001220269",
                               "Maria José da Silva", "Titular 1500", "Memorial Calventa", "Quorvanel Parque Serenalto",
                               "Pague em dia e evite juros.", "Cd.A-12 S: B Q: 4", "48,90", "45,00"})
        EXPECT_TRUE(impresso.texto.contains(QString::fromUtf8(trecho))) << trecho;
}

TEST_F(CarneDeQuatro, SingleInstallmentOfTheParameterYearAndTheMessages) {
    contratoComCarne(1300);
    contratoComCarne(1400);
    contratoComCarne(1500);
    // Only the year of the parameter is used: the date is in May, yet ticking the box sets both
    // references to 01/2026, the month in which the 00/2026 installments fall due.
    executa("INSERT INTO cntParametro (idParametro, nmParametro, vlData) VALUES (3, 'ANO.PARCELA.UNICA', :d)",
            {{"d", QDateTime(QDate(2026, 5, 1), QTime(0, 0))}});
    TfrmImpCarneQuorvanel4 j;
    j.show();
    preenche(j, {"1234", "1300", "1400", "1500"}, "03/2026", "12/2026");
    j.chbParcelaUnica->click();
    EXPECT_EQ(j.edtRefInicial->text(), "01/2026");
    EXPECT_EQ(j.edtRefFinal->text(), "01/2026");
    EXPECT_FALSE(j.edtRefInicial->isEnabled());
    EXPECT_FALSE(j.edtRefFinal->isEnabled());

    // Personalised messages typed, then the standard ones chosen again: emptied, locked, greyed.
    j.btnMensagens->click();
    // isHidden() is asked rather than isVisible() because it tells whether the widget itself was
    // hidden, whatever the state of its parents.
    EXPECT_FALSE(j.pnlMensagens->isHidden());
    EXPECT_FALSE(j.edtMsg[0]->isEnabled());
    EXPECT_TRUE(j.lblMensagem->isHidden());
    j.rdbMensagensPersonalizadas->click();
    EXPECT_TRUE(j.edtMsg[5]->isEnabled());
    EXPECT_FALSE(j.lblMensagem->isHidden());
    j.edtMsg[5]->setText("Texto que some");
    j.rdbMensagensPadrao->click();
    EXPECT_TRUE(j.rdbMensagensPadrao->isChecked());
    EXPECT_EQ(j.edtMsg[5]->text(), "");
    EXPECT_FALSE(j.edtMsg[5]->isEnabled());
    // Typing chooses the personalised messages again.
    j.rdbMensagensPersonalizadas->click();
    j.edtMsg[4]->setText("Feliz aniversário do parque");
    EXPECT_TRUE(j.rdbMensagensPersonalizadas->isChecked());

    const QString pdf = pasta.filePath("unica.pdf");
    exportaPdf(pdf);
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    const Impresso impresso = le(pdf);
    // One month for four contracts fills one sheet. The codes carry month 00, so the monthly
    // January invoices, due in the same month, are left out.
    EXPECT_EQ(impresso.paginas, 1);
    EXPECT_EQ(impresso.codigos,
              (QStringList{"10001234002026", "10001300002026", "10001400002026", "10001500002026"}));
    EXPECT_TRUE(impresso.texto.contains(QString::fromUtf8("Feliz aniversário do parque")));
    // One personalised message is enough to drop all the standard ones, even though the other
    // edits were left empty.
    EXPECT_FALSE(impresso.texto.contains("Pague em dia"));
    EXPECT_TRUE(impresso.texto.contains("500,00"));
}

}  // namespace
