// The payment receipt: the search dialog of contracts, sales and agreements, the list of paid
// invoices with its period, and the receipt read back from its PDF (the total in words included).
#include "CorrecoesDeTeste.h"
#include "ExportaPdf.h"
#include "billing/ufrmImpReciboPagamento.h"
#include "billing/ufrmLocalizaMVA.h"
#include "platform/db/NameSearch.h"
#include "records/tbgPessoa.h"
#include "support/ArquivosLidos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Prepares one contract with three paid invoices and an open one, and scripts the search dialog
// that chooses the contract. The receipt tests queue that answer with procura, then create the
// window, compare its list and print through recibo, which returns the PDF's text. The last test
// uses the search dialog directly, without the receipt window. The order matters throughout: an
// answer must be queued before the action that opens its dialog.
class ReciboDePagamento : public CorrecoesDeTeste {
protected:
    void SetUp() override {
        CorrecoesDeTeste::SetUp();
        local->Nome = "Maria Caixa";
        // The documents belong to the user who also writes the payments off in paga; the receipt
        // is expected to print them formatted.
        executa("INSERT INTO tbgPessoaFisica (idPessoa, cdCPF, cdRG) VALUES (:p, '12345678909', '1234567')", {{"p", usuario}});
        // The three paid values add up to 5000 + 3000 + 2150 = 10150 cents, the R$ 101,50 of the
        // full receipt.
        a = parcela("01/2025", QDate(2025, 1, 10), 5000);
        b = parcela("02/2025", QDate(2025, 2, 10), 3000);
        c = parcela("03/2025", QDate(2025, 3, 10), 2150);
        // Each is paid the day before it falls due, so a list showing the due date in place of the
        // payment date would fail.
        paga(a, QDate(2025, 1, 9));
        paga(b, QDate(2025, 2, 9));
        paga(c, QDate(2025, 3, 9));
        // Paid and deleted afterwards: still on the receipt.
        executa("UPDATE cntFatura SET flExcluida = 1 WHERE idFatura = :f", {{"f", c}});
        parcela("04/2025", QDate(2025, 4, 10), 5000);  // open: not listed
    }
    void paga(int idFatura, const QDate& dia) {
        executa("UPDATE cntFatura SET dtPago = :d, vlPago = vlFatura, idPessoaBaixa = :u WHERE idFatura = :f",
                {{"d", QDateTime(dia, QTime(10, 0))}, {"u", usuario}, {"f", idFatura}});
    }
    // The search dialog's answer: kind, search entry and text, "Localiza" and the first row.
    void procura(int tipo, const QString& busca, const QString& texto, bool* achou = nullptr) {
        // Runs later, when the dialog opens and procura has already returned, hence the capture by
        // value. Only the pointer achou is copied, so what it points to must still exist by then.
        dialogos->aoAbrirModal([=](QDialog& d) {
            // A cast to a reference throws if some other dialog is the one that opened.
            auto& l = dynamic_cast<TfrmLocalizaMVA&>(d);
            // The kind is chosen by the position of its radio button: 0 contract, 2 sale, 3
            // agreement in these tests.
            l.rgQuorvanel->findChildren<QRadioButton*>().at(tipo)->click();
            l.cmbLocalizaPor->setCurrentText(busca);
            l.EdtLocaliza->setText(texto);
            l.btnBtnLocaliza->click();
            // isOpen comes first because a search may end without opening the query.
            const bool tem = l.qry.isOpen() && !l.qry.isEmpty();
            if (achou) *achou = tem;
            return tem ? qrv::ui::mrOk : qrv::ui::mrCancel;
        });
    }
    QString recibo(TfrmImpReciboPagamento& j, const QString& nome) {
        const QString pdf = pasta.filePath(nome);
        ExportaPdfNaVisualizacao(*dialogos, pdf);
        j.btnRecibo->click();
        // Collapses line breaks and runs of blanks, so a phrase broken over two lines of the page
        // is still found by contains.
        return teste::textoDoPdf(pdf).simplified();
    }
    QTemporaryDir pasta;
    int a = 0, b = 0, c = 0;
};

