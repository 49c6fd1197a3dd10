// The synthetic delinquency report: contracts and sales counted per payment status (the one stored on
// each) with their share of the type, the summary with the "Em dia" and "Inadimplente" statuses
// folded, both pies on the printed pages, the filters and the window's boxes.
#include "collection/ufrmImpInadimplenciaSintetico.h"
#include "platform/report/Prepared.h"
#include "reports/RelatoriosDeTeste.h"

#include "app/GeralListas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

namespace {

QDateTime diaSint(int d, int m, int a, int h = 0) { return QDateTime(QDate(a, m, d), QTime(h, 0)); }

class InadimplenciaSintetica : public RelatoriosDeTeste {
protected:
    void SetUp() override {
        RelatoriosDeTeste::SetUp();
        defineAgora(diaSint(15, 5, 2024, 10));
        const auto situacao = [this](const QString& nome, int ordem) {
            return insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES (:n, :o) RETURNING idStatusAdimplencia",
                          {{"n", nome}, {"o", ordem}});
        };
        emDia = situacao("Em dia", 1);
        emDiaComAtraso = situacao("Em dia com atraso", 4);
        inad30 = situacao("Inadimplente 30 dias", 5);
        inad90 = situacao("Inadimplente 90 dias", 6);
        cancelado = situacao("Cancelado", 7);
        norte = filial("CEMITÉRIO NORTE");
        sul = filial("CEMITÉRIO SUL");
        const int fortaleza = cidade("Fortaleza", estado("CE"));
        centro = bairro("Centro", fortaleza);
        aldeota = bairro("Aldeota", fortaleza);
        const int flores = rua("Rua das Flores", centro);
        const int sol = rua("Avenida Sol", aldeota);
        status(2, "Ativo");
        status(3, "Suspenso");
        const QDateTime maio = diaSint(10, 5, 2024);
        const auto ct = [&](int codigo, int situacaoDoContrato, int idRua, QVariantMap mais = {}) {
            mais.insert("idStatusAdimplencia", situacaoDoContrato);
            if (!mais.contains("dtAquisicaoJazigo")) mais.insert("dtAquisicaoJazigo", maio);
            return contrato(codigo, pessoa(QStringLiteral("Titular %1").arg(codigo)), norte, idRua, mais);
        };
        c1 = ct(1001, emDia, flores, {{"flViaBoleto", 1}});
        c2 = ct(1002, emDiaComAtraso, sol);
        c3 = ct(1003, inad30, flores);
        c4 = ct(1004, cancelado, flores);
        ct(1005, emDia, flores, {{"flDescontoEmFolha", 1}});  // payroll deduction: never counted
        ct(1006, emDia, flores, {{"dtAquisicaoJazigo", diaSint(30, 4, 2024, 23)}});  // April: outside the month
        const auto vd = [&](int codigo, int idContrato, int situacaoDaVenda, int idFilial, QVariantMap mais = {}) {
            const int v = venda(codigo, idContrato, pessoa(QStringLiteral("Comprador %1").arg(codigo)));
            mais.insert("idStatusAdimplencia", situacaoDaVenda);
            mais.insert("idLogradouro", flores);
            mais.insert("idFilial", idFilial);
            mais.insert("dtVenda", maio);
            altera("qrvVenda", "idVenda", v, mais);
            return v;
        };
        vd(501, c1, inad90, norte, {{"flViaBoleto", 1}});
        vd(502, c1, inad90, norte);  // the same contract in the same status: once
        vd(503, 0, inad90, sul);     // no contract: in the part's total only
        vd(504, c3, emDia, norte);
    }

    std::unique_ptr<TfrmImpInadimplenciaSintetico> janela() {
        return abre<TfrmImpInadimplenciaSintetico>(QStringLiteral("TfrmImpInadimplenciaSintetico"));
    }
    QString visualiza(TfrmImpInadimplenciaSintetico& j) {
        QString texto;
        leAoVisualizar(j.frxReport, texto);
        j.btnVisualiza->click();
        return texto;
    }
    static QStringList relatorio(TfrmImpInadimplenciaSintetico& j) {
        return linhas(j.qryRelatorio, {"Tipo", "ST", "Qtd", "QtdTotal", "PercT"});
    }
    static QStringList resumo(TfrmImpInadimplenciaSintetico& j) { return linhas(j.QryRelResumo, {"ST", "nnOrdem", "Qtd", "PercT"}); }
    // The sum of a query's Perc, "100,00" when the shares make a whole.
    static QString somaDosPercentuais(qrv::db::Query& q, const QString& tipo = {}) {
        qrv::Money soma;
        for (q.first(); !q.eof(); q.next())
            if (tipo.isEmpty() || q.asString("Tipo") == tipo) soma += q.asMoney("Perc");
        return soma.toPtBr();
    }

    int emDia = 0, emDiaComAtraso = 0, inad30 = 0, inad90 = 0, cancelado = 0;
    int norte = 0, sul = 0, centro = 0, aldeota = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

}  // namespace

