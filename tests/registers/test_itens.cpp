// The item register as a user drives it: products written off the stock catalogue and services
// without stock, the plot and "Preventivo" boxes, the save checks, the active-items filter and the
// searches; and the item procedures' own refusals.
#include "ItensDeTeste.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "registers/ufrmCadItem.h"

#include <QAction>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

using qrv::Money;
using qrv::db::StoredProc;

namespace {

// Each test gets its own window over freshly seeded rows: two item types and three catalogue
// items. The tests act on the window through its controls and then read qrvItem directly, so what
// they check is what was stored and not only what the form shows.
class CadastroDeItens : public ItensDeTeste {
protected:
    // The rows go in before the window is built, so the type list and the first query can already
    // find them. A test that inserts more items later has to search or reopen the window to see
    // them.
    void SetUp() override {
        ItensDeTeste::SetUp();
        produto = tipoItem("Produto");
        jazigo = tipoItem("Jazigo Horizontal");
        vaso = itemDoCatalogo("Vaso de Bronze");
        itemDoCatalogo("Placa de Granito");
        // The row seeded with true is the one the tests expect to be absent from the "SELECIONE UM
        // ITEM" list, which must offer just the other two.
        itemDoCatalogo("Placa Antiga", true);
        janela = std::make_unique<TfrmCadItem>();
        janela->show();
    }
    // The window goes before the base fixture tears down. Left to the member's destructor, it
    // would outlive that teardown, because GoogleTest destroys the fixture object only after
    // TearDown has run.
    void TearDown() override {
        janela.reset();
        ItensDeTeste::TearDown();
    }
    template <class T>
    T* c(const char* nome) { return ctl<T>(*janela, nome); }
    // The buttons inside edtItem are actions and not widgets, so the tests trigger them instead of
    // clicking, and ask the action itself whether it is visible.
    QAction* botao(const char* nome) { return ctl<QAction>(*janela, nome); }
    // Starts an item with the fields every save needs.
    void novoItem(const QString& nome, const QString& tipo = "Produto", const QString& valor = "150,00") {
        // Leaves the form in insert mode with nothing saved, so the caller can alter fields before
        // clicking tbtGrava. The value is text with a decimal comma, as a clerk types it. The type
        // is chosen by its visible text, which must match an entry of the list.
        janela->tbtInclui->click();
        c<QLineEdit>("edtNome")->setText(nome);
        c<TFloatEdt>("edtValor")->setText(valor);
        c<QComboBox>("cbbTipo")->setCurrentText(tipo);
    }
    // The column is joined into the statement because an identifier cannot be bound; the name is
    // bound. The name must be given as stored, without outer spaces, and should belong to one row
    // only.
    QVariant doItem(const QString& coluna, const QString& nome) {
        return valor("SELECT " + coluna + " FROM qrvItem WHERE nmItem = :n", {{"n", nome}});
    }
    int conta() { return valor("SELECT COUNT(*) FROM qrvItem").toInt(); }
    // Writes the row without the window or the procedures, so a test can start from a deactivated
    // item. The price is fixed at 10, which the grid test later expects as "10,00"; columns not
    // named here take the table's defaults. The jazigo parameter hides the member of that name,
    // which holds a type's key.
    int insereItem(const QString& nome, int tipo, bool desativado, bool jazigo = false) {
        return insere("INSERT INTO qrvItem (nmItem, vlItem, idTipoItem, flDesativado, flJazigo) "
                      "VALUES (:n, 10, :t, :d, :j) RETURNING idItem",
                      {{"n", nome}, {"t", tipo}, {"d", desativado ? 1 : 0}, {"j", jazigo ? 1 : 0}});
    }

    std::unique_ptr<TfrmCadItem> janela;
    // Keys of seeded rows from two different tables: produto and jazigo are item types, vaso is a
    // catalogue item.
    int produto = 0, jazigo = 0, vaso = 0;
};

}  // namespace

