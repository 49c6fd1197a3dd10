// The register of the installment options of a branch's plot items: the master's save checks, an
// option added, shown and changed without losing cents, empty values stored as Null, and the
// deletion of the ticked options after a question, all or nothing.
#include "contracts/ufrmCadParcelamento.h"
#include "contracts/ufrmIncluirParcela.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "registers/EstruturaDeTeste.h"
#include "support/DinheiroDeTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using qrv::Money;

namespace {

using teste::m;

// Drives the installment window and its option dialog through their buttons, then compares the
// messages, the list texts and the stored rows. SetUp seeds the items before it opens the window,
// and a test that works with options first saves a master record through novoItemDaFilial. The
// dialog is answered by a handler that has to be registered before the click that opens it,
// because the handler works while that click is still running. The list is read as text by linha,
// while queries check the tables behind it.
class CadastroDeParcelamentos : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        // One item is a plot and the other is not, so the item combo can be seen to filter by
        // flJazigo.
        insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('JAZIGO DUPLO', 1, 1) RETURNING idItem", {});
        insere("INSERT INTO qrvItem (nmItem, idTipoItem, flJazigo) VALUES ('COROA DE FLORES', 1, 0) RETURNING idItem", {});
        janela = std::make_unique<TfrmCadParcelamento>();
        janela->show();
    }
    void TearDown() override {
        // The window goes first, so that it does not outlive the state the base fixture tears
        // down.
        janela.reset();
        EstruturaDeTeste::TearDown();
    }
    QComboBox* combo(const char* nome) { return ctl<QComboBox>(*janela, nome); }
    // A master record saved through the window, its options page shown.
    void novoItemDaFilial() {
        janela->tbtInclui->click();
        escolhe(combo("cbbFilial"), "CEMITÉRIO NORTE");
        escolhe(combo("cbbItem"), "JAZIGO DUPLO");
        janela->tbtGrava->click();
        // A failed ASSERT leaves only this helper: the calling test would go on without a saved
        // master.
        ASSERT_GT(janela->ChaveID, 0);
        janela->pgcDados->setCurrentWidget(janela->findChild<QWidget*>("TabSheet1"));
    }
    // The option dialog answered: `preenche` fills it, then OK.
    void responde(std::function<void(TfrmIncluirParcela&)> preenche, QStringList* vistos = nullptr) {
        // The handler keeps a copy of `preenche` but only the pointer `vistos`, so that list must
        // live until the dialog is answered. The cast to a reference throws std::bad_cast if
        // another kind of dialog opens.
        dialogos->aoAbrirModal([preenche, vistos](QDialog& d) {
            auto& p = dynamic_cast<TfrmIncluirParcela&>(d);
            if (vistos)
                *vistos << QString::number(p.edtQtd->Valor()) << p.edtValor->Valor().toPtBr() << p.edtDesconto->Valor().toPtBr()
                        << p.edtVlEntrada->Valor().toPtBr() << QString::number(p.chkEntrada->isChecked())
                        << QString::number(p.chkJuros->isChecked()) << p.edtPrcJuros->Valor().toPtBr()
                        << p.edtParcelaAntiga->Valor().toPtBr() << QString::number(p.chkAVista->isChecked());
            // The fields are read before this call, so `vistos` holds what the dialog opened with
            // and not what the test types.
            preenche(p);
            p.btnOK->click();
            return p.result();
        });
    }
    QStringList linha(int i) {
        QStringList r;
        for (int c = 0; c < 8; ++c) r << janela->lsvParcelas->topLevelItem(i)->text(c);
        return r;
    }

    std::unique_ptr<TfrmCadParcelamento> janela;
};

TEST_F(CadastroDeParcelamentos, TheMasterNeedsABranchAndAPlotItem) {
    janela->tbtInclui->click();
    EXPECT_EQ(combo("cbbItem")->count(), 2);  // only plot items, after "-- ESCOLHA UM ITEM --"
    // Both combos are untouched here, yet only the branch is reported: the item's message comes
    // once a branch is chosen.
    janela->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Uma Filial!");
    escolhe(combo("cbbFilial"), "CEMITÉRIO NORTE");
    janela->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Um Item!");
    escolhe(combo("cbbItem"), "JAZIGO DUPLO");
    janela->tbtGrava->click();
    // One row in total, so the two refused saves wrote nothing.
    EXPECT_EQ(conta("qrvItemJazigoFilial"), 1);
    EXPECT_EQ(valor("SELECT flAssociado FROM qrvItemJazigoFilial").toInt(), 0);
}

