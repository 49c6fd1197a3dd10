// The contract and sale locator of the invoice corrections, and the pattern the correction windows
// share: the kinds and their search entries, a sale without contract, two-kind mode, and a
// cancelled locator.
#include "CorrecoesDeTeste.h"
#include "billing/ufrmDispensarFaturas.h"
#include "billing/ufrmExclusaoFaturasQuorv.h"
#include "platform/db/NameSearch.h"
#include "records/tbgPessoa.h"

namespace {

class LocalizaQuorvanel : public CorrecoesDeTeste {
protected:
    // Two sales with the same buyer, differing in contract and item: 4455 has the contract and a
    // plot, 4460 has no contract and sells flowers. A search by person matches both, so only the
    // kind can tell them apart.
    void SetUp() override {
        CorrecoesDeTeste::SetUp();
        comprador = insere("INSERT INTO tbgPessoa (nmPessoa) VALUES ('Bruno Comprador') RETURNING idPessoa");
        const int tipo = insere("INSERT INTO qrvTipoItem (nmTipoItem) VALUES ('Jazigo') RETURNING idTipoItem");
        jazigo = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Jazigo duplo', :t, 1) RETURNING idItem",
                        {{"t", tipo}});
        flores = insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('Coroa de flores', :t, 0) RETURNING idItem",
                        {{"t", tipo}});
        comContrato = venda(4455, contrato, jazigo);
        semContrato = venda(4460, QVariant(), flores);
    }
    // Writes the sale, its item, one invoice 001 and the link between them, and returns the sale's
    // key, not its code. A null idContrato leaves both the sale and the invoice without contract.
    int venda(int codigo, const QVariant& idContrato, int item) {
        const int v = insere("INSERT INTO qrvVenda (cdVenda, idContrato, idPessoaCompra, flCancelada) VALUES (:n, :c, :p, 0) "
                             "RETURNING idVenda",
                             {{"n", codigo}, {"c", idContrato}, {"p", comprador}});
        insere("INSERT INTO qrvItemVenda (idVenda, idItem) VALUES (:v, :i) RETURNING idItemVenda", {{"v", v}, {"i", item}});
        Fatura f;
        f.idContrato = idContrato;
        f.cdReferencia = "001";
        f.dtVencimento = QDateTime(QDate(2025, 4, 5), QTime(0, 0));
        f.idTipoFatura = 12;
        const int id = inclui(f);
        insere("INSERT INTO qrvFaturaVenda (idFatura, idVenda) VALUES (:f, :v) RETURNING idFaturaVenda", {{"f", id}, {"v", v}});
        return v;
    }
    static QStringList opcoes(const QComboBox& cmb) {
        QStringList s;
        for (int i = 0; i < cmb.count(); ++i) s << cmb.itemText(i);
        return s;
    }
    // The kind is picked by its position among the buttons, so the numbers shift in two-kind mode:
    // 0 is maintenance normally, but plot sales once maintenance is removed.
    static void escolheTipo(TfrmLocalizaQuorvanel& l, int tipo) { l.rgQuorvanel->findChildren<QRadioButton*>().at(tipo)->click(); }
    // Walks the window's own query and leaves it past the last row. A test that reads a field
    // afterwards must go back to a row first. A null contract code shows as an empty part.
    static QStringList resultado(TfrmLocalizaQuorvanel& l) {
        QStringList s;
        for (l.qry.first(); !l.qry.eof(); l.qry.next())
            s << QStringLiteral("%1|%2|%3").arg(l.qry.asString("Contrato"), l.qry.asString("Pessoa"), l.qry.asString("idVenda"));
        return s;
    }
    int comprador = 0, jazigo = 0, flores = 0, comContrato = 0, semContrato = 0;
};