TEST_F(InadimplenciaSintetica, CountsEachContractOncePerStatusAndTypeWithItsShareOfThePart) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Relatório de Inadimplência Sintético");
    // The month of the server's date; every filter on "all".
    EXPECT_EQ(j->edtDe->text(), "01/05/2024");
    EXPECT_EQ(j->edtFim->text(), "31/05/2024");
    EXPECT_EQ(itens(j->cbbTipo), (QStringList{"TODOS OS TIPOS", "MANUTENÇÃO", "VENDA"}));
    EXPECT_EQ(j->cbbPlano->itemText(0), "-- TODOS OS PLANOS DE MANUTENÇÃO --");
    EXPECT_EQ(textos(j->clbStatusAdimplencia),
              (QStringList{"Não Efetivado", "Em dia", "Em dia com atraso", "Inadimplente 30 dias", "Inadimplente 90 dias", "Cancelado"}));
    const QString texto = visualiza(*j);
    // Booklets: four contracts, a quarter each. Sales: 501 and 502 are one contract in one status; 503
    // has no contract, so it counts in the part's total (3) and in no line.
    EXPECT_EQ(relatorio(*j), (QStringList{
                                 "Carnê|Em dia|1|4|Em dia - 25,00%",
                                 "Carnê|Em dia com atraso|1|4|Em dia com atraso - 25,00%",
                                 "Carnê|Inadimplente 30 dias|1|4|Inadimplente 30 dias - 25,00%",
                                 "Carnê|Cancelado|1|4|Cancelado - 25,00%",
                                 "Venda|Em dia|1|3|Em dia - 33,33%",
                                 "Venda|Inadimplente 90 dias|1|3|Inadimplente 90 dias - 33,33%",
                             }));
    EXPECT_EQ(somaDosPercentuais(j->qryRelatorio, "Carnê"), "100,00");
    // The title and the variables; both pies labelled with PercT.
    for (const char* s : {"Lista de Inadimplência", "Sintético", "Período: 01/05/2024 a 31/05/2024", "Filial: -- TODAS AS FILIAIS --",
                          "Cidade: -- TODAS AS CIDADES -", "Bairro: -- TODOS OS BAIRROS -", "Plano de Manutenção: -- TODOS OS PLANOS DE MANUTENÇÃO --",
                          "Faturas: TODOS OS TIPOS", "Tipo: Carnê", "Tipo: Venda", "Inadimplente 90 dias - 33,33%", "Inadimplente - 28,57%"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    confereLayout(j->frxReport, "InadimplenciaSintetico.fr3");
}

// Without the sale that has no contract every part's and the summary's shares make 100,00; with the
// Part's count of rows before duplicates are removed, 501 and 502 would count twice in the total.
TEST_F(InadimplenciaSintetica, ThePercentagesOfEachPartAndOfTheSummaryAddUpToAHundred) {
    auto j = janela();
    escolhe(j->cbbFilial, "CEMITÉRIO NORTE");
    visualiza(*j);
    EXPECT_EQ(relatorio(*j).filter("Venda|"), (QStringList{"Venda|Em dia|1|2|Em dia - 50,00%", "Venda|Inadimplente 90 dias|1|2|Inadimplente 90 dias - 50,00%"}));
    EXPECT_EQ(somaDosPercentuais(j->qryRelatorio, "Carnê"), "100,00");
    EXPECT_EQ(somaDosPercentuais(j->qryRelatorio, "Venda"), "100,00");
    // Both types together: 1001, 1002 and the sale 504 "Em dia", 1003 and the sales 501/502 "Inadimplente".
    EXPECT_EQ(resumo(*j), (QStringList{"Em dia|2|3|Em dia - 50,00%", "Inadimplente|3|2|Inadimplente - 33,33%", "Cancelado|7|1|Cancelado - 16,67%"}));
    EXPECT_EQ(somaDosPercentuais(j->QryRelResumo), "100,00");
}

TEST_F(InadimplenciaSintetica, TheSummaryFoldsTheEmDiaAndInadimplenteStatuses) {
    // A name folds by its first characters only; any other name keeps its own line and order.
    const struct {
        const char* nome;
        int ordem;
        const char* linha;
    } casos[] = {
        {"Em dia com atraso", 9, "Em dia|2"},
        {"EM DIA renegociado", 9, "Em dia|2"},
        {"Inadimplente 180 dias", 9, "Inadimplente|3"},
        {"Emdia", 9, "Emdia|9"},
        {"Inadimplência antiga", 8, "Inadimplência antiga|8"},
        {"Suspenso", 1, "Suspenso|1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const int s = insere("INSERT INTO cntStatusAdimplencia (nmStatusAdimplencia, nnOrdem) VALUES (:n, :o) RETURNING idStatusAdimplencia",
                             {{"n", QString::fromUtf8(c.nome)}, {"o", c.ordem}});
        auto j = janela();
        j->cbbTipo->setCurrentIndex(1);
        altera("qrvContrato", "idContrato", c4, {{"idStatusAdimplencia", s}});
        visualiza(*j);
        EXPECT_TRUE(linhas(j->QryRelResumo, {"ST", "nnOrdem"}).contains(QString::fromUtf8(c.linha))) << linhas(j->QryRelResumo, {"ST", "nnOrdem"}).join(" ; ").toStdString();
    }
}

TEST_F(InadimplenciaSintetica, FiltersChooseThePartsAndTheirRows) {
    struct Caso {
        const char* nome;
        std::function<void(TfrmImpInadimplenciaSintetico&)> prepara;
        QStringList esperado;  // Tipo|ST|Qtd|QtdTotal
    };
    const Caso casos[] = {
        {"manutenção", [](auto& j) { j.cbbTipo->setCurrentIndex(1); },
         {"Carnê|Em dia|1|4", "Carnê|Em dia com atraso|1|4", "Carnê|Inadimplente 30 dias|1|4", "Carnê|Cancelado|1|4"}},
        {"venda", [](auto& j) { j.cbbTipo->setCurrentIndex(2); }, {"Venda|Em dia|1|3", "Venda|Inadimplente 90 dias|1|3"}},
        {"status de adimplência", [](auto& j) { marca(j.clbStatusAdimplencia, {"Em dia"}); }, {"Carnê|Em dia|1|1", "Venda|Em dia|1|1"}},
        // The sale part reads its contract's status: the sale without contract leaves.
        {"status do contrato", [](auto& j) { marca(j.clbStatus, {"Ativo"}); },
         {"Carnê|Em dia|1|4", "Carnê|Em dia com atraso|1|4", "Carnê|Inadimplente 30 dias|1|4", "Carnê|Cancelado|1|4", "Venda|Em dia|1|2",
          "Venda|Inadimplente 90 dias|1|2"}},
        {"via boleto", [](auto& j) { j.chkViaBoleto->click(); }, {"Carnê|Em dia|1|1", "Venda|Inadimplente 90 dias|1|1"}},
        {"bairro", [](auto& j) {
             escolhe(j.cbbCidade, "Fortaleza - CE");
             escolhe(j.cbbBairro, "Aldeota");
         }, {"Carnê|Em dia com atraso|1|1"}},
        {"período de abril", [](auto& j) {
             j.edtDe->setText("01/04/2024");
             j.edtFim->setText("30/04/2024");
         }, {"Carnê|Em dia|1|1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto j = janela();
        c.prepara(*j);
        visualiza(*j);
        EXPECT_EQ(linhas(j->qryRelatorio, {"Tipo", "ST", "Qtd", "QtdTotal"}), c.esperado);
    }
}

TEST_F(InadimplenciaSintetica, BoxesAndDatesKeepTheirOwnRules) {
    auto j = janela();
    // "Somente Contratos Via Boleto" filters only: the ticked contract statuses stay as they are.
    marca(j->clbStatus, {"Suspenso"});
    j->chkViaBoleto->click();
    EXPECT_EQ(ChavesClb(j->clbStatus), "3");
    j->chkViaBoleto->click();
    EXPECT_EQ(ChavesClb(j->clbStatus), "3");
    j->ChbMarcaDesmarcaStatus->click();
    EXPECT_EQ(ChavesClb(j->clbStatus), "2, 3");
    j->ChbMarcaDesmarcaAdimplencia->click();
    EXPECT_EQ(ChavesClb(j->clbStatusAdimplencia).split(", ").size(), 6);
    j->ChbMarcaDesmarcaAdimplencia->click();
    EXPECT_EQ(ChavesClb(j->clbStatusAdimplencia), "");
    // The districts follow the city.
    escolhe(j->cbbCidade, "Fortaleza - CE");
    EXPECT_EQ(itens(j->cbbBairro), (QStringList{"-- TODOS OS BAIRROS -", "Aldeota", "Centro"}));
    // A bad date: the message, the focus, no report.
    for (QLineEdit* e : {j->edtFim, j->edtDe}) {
        const QString antes = e->text();
        e->setText("31/02/2024");
        j->btnVisualiza->click();
        EXPECT_EQ(dialogos->ultimaMensagem(), "A Data Digitada é inválida!");
        EXPECT_EQ(dialogos->modaisPendentes(), 0);
        EXPECT_FALSE(j->qryRelatorio.isOpen());
        e->setText(antes);
    }
}

TEST_F(InadimplenciaSintetica, BothPagesDrawTheirPie) {
    auto j = janela();
    visualiza(*j);
    const auto& paginas = j->frxReport.prepared().pages;
    ASSERT_GE(paginas.size(), 2u);
    // A pie is drawn as slices (paths): six on the first page's pie, three on the summary's.
    int fatias = 0;
    for (const auto& p : paginas)
        for (const auto& item : p.items) fatias += item.kind == qrv::report::PreparedItem::Path;
    EXPECT_EQ(fatias, 9);
}
