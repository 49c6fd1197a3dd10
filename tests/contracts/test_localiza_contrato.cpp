// The plan-contract finder (each search kind, holders alone or with their dependants) and the
// removal of a plot from a concession contract.
#include "FerramentasDeTeste.h"
#include "app/localizadores/ufrmLocalizaContrato.h"
#include "contracts/ufrmExclusaoJazigoContrato.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Checks two windows that work on an existing contract. The first fixture creates four plans with
// holders and dependants, and its tests type searches into the finder and read its open query row
// by row. The second adds drawers to a plot and a contract without one, and its tests choose a
// contract through the locator, remove the plot and look at both tables. In the second group the
// locator's answer has to be prepared before the window is shown or the button for another
// contract is clicked.
class LocalizaContrato : public FerramentasDeTeste {
protected:
    void SetUp() override {
        FerramentasDeTeste::SetUp();
        const int emDia = insere("INSERT INTO comStatusAdimplencia (nmStatusAdimplencia) VALUES ('Em dia') RETURNING idStatusAdimplencia", {});
        // The names are chosen for the prefix search: Ângela, Ana and André all begin with "an"
        // once accents and case are ignored, while Andrade inside the company's name must not
        // match.
        const int angela = pessoaFisica("Ângela Ramos", "11144477735");
        const int ana = pessoaFisica("Ana Ramos", "52998224725");
        const int empresa = pessoaJuridica("Empresa Andrade Ltda", "11222333000181");
        const int andre = pessoaFisica("André Andrade", "39053344705");
        // The third argument is the social name, which the finder shows in place of the registered
        // Marcos Lima.
        const int marcos = pessoaFisica("Marcos Lima", "86288366757", "Joana Lima");
        plano501 = planoDoGrupo(501, angela, 9001, emDia);
        const int p502 = planoDoGrupo(502, empresa, 9002, emDia);
        planoDoGrupo(503, marcos, 9003, emDia);
        // The CNPJ is stored with capital letters, while the search case types it in lower case.
        planoDoGrupo(504, pessoaJuridica("Letras Novas SA", "12ABC34501DE35"), 9004, emDia);
        dependente(plano501, ana);
        dependente(p502, andre);
    }
    // The old code goes into idCliente, the column behind the search by old contract: 9001 there
    // leads to plan 501.
    int planoDoGrupo(int codigo, int titular, int antigo, int status) {
        return insere("INSERT INTO cntContrato (cdContrato, idPessoa, idFilial, idLogradouroReside, nnEnderecoReside, idCliente, "
                      "idStatusAdimplenciaComercial) VALUES (:c, :p, :f, :r, '45', :a, :s) RETURNING idContrato",
                      {{"c", codigo}, {"p", titular}, {"f", filial}, {"r", rua}, {"a", antigo}, {"s", status}});
    }
    void dependente(int contrato, int pessoa) {
        insere("INSERT INTO cntDependente (idContrato, idPessoa) VALUES (:c, :p) RETURNING idDependente", {{"c", contrato}, {"p", pessoa}});
    }
    // The rows found as "contract|name|type|holder".
    QStringList procura(TfrmLocalizaContrato& j, int tipo, const QString& texto, bool dependentes) {
        // The kind is chosen before the text because the edit's mask depends on it: a CPF search
        // has one and a name search has none.
        j.cmbLocalizaPor->setCurrentIndex(tipo);
        (dependentes ? j.RdbAssociadosEDependentes : j.RdbSomenteAssociados)->setChecked(true);
        j.EdtLocaliza->setText(texto);
        teste::enter(j.EdtLocaliza);
        QStringList r;
        // A refused search leaves the query closed, and a fruitless one also gives an empty list,
        // so callers have to check the message to tell them apart.
        if (!j.qry.isOpen()) return r;
        // The loop ends with the query past its last row, so a test that wants to read fields
        // afterwards must call first() again.
        for (j.qry.first(); !j.qry.eof(); j.qry.next())
            r << QStringList{j.qry.asString("cdContrato"), j.qry.asString("nmPessoa"), j.qry.asString("Tipo"),
                             j.qry.asString("Titular")}
                     .join('|');
        return r;
    }
    int plano501 = 0;
};

}  // namespace

