// The plot register, the vertical-drawer register and the drawer register as a user drives them,
// and the plot view the other subsystems read.
#include "EstruturaDeTeste.h"
#include "app/GeralConsultas.h"
#include "platform/core/ExceptionGuard.h"
#include "registers/ufrmCadGaveta.h"
#include "registers/ufrmCadGavetaVertical.h"
#include "registers/ufrmCadJazigo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "registers/ufrmLocalizaJazigo.h"

#include <QTest>

using namespace qrv::janelas;

using qrv::ui::Resposta;

namespace {

// Builds the ground the tests share. CAMPO SANTO has sector 1 with block A and sector 2 with block
// B; OUTRO CAMPO repeats the codes 1 and A; MEMORIAL is the vertical place, with wing ALA A and
// block A1. Of the types, JAZIGO SIMPLES is active, JAZIGO DUPLO deactivated and NICHO vertical.
// Keys are passed on from place to sector to block, so the order of the inserts matters.
class EstruturaJazigos : public EstruturaDeTeste {
protected:
    void SetUp() override {
        EstruturaDeTeste::SetUp();
        campo = lugar("CAMPO SANTO");
        outro = lugar("OUTRO CAMPO");
        memorial = lugar("MEMORIAL", true, false);
        setor1 = setor("1", campo);
        setor2 = setor("2", campo);
        quadraA = quadra("A", setor1);
        quadraB = quadra("B", setor2);
        // Same sector and block codes as in CAMPO SANTO, on purpose: a check or search that looks
        // at codes without the place would mix the two up.
        quadraOutro = quadra("A", setor("1", outro));
        alaA = setor("ALA A", memorial);
        blocoA1 = quadra("A1", alaA);
        simples = tipo("JAZIGO SIMPLES");
        duplo = tipo("JAZIGO DUPLO", false, true, true);
        nicho = tipo("NICHO", true, false);
    }
    void TearDown() override {
        // protegido leaves its handler installed when it returns, so it is taken out here, before
        // the base class clears up.
        qrv::setErrorHandler({});
        EstruturaDeTeste::TearDown();
    }
    // The sector and block pickers of a plot window, answered with these codes.
    void escolheSetorEQuadra(QWidget& j, const QString& botaoSetor, const QString& setor, const QString& botaoQuadra,
                             const QString& quadra) {
        // Each choice is set before its button is pressed, because the list opens and is answered
        // during the click. The sector comes first: picking a sector drops the block chosen
        // before.
        escolheNaLista(setor);
        ctl<QAbstractButton>(j, botaoSetor)->click();
        escolheNaLista(quadra);
        ctl<QAbstractButton>(j, botaoQuadra)->click();
    }
    // Runs the action under the guard and returns the text given to the error handler. An empty
    // result means that no error was reported, which the callers use as the sign of success.
    QString protegido(const std::function<void()>& acao) {
        QString mensagem;
        qrv::setErrorHandler([&](const QString& m) { mensagem = m; });
        qrv::runGuarded(acao);
        return mensagem;
    }
    int campo = 0, outro = 0, memorial = 0, setor1 = 0, setor2 = 0, quadraA = 0, quadraB = 0, quadraOutro = 0, alaA = 0,
        blocoA1 = 0, simples = 0, duplo = 0, nicho = 0;
};

}  // namespace