TEST_F(CadastroDeItens, AProductIsWrittenOffTheCatalogueItemPickedAndAServiceNever) {
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Itens");
    EXPECT_EQ(c<QComboBox>("cbbTipo")->itemText(0), "-- ESCOLHA UM TIPO --");
    // The outer spaces are deliberate: the lookups below use the bare name, so they find the row
    // only if the save trimmed it.
    novoItem("  Vaso com Tampa  ");
    EXPECT_TRUE(c<QRadioButton>("rdbItem")->isChecked());
    // isHidden tells whether the group itself was hidden, whatever the state of its parents;
    // isVisible would also be false if a parent were not shown.
    EXPECT_FALSE(c<QGroupBox>("gpBaixaEstoque")->isHidden());
    EXPECT_FALSE(botao("edtItemRightButton")->isVisible());

    c<QCheckBox>("chkBaixaAutomatica")->click();
    EXPECT_TRUE(botao("edtItemLeftButton")->isVisible());
    EXPECT_TRUE(botao("edtItemRightButton")->isVisible());
    janela->tbtGrava->click();  // ticked, but no catalogue item
    EXPECT_EQ(dialogos->ultimaMensagem(),
              "Item Marcado como Baixa Automática de Estoque, porém, Não Informado o Item do catalogo!");
    // The refused save stores nothing and keeps the form open, so the pick below completes this
    // same item without a new "Inclui".
    EXPECT_EQ(conta(), 0);

    // The list is modal, so its answer has to be prepared before the action that opens it. The
    // expected rows also fix the order by name.
    escolheNaLista("SELECIONE UM ITEM", {"Placa de Granito", "Vaso de Bronze"}, "Vaso de Bronze");
    botao("edtItemRightButton")->trigger();
    EXPECT_EQ(c<QLineEdit>("edtItem")->text(), "Vaso de Bronze");
    // idItem holds the key of the catalogue item picked, not the key of the qrvItem row being
    // edited.
    EXPECT_EQ(janela->idItem, vaso);
    janela->tbtGrava->click();
    ASSERT_EQ(conta(), 1) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(doItem("flBaixaEstoque", "Vaso com Tampa").toInt(), 1);
    EXPECT_EQ(doItem("idItemCatalogo", "Vaso com Tampa").toInt(), vaso);
    EXPECT_EQ(doItem("flServico", "Vaso com Tampa").toInt(), 0);
    EXPECT_EQ(Money::fromVariant(doItem("vlItem", "Vaso com Tampa")), Money::fromInt(150));
    EXPECT_EQ(doItem("idTipoItem", "Vaso com Tampa").toInt(), produto);
    EXPECT_EQ(janela->QRY.asString("nmCatalogo").trimmed(), "Vaso de Bronze");

    // A service: the stock group goes away with its write-off.
    novoItem("Capela Velório");
    // Ticked first so that the switch to a service has something to undo. No catalogue item is
    // picked, so a write-off that survived the switch would make the save below stop with the
    // message seen earlier.
    c<QCheckBox>("chkBaixaAutomatica")->click();
    c<QRadioButton>("rdbServico")->click();
    EXPECT_TRUE(c<QGroupBox>("gpBaixaEstoque")->isHidden());
    EXPECT_FALSE(c<QCheckBox>("chkBaixaAutomatica")->isChecked());
    janela->tbtGrava->click();
    EXPECT_EQ(doItem("flServico", "Capela Velório").toInt(), 1);
    EXPECT_EQ(doItem("flBaixaEstoque", "Capela Velório").toInt(), 0);
    EXPECT_TRUE(doItem("idItemCatalogo", "Capela Velório").isNull());

    // Unticking the write-off drops the catalogue item: the product is saved without it.
    procura(*janela, "Vaso");
    seleciona(*janela, "nmItem", "Vaso com Tampa");
    janela->tbtAltera->click();
    EXPECT_EQ(c<QLineEdit>("edtItem")->text(), "Vaso de Bronze");
    EXPECT_TRUE(c<QCheckBox>("chkBaixaAutomatica")->isChecked());
    c<QCheckBox>("chkBaixaAutomatica")->click();
    EXPECT_TRUE(c<QLineEdit>("edtItem")->text().isEmpty());
    EXPECT_EQ(janela->idItem, 0);
    janela->tbtGrava->click();
    EXPECT_EQ(doItem("flBaixaEstoque", "Vaso com Tampa").toInt(), 0);
    EXPECT_TRUE(doItem("idItemCatalogo", "Vaso com Tampa").isNull());
    // No prepared list answer is left over, so every list the test expected did open.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

// The clerk changes a price by clicking into it (a second time, once it has the focus, in the blank
// left of the number) and typing the new one: the new price is saved, not the old one with it.
TEST_F(CadastroDeItens, ANewPriceTypedAfterClickingTwiceIsSavedAsTyped) {
    // The inner insert runs first and supplies the key. RETURNING is there because the helper
    // reads back an id, even for an update.
    insere("UPDATE qrvItem SET vlItem = 1250.5 WHERE idItem = :i RETURNING idItem",
           {{"i", insereItem("Urna Luxo", produto, false)}});
    // Keyboard focus belongs to the active window, and the focus state is what makes the second
    // click differ from the first.
    QApplication::setActiveWindow(janela.get());
    procura(*janela, "Urna");
    seleciona(*janela, "nmItem", "Urna Luxo");
    janela->tbtAltera->click();
    auto* preco = c<TFloatEdt>("edtValor");
    ASSERT_EQ(preco->text(), "1250,50");
    // A point 3 pixels from the left edge, at half height. The first click gives the box the
    // focus, the second arrives when it already has it. If that one merely put the caret at the
    // start, typing 45,90 would give "45,901250,50".
    const QPoint esquerda(3, preco->height() / 2);
    QTest::mouseClick(preco, Qt::LeftButton, Qt::NoModifier, esquerda);
    QTest::mouseClick(preco, Qt::LeftButton, Qt::NoModifier, esquerda);
    // Typed key by key, because setText would replace the whole content and pass whatever the
    // clicks had left selected.
    QTest::keyClicks(preco, "45,90");
    janela->tbtGrava->click();
    // The box takes a decimal comma, while Money::parse is given a point here.
    EXPECT_EQ(Money::fromVariant(doItem("vlItem", "Urna Luxo")), *Money::parse("45.90"));
}

TEST_F(CadastroDeItens, TheLeftButtonClearsThePickedItemAndACancelledPickKeepsIt) {
    novoItem("Vaso Duplo");
    c<QCheckBox>("chkBaixaAutomatica")->click();
    escolheNaLista("SELECIONE UM ITEM", {"Placa de Granito", "Vaso de Bronze"}, "Placa de Granito");
    botao("edtItemRightButton")->trigger();
    escolheNaLista("SELECIONE UM ITEM", {"Placa de Granito", "Vaso de Bronze"}, "");
    // This second pick ends without a choice, so the text from the first one must remain.
    botao("edtItemRightButton")->trigger();
    EXPECT_EQ(c<QLineEdit>("edtItem")->text(), "Placa de Granito");
    botao("edtItemLeftButton")->trigger();
    EXPECT_TRUE(c<QLineEdit>("edtItem")->text().isEmpty());
    EXPECT_EQ(janela->idItem, 0);
    // Switching to a service and back drops the write-off too.
    escolheNaLista("SELECIONE UM ITEM", {"Placa de Granito", "Vaso de Bronze"}, "Vaso de Bronze");
    botao("edtItemRightButton")->trigger();
    c<QRadioButton>("rdbServico")->click();
    // Coming back to a product shows the stock group again but does not restore the tick or the
    // picked item; both have to be entered anew.
    c<QRadioButton>("rdbItem")->click();
    EXPECT_FALSE(c<QCheckBox>("chkBaixaAutomatica")->isChecked());
    EXPECT_EQ(janela->idItem, 0);
    EXPECT_FALSE(c<QGroupBox>("gpBaixaEstoque")->isHidden());
}

TEST_F(CadastroDeItens, TheSaveChecksRefuseInOrderWithTheFocusOnTheBox) {
    struct Caso {
        const char* nome;
        const char* valor;
        const char* tipo;
        const char* mensagem;
        const char* foco;
    };
    // Each case spoils one field and leaves the others valid, so the message can come only from
    // the check meant. Zero and negative prices share one message: a price must be above 0.
    const Caso casos[] = {
        {"   ", "150,00", "Produto", "O Nome do Item é Obrigatório!", "edtNome"},
        {"Urna", "0,00", "Produto", "O Valor do Item é Obrigatório!", "edtValor"},
        {"Urna", "-5,00", "Produto", "O Valor do Item é Obrigatório!", "edtValor"},
        {"Urna", "150,00", "-- ESCOLHA UM TIPO --", "O Tipo do Item é Obrigatório!", "cbbTipo"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem);
        novoItem(k.nome, k.tipo, k.valor);
        janela->tbtGrava->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), k.mensagem);
        EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
        EXPECT_EQ(janela->focusWidget()->objectName(), k.foco);
        // A refused save leaves the window in insert mode; the cancel then ends it so that the
        // next case can start its own item.
        EXPECT_EQ(janela->Op, TOperacao::i);
        janela->tbtCancela->click();
    }
    EXPECT_EQ(conta(), 0);
    // The number of deceased is a whole number of 0 or more.
    novoItem("Placa Dupla");
    c<TIntegerEdt>("edtQtd")->setText("-1");
    janela->tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "A Qtd. Falecido no Item não pode ser negativa!");
    // Corrected in the same open form, which shows that the refusal kept the name, price and type
    // already entered.
    c<TIntegerEdt>("edtQtd")->setText("2");
    c<QCheckBox>("chkPedido")->click();
    c<QCheckBox>("chkFrase")->click();
    c<QCheckBox>("chkLocacao")->click();
    c<QLineEdit>("edtDescricao")->setText(" Placa para dois nomes ");
    janela->tbtGrava->click();
    EXPECT_EQ(doItem("qtdFalecido", "Placa Dupla").toInt(), 2);
    EXPECT_EQ(doItem("flGeraPedido", "Placa Dupla").toInt(), 1);
    EXPECT_EQ(doItem("flObgFrase", "Placa Dupla").toInt(), 1);
    EXPECT_EQ(doItem("flLocacao", "Placa Dupla").toInt(), 1);
    EXPECT_EQ(doItem("dsItem", "Placa Dupla").toString(), "Placa para dois nomes");
}