TEST_F(ReciboDePagamento, TotalizaAsPagasDoContratoEEscreveOValorPorExtenso) {
    procura(0, "Contrato", "777");
    TfrmImpReciboPagamento j;
    j.show();
    EXPECT_EQ(j.lblTitular->text(), "Ana Titular");
    EXPECT_EQ(j.lblTipo->text(), "Manutenção");
    EXPECT_EQ(j.lblqtd->text(), "3");
    // Reference, value, value paid and payment date. The invoice deleted after its payment is in
    // the list and the open 04/2025 is not.
    EXPECT_EQ(linhas(*j.LvFaturas, {0, 1, 3, 4}),
              (QStringList{"01/2025|50,00|50,00|09/01/2025", "02/2025|30,00|30,00|09/02/2025", "03/2025|21,50|21,50|09/03/2025"}));
    const QString texto = recibo(j, "recibo.pdf");
    EXPECT_TRUE(texto.contains("RECIBO DE PAGAMENTO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("R$ 101,50")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("cento e um reais e cinquenta centavos")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("de 01/2025 a 03/2025")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Ana Titular")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("CPF 123.456.789-09 - RG 1234567")) << texto.toStdString();
    // After the print, Faturas holds the ids of the receipt's invoices, joined by commas in the
    // order of the list.
    EXPECT_EQ(j.Faturas, QStringLiteral("%1,%2,%3").arg(a).arg(b).arg(c));

    // The period narrows the list; an impossible date keeps it.
    QTest::keyClicks(j.EdtIni, "01022025");
    // The list follows the completed date by itself, with no button: from 01/02/2025 on, January's
    // invoice drops out.
    EXPECT_EQ(j.lblqtd->text(), "2");
    j.edtFim->setText("31/02/2025");
    EXPECT_EQ(dialogos->ultimaMensagem(), "Foi Informado uma data Final Invalida");
    EXPECT_EQ(j.lblqtd->text(), "2");
    // The refused date is not kept as the end of the period, so the start date alone still
    // filters.
    EXPECT_TRUE(j.DtAte.isEmpty());
    j.edtFim->setText("28/02/2025");
    EXPECT_EQ(linhas(*j.LvFaturas, {0}), QStringList{"02/2025"});
    const QString so = recibo(j, "fevereiro.pdf");
    // The closing parenthesis right after "reais" shows that no cents are spelled out for a round
    // 30,00.
    EXPECT_TRUE(so.contains("trinta reais)")) << so.toStdString();
    EXPECT_TRUE(so.contains("de 02/2025 a 02/2025")) << so.toStdString();

    // Another contract clears the period; a period with nothing paid says so.
    procura(0, "Contrato", "777");
    // Opens the search again, which is why its answer was queued just before.
    j.btnOutraContrato->click();
    EXPECT_TRUE(j.DtDe.isEmpty());
    EXPECT_EQ(j.lblqtd->text(), "3");
    j.EdtIni->setText("01/01/2026");
    EXPECT_EQ(j.lblqtd->text(), "0");
    // No export is prepared here: with an empty list the click must end in the message, not in a
    // preview.
    j.btnRecibo->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Não existem faturas pagas entre essas referências!");
}