TEST_F(EstruturaJazigos, PlotRegisterSavesAPlotOfThePickedSectorAndBlock) {
    TfrmCadJazigo j;
    j.show();
    auto* locais = ctl<QComboBox>(j, "cbbLocal");
    auto* tipos = ctl<QComboBox>(j, "cbbTipo");
    // The first entry is the prompt, so index 0 means that no place is chosen. Places are offered
    // whether vertical or not, unlike the types below.
    EXPECT_EQ(itens(locais), QStringList({"-- ESCOLHA UM LOCAL --", "CAMPO SANTO", "MEMORIAL", "OUTRO CAMPO"}));
    // Browsing lists deactivated types too, "Inclui" only active ones; never the vertical ones.
    EXPECT_EQ(itens(tipos), QStringList({"-- ESCOLHA UM TIPO --", "JAZIGO DUPLO", "JAZIGO SIMPLES"}));
    j.tbtInclui->click();
    EXPECT_EQ(itens(tipos), QStringList({"-- ESCOLHA UM TIPO --", "JAZIGO SIMPLES"}));

    // The save reports one missing item at a time: first the code, then the sector, then the type.
    // The test fills in one after the other and saves again to see the next message. A missing
    // place shows up as a missing sector.
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Código do Jazigo é Obrigatório!");
    digita(ctl<QLineEdit>(j, "edtJazigo"), "10a");
    EXPECT_EQ(ctl<QLineEdit>(j, "edtJazigo")->text(), "10A");
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Setor do Jazigo é Obrigatório!");
    ctl<QAbstractButton>(j, "btnSetor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Antes o Local");
    ctl<QAbstractButton>(j, "btnQuadra")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Antes o Setor");
    escolhe(locais, "CAMPO SANTO");
    QString tituloSetor, tituloQuadra;
    QStringList setores, quadras;
    // The title and the entries of the list are written to these locals when it opens, during the
    // click on the next line. Only the chosen place's sectors may appear, and after that only
    // sector 1's blocks: B belongs to sector 2.
    escolheNaLista("1", &tituloSetor, &setores);
    ctl<QAbstractButton>(j, "btnSetor")->click();
    escolheNaLista("A", &tituloQuadra, &quadras);
    ctl<QAbstractButton>(j, "btnQuadra")->click();
    EXPECT_EQ(tituloSetor, "SELECIONE UM SETOR");
    EXPECT_EQ(setores, QStringList({"1", "2"}));
    EXPECT_EQ(tituloQuadra, "SELECIONE UMA QUADRA");
    EXPECT_EQ(quadras, QStringList({"A"}));
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Tipo do Jazigo é Obrigatório!");
    escolhe(tipos, "JAZIGO SIMPLES");
    j.tbtGrava->click();
    ASSERT_EQ(conta("qrvJazigo"), 1) << dialogos->ultimaMensagem().toStdString();
    // Joining the columns checks the whole row at once: the code in capitals, the four keys picked
    // in the window and a vertical flag of 0, for which the window offers no choice here.
    EXPECT_EQ(valor("SELECT cdJazigo || '|' || idLocal || '|' || idSetor || '|' || idQuadra || '|' || idTipoJazigo || '|' || "
                    "flVertical FROM qrvJazigo")
                  .toString(),
              QStringLiteral("10A|%1|%2|%3|%4|0").arg(campo).arg(setor1).arg(quadraA).arg(simples));
    EXPECT_EQ(j.QRY.recordCount(), 1);
    EXPECT_EQ(coluna(j, "cdJazigo"), QStringList({"10A"}));

    // The same code in the same block is refused; in another place it is accepted.
    for (const auto& [lugar, esperados] : {std::pair{"CAMPO SANTO", 1}, std::pair{"OUTRO CAMPO", 2}}) {
        j.tbtInclui->click();
        // The keys of the last picks must be back at 0. If they stayed, a new plot could be saved
        // into the previous plot's block without a pick.
        EXPECT_EQ(j.idSetor, 0);
        EXPECT_EQ(j.idQuadra, 0);
        digita(ctl<QLineEdit>(j, "edtJazigo"), "10a");
        escolhe(locais, lugar);
        escolheSetorEQuadra(j, "btnSetor", "1", "btnQuadra", "A");
        escolhe(tipos, "JAZIGO SIMPLES");
        j.tbtGrava->click();
        EXPECT_EQ(conta("qrvJazigo"), esperados) << lugar;
        // A refused record is still open and has to be cancelled before the next "Inclui"; after
        // an accepted save there is nothing to cancel.
        if (j.Op != TOperacao::b) j.tbtCancela->click();
    }
    // The refusal belongs to the first round, so the whole record of messages is searched and not
    // just the last one.
    EXPECT_TRUE(dialogos->mostrou("Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!"));
}

