// The next year's single installment printed as booklet coupons: which contracts qualify (paid this
// year's single installment, not billed by slip, the branch or every branch of the cemeteries, the
// plan), every one of them printed with the last sheet partly filled; the window's refusals, its
// variables and the PDF read back with and without the delivery protocol.
#include "CarneDeTeste.h"
#include "ExportaPdf.h"
#include "app/GeralValidacao.h"
#include "billing/LinhasDoCarne.h"
#include "billing/ufrmImpParcelaUnica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace qrv::faturas;

namespace {

// Builds contracts with booklets by plain inserts, each holding a single installment 00/ano and
// January's installment, then checks who qualifies at two levels. One test calls
// MontaParcelaUnicaCarne and compares the rows of its data set; the others drive the window, and
// the printing one reads the exported PDF back. The contracts differ from one another by one
// condition each, so a code missing from or added to a list points at the condition that changed.
// SetUp's branches and second plan are shared by every test.
class ParcelaUnica : public CarneDeTeste {
protected:
    void SetUp() override {
        CarneDeTeste::SetUp();
        // Has no WHERE and runs before branch 90 is inserted. Run after it, 90 would become a
        // cemetery too and contract 3300 would show up under every branch.
        executa("UPDATE tbgFilial SET idRamoDeAtividade = 2");
        // Branch 90 is not a cemetery: "every branch" leaves it out.
        insere("INSERT INTO tbgFilial (idFilial, nmFilial, idRamoDeAtividade) VALUES (90, 'Floricultura', 3) RETURNING idFilial");
        outroPlano = insere("INSERT INTO qrvPlanoManutencao (nmPlanoManutencao, vlParcela) VALUES ('Manutenção Anual', 500) "
                            "RETURNING idPlanoManutencao");
        // Contract 1234 paid its single installment of 2025; its 2026 one (00/2026) is open.
        unicaDe(contrato, 2025, true);
    }
    // A booklet of `ano` for the contract with its single installment 00/ano due 31/01 (paid when
    // `paga`) and January's installment; the single installment's invoice.
    int unicaDe(int idContrato, int ano, bool pagaUnica, int centavos = 50000) {
        const int cn = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, :a) RETURNING idCarne",
                              {{"c", idContrato}, {"a", ano}});
        // Returns the id of the link row (idFaturaCarne), not of the invoice.
        const auto liga = [&](int f) {
            return insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", cn}, {"f", f}});
        };
        const int unica = fatura(QStringLiteral("00/%1").arg(ano), QDate(ano, 1, 31), centavos);
        // idParcelaUnica points at the link row, which itself needs the booklet's id. That is why
        // the booklet is inserted without it and updated here.
        executa("UPDATE qrvCarne SET idParcelaUnica = :u WHERE idCarne = :c", {{"u", liga(unica)}, {"c", cn}});
        // Linked to the booklet but not named by idParcelaUnica, and left unpaid. A query that
        // took every invoice of the booklet would print 01/2026 as well.
        liga(fatura(QStringLiteral("01/%1").arg(ano), QDate(ano, 1, 10), 4890));
        if (pagaUnica) paga(unica);
        return unica;
    }
    // A contract of `codigo` with both booklets: 2025's single installment paid when `pagou`, 2026's open.
    int contratoDaUnica(int codigo, bool pagou = true, int filial = 7, int plano = 0, bool viaBoleto = false) {
        const int pessoa = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES (:n) RETURNING idPessoa",
                                  {{"n", QStringLiteral("Titular %1").arg(codigo)}});
        // Plan 0 is written as NULL, a contract without a plan, so only those given outroPlano
        // match a filter by that plan.
        const int c = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idLogradouro, nnEndereco, idFilial, idPlanoManutencao, "
                             "flViaBoleto) VALUES (:cd, :p, :r, '10', :f, :pl, :b) RETURNING idContrato",
                             {{"cd", codigo}, {"p", pessoa}, {"r", ruaDoContrato}, {"f", filial},
                              {"pl", plano ? QVariant(plano) : QVariant()}, {"b", viaBoleto ? 1 : 0}});
        unicaDe(c, 2025, pagou);
        // The value carries the contract's code, so a coupon with another contract's amount is
        // noticed: 1300 gives 41300 cents (413,00) and 1700 gives 41700 (417,00).
        unicaDe(c, 2026, false, 40000 + codigo);
        return c;
    }
    // Keeps the order of the rows, so comparing with a list checks the sorting as well as the
    // selection.
    QStringList contratosImpressos(const qrv::report::MemoryDataSet& ds) {
        QStringList codigos;
        for (int i = 0; i < ds.rowCount(); ++i) codigos << ds.value(i, ds.fieldIndex("cdContrato")).toString();
        return codigos;
    }
    QVariant campo(const qrv::report::MemoryDataSet& ds, int linha, const char* nome) {
        return ds.value(linha, ds.fieldIndex(QString::fromLatin1(nome)));
    }
    // Must be called before the click that opens the preview, since it prepares the answer given
    // to that window.
    void exportaPdf(const QString& arquivo) { ExportaPdfNaVisualizacao(*dialogos, arquivo); }
    int historicos() { return valor("SELECT COUNT(*) FROM qrvHistorico").toInt(); }
    int outroPlano = 0;
};