TEST_F(CadastroDeItens, PreventiveGoesWithThePlotBox) {
    novoItem("Jazigo Preventivo 3 Gavetas", "Jazigo Horizontal");
    auto* preventivo = c<QCheckBox>("chkTipoJazigo");
    EXPECT_FALSE(preventivo->isEnabled());
    c<QCheckBox>("chkJazigo")->click();
    EXPECT_TRUE(preventivo->isEnabled());
    preventivo->click();
    c<QCheckBox>("chkJazigo")->click();  // unticking the plot unticks and disables "Preventivo"
    EXPECT_FALSE(preventivo->isChecked());
    EXPECT_FALSE(preventivo->isEnabled());
    // Ticking the plot again only enables "Preventivo". Its earlier tick is gone, so one more
    // click sets it; had the tick survived, that click would clear it and flPreventivo would be
    // stored as 0.
    c<QCheckBox>("chkJazigo")->click();
    preventivo->click();
    janela->tbtGrava->click();
    EXPECT_EQ(doItem("flJazigo", "Jazigo Preventivo 3 Gavetas").toInt(), 1);
    EXPECT_EQ(doItem("flPreventivo", "Jazigo Preventivo 3 Gavetas").toInt(), 1);

    // A stored item that is not a plot shows "Preventivo" disabled; a plot shows it as stored.
    insereItem("Coroa de Flores", produto, false);
    // The item that is not a plot is opened first and the plot after it, so the enabled state must
    // be worked out for each record and not carried over from the last one.
    procura(*janela, "Coroa");
    seleciona(*janela, "nmItem", "Coroa de Flores");
    janela->tbtAltera->click();
    EXPECT_FALSE(preventivo->isEnabled());
    EXPECT_FALSE(preventivo->isChecked());
    janela->tbtCancela->click();
    procura(*janela, "Jazigo Prev");
    seleciona(*janela, "nmItem", "Jazigo Preventivo 3 Gavetas");
    janela->tbtAltera->click();
    EXPECT_TRUE(preventivo->isEnabled());
    EXPECT_TRUE(preventivo->isChecked());
}