TEST_F(EstruturaJazigos, PlotChangesKeepCodesUniqueAndPicksFollowThePlace) {
    const int dez = jazigo("10", quadraA, simples);
    jazigo("11", quadraA, duplo);
    jazigo("12", blocoA1, nicho, true);
    TfrmCadJazigo j;
    j.show();
    // Vertical drawers never show in this register; a deactivated type still shows when browsing.
    EXPECT_EQ(coluna(j, "cdJazigo"), QStringList({"10", "11"}));
    procura(j, 0, "11");
    // The page is turned without pressing "Altera", so the type is looked up in the browsing list,
    // where the deactivated JAZIGO DUPLO is still present.
    j.PGC->setCurrentWidget(j.tbsDados);
    EXPECT_EQ(ctl<QComboBox>(j, "cbbTipo")->currentText(), "JAZIGO DUPLO");

    // A change to another plot's code is refused like an insert.
    j.tbtAltera->click();
    auto* codigo = ctl<QLineEdit>(j, "edtJazigo");
    codigo->setText("10");
    escolhe(ctl<QComboBox>(j, "cbbTipo"), "JAZIGO SIMPLES");
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigo WHERE cdJazigo = '10'").toInt(), 1);

    // Another sector drops the block; another place drops both.
    escolheNaLista("2");
    ctl<QAbstractButton>(j, "btnSetor")->click();
    EXPECT_EQ(j.idSetor, setor2);
    EXPECT_EQ(j.idQuadra, 0);
    EXPECT_TRUE(ctl<QLineEdit>(j, "edtQuadra")->text().isEmpty());
    escolheNaLista("B");
    ctl<QAbstractButton>(j, "btnQuadra")->click();
    escolhe(ctl<QComboBox>(j, "cbbLocal"), "OUTRO CAMPO");
    EXPECT_EQ(j.idSetor, 0);
    EXPECT_EQ(j.idQuadra, 0);
    EXPECT_TRUE(ctl<QLineEdit>(j, "edtSetor")->text().isEmpty());
    // The type and the code are filled in, so what stops the save is the sector, emptied by the
    // change of place.
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "O Setor do Jazigo é Obrigatório!");
    // Moved to a block of its own place, the plot takes its new code.
    escolhe(ctl<QComboBox>(j, "cbbLocal"), "CAMPO SANTO");
    escolheSetorEQuadra(j, "btnSetor", "2", "btnQuadra", "B");
    j.tbtGrava->click();
    // Two plots now have the code 10, one in block A and one in block B. Leaving out the key of
    // the first reads the one that was moved.
    EXPECT_EQ(valor("SELECT idQuadra FROM qrvJazigo WHERE cdJazigo = '10' AND idJazigo <> :d", {{"d", dez}}).toInt(), quadraB);

    // Searches: the whole plot, sector or block code; the place from its first letters.
    const struct {
        // The number picks the field: 0 plot code, 1 place, 2 sector, 3 block. Both plots are
        // coded 10 by now, so "1" finds nothing as a plot code but one plot as a sector. "camp"
        // finds both, and "santo" none, because it is not how the place's name begins.
        int por;
        const char* texto;
        QStringList achados;
    } buscas[] = {{0, "1", {}}, {0, "10", {"10", "10"}}, {1, "camp", {"10", "10"}}, {1, "santo", {}}, {2, "1", {"10"}},
                  {3, "B", {"10"}}};
    for (const auto& b : buscas) {
        procura(j, b.por, b.texto);
        EXPECT_EQ(coluna(j, "cdJazigo"), b.achados) << b.por << b.texto;
    }
}

