// The sale register's payment receipt, printed for the paid invoice the clerk picks in the page
// "Faturas" and refused without one; and sale keys beyond 32 bits: a sale found, changed and printed
// as itself (not as the sale its key would be cut to), and the next new sale taking the key after it.
#include "VendasDeTeste.h"
#include "support/MouseETecladoDeTeste.h"

#include <QApplication>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

using qrv::Money;
using teste::clica;

namespace {

// Drives the sale window with simulated mouse and keyboard input, and reads the results from the
// database, the dialogs and the prepared report. SetUp gives the branch the company data that the
// receipt prints; a test then saves a sale, adds invoices by SQL, clicks one in the list and asks
// for the receipt. The order matters: the invoice must exist before its page is opened, and the
// handler that reads the report must be registered before the menu is used. The key of the current
// sale is taken from the window's ChaveID, which is 64 bits wide throughout.
class ReciboDaVenda : public VendasDeTeste {
protected:
    // A failed ASSERT in the base SetUp only returns from that function, so the failure is checked
    // before anything here relies on its records.
    void SetUp() override {
        VendasDeTeste::SetUp();
        if (HasFatalFailure()) return;
        const int empresa = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Quorvanel Serviços Ltda') RETURNING idEmpresa", {});
        insere("UPDATE tbgFilial SET idEmpresa = :e, cdCNPJ = '11222333000181', idLogradouro = :r, nnEndereco = '500', "
               "cdTelefones = '(85) 3000-0000' WHERE idFilial = :f RETURNING idFilial",
               {{"e", empresa}, {"r", rua}, {"f", filial}});
    }

    // Events are processed after the activation request so that the window can become active
    // before the simulated input starts.
    std::unique_ptr<TfrmCadVenda> abreAtiva() {
        auto j = abreVenda();
        j->activateWindow();
        QApplication::processEvents();
        return j;
    }
    // The sale's product and one invoice of it, paid or not.
    qint64 fatura(qint64 venda, const char* referencia, const char* valor, const char* pago) {
        // Each call also adds an item, so a sale given two invoices through this helper gets two
        // more items as well.
        insere("INSERT INTO qrvItemVenda (idVenda, idItem, qtItem, vlItem) VALUES (:v, :i, 1, :vl) RETURNING idItemVenda",
               {{"v", venda}, {"i", itemLapide}, {"vl", valor}});
        // A null `pago` leaves both the payment date and the paid amount NULL, which makes the
        // invoice unpaid; otherwise it counts as paid in full.
        const int f = insere("INSERT INTO cntFatura (cdReferencia, dtVencimento, dtPago, vlFatura, vlPago, idTipoFatura) "
                             "VALUES (:r, :venc, :p, :vl, :vp, 12) RETURNING idFatura",
                             {{"r", referencia},
                              {"venc", QDateTime(QDate(2024, 6, 10), QTime(0, 0))},
                              {"p", pago ? QVariant(QDateTime::fromString(QString::fromUtf8(pago), Qt::ISODate)) : QVariant()},
                              {"vl", valor},
                              {"vp", pago ? QVariant(valor) : QVariant()}});
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda, idFormaPagamento) VALUES (:f, :v, :p) RETURNING idFaturaVenda",
               {{"f", f}, {"v", venda}, {"p", boleto}});
        return f;
    }
    static void abreAba(QTabWidget* abas, const QString& titulo) {
        // Tab titles may hold an & that marks the shortcut key, so it is taken out before
        // comparing. tabText returns a copy, and the tab itself keeps its title.
        for (int i = 0; i < abas->count(); ++i)
            if (abas->tabText(i).remove('&') == titulo) return clica(abas->tabBar(), abas->tabBar()->tabRect(i).center());
        FAIL() << "sem aba " << titulo.toStdString();
    }
    // The invoice page with the row of `referencia` clicked (none when empty).
    static void clicaNaFatura(TfrmCadVenda& j, const QString& referencia) {
        abreAba(j.pgcDados, "Faturas");
        // The list is searched by the text of its first column. An empty reference matches no row,
        // so the page is opened and nothing is clicked.
        for (int i = 0; i < j.lsvFaturas->topLevelItemCount(); ++i)
            if (j.lsvFaturas->topLevelItem(i)->text(0) == referencia)
                clica(j.lsvFaturas->viewport(), j.lsvFaturas->visualItemRect(j.lsvFaturas->topLevelItem(i)).center());
    }
    // "Imprimir" -> "Recibo de Pagamento"; the receipt's laid-out text when it is shown.
    QString imprimeRecibo(TfrmCadVenda& j) {
        QString texto;
        // The handler goes in first because a modal dialog holds up the menu call until it closes.
        // It reads the text from the prepared pages, not from the screen.
        dialogos->aoAbrirModal([&j, &texto](QDialog&) {
            const auto& r = j.frxRecibo.prepared();
            for (int p = 0; p < r.pageCount(); ++p) texto += r.texts(p).join(' ') + ' ';
            // Runs of blanks and line breaks become single blanks, so a sentence that the layout
            // wraps can still be found whole.
            texto = texto.simplified();
            return 0;
        });
        teste::escolheNoMenu(j.tbtImprimir, QStringLiteral("Recibo de Pagamento"));
        // No text means that the receipt was not shown. The waiting handler is then dropped, as it
        // refers to the local `texto` and would outlive it.
        if (texto.isEmpty()) dialogos->esqueceModais();
        return texto;
    }
};

}  // namespace