TEST_F(CadastroDeItens, OnlyActiveItemsAreListedAndSearchedWhileTheBoxIsTicked) {
    insereItem("Urna Simples", produto, false);
    insereItem("Urna Antiga", produto, true);
    insereItem("Jazigo Perpétuo", jazigo, false);
    insereItem("Jazigo Desativado", jazigo, true);
    // The rows above were inserted after the window's first show; closing and showing it again
    // makes it load them, with the filter at its initial state.
    janela->close();
    janela->show();
    EXPECT_TRUE(janela->chkAtivos->isChecked());
    EXPECT_EQ(janela->chkAtivos->text(), "Somente Ativos");
    EXPECT_EQ(coluna(*janela, "nmItem"), QStringList({"Jazigo Perpétuo", "Urna Simples"}));
    procura(*janela, "urna");
    EXPECT_EQ(coluna(*janela, "nmItem"), QStringList({"Urna Simples"}));
    // The last argument picks the search field: 0, the default, is the item's name and 1 its type.
    // "JAZ" matches the type "Jazigo Horizontal", so case does not matter, and the deactivated
    // plot stays out.
    procura(*janela, "JAZ", 1);  // "Tipo de Item": the type's name begins with the text
    EXPECT_EQ(coluna(*janela, "nmItem"), QStringList({"Jazigo Perpétuo"}));
    procura(*janela, "orizontal", 1);  // not in the middle
    EXPECT_TRUE(coluna(*janela, "nmItem").isEmpty());
    janela->chkAtivos->click();  // takes effect at the next query
    procura(*janela, "urna");
    EXPECT_EQ(coluna(*janela, "nmItem"), QStringList({"Urna Antiga", "Urna Simples"}));

    // A record deactivated while the box is ticked stays current after its save.
    janela->chkAtivos->click();
    procura(*janela, "Urna S");
    seleciona(*janela, "nmItem", "Urna Simples");
    janela->tbtAltera->click();
    c<QCheckBox>("chkDesativado")->click();
    janela->tbtGrava->click();
    // The filter would leave this row out, since flDesativado is now 1, yet it is still listed
    // after the save. A later search with the box ticked is another matter.
    EXPECT_EQ(coluna(*janela, "nmItem"), QStringList({"Urna Simples"}));
    EXPECT_EQ(doItem("flDesativado", "Urna Simples").toInt(), 1);
    // The grid: name, value and "Sim"/"Não".
    const auto* modelo = janela->dbg->model();
    EXPECT_EQ(modelo->headerData(0, Qt::Horizontal).toString(), "Item");
    EXPECT_EQ(modelo->data(modelo->index(0, 1)).toString(), "10,00");
    EXPECT_EQ(modelo->data(modelo->index(0, 2)).toString(), "Sim");
}