TEST_F(EstruturaJazigos, PlotsHeldByAContractOrWithDrawersAreNotDeleted) {
    const int comContrato = jazigo("1", quadraA, simples);
    const int comGaveta = jazigo("2", quadraA, simples);
    jazigo("3", quadraA, simples);
    contrato(777, comContrato);
    insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES ('01', :j) RETURNING idGaveta", {{"j", comGaveta}});
    TfrmCadJazigo j;
    j.show();
    // The contract number appears on the plot that has one; the other two rows keep an empty cell
    // and are not dropped from the list.
    EXPECT_EQ(coluna(j, "cdContrato"), QStringList({"777", "", ""}));
    const struct {
        const char* codigo;
        QString mensagem;
        // Rows left after each attempt: the two refusals keep all 3, and deleting the free plot
        // leaves 2.
        int restantes;
    } casos[] = {{"1", "Este jazigo não pode ser excluído: ele pertence a um contrato.", 3},
                 {"2", "Este jazigo não pode ser excluído: há gavetas cadastradas nele.", 3},
                 {"3", "", 2}};
    for (const auto& c : casos) {
        procura(j, 0, c.codigo);
        dialogos->responde(Resposta::Sim);
        // These refusals reach the error handler instead of being shown as a dialog message, so
        // the click runs inside protegido. For the free plot the text must be empty.
        EXPECT_EQ(protegido([&] { j.tbtExclui->click(); }), c.mensagem) << c.codigo;
        EXPECT_EQ(conta("qrvJazigo"), c.restantes);
    }
}

TEST_F(EstruturaJazigos, VerticalDrawerRegisterKeepsTheNichesOfVerticalPlaces) {
    // This plot is here to be left out: the register must open with an empty list although the
    // table has a row.
    jazigo("5", quadraA, simples);
    TfrmCadGavetaVertical j;
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Gaveta Vertical");
    EXPECT_EQ(itens(ctl<QComboBox>(j, "cbbLocal")), QStringList({"-- ESCOLHA UM LOCAL --", "MEMORIAL"}));
    EXPECT_EQ(itens(ctl<QComboBox>(j, "cbbTipo")), QStringList({"-- ESCOLHA UM TIPO --", "NICHO"}));
    EXPECT_EQ(j.QRY.recordCount(), 0);
    j.tbtInclui->click();
    ctl<QAbstractButton>(j, "btnBloco")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Antes a ALA");
    // No checks of its own: the procedure refuses what is missing.
    j.tbtGrava->click();
    EXPECT_TRUE(dialogos->ultimaMensagem().startsWith("Tentativa de Inserir falhou!"));
    j.tbtInclui->click();
    escolhe(ctl<QComboBox>(j, "cbbLocal"), "MEMORIAL");
    escolhe(ctl<QComboBox>(j, "cbbTipo"), "NICHO");
    ctl<QLineEdit>(j, "edtCodigoGaveta")->setText("g-1");
    QString titulo;
    escolheNaLista("ALA A", &titulo);
    // Wing and block are the sector and quadra of the other register under different titles: the
    // same tables and the same kind of list, with the place to be chosen first.
    ctl<QAbstractButton>(j, "btnAla")->click();
    EXPECT_EQ(titulo, "SELECIONE UMA ALA");
    escolheNaLista("A1", &titulo);
    ctl<QAbstractButton>(j, "btnBloco")->click();
    EXPECT_EQ(titulo, "SELECIONE UM BLOCO");
    j.tbtGrava->click();
    ASSERT_EQ(valor("SELECT COUNT(*) FROM qrvJazigo WHERE flVertical = 1").toInt(), 1) << dialogos->ultimaMensagem().toStdString();
    // The code is stored in the letter case it was given. That is why the later "G-1" tests
    // something: it can collide with "g-1" only if case is ignored.
    EXPECT_EQ(valor("SELECT cdJazigo FROM qrvJazigo WHERE flVertical = 1").toString(), "g-1");
    EXPECT_EQ(coluna(j, "cdJazigo"), QStringList({"g-1"}));
    // The same code again (letter case aside) is refused by the procedure, in the register's words.
    j.tbtInclui->click();
    escolhe(ctl<QComboBox>(j, "cbbLocal"), "MEMORIAL");
    escolhe(ctl<QComboBox>(j, "cbbTipo"), "NICHO");
    ctl<QLineEdit>(j, "edtCodigoGaveta")->setText("G-1");
    escolheSetorEQuadra(j, "btnAla", "ALA A", "btnBloco", "A1");
    j.tbtGrava->click();
    // The plot register shows the last sentence by itself. Here it follows the general text for a
    // failed save, since the refusal comes from the procedure.
    EXPECT_EQ(dialogos->ultimaMensagem(), "Aconteceu um erro ao tentar gravar: \n\n"
                                          "Já existe um Jazigo com este Código, neste mesmo Setor, Quadra e Local!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvJazigo WHERE flVertical = 1").toInt(), 1);
}