TEST_F(ReciboDaVenda, ThePaidInvoiceChosenPrintsItsReceipt) {
    auto j = abreAtiva();
    novaVenda(*j, true);
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    const qint64 venda = j->ChaveID;
    fatura(venda, "001", "131.00", "2024-06-08T15:20:00");
    clicaNaFatura(*j, "001");
    const QString texto = imprimeRecibo(*j);
    // The fragments cover values that are derived and not just copied: the amount in words, the
    // date written out, the formatted CNPJ and the company name in capitals. The payment form
    // comes from the invoice's link to the sale.
    for (const QString& trecho :
         {QStringLiteral("RECIBO DE PAGAMENTO"), QStringLiteral("R$ 131,00"),
          QStringLiteral("Recebemos de Ana Souza a importância de R$ 131,00 (cento e trinta e um reais), referente à parcela "
                         "001 da venda de item nº ") + QString::number(venda) +
              QStringLiteral(" (Lápide de granito), com vencimento em 10/06/2024 e pagamento em 08/06/2024, na forma Boleto."),
          QStringLiteral("Fortaleza - CE, 6 de maio de 2024."), QStringLiteral("Maria Operadora"),
          QStringLiteral("QUORVANEL SERVIÇOS LTDA - CNPJ 11.222.333/0001-81"),
          QStringLiteral("Rua das Flores, 500 - Centro - Fortaleza - CE - Fone: (85) 3000-0000")})
        EXPECT_TRUE(texto.contains(trecho)) << trecho.toStdString() << "\n" << texto.toStdString();
    // Printing clears the selection, so another receipt requires choosing an invoice again.
    EXPECT_TRUE(j->lsvFaturas->selectedItems().isEmpty());
}

TEST_F(ReciboDaVenda, WithoutAPaidInvoiceChosenNothingIsPrinted) {
    auto j = abreAtiva();
    novaVenda(*j, true);
    ASSERT_EQ(dialogos->mensagens().size(), 0u) << dialogos->ultimaMensagem().toStdString();
    fatura(j->ChaveID, "001", "131.00", "2024-06-08T15:20:00");
    fatura(j->ChaveID, "002", "131.00", nullptr);
    struct Caso { const char* linha; const char* mensagem; };
    // The two refusals have different messages: nothing selected, and an unpaid invoice selected.
    // The sale also has a paid invoice, 001, which must not be printed in place of the one chosen.
    for (const Caso& c : {Caso{"", "Selecione a Fatura que Deseja Imprimir o Recibo!"},
                          Caso{"002", "Selecione uma Fatura Paga!"}}) {
        SCOPED_TRACE(c.linha);
        // Messages from the previous case are cleared, so the one read below belongs to this case.
        dialogos->limpa();
        clicaNaFatura(*j, QString::fromUtf8(c.linha));
        EXPECT_TRUE(imprimeRecibo(*j).isEmpty());
        EXPECT_EQ(dialogos->ultimaMensagem().toStdString(), c.mensagem);
        EXPECT_TRUE(j->lsvFaturas->selectedItems().isEmpty());
    }
}