TEST_F(LocalizaContrato, EachSearchKindFindsHoldersAndOnRequestDependants) {
    using B = TfrmLocalizaContrato;
    struct Caso {
        int tipo;
        const char* texto;
        bool dependentes;
        QStringList esperado;
    };
    // Rows are sorted by the person's name without regard to accents, not by contract: for "AN"
    // they come as Ana (501), André (502), Ângela (501). A contract number brings the holder and
    // the dependants, whereas a CPF brings just the person who has it.
    const Caso casos[] = {
        {B::Contrato, "501", false, {"501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::Contrato, "501", true, {"501|Ana Ramos|Dependente|Ângela Ramos", "501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::Nome, "an", false, {"501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::Nome, "AN", true,
         {"501|Ana Ramos|Dependente|Ângela Ramos", "502|André Andrade|Dependente|Empresa Andrade Ltda",
          "501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::NomeSocial, "jo", false, {"503|Joana Lima|Titular|Joana Lima"}},
        {B::CPF, "11144477735", false, {"501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::CPF, "52998224725", true, {"501|Ana Ramos|Dependente|Ângela Ramos"}},
        // The dependants of a company are found by the company's CNPJ.
        {B::CNPJ, "11222333000181", true,
         {"502|André Andrade|Dependente|Empresa Andrade Ltda", "502|Empresa Andrade Ltda|Titular|Empresa Andrade Ltda"}},
        // An alphanumeric CNPJ, typed in lower case into its mask.
        {B::CNPJ, "12abc34501de35", false, {"504|Letras Novas SA|Titular|Letras Novas SA"}},
        {B::ContratoAntigo, "9001", false, {"501|Ângela Ramos|Titular|Ângela Ramos"}},
        {B::ContratoAntigo, "9001", true, {"501|Ana Ramos|Dependente|Ângela Ramos", "501|Ângela Ramos|Titular|Ângela Ramos"}},
    };
    TfrmLocalizaContrato j;
    j.show();
    for (const Caso& c : casos) {
        // Messages are cleared on each pass, so one left by an earlier search cannot fail a later
        // case.
        dialogos->limpa();
        EXPECT_EQ(procura(j, c.tipo, c.texto, c.dependentes), c.esperado) << c.tipo << " " << c.texto << " " << c.dependentes;
        EXPECT_TRUE(dialogos->mensagens().empty()) << c.texto;
    }
}

TEST_F(LocalizaContrato, TheChosenRowCarriesTheContractAndItsPeople) {
    TfrmLocalizaContrato j;
    j.show();
    EXPECT_EQ(procura(j, TfrmLocalizaContrato::CPF, "52998224725", true).size(), 1);
    // The search helper left the query at its end; this returns to the one row found.
    j.qry.first();
    EXPECT_EQ(j.EdtLocaliza->inputMask(), "999.999.999-99;_");
    EXPECT_EQ(j.qry.asInteger("idContrato"), plano501);
    // The row carries two CPFs: this one belongs to the dependant who was found, and cdCPF below
    // to the holder of the contract.
    EXPECT_EQ(j.qry.asString("cdCPFdaPessoa"), "52998224725");
    EXPECT_EQ(j.qry.asString("cdCPF"), "11144477735");
    EXPECT_EQ(j.qry.asString("TipoDePessoa"), "Pes. Física");
    EXPECT_EQ(j.qry.asString("nmStatusAdimplencia"), "Em dia");
    EXPECT_EQ(j.qry.asString("nmLogradouro"), "Rua das Flores");
    EXPECT_EQ(j.qry.asInteger("flUsarEmpresaCalventa"), 0);
    EXPECT_EQ(j.qry.asInteger("QtdVencidas"), 0);
    // Enter on the grid closes with OK.
    teste::enter(j.dbg);
    EXPECT_EQ(j.result(), qrv::ui::mrOk);
}

TEST_F(LocalizaContrato, ABlankOrFruitlessSearchSaysSo) {
    TfrmLocalizaContrato j;
    j.show();
    EXPECT_TRUE(procura(j, TfrmLocalizaContrato::Nome, "  ", true).isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Digite a informação a ser pesquisada.");
    EXPECT_EQ(dialogos->mensagens().back().icone, qrv::ui::Icone::Erro);
    // Blank text is refused before any query is opened.
    EXPECT_FALSE(j.qry.isOpen());
    // A CPF search with the mask only.
    EXPECT_TRUE(procura(j, TfrmLocalizaContrato::CPF, "", false).isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Digite a informação a ser pesquisada.");

    EXPECT_TRUE(procura(j, TfrmLocalizaContrato::Nome, "Zé", true).isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum Contrato foi localizado!");
    // After a fruitless search the edit is emptied for the next try.
    EXPECT_TRUE(j.EdtLocaliza->text().isEmpty());
    // Typed quotes are text, never SQL.
    EXPECT_TRUE(procura(j, TfrmLocalizaContrato::Nome, "' OR 1=1 --", true).isEmpty());
    EXPECT_EQ(dialogos->ultimaMensagem(), "Nenhum Contrato foi localizado!");
    // The mask of the earlier CPF search is gone, so names can be typed freely.
    EXPECT_EQ(j.EdtLocaliza->inputMask(), "");
}

// ---- Plot removal -------------------------------------------------------------------------------

namespace {

// Adds to the base contract's plot two drawers and, beside it, a second contract that has no plot.
// The drawers are inserted as 02 and then 01, so a list that starts with 01 proves that the window
// sorts them.
class RemoveJazigo : public FerramentasDeTeste {
protected:
    void SetUp() override {
        FerramentasDeTeste::SetUp();
        for (const char* g : {"02", "01"})
            insere("INSERT INTO qrvGaveta (cdGaveta, idJazigo) VALUES (:g, :j) RETURNING idGaveta", {{"g", g}, {"j", jazigo1}});
        auto d = novo();
        semJazigo = grava(d, true);
    }
    int semJazigo = 0;
};

}  // namespace

TEST_F(RemoveJazigo, TheChosenContractsPlotIsDetachedAfterTheQuestion) {
    // Prepares the contract the locator will return; the window asks for it on opening.
    localizaContrato(numero);
    TfrmExclusaoJazigoContrato j;
    j.show();
    EXPECT_EQ(j.lblContrato->text(), QString("Contrato : %1").arg(numero));
    EXPECT_EQ(j.lblTitular->text(), "Títular : Ana Souza");
    EXPECT_EQ(linhas(j.lsvGavetas), (QStringList{"01|Cód.: 101 Setor.: S1 Quadra.: Q1", "02|Cód.: 101 Setor.: S1 Quadra.: Q1"}));
    ASSERT_TRUE(j.btnExcluir->isEnabled());
    EXPECT_EQ(j.idJazigo, jazigo1);

    // "Não" keeps everything.
    dialogos->responde(qrv::ui::Resposta::Nao);
    j.btnExcluir->click();
    EXPECT_EQ(doContrato("idJazigo", contrato).toInt(), jazigo1);
    // The question has "Não" as its default button, so a hasty Enter does not remove the plot.
    EXPECT_EQ(dialogos->mensagens().back().botoes, qrv::ui::Botoes::SimNaoPadraoNao);

    dialogos->responde(qrv::ui::Resposta::Sim);
    j.btnExcluir->click();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Jazigo Removido do Contrato com Sucesso!");
    // The link is kept on both sides, in the contract's idJazigo and in the plot's idContrato, and
    // both must become null.
    EXPECT_TRUE(doContrato("idJazigo", contrato).isNull());
    EXPECT_TRUE(valor("SELECT idContrato FROM qrvJazigo WHERE idJazigo = :j", {{"j", jazigo1}}).isNull());
    EXPECT_EQ(j.idJazigo, 0);
    EXPECT_FALSE(j.btnExcluir->isEnabled());
    EXPECT_EQ(j.lsvGavetas->topLevelItemCount(), 0);

    // The same plot cannot be removed twice.
    qrv::db::StoredProc sp(con(), "sp_remove_jazigo_contrato");
    sp.setValue("@idJazigo", jazigo1);
    sp.execProc();
    // The procedure reports a plot that no longer belongs to a contract with -1.
    EXPECT_EQ(sp.retorno(), -1);
}

TEST_F(RemoveJazigo, AContractWithoutPlotLeavesTheButtonDisabled) {
    // The locator works with the contract's code, while the fixture keeps its id, hence the
    // lookup.
    localizaContrato(doContrato("cdContrato", semJazigo).toInt());
    TfrmExclusaoJazigoContrato j;
    j.show();
    EXPECT_EQ(dialogos->ultimaMensagem(), "Contrato Sem Jazigo Definido!");
    EXPECT_FALSE(j.btnExcluir->isEnabled());
    EXPECT_EQ(j.lsvGavetas->topLevelItemCount(), 0);

    // Another contract, then the locator cancelled: the first choice stays.
    localizaContrato(numero);
    j.btnOutroContrato->click();
    EXPECT_TRUE(j.btnExcluir->isEnabled());
    localizaContrato(0, false);
    j.btnOutroContrato->click();
    // Cancelling must not clear the plot already loaded, as the remove button works on this id.
    EXPECT_EQ(j.idJazigo, jazigo1);
}