TEST_F(EstruturaJazigos, DrawerRegisterGivesDrawersToAPlotPickedInTheLocator) {
    const int dez = jazigo("10", quadraA, simples);
    const int outroDez = jazigo("10", quadraOutro, simples);
    TfrmCadGaveta j;
    j.show();
    j.tbtInclui->click();
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Código da Gaveta!");
    digita(ctl<QLineEdit>(j, "edtGaveta"), "g1");
    j.tbtGrava->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Informe o Jazigo da Gaveta!");
    // The locator opens with no place preset, and hands back the plot confirmed in it.
    auto localiza = [this](const QString& lugar, const QString& codigo) {
        dialogos->aoAbrirModal([lugar, codigo](QDialog& d) {
            // Casting to a reference throws if some other window opens, so the wrong dialog cannot
            // be driven by mistake.
            auto& l = dynamic_cast<TfrmLocalizaJazigo&>(d);
            EXPECT_EQ(l.cbbLocal->currentIndex(), 0);
            escolhe(l.cbbLocal, lugar);
            l.EdtTextoLocaliza->setText(codigo);
            teclaEnter(l.EdtTextoLocaliza);
            l.btnOk->click();
            return l.result();
        });
    };
    localiza("CAMPO SANTO", "10");
    ctl<QAbstractButton>(j, "btnJazigo")->click();
    // Two plots have the code 10; the place chosen in the locator decides which key comes back.
    EXPECT_EQ(j.idJazigo, dez);
    EXPECT_EQ(ctl<QLineEdit>(j, "edtJazigo")->text(), "Cód.: 10 Setor: 1 Quadra: A");
    j.tbtGrava->click();
    ASSERT_EQ(conta("qrvGaveta"), 1) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(coluna(j, "dsJazigo"), QStringList({"Cód:10 Setor: 1 Quadra: A Local: CAMPO SANTO"}));

    // A second drawer of the plot, the same code on another plot, and the same code again refused.
    for (const auto& [codigo, lugar] : {std::pair{"G2", "CAMPO SANTO"}, std::pair{"G1", "OUTRO CAMPO"}, std::pair{"g1", "CAMPO SANTO"}}) {
        j.tbtInclui->click();
        EXPECT_EQ(j.idJazigo, 0);
        ctl<QLineEdit>(j, "edtGaveta")->setText(codigo);
        localiza(lugar, "10");
        ctl<QAbstractButton>(j, "btnJazigo")->click();
        j.tbtGrava->click();
    }
    j.tbtCancela->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Aconteceu um erro ao tentar gravar: \n\nJá existe uma Gaveta com este Código neste Jazigo!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvGaveta WHERE idJazigo = :j", {{"j", dez}}).toInt(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM qrvGaveta WHERE idJazigo = :j", {{"j", outroDez}}).toInt(), 1);

    // The drawers of a plot: searched by the whole plot code.
    procura(j, 1, "10");
    // The plots of both places have the code 10, so the search brings G1 and G2 of the first
    // together with G1 of the second.
    EXPECT_EQ(coluna(j, "cdGaveta"), QStringList({"G1", "G1", "G2"}));
    procura(j, 0, "G2");
    EXPECT_EQ(coluna(j, "cdGaveta"), QStringList({"G2"}));

    // An occupied drawer stays.
    insere("UPDATE qrvGaveta SET idFalecido = 99 WHERE cdGaveta = 'G2' RETURNING idGaveta", {});
    dialogos->responde(Resposta::Sim);
    EXPECT_EQ(protegido([&] { j.tbtExclui->click(); }), "Esta gaveta não pode ser excluída: ela está ocupada.");
    EXPECT_EQ(conta("qrvGaveta"), 3);
    // No prepared answer may be left over: each one set above was used by a window that really
    // opened.
    EXPECT_EQ(dialogos->modaisPendentes(), 0);
}