TEST_F(LocalizaQuorvanel, KindsAndSearchEntries) {
    insere("INSERT INTO qrvContrato (cdContrato, idPessoa) VALUES (778, :p) RETURNING idContrato", {{"p", comprador}});
    TfrmLocalizaQuorvanel l;
    l.show();
    EXPECT_EQ(l.windowTitle(), "Localizar Faturas do Quorvanel");
    EXPECT_EQ(opcoes(*l.cmbLocalizaPor), (QStringList{"Contrato", "Titular"}));
    escolheTipo(l, 1);
    EXPECT_EQ(opcoes(*l.cmbLocalizaPor), (QStringList{"Contrato", "Titular", "Cod. Venda"}));
    // "Cod. Venda" chosen and back to "Manutenção": no entry chosen, and a search lists every contract.
    l.cmbLocalizaPor->setCurrentIndex(2);
    escolheTipo(l, 0);
    // The sale code entry sits at index 2 and does not exist for maintenance, so the choice is
    // dropped to -1 instead of sliding to another entry.
    EXPECT_EQ(l.cmbLocalizaPor->currentIndex(), -1);
    QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
    EXPECT_EQ(resultado(l), (QStringList{"777|Ana Titular|0", "778|Bruno Comprador|0"}));
    // "Titular" searches the holder's name from its start (the people were written without their
    // procedures: their searchable copy is brought in line first); "Contrato" with an empty text finds none.
    qrv::db::rebuildFoldedCopy(con(), qrv::registros::pessoas::kNomeDaPessoa);
    // The search reads a folded copy of the names, which is why "ana" finds "Ana Titular" and why
    // the copy had to be rebuilt just before.
    l.cmbLocalizaPor->setCurrentText("Titular");
    l.EdtLocaliza->setText("ana");
    QTest::keyClick(l.EdtLocaliza, Qt::Key_Return);
    EXPECT_EQ(resultado(l), QStringList{"777|Ana Titular|0"});
    l.cmbLocalizaPor->setCurrentText("Contrato");
    l.EdtLocaliza->clear();
    QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhuma Registro foi localizado!");
    // The sales, by their code's beginning; a sale without contract has contract key 0.
    escolheTipo(l, 2);
    l.cmbLocalizaPor->setCurrentText("Cod. Venda");
    // "44" is the beginning of both 4455 and 4460, so both sales come back, the one without
    // contract included.
    l.EdtLocaliza->setText("44");
    QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
    EXPECT_EQ(resultado(l), (QStringList{QStringLiteral("777|Bruno Comprador|%1").arg(comContrato),
                                         QStringLiteral("|Bruno Comprador|%1").arg(semContrato)}));
    // Returns to the second row, the sale without contract, because reading the results left the
    // cursor at the end.
    l.qry.first();
    l.qry.next();
    EXPECT_EQ(l.qry.asInteger("idContrato"), 0);
    EXPECT_EQ(l.TipoEscolhido(), TfrmLocalizaQuorvanel::Venda);
}

TEST_F(LocalizaQuorvanel, TwoKindModeSeparatesPlotSalesFromProductSales) {
    TfrmLocalizaQuorvanel l;
    // Called before show, so the window opens with two kinds, plot sales already chosen and the
    // sale code among its entries.
    l.RemoveManutencao();
    l.show();
    EXPECT_EQ(l.rgQuorvanel->findChildren<QRadioButton*>().size(), 2);
    EXPECT_EQ(opcoes(*l.cmbLocalizaPor), (QStringList{"Contrato", "Titular", "Cod. Venda"}));
    l.cmbLocalizaPor->setCurrentText("Titular");
    // The search text is empty here, and by holder that means no restriction. By contract, as the
    // other test shows, an empty text finds nothing.
    QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
    EXPECT_EQ(resultado(l), QStringList{QStringLiteral("777|Bruno Comprador|%1").arg(comContrato)});
    EXPECT_EQ(l.TipoEscolhido(), TfrmLocalizaQuorvanel::Jazigo);
    escolheTipo(l, 1);
    QTest::mouseClick(l.btnLocaliza, Qt::LeftButton);
    EXPECT_EQ(resultado(l), QStringList{QStringLiteral("|Bruno Comprador|%1").arg(semContrato)});
}

TEST_F(LocalizaQuorvanel, SaleWithoutContractAndCancelledLocator) {
    // A sale without contract: empty header; the deletion lists its invoices, the waiver none.
    localiza(2, "Cod. Venda", "4460");
    TfrmExclusaoFaturasQuorv exclusao;
    exclusao.show();
    EXPECT_TRUE(exclusao.lblContrato->text().isEmpty());
    EXPECT_EQ(linhas(*exclusao.LsvFaturas, {0}), QStringList{"001"});
    localiza(2, "Cod. Venda", "4460");
    TfrmDispensarFaturas dispensa;
    dispensa.show();
    EXPECT_EQ(dispensa.LsvFaturas->topLevelItemCount(), 0);

    // Cancelling the locator empties the header and the list: no action runs on rows no longer shown.
    localizaContrato();
    TfrmDispensarFaturas j;
    j.show();
    // The invoice is added after the window has loaded its list, so it can only appear once the
    // contract is located again.
    parcela("04/2025", QDate(2025, 4, 10), 1000);
    localizaContrato();
    QTest::mouseClick(j.BtnOutroContrato, Qt::LeftButton);
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 1);
    dialogos->aoAbrirModal([](QDialog&) { return qrv::ui::mrCancel; });
    j.edtMotivo->setText("Motivo escrito antes de trocar");
    QTest::mouseClick(j.BtnOutroContrato, Qt::LeftButton);
    EXPECT_TRUE(j.lblContrato->text().isEmpty());
    EXPECT_TRUE(j.lblTitular->text().isEmpty());
    EXPECT_TRUE(j.edtMotivo->text().isEmpty());
    EXPECT_EQ(j.LsvFaturas->topLevelItemCount(), 0);
    // The reason is empty too by now, yet the message is about marking an invoice: that check
    // comes first, and with an empty list it stops the action.
    QTest::mouseClick(j.btnDispensar, Qt::LeftButton);
    EXPECT_EQ(dialogos->ultimaMensagem(), "Marque pelo menos uma fatura para excluir!");
}

}  // namespace
