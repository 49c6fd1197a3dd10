// The plot locator as its openers use it: filters by place, sector, block and type, a code found by
// Enter and then confirmed, a row chosen with the mouse, the refusals, and the free-plots filter of
// the contract register with its place fixed.
#include "EstruturaDeTeste.h"
#include "registers/ufrmLocalizaJazigo.h"
#include "support/MouseETecladoDeTeste.h"

#include <functional>

namespace {

QStringList codigos(const QTreeWidget* lista) {
    QStringList t;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) t << lista->topLevelItem(i)->text(0);
    return t;
}

class LocalizaJazigo : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        campo = lugar("CAMPO SANTO");
        memorial = lugar("MEMORIAL", true, false);
        const int s1 = setor("1", campo);
        const int s2 = setor("2", campo);
        a = quadra("A", s1);
        b = quadra("B", s1);
        c = quadra("C", s2);
        const int ala = setor("ALA", memorial);
        const int simples = tipo("SIMPLES");
        duplo = tipo("DUPLO");
        for (const char* cd : {"10", "2", "1"}) jazigo(cd, a, simples);
        dezB = jazigo("10", b, duplo);
        jazigo("7", c, simples);
        nicho = jazigo("N1", quadra("B1", ala), tipo("NICHO", true, false), true);
    }
    // The locator shown as an opener shows it.
    std::unique_ptr<TfrmLocalizaJazigo> abre(int idLocal = 0, bool livres = false) {
        auto l = std::make_unique<TfrmLocalizaJazigo>();
        l->idLocal = idLocal;
        l->flInclusaoJazigoContrato = livres;
        l->show();
        return l;
    }
    void procuraCodigo(TfrmLocalizaJazigo& l, const QString& codigo) {
        l.EdtTextoLocaliza->setText(codigo);
        teclaEnter(l.EdtTextoLocaliza);
    }
    int campo = 0, memorial = 0, a = 0, b = 0, c = 0, duplo = 0, dezB = 0, nicho = 0;
};

}  // namespace

TEST_F(LocalizaJazigo, FiltersNarrowThePlotsOfThePlace) {
    auto l = abre();
    EXPECT_EQ(l->windowTitle(), "Localiza Jazigo");
    EXPECT_EQ(itens(l->cbbLocal), QStringList({"--TODOS OS LOCAIS", "CAMPO SANTO", "MEMORIAL"}));
    EXPECT_EQ(itens(l->cbbTipo), QStringList({"--TODOS OS TIPOS DE JAZIGO", "DUPLO", "NICHO", "SIMPLES"}));
    EXPECT_EQ(l->cbbSetor->count(), 0);
    EXPECT_EQ(l->cbbQuadra->count(), 0);
    EXPECT_EQ(l->LSVJaz->topLevelItemCount(), 0);

    escolhe(l->cbbLocal, "CAMPO SANTO");
    EXPECT_EQ(itens(l->cbbSetor), QStringList({"--TODOS OS SETORES", "1", "2"}));
    EXPECT_EQ(itens(l->cbbQuadra), QStringList({"--TODAS AS QUADRAS"}));
    // By sector, then numbered codes in the order a reader expects.
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"1", "2", "10", "10", "7"}));
    EXPECT_EQ(l->LSVJaz->topLevelItem(0)->text(3), "CAMPO SANTO");
    EXPECT_TRUE(l->LSVJaz->selectedItems().isEmpty());
    escolhe(l->cbbSetor, "1");
    EXPECT_EQ(itens(l->cbbQuadra), QStringList({"--TODAS AS QUADRAS", "A", "B"}));
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"1", "2", "10", "10"}));
    escolhe(l->cbbQuadra, "B");
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"10"}));
    escolhe(l->cbbQuadra, "--TODAS AS QUADRAS");
    escolhe(l->cbbTipo, "DUPLO");
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"10"}));
    // Vertical drawers are offered like plots.
    escolhe(l->cbbLocal, "MEMORIAL");
    escolhe(l->cbbTipo, "--TODOS OS TIPOS DE JAZIGO");
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"N1"}));
    procuraCodigo(*l, "n1");
    l->btnOk->click();
    EXPECT_EQ(l->result(), qrv::ui::mrOk);
    EXPECT_EQ(l->idJazigo, nicho);
    // The first place item lists nothing.
    auto outro = abre();
    escolhe(outro->cbbLocal, "CAMPO SANTO");
    escolhe(outro->cbbLocal, "--TODOS OS LOCAIS");
    EXPECT_EQ(outro->LSVJaz->topLevelItemCount(), 0);
}

