// The debt statement: the open invoices of a contract priced by the agreements' interest and fine
// rule on a set server clock, "Vencidas" against "Em Aberto", and missing rates printed as zero.
#include "billing/ExportaPdf.h"
#include "billing/ufrmLocalizaQuorvanel.h"
#include "reports/RelatoriosDeTeste.h"
#include "reports/ufrmImpExtratoDebito.h"
#include "support/ArquivosLidos.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>

namespace {

// Fixture with one contract, 777, and its booklet of unpaid invoices. SetUp plants three due dates
// around the fixed clock; a test sets the rates with taxas, may add invoices with parcela, and
// calls extrato to drive the window and get the printed PDF back as plain text.
class ExtratoDeDebitos : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(QDateTime(QDate(2025, 3, 10), QTime(9, 30)));
        const int titular = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Ana Titular') RETURNING idPessoa");
        // A branch without address or company: the statement still prints.
        const int fil = insere("INSERT INTO tbgFilial (nmFilial) VALUES ('MATRIZ') RETURNING idFilial");
        const int contrato = insere("INSERT INTO qrvContrato (cdContrato, idPessoa, idFilial) VALUES (777, :p, :f) RETURNING idContrato",
                                    {{"p", titular}, {"f", fil}});
        // The booklet's key is kept in the fixture because parcela links its invoices to it, so
        // this line has to run before the first parcela.
        carne = insere("INSERT INTO qrvCarne (idContrato, nnAnoCompetencia) VALUES (:c, 2025) RETURNING idCarne", {{"c", contrato}});
        parcela("12/2024", QDate(2024, 12, 5));  // three whole months overdue
        parcela("03/2025", QDate(2025, 3, 9));   // due yesterday: no whole month
        parcela("04/2025", QDate(2025, 3, 10));  // due today
    }
    // Inserts an invoice with no payment, which leaves it open, and joins it to the booklet. The
    // value is parsed from text into Money, so 45.90 reaches the database without passing through
    // a binary float.
    void parcela(const QString& ref, const QDate& vencimento, const char* valor = "100") {
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, vlFatura, idTipoFatura) VALUES (:r, :d, :v, 10) "
                             "RETURNING idFatura",
                             {{"r", ref}, {"d", QDateTime(vencimento, QTime(0, 0))}, {"v", QVariant::fromValue(qrv::Money::parse(QString::fromLatin1(valor)).value())}});
        insere("INSERT INTO qrvFaturaCarne (idCarne, idFatura) VALUES (:c, :f) RETURNING idFaturaCarne", {{"c", carne}, {"f", f}});
    }
    // Replaces the maintenance rates instead of adding a second row, so a test can call it again
    // with other values. A null QVariant stores a row whose rates are missing.
    void taxas(const QVariant& juros, const QVariant& multa) {
        insere("DELETE FROM qrvParametroJurosMulta WHERE flManutencao = 1 RETURNING idRegistro");
        insere("INSERT INTO qrvParametroJurosMulta (flManutencao, prJuros, prMulta) VALUES (1, :j, :m) RETURNING idRegistro",
               {{"j", juros}, {"m", multa}});
    }
    // Runs the whole path once. The contract search is prepared before the window exists, because
    // the window already shows 777 when it appears, and the PDF export is prepared before the
    // click that opens the preview. Simplifying the text turns line breaks and runs of spaces into
    // single spaces, so a printed row can be matched as one string.
    QString extrato(bool emAberto) {
        localizaContratoNoQuorvanel("777");
        TfrmImpDebitos j;
        j.show();
        EXPECT_EQ(j.lblContrato->text(), "777");
        (emAberto ? j.rbEmAberto : j.rbVencidas)->click();
        // The counter gives each statement its own file, so a second print in the same test is not
        // mixed up with the first.
        const QString pdf = pasta.filePath(QString::number(++n) + ".pdf");
        ExportaPdfNaVisualizacao(*dialogos, pdf);
        j.btnVisualiza->click();
        return teste::textoDoPdf(pdf).simplified();
    }
    QTemporaryDir pasta;
    int carne = 0, n = 0;
};

TEST_F(ExtratoDeDebitos, JurosEMultaPelaRegraDosAcordos) {
    taxas(1, 2);
    const QString vencidas = extrato(false);
    // 100,00 three months overdue: interest 3,00, fine (103,00 × 2%) 2,06.
    EXPECT_TRUE(vencidas.contains("12/2024 05/12/2024 100,00 3,00 2,06 105,06")) << vencidas.toStdString();
    // One day late puts the invoice among the overdue ones, but with no whole month gone neither
    // interest nor fine is charged.
    EXPECT_TRUE(vencidas.contains("03/2025 09/03/2025 100,00 0,00 0,00 100,00")) << vencidas.toStdString();
    // An invoice due today is not yet overdue; it shows up only in the open listing checked below.
    EXPECT_FALSE(vencidas.contains("04/2025")) << vencidas.toStdString();
    EXPECT_TRUE(vencidas.contains("EXTRATO DE DÉBITOS")) << vencidas.toStdString();
    EXPECT_TRUE(vencidas.contains("Quorvanel Parque Serenalto")) << vencidas.toStdString();
    const QString todas = extrato(true);
    EXPECT_TRUE(todas.contains("04/2025 10/03/2025 100,00 0,00 0,00 100,00")) << todas.toStdString();
}

// The total is the value plus the interest and fine before rounding, rounded once: a cent below
// the value, interest and fine printed beside it.
TEST_F(ExtratoDeDebitos, TheTotalIsRoundedOnce) {
    // Interest is 45,90 × 3% = 1,377 and the fine 47,277 × 2% = 0,94554. The exact sum 48,22254
    // prints as 48,22, while adding the printed 1,38 and 0,95 would give 48,23.
    parcela("11/2024", QDate(2024, 12, 6), "45.90");   // 94 days overdue: three months
    // From 10 February to 10 March is 28 days, yet it counts as one month. At 1,25% the interest
    // is 1,25625 and the fine 2,035125, so the total is 103,791375, printed 103,79 where the
    // rounded parts add up to 103,80.
    parcela("02/2025", QDate(2025, 2, 10), "100.50");  // one month
    struct Caso {
        QVariant juros, multa;
        const char* linha;
    };
    for (const Caso& c : {Caso{1, 2, "11/2024 06/12/2024 45,90 1,38 0,95 48,22"},
                          Caso{QVariant::fromValue(qrv::Money::parse("1.25").value()), 2, "02/2025 10/02/2025 100,50 1,26 2,04 103,79"}}) {
        // The rates are replaced before each print, so every case is priced by its own pair.
        taxas(c.juros, c.multa);
        const QString texto = extrato(false);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.linha))) << c.linha << "\n" << texto.toStdString();
    }
}

TEST_F(ExtratoDeDebitos, SemTaxasSaiComJurosEMultaZerados) {
    taxas(QVariant(), QVariant());
    const QString texto = extrato(false);
    // The warning is looked for among all the messages shown, by its opening words only, so its
    // place and its ending do not matter.
    EXPECT_TRUE(std::any_of(dialogos->mensagens().begin(), dialogos->mensagens().end(), [](const auto& m) {
        return m.texto.startsWith("Os percentuais de juros e multa deste tipo de fatura não estão cadastrados");
    }));
    // This invoice is three months overdue and would carry charges under any real rate. The
    // missing rates must not stop the print, and the total falls back to the value.
    EXPECT_TRUE(texto.contains("12/2024 05/12/2024 100,00 0,00 0,00 100,00")) << texto.toStdString();
}

}  // namespace
