// The plot-sale award report: the awards fixed at the launch per employee, the role by the
// employee's last career, company and branch by the sale's branch, the receipt's city by the
// career's branch, sums in fixed point with the amount in words, and the pages of each print kind.
#include "reports/PremiacoesDeJazigoTeste.h"
#include "reports/ufrmImpComissaoVendaJazigo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The fixture seeds four employees and six awards around March 2024, and the tests open the window
// on them. The data keeps apart things that are easy to mix up: Carla sells in branches of two
// companies, Davi's career branch is not the branch of his sale, Edu's career branch has no
// address, and Fabi has an award but no career.
class PremiacaoVendaJazigo : public PremiacoesDeJazigoTeste {
protected:
    void SetUp() override {
        PremiacoesDeJazigoTeste::SetUp();
        // The clock is fixed before a window is opened because the default period comes from it:
        // 10 March 2024 gives 01/03/2024 to 31/03/2024.
        defineAgora(dia(10, 3, 2024, 9));
        const int ea = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('EMPRESA A') RETURNING idEmpresa");
        const int eb = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('EMPRESA B') RETURNING idEmpresa");
        norte = filialEm("NORTE", "Fortaleza");
        sul = filialEm("SUL", "Sobral");
        adm = filial("ADMINISTRATIVA", 1);  // no address
        altera("tbgFilial", "idFilial", norte, {{"idEmpresa", ea}});
        altera("tbgFilial", "idFilial", adm, {{"idEmpresa", ea}});
        altera("tbgFilial", "idFilial", sul, {{"idEmpresa", eb}});
        jazigo = itemJazigo("JAZIGO DUPLO");
        // The last two arguments are the career branch and a flag. Carla's 1 makes her Comercial;
        // Davi and Edu both carry 0, and their branches set them apart, SUL giving Tulom and
        // ADMINISTRATIVA giving Administrativo.
        carla = empregado("Carla Vendedora", "52998224725", norte, 1);
        davi = empregado("Davi Tulom", "11144477735", sul, 0);
        edu = empregado("Edu Administrativo", "12345678909", adm, 0);
        fabi = empregado("Fabi Sem Carreira", "98765432100");
        // Carla sold in two branches: 1.000,00 + 250,00; Davi's award went whole to the referrer.
        premio({vendaDaFilial(1, norte, dia(1, 3, 2024, 0)), jazigo, norte, carla, dia(1, 3, 2024, 0), "5000,00", "1000,00"});
        // With sale 1 at midnight on the 1st, this sale at 23:59 pins both ends of the period. The
        // whole last day counts, while sale 6, at midnight on 1 April, stays out.
        premio({vendaDaFilial(2, sul, dia(31, 3, 2024, 23, 59)), jazigo, sul, carla, dia(31, 3, 2024, 23, 59), "2500,00", "250,00"});
        premio({vendaDaFilial(3, norte, dia(15, 3, 2024)), jazigo, norte, davi, dia(15, 3, 2024), "3000,00", "0,00"});
        premio({vendaDaFilial(4, norte, dia(16, 3, 2024)), jazigo, norte, edu, dia(16, 3, 2024), "1000,00", "60,00"});
        premio({vendaDaFilial(5, norte, dia(17, 3, 2024)), jazigo, norte, fabi, dia(17, 3, 2024), "1000,00", "70,00"});
        premio({vendaDaFilial(6, norte, dia(1, 4, 2024, 0)), jazigo, norte, carla, dia(1, 4, 2024, 0), "1000,00", "99,00"});
    }
    std::unique_ptr<TfrmImpComissaoVendaJazigo> janela() { return abre<TfrmImpComissaoVendaJazigo>("TfrmImpComissaoVendaJazigo"); }
    // The reader has to be armed before the click, since the click opens the preview that fills
    // `t`.
    QString visualiza(TfrmImpComissaoVendaJazigo& j) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        return t;
    }
    int norte = 0, sul = 0, adm = 0, jazigo = 0, carla = 0, davi = 0, edu = 0, fabi = 0;
};

}  // namespace