TEST_F(EstruturaJazigos, ThePlotViewTellsWhetherTheHoldingContractHoldsThePlotOnLoan) {
    // Four plots for four cases: no contract, a contract without a loan, a loan to the holding
    // contract, and a loan to a contract other than the holder. Just the third may be reported as
    // on loan.
    const int livre = jazigo("1", quadraA, simples);
    const int proprio = jazigo("2", quadraA, simples);
    const int emprestado = jazigo("3", quadraA, simples);
    const int devolvido = jazigo("4", quadraA, simples);
    contrato(100, proprio);
    const int tomador = contrato(200, emprestado);
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato, dtDefinicao) VALUES (:j, :c, '2024-03-01 00:00:00') "
           "RETURNING idJazigo",
           {{"j", emprestado}, {"c", tomador}});
    // A loan to a former contract no longer holding the plot.
    contrato(300, devolvido);
    // The loan names contract 200 while contract 300 holds the plot. The view has to match plot
    // and contract together; matching the plot alone would turn this row's 0 into a 1.
    insere("INSERT INTO qrvJazigoAlugado (idJazigo, idContrato) VALUES (:j, :c) RETURNING idJazigo", {{"j", devolvido}, {"c", tomador}});
    // Columns that are not compared below are still named, so that the query fails if the view
    // loses one of them. The query is read without being opened here, so NovaQuery has to return
    // it already open.
    auto q = NovaQuery(
        "SELECT idJazigo, cdJazigo, idTipoJazigo, idLocal, idSetor, idQuadra, flVertical, idContrato, cdSetor, cdQuadra, "
        "flEmEmprestimo FROM vwJazigo ORDER BY cdJazigo");
    QStringList linhas;
    for (; !q->eof(); q->next())
        linhas << q->asString("cdJazigo") + "|" + q->asString("cdSetor") + "|" + q->asString("cdQuadra") + "|" +
                      (q->isNull("idContrato") ? "livre" : "contrato") + "|" + q->asString("flEmEmprestimo");
    EXPECT_EQ(linhas, QStringList({"1|1|A|livre|0", "2|1|A|contrato|0", "3|1|A|contrato|1", "4|1|A|contrato|0"}));
    (void)livre;
}