TEST_F(ParcelaUnica, TheContractsThatPaidThisYearsSingleInstallmentGetNextYearsAllOfThem) {
    // Created out of order on purpose: 1500 comes before 1300 here, while the expected list is
    // ascending, so the order cannot come from the insertion.
    for (int codigo : {1500, 1300, 1400, 1600, 1700, 1800, 1900, 2000, 2100}) contratoDaUnica(codigo);
    contratoDaUnica(3000, false);                // did not pay 00/2025
    contratoDaUnica(3100, true, 7, 0, true);     // billed by slip
    contratoDaUnica(3200, true, 149);            // another cemetery
    contratoDaUnica(3300, true, 90);             // a branch of another line
    contratoDaUnica(3400, true, 7, outroPlano);
    const int pagaAntes = contratoDaUnica(3500);  // 2026's already paid
    // Only vlPago is filled, with no payment date, and that alone has to keep 3500 out. The
    // reference in the WHERE leaves the paid 00/2025 as it was, so the contract still meets the
    // other condition.
    executa("UPDATE cntFatura SET vlPago = vlFatura WHERE cdReferencia = '00/2026' AND idFatura IN "
            "(SELECT FC.idFatura FROM qrvFaturaCarne FC JOIN qrvCarne CA ON CA.idCarne = FC.idCarne WHERE CA.idContrato = :c)",
            {{"c", pagaAntes}});
    const int excluida = contratoDaUnica(3600);  // 2026's deleted
    executa("UPDATE cntFatura SET flExcluida = 1 WHERE cdReferencia = '00/2026' AND idFatura IN "
            "(SELECT FC.idFatura FROM qrvFaturaCarne FC JOIN qrvCarne CA ON CA.idCarne = FC.idCarne WHERE CA.idContrato = :c)",
            {{"c", excluida}});

    // Branch 7: ten contracts, two full sheets and a third with two coupons; none left out.
    auto ds = MontaParcelaUnicaCarne(con(), {2025, 7, 0}, "Quorvanel");
    // Eleven codes: the base fixture's 1234, the nine of the loop and 3400, which belongs here
    // because plan 0 in the filter means every plan.
    EXPECT_EQ(contratosImpressos(*ds), (QStringList{"1234", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000",
                                                    "2100", "3400"}));
    // Stops the test on another count, because the loop below indexes grupos by row and would read
    // past its eleven entries.
    ASSERT_EQ(ds->rowCount(), 11);
    // The group is the row divided by four, the coupons of one sheet: row 7 is still in group 1
    // and row 8 opens group 2, which ends with three coupons.
    const int grupos[] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
    for (int i = 0; i < ds->rowCount(); ++i) {
        EXPECT_EQ(campo(*ds, i, "idGrupoContrato").toInt(), grupos[i]) << i;
        EXPECT_EQ(campo(*ds, i, "cdReferencia").toString(), "00/2026") << i;
    }
    // Both numbers are built from the contract's code and the reference without its slash, 1234
    // and 002026, zero-padded between them.
    EXPECT_EQ(campo(*ds, 0, "cdNossoNumero").toString(), "000012340020269");
    EXPECT_EQ(campo(*ds, 0, "cdBarras").toString(), "10001234002026");
    EXPECT_EQ(campo(*ds, 0, "vlFatura").value<qrv::Money>(), qrv::Money::fromCents(50000));
    // Row 1 is contract 1300: 40000 + 1300 cents.
    EXPECT_EQ(campo(*ds, 1, "vlFatura").value<qrv::Money>(), qrv::Money::fromCents(41300));
    EXPECT_EQ(campo(*ds, 0, "Titulo").toString(), "Quorvanel Parque Serenalto");
    EXPECT_EQ(campo(*ds, 0, "cdJazigo").toString(), "Cd.A-12 S: B Q: 4");
    EXPECT_EQ(campo(*ds, 0, "dsComplementoEndereco").toString(), "Casa 2");
    EXPECT_EQ(campo(*ds, 0, "dsPontoRefEndereco").toString(), QString::fromUtf8("Em frente à praça"));
    EXPECT_EQ(campo(*ds, 0, "MSG1").toString(), "Pague em dia e evite juros.");
    // fieldIndex gives -1 for a column the data set does not have, so these two must stay absent
    // while qtAdicionais must exist.
    EXPECT_EQ(ds->fieldIndex("Logomarca"), -1);
    EXPECT_EQ(ds->fieldIndex("qtdFaturas"), -1);
    EXPECT_GE(ds->fieldIndex("qtAdicionais"), 0);

    struct Caso {
        FiltroDaParcelaUnica filtro;
        QStringList contratos;
    };
    // The filter's fields are year, branch and plan, with 0 standing for all of them in the last
    // two.
    const Caso casos[] = {
        // every branch of the cemeteries: 149 in, 90 out
        {{2025, 0, 0}, {"1234", "1300", "1400", "1500", "1600", "1700", "1800", "1900", "2000", "2100", "3200", "3400"}},
        {{2025, 149, 0}, {"3200"}},
        {{2025, 7, 0 /* set below */}, {}},
        // the year before: nobody paid 00/2024
        {{2024, 7, 0}, {}},
    };
    for (const Caso& c : casos) {
        Caso caso = c;
        // Fills in the row whose plan id is only known at run time. It is recognised by an empty
        // list together with the year 2025; the 2024 row is empty too but keeps its expectation of
        // nobody. Another 2025 row expecting no contract would be rewritten here as well.
        if (caso.contratos.isEmpty() && caso.filtro.ano == 2025) {
            caso.filtro.idPlano = outroPlano;
            caso.contratos = {"3400"};
        }
        EXPECT_EQ(contratosImpressos(*MontaParcelaUnicaCarne(con(), caso.filtro, "Quorvanel")), caso.contratos)
            << caso.filtro.ano << " " << caso.filtro.idFilial << " " << caso.filtro.idPlano;
    }
}