TEST_F(PremiacaoVendaJazigo, EachEmployeeGetsHisSumsInFiguresAndWordsAndOneReceipt) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Premiação Venda de Jazigo");
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "31/03/2024");
    EXPECT_EQ(textos(j->clbFuncionario), (QStringList{"Carla Vendedora", "Davi Tulom", "Edu Administrativo"}));
    const QString texto = visualiza(*j);
    confereLayout(j->frxReport, "ComissaoJazigo.fr3");
    // Fabi has no career: missing. Edu's career branch has no address: kept, without city.
    EXPECT_EQ(conjunto(j->frxReport, "ResumoRecibo", {"nmFuncionario", "QtdVenda", "vlVenda", "vlComissao", "Comissao", "Extenso", "CPF", "nmCidade"}),
              (QStringList{"Carla Vendedora|2|7.500,00|1.250,00|R$ 1.250,00|mil, duzentos e cinquenta reais|529.982.247-25|Fortaleza - CE",
                           "Davi Tulom|1|3.000,00|0,00|R$ 0,00|zero|111.444.777-35|Sobral - CE",
                           "Edu Administrativo|1|1.000,00|60,00|R$ 60,00|sessenta reais|123.456.789-09|"}));
    // Carla has two detail rows, Davi and Edu one each. Davi's row is kept although his award is
    // 0,00; Fabi's award and the April sale are absent.
    EXPECT_EQ(conjunto(j->frxReport, "Analitico", {"nmFuncionario", "idVenda", "dtVenda", "vlComissao"}).size(), 4);
    EXPECT_TRUE(texto.contains("R$ 1.250,00 (mil, duzentos e cinquenta reais)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Período: 01/03/2024 a 31/03/2024"));
    EXPECT_EQ(texto.count("RECIBO DE PAGAMENTO"), 3);
}

TEST_F(PremiacaoVendaJazigo, EachPrintKindShowsItsPages) {
    const struct {
        const char* tipo;
        bool analitico, resumo, recibos;
    } casos[] = {{"rbTudo", true, true, true}, {"rbAnalitico", true, false, false}, {"rbResumo", false, true, false}, {"rbRecibos", false, false, true}};
    auto j = janela();
    // One window serves the four kinds, so each pass also shows that the pages of the previous
    // kind are gone.
    for (const auto& c : casos) {
        j->findChild<QRadioButton*>(c.tipo)->setChecked(true);
        const QString texto = visualiza(*j);
        EXPECT_EQ(texto.contains("Funcionário: Carla Vendedora"), c.analitico) << c.tipo;
        EXPECT_EQ(texto.contains("RELATÓRIO DE PREMIAÇÃO JAZIGO - RESUMO"), c.resumo) << c.tipo;
        EXPECT_EQ(texto.contains("RECIBO DE PAGAMENTO"), c.recibos) << c.tipo;
    }
}

TEST_F(PremiacaoVendaJazigo, TheRoleFollowsTheLastCareerAndCompanyAndBranchTheSale) {
    auto j = janela();
    const struct {
        const char* cargo;
        QStringList lista;
    } cargos[] = {{"rbComercial", {"Carla Vendedora"}}, {"rbTulom", {"Davi Tulom"}}, {"rbAdministrativo", {"Edu Administrativo"}}};
    for (const auto& c : cargos) {
        // Everybody is ticked before the role changes, so the unticked first item below proves
        // that the list was rebuilt. With nobody ticked the report takes everyone in the list.
        marca(j->clbFuncionario, textos(j->clbFuncionario));
        j->findChild<QRadioButton*>(c.cargo)->setChecked(true);
        EXPECT_EQ(textos(j->clbFuncionario), c.lista) << c.cargo;
        EXPECT_EQ(j->clbFuncionario->item(0)->checkState(), Qt::Unchecked);
        visualiza(*j);
        EXPECT_EQ(conjunto(j->frxReport, "ResumoRecibo", {"nmFuncionario"}), c.lista) << c.cargo;
    }
    // Davi's last career moves him to a sales role in another branch: he reads as Comercial now.
    carreira(davi, norte, 1, QDate(2024, 3, 20));
    j->rbTodos->setChecked(true);
    j->rbComercial->setChecked(true);
    visualiza(*j);
    // His sale of 15 March is older than the career of the 20th, yet it follows the new role, and
    // his city moves from Sobral to Fortaleza: the last career counts, not the one held on the
    // sale date.
    EXPECT_EQ(conjunto(j->frxReport, "ResumoRecibo", {"nmFuncionario", "nmCidade"}),
              (QStringList{"Carla Vendedora|Fortaleza - CE", "Davi Tulom|Fortaleza - CE"}));
    // The company of the sale's branch: EMPRESA B has only the sale in SUL.
    j->rbTodos->setChecked(true);
    escolhe(j->cbbEmpresa, "EMPRESA B");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"-- TODAS AS FILIAIS", "SUL"}));
    visualiza(*j);
    EXPECT_EQ(conjunto(j->frxReport, "ResumoRecibo", {"nmFuncionario", "vlComissao"}), QStringList{"Carla Vendedora|250,00"});
    // The company goes back to the first entry before the branch is chosen, because under EMPRESA
    // B the branch list offers only SUL.
    j->cbbEmpresa->setCurrentIndex(0);
    escolhe(j->cbbFilial, "NORTE");
    marca(j->clbFuncionario, {"Carla Vendedora"});
    visualiza(*j);
    // Of Carla's three sales, number 2 falls to the branch filter and number 6 to the period,
    // which leaves number 1.
    EXPECT_EQ(conjunto(j->frxReport, "Analitico", {"idVenda", "dtVenda", "vlComissao"}), QStringList{"1|01/03/2024|1.000,00"});
}