// A new installation: no place and no plot type. The sector picker and the save say where places
// and types are registered; a type registered in its own register while the plot window stays open
// is offered as soon as the type list is opened, with what was typed and picked kept.
TEST_F(EstruturaJazigos, AnEmptyListSaysWhereToRegisterAndOpeningItReadsItAgain) {
    const QString semLocal = "Não há local cadastrado. Cadastre os locais em Cadastro > Locais > Locais.";
    const QString semTipo = "Não há tipo de jazigo cadastrado. Cadastre os tipos em Cadastro > Tabelas Gerais > Tipo de Jazigo.";
    // Blocks go before sectors and sectors before places, since each refers to the next. The
    // vertical type NICHO stays in the table, so the message about missing types must come
    // although the table is not empty.
    insere("DELETE FROM qrvTipoJazigo WHERE flVertical = 0 RETURNING idTipoJazigo", {});
    insere("DELETE FROM qrvJazigoQuadra RETURNING idQuadra", {});
    insere("DELETE FROM qrvJazigoSetor RETURNING idSetor", {});
    insere("DELETE FROM qrvLocal RETURNING idLocal", {});
    TfrmCadJazigo j;
    j.show();
    auto* locais = ctl<QComboBox>(j, "cbbLocal");
    auto* tipos = ctl<QComboBox>(j, "cbbTipo");
    j.tbtInclui->click();
    digita(ctl<QLineEdit>(j, "edtJazigo"), "7");
    ctl<QAbstractButton>(j, "btnSetor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), semLocal);

    // The place, its sector and block come in meanwhile (as the structure registers write them): the
    // place list offers it when opened; the sector picker finds it even before.
    const int novo = lugar("CAMPO NOVO");
    quadra("A", setor("1", novo));
    dialogos->limpa();
    ctl<QAbstractButton>(j, "btnSetor")->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Escolha Antes o Local");
    EXPECT_EQ(itens(locais), QStringList({"-- ESCOLHA UM LOCAL --", "CAMPO NOVO"}));
    escolhe(locais, "CAMPO NOVO");
    escolheSetorEQuadra(j, "btnSetor", "1", "btnQuadra", "A");
    j.tbtGrava->click();
    // With types to choose from, the save would ask for one. With an empty list it says where to
    // register them, and the record stays open.
    EXPECT_EQ(dialogos->ultimaMensagem(), semTipo);
    EXPECT_EQ(j.Op, TOperacao::i);

    // The type is registered in its own window.
    std::unique_ptr<TfrmSimples> registroDeTipos(RegistroDeJanelas::procura("TfrmCadTipoJazigo")->cria());
    auto& registro = dynamic_cast<TfrmCad&>(*registroDeTipos);
    // The unique_ptr owns this window. If closing it also deleted it, the object would be
    // destroyed twice.
    registro.setAttribute(Qt::WA_DeleteOnClose, false);
    registro.show();
    registro.tbtInclui->click();
    digita(ctl<QLineEdit>(registro, "edtNome"), "JAZIGO PERPETUO");
    registro.tbtGrava->click();
    // The condition is passed along with the table name and ends up in the counting query. It
    // leaves out NICHO, which is still stored.
    ASSERT_EQ(conta("qrvTipoJazigo WHERE flVertical = 0"), 1) << dialogos->ultimaMensagem().toStdString();

    // Opening the type list reads it again; the code, place, sector and block stay as they were.
    EXPECT_EQ(itens(tipos), QStringList({"-- ESCOLHA UM TIPO --"}));
    QTest::mouseClick(tipos, Qt::LeftButton);
    // The popup is closed again so that the next clicks and keys reach the window itself. Reading
    // the list again must not choose anything, hence index 0 below.
    tipos->hidePopup();
    EXPECT_EQ(itens(tipos), QStringList({"-- ESCOLHA UM TIPO --", "JAZIGO PERPETUO"}));
    EXPECT_EQ(tipos->currentIndex(), 0);
    EXPECT_EQ(ctl<QLineEdit>(j, "edtJazigo")->text(), "7");
    EXPECT_EQ(locais->currentText(), "CAMPO NOVO");
    EXPECT_EQ(ctl<QLineEdit>(j, "edtSetor")->text(), "1");
    EXPECT_EQ(ctl<QLineEdit>(j, "edtQuadra")->text(), "A");
    escolhe(tipos, "JAZIGO PERPETUO");
    // Opening it again keeps the choice; the place list keeps its choice too.
    QTest::keyClick(tipos, Qt::Key_F4);
    tipos->hidePopup();
    QTest::mouseClick(locais, Qt::LeftButton);
    locais->hidePopup();
    EXPECT_EQ(tipos->currentText(), "JAZIGO PERPETUO");
    EXPECT_EQ(locais->currentText(), "CAMPO NOVO");
    // Refilling the place list must not count as a change of place, because that would set the
    // sector and block keys back to 0 and the save below would be refused.
    EXPECT_GT(j.idSetor, 0);
    j.tbtGrava->click();
    ASSERT_EQ(conta("qrvJazigo"), 1) << dialogos->ultimaMensagem().toStdString();
    EXPECT_EQ(valor("SELECT T.nmTipoJazigo || '|' || J.cdJazigo FROM qrvJazigo J JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo")
                  .toString(),
              "JAZIGO PERPETUO|7");
}