TEST_F(ReciboDePagamento, ValoresPorExtensoNoRecibo) {
    // Leaves invoice a as the only paid one, so the value set in each case below is the receipt's
    // whole total.
    executa("UPDATE cntFatura SET vlPago = NULL, dtPago = NULL WHERE idFatura IN (:b, :c)", {{"b", b}, {"c", c}});
    procura(0, "Contrato", "777");
    TfrmImpReciboPagamento j;
    j.show();
    ASSERT_EQ(j.lblqtd->text(), "1");
    // The words are compared with their parentheses, so nothing may come before or after them. The
    // cases cover cents alone, the singular "um real", reais with cents, and the "de" that a round
    // million takes.
    const struct {
        qint64 centavos;
        const char* figura;
        const char* extenso;
    } casos[] = {{1, "R$ 0,01", "(um centavo)"},
                 {100, "R$ 1,00", "(um real)"},
                 {2150, "R$ 21,50", "(vinte e um reais e cinquenta centavos)"},
                 {100000000, "R$ 1.000.000,00", "(um milhão de reais)"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.figura);
        // The value changes after the window has loaded its list and the list is not refreshed, so
        // the receipt has to read the database at each click.
        executa("UPDATE cntFatura SET vlPago = :v WHERE idFatura = :f", {{"v", QVariant::fromValue(qrv::Money::fromCents(caso.centavos))}, {"f", a}});
        const QString texto = recibo(j, QString::number(caso.centavos) + ".pdf");
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.figura))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.extenso))) << texto.toStdString();
    }
}

TEST_F(ReciboDePagamento, LocalizaContratosVendasEAcordos) {
    const int comprador = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Bruno Comprador') RETURNING idPessoa");
    const int venda = insere("INSERT INTO qrvVenda (cdVenda, idFilial, idPessoaCompra) VALUES (456, :f, :p) RETURNING idVenda",
                             {{"f", filial}, {"p", comprador}});
    // One agreement hangs from the sale and the next from the contract, each with only that one
    // link, so the person found comes from the buyer in the first and from the holder in the
    // second.
    insere("INSERT INTO qrvAcordo (idVenda) VALUES (:v) RETURNING idAcordo", {{"v", venda}});
    insere("INSERT INTO qrvAcordo (idContrato) VALUES (:c) RETURNING idAcordo", {{"c", contrato}});
    // The people were written without their procedures: their searchable copy is brought in line.
    qrv::db::rebuildFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa);
    TfrmLocalizaMVA l;
    l.show();
    EXPECT_EQ(l.windowTitle(), "Localiza");  // no trailing blanks in its title bar
    // Gives the number of rows, or 0 when the search did not leave the query open.
    const auto busca = [&](int tipo, const QString& por, const QString& texto) {
        l.rgQuorvanel->findChildren<QRadioButton*>().at(tipo)->click();
        l.cmbLocalizaPor->setCurrentText(por);
        l.EdtLocaliza->setText(texto);
        l.btnBtnLocaliza->click();
        return l.qry.isOpen() ? l.qry.recordCount() : 0;
    };
    // Titles of the visible columns only, as the dialog hides the ones that do not apply to the
    // result.
    const auto titulos = [&] {
        QStringList t;
        for (int i = 0; i < l.dbg->model()->columnCount(); ++i)
            if (!l.dbg->isColumnHidden(i)) t << l.dbg->model()->headerData(i, Qt::Horizontal).toString();
        return t;
    };
    // Sale 456 exists, but the search is among contracts, so nothing may be found.
    EXPECT_EQ(busca(0, "Cod. Venda", "456"), 0);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Registro foi localizado!");
    EXPECT_EQ(busca(0, "Contrato", "77x"), 0);
    EXPECT_EQ(busca(2, "Cod. Venda", "456"), 1);
    EXPECT_EQ(l.qry.asString("Pessoa"), "Bruno Comprador");
    // Agreements by holder, else buyer; the first row decides the code column.
    EXPECT_EQ(busca(3, "Titular", "Bru"), 1);
    EXPECT_EQ(titulos(), (QStringList{"Venda", "Pessoa"}));
    EXPECT_EQ(busca(3, "Titular", "Ana"), 1);
    EXPECT_EQ(l.qry.asString("Tipo"), "Acordo");
    EXPECT_EQ(titulos(), (QStringList{"Contrato", "Pessoa"}));
}

}  // namespace