TEST_F(CadastroDeItens, TheProceduresRefuseAnItemThatBreaksItsRules) {
    // Runs the insert with a valid set of values, replacing only those named in mudancas, and
    // returns the procedure's answer: the new key, or -1 when refused.
    auto executa = [&](const QVariantMap& mudancas) {
        StoredProc sp(con(), "SPIqrvItem2");
        const QVariantMap base{{"@nmItem", "Urna"}, {"@dsItem", ""}, {"@vlItem", QVariant::fromValue(Money::fromInt(10))},
                               {"@idTipoItem", produto}, {"@flDesativado", false}, {"@flJazigo", false},
                               {"@flPreventivo", false}, {"@flGeraPedido", false}, {"@flObgFrase", false},
                               {"@qtdFalecido", 0}, {"@flLocacao", false}, {"@flServico", false},
                               {"@flBaixaEstoque", false}, {"@idItemCatalogo", QVariant()}};
        // The loop walks the base keys, so a change under a name that base lacks would be silently
        // ignored. The test is on presence and not on value: an override holding a null QVariant
        // is sent as null, which is how the "missing flag" case works.
        for (auto it = base.begin(); it != base.end(); ++it)
            sp.setValue(it.key(), mudancas.contains(it.key()) ? mudancas[it.key()] : it.value());
        sp.execProc();
        return sp.retorno();
    };
    // Shows that the base values are accepted as they stand; otherwise the refusals below could
    // all come from one bad base value. It also stores the single row counted at the end.
    EXPECT_GT(executa({}), 0);
    // Where a rule involves several fields, the others are made valid: the written-off service
    // names a real catalogue item, so only the clash between service and write-off can refuse it.
    const std::vector<std::pair<const char*, QVariantMap>> recusas{
        {"blank name", {{"@nmItem", "  "}}},
        {"price 0", {{"@vlItem", QVariant::fromValue(Money())}}},
        {"unknown type", {{"@idTipoItem", 9999}}},
        {"negative deceased", {{"@qtdFalecido", -1}}},
        {"missing flag", {{"@flLocacao", QVariant()}}},
        {"preventive without plot", {{"@flPreventivo", true}}},
        {"write-off without catalogue item", {{"@flBaixaEstoque", true}}},
        {"write-off of an unknown catalogue item", {{"@flBaixaEstoque", true}, {"@idItemCatalogo", 9999}}},
        {"catalogue item without write-off", {{"@idItemCatalogo", vaso}}},
        {"service written off", {{"@flServico", true}, {"@flBaixaEstoque", true}, {"@idItemCatalogo", vaso}}},
    };
    for (const auto& [caso, mudancas] : recusas) EXPECT_EQ(executa(mudancas), -1) << caso;
    EXPECT_EQ(conta(), 1);
}

TEST_F(CadastroDeItens, AnItemTypeInUseIsNotDeleted) {
    insereItem("Urna Simples", produto, false);
    // Only produto has an item, so its delete answers -1 and that of jazigo answers 1. Of the two
    // seeded types one is left.
    for (int tipo : {produto, jazigo}) {
        StoredProc sp(con(), "SPDqrvTipoItem");
        sp.setValue("@idTipoItem", tipo);
        sp.execProc();
        EXPECT_EQ(sp.retorno(), tipo == produto ? -1 : 1);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvTipoItem").toInt(), 1);
}