TEST_F(ReciboDaVenda, SaleKeysBeyondThirtyTwoBitsAreFoundChangedPrintedAndTakenAsThemselves) {
    // Two sales: one keyed 100, and one keyed 2^32 + 100, which a 32-bit key would take for the first.
    const qint64 grande = (Q_INT64_C(1) << 32) + 100;
    {
        auto j = abreVenda();
        novaVenda(*j, true);
        const qint64 primeira = j->ChaveID;
        novaVenda(*j, true);
        const qint64 segunda = j->ChaveID;
        ASSERT_NE(primeira, segunda);
        // The sales are created through the window and rekeyed by SQL, number and key together.
        // That window closes with the block, so the next one has to find the sale by searching.
        insere("UPDATE qrvVenda SET idVenda = 100, cdVenda = 100 WHERE idVenda = :v RETURNING idVenda", {{"v", primeira}});
        insere("UPDATE qrvVenda SET idVenda = :g, cdVenda = :g WHERE idVenda = :v RETURNING idVenda",
               {{"g", grande}, {"v", segunda}});
    }
    fatura(grande, "001", "131.00", "2024-06-08T15:20:00");

    auto j = abreAtiva();
    clica(j->EdtTextoLocaliza);
    teste::digita(j->EdtTextoLocaliza, QString::number(grande));
    teste::aperta(j->EdtTextoLocaliza, Qt::Key_Return);
    // Exactly one row must come back: a shortened key would find sale 100, and the ChaveID check
    // after the double click tells the two apart.
    ASSERT_EQ(j->QRY.recordCount(), 1);
    teste::clicaDuasVezes(j->dbg, 0);
    EXPECT_EQ(j->ChaveID, grande);
    EXPECT_EQ(edit(*j, "edtcdVenda")->text(), QString::number(grande));

    clica(j->tbtAltera);
    auto* observacoes = edit(*j, "edtObservacoes");
    clica(observacoes);
    teste::digita(observacoes, "Entrega em junho");
    clica(j->tbtGrava);
    EXPECT_EQ(daVenda("dsObservacoes", grande).toString(), "Entrega em junho");
    // The other sale's notes must still be empty, which shows that the update did not reach key
    // 100.
    EXPECT_TRUE(daVenda("dsObservacoes", 100).toString().isEmpty());
    EXPECT_EQ(j->ChaveID, grande);

    clicaNaFatura(*j, "001");
    const QString texto = imprimeRecibo(*j);
    EXPECT_TRUE(texto.contains("da venda de item nº " + QString::number(grande))) << texto.toStdString();

    // The next sale takes the key after it, and the window holds that key.
    if (con().backend() == qrv::db::Backend::PostgreSQL)
        valor("SELECT setval('qrvvenda_idvenda_seq', :g)", {{"g", grande}});
    // Changing a key with UPDATE does not advance a PostgreSQL sequence, hence the setval before
    // this; after it the sequence hands out grande + 1.
    novaVenda(*j, false);
    EXPECT_EQ(j->ChaveID, grande + 1) << dialogos->ultimaMensagem().toStdString();
    // The number is compared as a 64-bit value too, because toInt could not hold it.
    EXPECT_EQ(daVenda("cdVenda", grande + 1).toLongLong(), grande + 1);
    EXPECT_EQ(edit(*j, "edtcdVenda")->text(), QString::number(grande + 1));
}