TEST_F(CadastroDeParcelamentos, AnOptionIsAddedShownAndChangedWithoutLosingCents) {
    novoItemDaFilial();
    // The amounts have uneven cents and no two are alike, so both a rounding loss and a swap of
    // two columns would show.
    responde([](TfrmIncluirParcela& p) {
        p.edtQtd->SetValor(12);
        // A click also emits clicked, which setChecked does not, so the box behaves as it does for
        // a user.
        p.chkEntrada->click();
        p.edtVlEntrada->SetValor(m("200,00"));
        p.edtValor->SetValor(m("100,37"));
        p.edtDesconto->SetValor(m("95,13"));
        p.chkJuros->click();
        p.edtPrcJuros->SetValor(m("2,75"));
        p.edtVlComissao->SetValor(m("40,01"));
        p.edtParcelaAntiga->SetValor(m("90,99"));
        p.chkAVista->setChecked(true);
    });
    janela->btnIncluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Parcelamento Incluído com Sucesso!");
    ASSERT_EQ(janela->lsvParcelas->topLevelItemCount(), 1);
    // The total is the entry plus all installments at the full value: 12 x 100,37 = 1.204,44, and
    // with 200,00 it makes 1.404,44. The discounted value plays no part in it.
    EXPECT_EQ(linha(0), (QStringList{"12", "R$ 200,00", "R$ 100,37", "R$ 95,13", "R$ 1.404,44", "R$ 2,75 %", "R$ 40,01", "SIM"}));

    // "Alterar Parcela" opens with the stored values and OK writes them back unchanged.
    QStringList vistos;
    janela->lsvParcelas->setCurrentItem(janela->lsvParcelas->topLevelItem(0));
    responde([](TfrmIncluirParcela&) {}, &vistos);
    janela->btnAlterar->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Parcelamento alterado com sucesso!");
    EXPECT_EQ(vistos, (QStringList{"12", "100,37", "95,13", "200,00", "1", "1", "2,75", "90,99", "1"}));
    // The names pair by position with `esperados`. VlParcelaAntigo has no column in the list, so
    // it is checked here and in the dialog.
    const QStringList colunas{"VlParcela", "vlParcelaDesconto", "vlEntrada", "prcJuros", "vlComissao", "VlParcelaAntigo"};
    const QStringList esperados{"100,37", "95,13", "200,00", "2,75", "40,01", "90,99"};
    for (int i = 0; i < colunas.size(); ++i)
        EXPECT_EQ(Money::fromVariant(valor("SELECT " + colunas[i] + " FROM qrvParcelamentoJazigo")).toPtBr(), esperados[i])
            << colunas[i].toStdString();
}

TEST_F(CadastroDeParcelamentos, EmptyValuesAreStoredAsNullAndTheDialogChecksItsValues) {
    novoItemDaFilial();
    QStringList recusas;
    // A refused OK leaves the dialog open, so one handler can press it three times: without a
    // quantity, without a value, and at last with both.
    dialogos->aoAbrirModal([&](QDialog& d) {
        auto& p = dynamic_cast<TfrmIncluirParcela&>(d);
        p.btnOK->click();
        recusas << dialogos->ultimaMensagem();
        p.edtQtd->SetValor(12);
        p.btnOK->click();
        recusas << dialogos->ultimaMensagem();
        p.edtValor->SetValor(m("100,00"));
        p.btnOK->click();
        return p.result();
    });
    janela->btnIncluiObs->click();
    EXPECT_EQ(recusas, (QStringList{"Informe a parcela!", "Informe o Valor da Parcela Atual!"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvParcelamentoJazigo WHERE vlEntrada IS NULL AND vlParcelaDesconto IS NULL "
                    "AND prcJuros IS NULL AND vlComissao IS NULL AND VlParcelaAntigo IS NULL AND flAvista = 0")
                  .toInt(),
              1);
    // Null does not look the same in every column: entry and discount stay blank, interest reads
    // N\C and commission R$ 0,00. Without an entry the total is 12 x 100,00.
    EXPECT_EQ(linha(0), (QStringList{"12", "", "R$ 100,00", "", "R$ 1.200,00", "N\\C", "R$ 0,00", "NÃO"}));
    QStringList vistos;
    janela->lsvParcelas->setCurrentItem(janela->lsvParcelas->topLevelItem(0));
    responde([](TfrmIncluirParcela&) {}, &vistos);
    janela->btnAlterar->click();
    EXPECT_EQ(vistos.mid(4, 2), (QStringList{"0", "0"}));  // neither entry nor interest ticked
}

TEST_F(CadastroDeParcelamentos, TickedOptionsAreDeletedAfterTheQuestion) {
    novoItemDaFilial();
    for (int qtd : {6, 12, 24}) {
        responde([qtd](TfrmIncluirParcela& p) {
            p.edtQtd->SetValor(qtd);
            p.edtValor->SetValor(m("50,00"));
        });
        janela->btnIncluiObs->click();
    }
    janela->btnExcluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha pelo Menos um Parcelamento para Excluir!");
    ASSERT_EQ(janela->lsvParcelas->topLevelItemCount(), 3);
    // Rows 0 and 2 hold the options of 6 and 24 installments.
    for (int i : {0, 2}) janela->lsvParcelas->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // After a "No" the ticks stay, so the next click can delete without ticking again.
    dialogos->responde(qrv::ui::Resposta::Nao);
    janela->btnExcluiObs->click();
    EXPECT_EQ(conta("qrvParcelamentoJazigo"), 3);
    dialogos->responde(qrv::ui::Resposta::Sim);
    janela->btnExcluiObs->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Parcela Removida com Sucesso!");
    // Only the option of 12 is left, so the query needs no WHERE.
    EXPECT_EQ(valor("SELECT QtdParcela FROM qrvParcelamentoJazigo").toInt(), 12);
    EXPECT_EQ(janela->lsvParcelas->topLevelItemCount(), 1);
}

}  // namespace