TEST_F(LocalizaJazigo, ACodeFoundIsSelectedAndTheSelectedRowIsConfirmed) {
    auto l = abre();
    escolhe(l->cbbLocal, "CAMPO SANTO");
    // Nothing selected yet: "Ok" confirms nothing.
    l->btnOk->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Você Deve Informar um Jazigo!");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    EXPECT_NE(l->result(), qrv::ui::mrOk);

    // Only the listed rows are searched: a code of another place is not found.
    procuraCodigo(*l, "N1");
    EXPECT_EQ(dialogos->ultimaMensagem(), "jazigo Não Encontrado para o Código Informado!");
    EXPECT_EQ(l->idJazigo, 0);

    procuraCodigo(*l, "10");
    ASSERT_EQ(l->LSVJaz->selectedItems().size(), 1);
    EXPECT_EQ(l->LSVJaz->selectedItems().front(), l->LSVJaz->topLevelItem(2));
    EXPECT_GT(l->idJazigo, 0);
    // Changing a filter refills the list with nothing selected: confirming is refused.
    escolhe(l->cbbTipo, "DUPLO");
    EXPECT_TRUE(l->LSVJaz->selectedItems().isEmpty());
    l->btnOk->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Você Deve Informar um Jazigo!");

    // Found, then another row clicked: that row is confirmed.
    escolhe(l->cbbTipo, "--TODOS OS TIPOS DE JAZIGO");
    procuraCodigo(*l, "2");
    l->LSVJaz->setCurrentItem(l->LSVJaz->topLevelItem(3));
    teclaEnter(l->LSVJaz);
    EXPECT_EQ(l->result(), qrv::ui::mrOk);
    EXPECT_EQ(l->idJazigo, dezB);

    // A failed search leaves nothing chosen.
    auto outro = abre();
    escolhe(outro->cbbLocal, "CAMPO SANTO");
    procuraCodigo(*outro, "2");
    procuraCodigo(*outro, "99");
    outro->btnOk->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Você Deve Informar um Jazigo!");
    EXPECT_NE(outro->result(), qrv::ui::mrOk);
}

TEST_F(LocalizaJazigo, ARowChosenWithTheMouseIsThePlotChosen) {
    // The only row of a block, with no code typed: clicked and "Ok", or double-clicked.
    const struct {
        const char* como;
        std::function<void(TfrmLocalizaJazigo&)> escolhe;
    } modos[] = {
        {"clique e Ok",
         [](TfrmLocalizaJazigo& l) {
             teste::clica(l.LSVJaz->viewport(), l.LSVJaz->visualItemRect(l.LSVJaz->topLevelItem(0)).center());
             teste::clica(l.btnOk);
         }},
        {"duplo clique", [](TfrmLocalizaJazigo& l) { teste::clicaDuasVezes(l.LSVJaz, 0); }},
    };
    for (const auto& m : modos) {
        auto l = abre(campo);
        escolhe(l->cbbSetor, "1");
        escolhe(l->cbbQuadra, "B");
        ASSERT_EQ(codigos(l->LSVJaz), QStringList({"10"})) << m.como;
        dialogos->limpa();
        m.escolhe(*l);
        EXPECT_EQ(dialogos->mensagens().size(), 0u) << m.como;
        EXPECT_EQ(l->result(), qrv::ui::mrOk) << m.como;
        EXPECT_EQ(l->idJazigo, dezB) << m.como;
    }
}

TEST_F(LocalizaJazigo, TheContractRegisterSeesOnlyFreePlotsOfItsPlace) {
    const int ocupado = valor("SELECT idJazigo FROM qrvJazigo WHERE cdJazigo = '2'").toInt();
    contrato(500, ocupado);
    auto l = std::make_unique<TfrmLocalizaJazigo>();
    l->idLocal = campo;
    l->flInclusaoJazigoContrato = true;
    l->cbbLocal->setEnabled(false);
    l->show();
    EXPECT_EQ(l->cbbLocal->currentText(), "CAMPO SANTO");
    EXPECT_EQ(l->focusWidget(), l->EdtTextoLocaliza);
    EXPECT_EQ(codigos(l->LSVJaz), QStringList({"1", "10", "10", "7"}));
    procuraCodigo(*l, "2");
    EXPECT_EQ(dialogos->ultimaMensagem(), "jazigo Não Encontrado para o Código Informado!");
    // Without the filter the held plot is offered.
    auto todos = abre(campo);
    EXPECT_EQ(codigos(todos->LSVJaz), QStringList({"1", "2", "10", "10", "7"}));
}