TEST_F(ParcelaUnica, TheWindowRefusesAMonthOrABlankYear) {
    struct Caso {
        const char* referencia;
        const char* mensagem;
    };
    // An incomplete year gets the second message even when the month is 00, while a blank month
    // with a full year counts as a wrong month and gets the first.
    const Caso casos[] = {
        {"03/2025", "Somente a Referência Anual!"},
        {"  /2025", "Somente a Referência Anual!"},
        {"00/", "Preencha a Referência Completa!"},
        {"00/20", "Preencha a Referência Completa!"},
    };
    TfrmImpParcelaUnica j;
    j.show();
    for (const Caso& c : casos) {
        j.edtInicio->setText(c.referencia);
        // The window is reused by all the cases, so the messages are cleared to make the count
        // below belong to this click alone.
        dialogos->limpa();
        j.btnVisualizar->click();
        // Fatal on purpose: the checks that follow read the last message and need one to exist.
        ASSERT_EQ(dialogos->mensagens().size(), 1u) << c.referencia;
        EXPECT_EQ(dialogos->ultimaMensagem(), QString::fromUtf8(c.mensagem)) << c.referencia;
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Informacao);
        EXPECT_EQ(j.focusWidget(), j.edtInicio);
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
    }
}

TEST_F(ParcelaUnica, TheClerkPrintsTheCouponsOfABranchWithTheirProtocol) {
    // With the fixture's 1234 these make six coupons for branch 7; 3200 in branch 149 is the
    // seventh, seen only when every branch is chosen.
    for (int codigo : {1300, 1400, 1500, 1600, 1700}) contratoDaUnica(codigo);
    contratoDaUnica(3200, true, 149);
    const QString dumps = pasta.filePath("sql");
    QDir().mkpath(dumps);
    // Sends the saved query texts to the test's own folder, where the end of the test looks for
    // them.
    local->Ini->writeString("DASKOR", "CaminhoSalvarTextoSQL", dumps);
    TfrmImpParcelaUnica j;
    j.show();
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8("Imprimir Parcela Única"));
    QStringList filiais, planos;
    for (int i = 0; i < j.cbbFilial->count(); ++i) filiais << j.cbbFilial->itemText(i);
    for (int i = 0; i < j.cbbPlano->count(); ++i) planos << j.cbbPlano->itemText(i);
    // Branch 90 exists in the table but is not offered, the same rule that "every branch" follows.
    EXPECT_EQ(filiais, (QStringList{"-- TODAS AS FILIAIS --", "Unidade Calventa", "Unidade Campinas"}));
    EXPECT_EQ(planos, (QStringList{"-- TODOS OS PLANOS --", QString::fromUtf8("Manutenção Anual"), QString::fromUtf8("Manutenção Mensal")}));
    EXPECT_TRUE(j.rbCarne->isChecked());
    EXPECT_TRUE(j.chbExibirProtocolo->isChecked());
    EXPECT_EQ(j.edtInicio->text(), "/");

    // Entry 2 is Unidade Campinas, the branch 7 of these contracts.
    j.cbbFilial->setCurrentIndex(2);
    // The year typed is the one already paid; the coupons and the printed period are of the
    // following one, 2026.
    j.edtInicio->setText("00/2025");
    const QString pdf = pasta.filePath("unica.pdf");
    exportaPdf(pdf);
    j.btnVisualizar->click();
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
    EXPECT_TRUE(dialogos->mensagens().empty()) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(j.frxReport.variable("Periodo"), QString::fromUtf8("Período: 01/2026 a 12/2026"));
    EXPECT_EQ(j.frxReport.variable("PeriodoCompetencia"), "01/2026 a 12/2026");
    EXPECT_EQ(j.frxReport.variable("ExibirProtocolo"), "SIM");
    // Six coupons of branch 7 (two sheets, the second half full) and the protocol page.
    const Impresso impresso = le(pdf);
    EXPECT_EQ(impresso.paginas, 3);
    EXPECT_EQ(impresso.codigos, (QStringList{"10001234002026", "10001300002026", "10001400002026", "10001500002026",
                                             "10001600002026", "10001700002026"}));
    // 500,00 is the default value of 1234's installment and 417,00 is contract 1700's, 40000 +
    // 1700 cents.
    for (const char* trecho : {"Período: 01/2026 a 12/2026", "PARCELA ÚNICA", "000012340020269", "Maria José da Silva",
                               "Titular 1700", "Quantidade de carnês: 6", "PROTOCOLO DE ENTREGA DE CARNÊS", "500,00", "417,00"})
        EXPECT_TRUE(impresso.texto.contains(QString::fromUtf8(trecho))) << trecho;
    EXPECT_FALSE(impresso.texto.contains("Titular 3200"));
    // Printing these coupons must not write to the contracts' history.
    EXPECT_EQ(historicos(), 0);

    // Without the protocol, every branch: the seven coupons only.
    j.chbExibirProtocolo->click();
    j.cbbFilial->setCurrentIndex(0);
    const QString semProtocolo = pasta.filePath("sem-protocolo.pdf");
    exportaPdf(semProtocolo);
    j.btnVisualizar->click();
    EXPECT_EQ(j.frxReport.variable("ExibirProtocolo"), QString::fromUtf8("NÃO"));
    const Impresso todas = le(semProtocolo);
    // Seven coupons at four a sheet take two pages, and no protocol page follows.
    EXPECT_EQ(todas.paginas, 2);
    EXPECT_EQ(todas.codigos.size(), 7);
    EXPECT_TRUE(todas.texto.contains("Titular 3200"));
    EXPECT_TRUE(todas.texto.contains("Memorial Calventa"));
    EXPECT_FALSE(todas.texto.contains("PROTOCOLO DE ENTREGA"));

    // Each kind of print saves its query's text under its own name.
    j.rbBoleto->setChecked(true);
    // This PDF is not read back; the export only answers the preview so that the click can finish.
    exportaPdf(pasta.filePath("boletos.pdf"));
    j.btnVisualizar->click();
    // The first text was saved by the booklet prints above and the second by the click just made,
    // so the two kinds must not share a file name.
    for (const char* nome : {"QRV_ParcelaUnicaCarne.sql", "QRV_ParcelaUnicaBoleto.sql"}) {
        QFile arquivo(QDir(dumps).filePath("QUORVANEL_" + NomeDeArquivoSeguro(QString::fromLatin1(nome))));
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << nome;
        EXPECT_TRUE(QString::fromUtf8(arquivo.readAll()).contains("cdReferencia")) << nome;
    }
}

}  // namespace
