// The contract list: contracts whose plot was acquired in the period, the name of the plan (the
// cemetery services of the plan contract for the total-service plan), the filters, and the summaries
// by plan and by plot item.
#include "reports/ContratosDeTeste.h"
#include "reports/ufrmImpListaContratos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QDateTime diaLC(int d, int m, int a, int h = 10) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

class ListaContratos : public ContratosDeTeste {
protected:
    void SetUp() override {
        ContratosDeTeste::SetUp();
        defineAgora(diaLC(15, 3, 2024));
        status(1, "ATIVO");
        status(2, "SUSPENSO");
        const int empresaA = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Alfa Planos') RETURNING idEmpresa");
        const int empresaB = insere("INSERT INTO tbgEmpresa (nmRazaoSocial) VALUES ('Beta Planos') RETURNING idEmpresa");
        norte = filial("NORTE");
        sul = filial("SUL");
        planoA = filial("PLANOS A", 1);
        planoB = filial("PLANOS B", 1);
        altera("tbgFilial", "idFilial", planoA, {{"idEmpresa", empresaA}});
        altera("tbgFilial", "idFilial", planoB, {{"idEmpresa", empresaB}});
        ouro = plano("Plano Ouro");
        total = plano("Plano Serviço Total", kPlanoDeServicoTotal);
        sepultamento = servico("Sepultamento");
        cremacao = servico("Cremação");
        translado = servico("Translado", 0);
        gaveta = item("Gaveta", {{"flJazigo", 1}});
        tumulo = item("Túmulo", {{"flJazigo", 1}});
    }

    int contratoDoPeriodo(int codigo, const QString& titular, int idFilial, int idPlano, const QVariant& plano = {},
                          const QDateTime& aquisicao = diaLC(10, 3, 2024), const QVariant& definicao = {}) {
        return contrato(codigo, pessoa(titular), idFilial, ruaPadrao,
                        {{"idPlanoManutencao", idPlano}, {"dtAquisicaoJazigo", aquisicao}, {"dtDefinicaoJazigo", definicao},
                         {"idContratoPlano", plano}, {"idStatus", 1}});
    }
    void vendaDeItem(int idContrato, int codigo, int idItem) { itemDaVenda(venda(codigo, idContrato), idItem); }

    std::unique_ptr<TfrmImpListaContratos> janela() { return abre<TfrmImpListaContratos>(QStringLiteral("TfrmImpListaContratos")); }
    QStringList listados(TfrmImpListaContratos& j, QString* texto = nullptr) {
        QString t;
        leAoVisualizar(j.frxReport, t);
        j.btnVisualiza->click();
        if (texto) *texto = t;
        return comoTexto(j.qryLista, {"cdContrato", "ContratoPlano", "nmPessoa", "nmFilial", "dtAquisicaoJazigo", "dtDefinicaoJazigo", "nmPlanoManutencao"});
    }

    int norte = 0, sul = 0, planoA = 0, planoB = 0, ouro = 0, total = 0, sepultamento = 0, cremacao = 0, translado = 0, gaveta = 0, tumulo = 0;
};

}  // namespace

TEST_F(ListaContratos, TheTotalPlanShowsTheCemeteryServicesOfThePlanContract) {
    struct Caso {
        const char* caso;
        QList<int> servicos;
        const char* nome;
    };
    auto j = janela();
    const Caso casos[] = {
        {"um serviço do cemitério", {sepultamento, translado}, "Sepultamento"},
        {"dois serviços, em ordem de nome", {sepultamento, cremacao}, "Cremação, Sepultamento"},
        {"nenhum do cemitério", {translado}, ""},
    };
    int codigo = 500;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        con().execRaw("DELETE FROM qrvContrato");
        const int plano = contratoPlano(++codigo + 7000, planoA);
        for (int s : c.servicos) servicoDoPlano(plano, s);
        contratoDoPeriodo(codigo, "Titular", norte, total, plano);
        contratoDoPeriodo(codigo + 100, "Outro", norte, ouro, plano);  // another plan keeps its name
        QStringList l = listados(*j);
        ASSERT_EQ(l.size(), 2);
        QStringList nomes{l.at(0).section('|', 6), l.at(1).section('|', 6)};
        nomes.sort();
        QStringList esperados{QString::fromUtf8(c.nome), "Plano Ouro"};
        esperados.sort();
        EXPECT_EQ(nomes, esperados);
        EXPECT_EQ(linhas(j->qryResumoPlano, {"nmPlanoManutencao", "Qtd"}).contains(QString::fromUtf8(c.nome) + "|1"), true);
    }
}

TEST_F(ListaContratos, ContractsOfThePeriodWithTheFiltersAndSummaries) {
    const int pa = contratoPlano(7001, planoA);
    const int pb = contratoPlano(7002, planoB);
    servicoDoPlano(pa, sepultamento);
    servicoDoPlano(pb, cremacao);
    const int c1 = contratoDoPeriodo(101, "Ana", norte, ouro, pa, diaLC(31, 3, 2024, 18), diaLC(1, 4, 2024));
    const int c2 = contratoDoPeriodo(102, "Bia", sul, ouro, pb);
    contratoDoPeriodo(103, "Caio", norte, ouro);                                 // no plan contract
    contratoDoPeriodo(104, "Duda", norte, ouro, {}, diaLC(1, 4, 2024, 0));        // after the period
    vendaDeItem(c1, 1, gaveta);
    vendaDeItem(c1, 2, tumulo);
    vendaDeItem(c2, 3, tumulo);

    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Contratos Cadastrados");
    EXPECT_EQ(j->edtDe->text(), "01/03/2024");
    EXPECT_EQ(j->edtFim->text(), "31/03/2024");
    EXPECT_EQ(itens(j->cbbFilial), (QStringList{"--TODAS AS FILIAIS--", "NORTE", "SUL"}));
    EXPECT_EQ(itens(j->cbbEmpresa), (QStringList{"--TODAS AS EMPRESAS--", "Alfa Planos", "Beta Planos"}));
    EXPECT_EQ(itens(j->cbbDefinidos), (QStringList{"TODOS", "SIM", "NÃO"}));
    EXPECT_EQ(textos(j->clbServico), (QStringList{"Cremação", "Sepultamento"}));
    EXPECT_EQ(textos(j->clbJazigos), (QStringList{"Gaveta", "Túmulo"}));

    QString texto;
    EXPECT_EQ(listados(*j, &texto), (QStringList{"101|7001|Ana|NORTE|31/03/2024|01/04/2024|Plano Ouro",
                                                "103||Caio|NORTE|10/03/2024||Plano Ouro",
                                                "102|7002|Bia|SUL|10/03/2024||Plano Ouro"}));
    EXPECT_EQ(linhas(j->qryResumoPlano, {"nmPlanoManutencao", "Qtd"}), QStringList{"Plano Ouro|3"});
    EXPECT_EQ(linhas(j->qryResumoJazigo, {"nmItem", "Qtd"}), (QStringList{"Gaveta|1", "Túmulo|2"}));
    EXPECT_TRUE(texto.contains("Lista de Contratos Cadastros")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("--TODAS AS FILIAIS--"));
    EXPECT_TRUE(texto.contains("FILIAL: NORTE"));
    EXPECT_TRUE(texto.contains("Total de Contrato: 2"));
    EXPECT_TRUE(texto.contains("Resumo por Plano de Manutenção"));
    EXPECT_TRUE(texto.contains("Resumo por Jazigo"));

    struct Caso {
        const char* filtro;
        std::function<void()> aplica;
        QStringList contratos;
    };
    const Caso casos[] = {
        {"definidos SIM", [&] { j->cbbDefinidos->setCurrentIndex(1); }, {"101"}},
        {"definidos NÃO", [&] { j->cbbDefinidos->setCurrentIndex(2); }, {"102", "103"}},
        {"filial", [&] { escolhe(j->cbbFilial, "SUL"); }, {"102"}},
        {"serviço: sem contrato plano sai", [&] { marca(j->clbServico, {"Sepultamento"}); }, {"101"}},
        {"empresa do contrato plano", [&] { escolhe(j->cbbEmpresa, "Beta Planos"); }, {"102"}},
        {"tipo de jazigo", [&] { marca(j->clbJazigos, {"Túmulo"}); }, {"101", "102"}},
        {"plano", [&] { marca(j->clbPlanos, {"Plano Serviço Total"}); }, {}},
        {"status", [&] { marca(j->clbStatus, {"ATIVO"}); }, {"101", "102", "103"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.filtro);
        j->cbbDefinidos->setCurrentIndex(0);
        j->cbbFilial->setCurrentIndex(0);
        j->cbbEmpresa->setCurrentIndex(0);
        for (QListWidget* l : {j->clbServico, j->clbJazigos, j->clbPlanos, j->clbStatus}) marca(l, {});
        c.aplica();
        QStringList contratos;
        for (const QString& l : listados(*j)) contratos << l.section('|', 0, 0);
        contratos.sort();
        EXPECT_EQ(contratos, c.contratos);
    }
    // A contract with two plot sales of ticked items is listed once and counts twice by item.
    marca(j->clbJazigos, {"Gaveta", "Túmulo"});
    escolhe(j->cbbFilial, "NORTE");
    EXPECT_EQ(listados(*j).size(), 1);
    EXPECT_EQ(linhas(j->qryResumoJazigo, {"nmItem", "Qtd"}), (QStringList{"Gaveta|1", "Túmulo|1"}));
}

// The list's order: branch by name as a Brazilian reader expects (accents and case aside, two
// branches of one name as one), then the plan's name as shown, a total-service contract by the
// services of its plan contract among the plans' own names, then the contract. The rows of a total-
// service contract with no such services (none of the cemetery, or no plan contract) have no name and
// stay together in contract order, first on the embedded database and last on the server, as their
// engines sort an empty name.
TEST_F(ListaContratos, TheListIsOrderedByBranchThenByThePlanNameShownThenByContract) {
    const int aguaVerde = filial("Água Verde");
    const int alfa = filial("alfa");
    const int norte2 = filial("NORTE");
    const int agape = plano("Ágape");
    const int comDois = contratoPlano(7001, planoA);
    servicoDoPlano(comDois, sepultamento);
    servicoDoPlano(comDois, cremacao);
    const int comUm = contratoPlano(7002, planoA);
    servicoDoPlano(comUm, sepultamento);
    const int semDoCemiterio = contratoPlano(7003, planoA);
    servicoDoPlano(semDoCemiterio, translado);
    // In a scrambled order of codes and insertion.
    contratoDoPeriodo(301, "A", norte, ouro);
    contratoDoPeriodo(302, "B", norte2, total, comUm);
    contratoDoPeriodo(303, "C", norte, total, semDoCemiterio);
    contratoDoPeriodo(304, "D", sul, ouro);
    contratoDoPeriodo(305, "E", norte2, agape);
    contratoDoPeriodo(306, "F", norte, total, comDois);
    contratoDoPeriodo(307, "G", alfa, ouro);
    contratoDoPeriodo(308, "H", norte2, total);
    contratoDoPeriodo(309, "I", aguaVerde, total, comDois);
    contratoDoPeriodo(310, "J", norte, ouro);
    contratoDoPeriodo(311, "K", norte, agape);
    contratoDoPeriodo(300, "L", norte2, total, comUm);

    auto j = janela();
    QStringList linhasDaLista;
    for (const QString& l : listados(*j)) linhasDaLista << l.section('|', 3, 3) + '|' + l.section('|', 6, 6) + '|' + l.section('|', 0, 0);
    const QStringList semNome{"NORTE||303", "NORTE||308"};
    QStringList norteComNome{"NORTE|Ágape|305", "NORTE|Ágape|311", "NORTE|Cremação, Sepultamento|306", "NORTE|Plano Ouro|301",
                             "NORTE|Plano Ouro|310", "NORTE|Sepultamento|300", "NORTE|Sepultamento|302"};
    const bool servidor = con().backend() == qrv::db::Backend::PostgreSQL;
    const QStringList norteInteira = servidor ? norteComNome + semNome : semNome + norteComNome;
    const QStringList esperadas = QStringList{"Água Verde|Cremação, Sepultamento|309", "alfa|Plano Ouro|307"} + norteInteira +
                                  QStringList{"SUL|Plano Ouro|304"};
    EXPECT_EQ(linhasDaLista, esperadas);
    // The summary by plan counts the same names.
    EXPECT_EQ(linhas(j->qryResumoPlano, {"nmPlanoManutencao", "Qtd"}).join(';'),
              QString(servidor ? "Ágape|2;Cremação, Sepultamento|2;Plano Ouro|4;Sepultamento|2;|2"
                               : "|2;Ágape|2;Cremação, Sepultamento|2;Plano Ouro|4;Sepultamento|2"));
}

// The summaries' page follows the whole list: the preview shows the list's first page before their
// statements run, and they are read, with their full counts, when the clerk goes to the last page.
TEST_F(ListaContratos, TheSummariesStatementsRunWhenTheLayoutReachesTheirPage) {
    const int pa = contratoPlano(7001, planoA);
    servicoDoPlano(pa, sepultamento);
    const int ana = contratoDoPeriodo(101, "Ana", norte, ouro, pa);
    vendaDeItem(ana, 1, gaveta);
    contratoDoPeriodo(102, "Bia", sul, total, pa);
    // The list runs past the pages the preview counts before it shows: 6,000 more of Ana's kind.
    qrv::db::Query copias(con());
    copias.setSql(QStringLiteral("INSERT INTO qrvContrato (cdContrato, idPessoa, idFilial, idLogradouro, idStatus, nnEndereco, nnDiaVencimento, "
                                 "idPlanoManutencao, dtAquisicaoJazigo, idContratoPlano) "
                                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                                 "SELECT 1000 + n.i, C.idPessoa, C.idFilial, C.idLogradouro, C.idStatus, C.nnEndereco, C.nnDiaVencimento, "
                                 "C.idPlanoManutencao, C.dtAquisicaoJazigo, C.idContratoPlano FROM qrvContrato C CROSS JOIN n "
                                 "WHERE C.idContrato = %1")
                      .arg(ana));
    ASSERT_EQ(copias.exec(), 6000);

    auto j = janela();
    bool listaAoAbrir = false, resumosAoAbrir = true, resumosNoFim = false;
    QStringList primeira, ultima;
    dialogos->aoAbrirModal([&](QDialog& preview) {
        listaAoAbrir = j->qryLista.isOpen();
        resumosAoAbrir = j->qryResumoPlano.isOpen() || j->qryResumoJazigo.isOpen();
        primeira = textosDaPaginaMostrada(preview);
        vaiParaAUltimaPagina(preview);
        resumosNoFim = j->qryResumoPlano.isOpen() && j->qryResumoJazigo.isOpen();
        ultima = textosDaPaginaMostrada(preview);
        return QDialog::Accepted;
    });
    j->btnVisualiza->click();
    ASSERT_EQ(dialogos->modaisPendentes(), 0) << "no preview";
    EXPECT_TRUE(listaAoAbrir);
    EXPECT_FALSE(resumosAoAbrir);
    EXPECT_TRUE(resumosNoFim);
    EXPECT_TRUE(primeira.join(' ').contains(QStringLiteral("FILIAL: NORTE"))) << primeira.join('|').toStdString();
    // The summaries' page, every contract counted: the 6,001 of the gold plan, the total plan's by its
    // services, and Ana's one plot item.
    const QString resumos = ultima.join('|');
    for (const char* esperado : {"Resumo por Plano de Manutenção", "Plano Ouro|6001", "Sepultamento|1", "6002", "Resumo por Jazigo", "Gaveta|1"})
        EXPECT_TRUE(resumos.contains(QString::fromUtf8(esperado))) << esperado << " in " << resumos.toStdString();

    // A second view: the summaries of the earlier one are not left open for the new first page.
    resumosAoAbrir = true;
    dialogos->aoAbrirModal([&](QDialog&) {
        resumosAoAbrir = j->qryResumoPlano.isOpen() || j->qryResumoJazigo.isOpen();
        return QDialog::Accepted;
    });
    j->btnVisualiza->click();
    EXPECT_FALSE(resumosAoAbrir);
}

TEST_F(ListaContratos, AnInvalidDateIsRefusedBeforeAnyQuery) {
    for (const auto& [de, fim, foco] : {std::tuple{"31/02/2024", "31/03/2024", "edtDe"}, std::tuple{"01/03/2024", "  /  /    ", "edtFim"}}) {
        auto j = janela();
        dialogos->limpa();
        j->edtDe->setText(de);
        j->edtFim->setText(fim);
        j->btnVisualiza->click();
        ASSERT_EQ(dialogos->mensagens().size(), 1u);
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
        EXPECT_EQ(j->focusWidget() ? j->focusWidget()->objectName() : QString(), foco);
        EXPECT_FALSE(j->qryLista.isOpen());
    }
}
